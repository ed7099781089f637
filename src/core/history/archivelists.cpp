/*
 * Turns an archive's per-turn records into tables with one row per key and one cell per turn. The
 * constructor walks the turns in order, numbering each key when it first occurs and noting where
 * that turn's record lies; it then copies out the keys and works out when each system was last
 * seen. The look-ups afterwards find a cell at key * turns + turn and follow it back into the
 * archive, so cells hold pointers, ids or places rather than copies of records.
 */
#include "core/history/archivelists.h"

namespace karvel {

namespace {

/// A number as a key of an Interner.
struct Number {
    std::uint32_t Value = 0;
    bool operator==(const Number&) const = default;
    std::uint64_t hash() const { return HashIds({Value}); }
};

/// Numbers keys in the order they are first seen, and keeps one row of
/// cells for each, a cell per turn.
template <typename Key, typename Cell>
struct KeyedCells {
    Interner<Key> order;
    std::vector<Cell>& cells;
    std::size_t turns;
    // What a new cell holds until a record fills it, so turns without the key read as none.
    Cell empty;

    /// The row of key.
    std::size_t row(const Key& key)
    {
        const std::uint32_t at = order.intern(key);
        // Grows by a whole row, so the size stays a multiple of turns. With 3 turns, key 2 needs 9
        // cells and its row starts at 6.
        if (cells.size() < (static_cast<std::size_t>(at) + 1) * turns)
            cells.resize((static_cast<std::size_t>(at) + 1) * turns, empty);
        return static_cast<std::size_t>(at) * turns;
    }
};

} // namespace

ArchiveLists::ArchiveLists(const TurnArchive& archive)
    : m_archive(archive)
    , m_turns(archive.turns().size())
{
    const ArchiveTables& tables = archive.tables();
    const std::vector<ArchiveTurn>& turns = archive.turns();

    KeyedCells<Number, const EmpireState*> empires{{}, m_empireCells, m_turns, nullptr};
    KeyedCells<Number, std::uint32_t> systems{{}, m_systemCells, m_turns, None};
    KeyedCells<Number, std::uint32_t> forces{{}, m_forceCells, m_turns, None};
    Interner<Number> shipTypes;
    for (std::size_t t = 0; t < m_turns; ++t) {
        const TurnSummary& turn = *turns[t].Summary;
        // A later record of the same name in this turn overwrites the earlier one's cell.
        for (const EmpireState& empire : turn.Empires)
            empires.cells[empires.row({empire.Name}) + t] = &empire;
        for (const std::uint32_t state : turn.Systems)
            systems.cells[systems.row({tables.Systems[state].Name}) + t] = state;
        for (const std::uint32_t type : turn.ShipTypes) {
            const std::uint32_t at = shipTypes.intern({type});
            // Interned numbers run on without gaps, so a number equal to the list's size means a
            // type not met before.
            if (at == m_shipTypes.size())
                m_shipTypes.push_back({tables.ShipTypes[type], t, t, 0});
            ShipTypeSpan& span = m_shipTypes[at];
            span.Last = t;
            ++span.Turns;
        }
        // The cell keeps the place in this turn's own Forces, which means nothing without the
        // turn.
        for (std::size_t i = 0; i < turn.Forces.size(); ++i)
            forces.cells[forces.row({turn.Forces[i].Key}) + t] = static_cast<std::uint32_t>(i);
    }
    for (std::size_t k = 0; k < empires.order.size(); ++k)
        m_empires.push_back(empires.order[static_cast<std::uint32_t>(k)].Value);
    for (std::size_t k = 0; k < systems.order.size(); ++k)
        m_systems.push_back(systems.order[static_cast<std::uint32_t>(k)].Value);
    for (std::size_t k = 0; k < forces.order.size(); ++k)
        m_forces.push_back(tables.Forces[forces.order[static_cast<std::uint32_t>(k)].Value]);

    // Owners are compared by id. When the pool does not hold "Unknown", no state can have it as
    // owner, and every state counts as seen.
    const std::optional<TextId> unknown = tables.Texts.find("Unknown");
    m_lastSeen.assign(m_systemCells.size(), -1);
    // With no turns there are no cells either, so the step of 0 is not reached.
    for (std::size_t row = 0; row < m_systemCells.size(); row += m_turns) {
        // Carried along the row: owners "Unknown", then a name, then no record give -1, 1, 1.
        std::int32_t seen = -1;
        for (std::size_t t = 0; t < m_turns; ++t) {
            const std::uint32_t state = m_systemCells[row + t];
            if (state != None && (!unknown || tables.Systems[state].Owner != *unknown))
                seen = static_cast<std::int32_t>(t);
            m_lastSeen[row + t] = seen;
        }
    }
}

const OwnerTotals* ArchiveLists::totals(std::size_t key, std::size_t turn) const
{
    return m_archive.turns()[turn].Summary->totalsOf(m_empires[key]);
}

const SystemState* ArchiveLists::system(std::size_t key, std::size_t turn) const
{
    const std::uint32_t state = m_systemCells[key * m_turns + turn];
    return state == None ? nullptr : &m_archive.tables().Systems[state];
}

std::optional<std::size_t> ArchiveLists::lastSeen(std::size_t key, std::size_t turn) const
{
    const std::int32_t seen = m_lastSeen[key * m_turns + turn];
    if (seen < 0)
        return std::nullopt;
    return static_cast<std::size_t>(seen);
}

double ArchiveLists::ships(std::size_t key, std::size_t turn) const
{
    const std::uint32_t at = m_forceCells[key * m_turns + turn];
    if (at == None)
        return 0;
    const TurnSummary& summary = *m_archive.turns()[turn].Summary;
    return summary.ships(summary.Forces[at]);
}

} // namespace karvel
