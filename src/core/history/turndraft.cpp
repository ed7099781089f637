#include "core/history/turndraft.h"

#include "core/model/fields.h"
#include "core/reader/numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <thread>

namespace karvel {

namespace {

constexpr int MostDecimals = 6;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Entry numbers by their keys' hashes, for the records of one report: open
/// addressing over at least twice as many slots as entries, grown as
/// entries come.
class LocalIndex {
public:
    /// Room for that many entries before it first grows.
    explicit LocalIndex(std::size_t entries = 8)
    {
        std::size_t size = 16;
        while (size < 2 * entries)
            size *= 2;
        m_slots.assign(size, 0);
        m_hashes.reserve(entries);
    }

    /// The entry whose key is the one hashed (same(entry) tells), or, when
    /// there is none, the number of a new entry (the entries so far), filed
    /// from now on.
    template <typename Same>
    std::uint32_t find(std::uint64_t hash, Same same)
    {
        if (2 * (m_hashes.size() + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t entry = m_slots[slot];
            if (entry == 0) {
                m_hashes.push_back(hash);
                m_slots[slot] = static_cast<std::uint32_t>(m_hashes.size());
                return static_cast<std::uint32_t>(m_hashes.size() - 1);
            }
            if (same(entry - 1))
                return entry - 1;
        }
    }

    static constexpr std::uint32_t None = 0xFFFFFFFFu;

private:
    void grow()
    {
        std::vector<std::uint32_t> slots(2 * m_slots.size(), 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = 0; i < m_hashes.size(); ++i) {
            std::size_t slot = static_cast<std::size_t>(m_hashes[i]) & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
        m_slots = std::move(slots);
    }

    std::vector<std::uint32_t> m_slots;
    std::vector<std::uint64_t> m_hashes; ///< by entry
};

/// Whether two texts refer to the same bytes (and so are equal).
bool sameBytes(TextRef a, TextRef b)
{
    return a.data() == b.data() && a.size() == b.size();
}

std::uint64_t mixPair(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t hash = a ^ (b * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 32);
}

/// A group's ships as a number: plain digits at once, anything else by the
/// reader's rule (a text that is no number counts 0).
double shipsOf(std::string_view text)
{
    if (!text.empty() && text.size() <= 15) {
        std::uint64_t ships = 0;
        std::size_t i = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ships = 10 * ships + static_cast<std::uint64_t>(text[i] - '0');
        if (i == text.size())
            return static_cast<double>(ships);
    }
    return ParseDecimal(text).value_or(0.0);
}

/// A number text's decimals as a sum counts them: at most MostDecimals.
std::uint8_t decimalsOf(std::string_view text)
{
    return static_cast<std::uint8_t>(std::min(MostDecimals, DecimalsOf(text)));
}

/// Reads a number text as the reader's rules read it, with its decimals as a
/// sum counts them; false for a text that is no number. Plain digits with
/// at most one point and fifteen digits in all, the usual shape, are read
/// here: their digits and the power of ten are exact doubles, so one
/// division gives the correctly rounded value, as the reader's rules do.
bool readNumber(std::string_view text, double& value, std::uint8_t& decimals)
{
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (text.empty())
        return false;
    if (text.size() <= 16) {
        std::uint64_t digits = 0;
        int count = 0;
        int after = -1;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (isDigit(c)) {
                digits = 10 * digits + static_cast<std::uint64_t>(c - '0');
                ++count;
                if (after >= 0)
                    ++after;
            } else if (c == '.' && after < 0) {
                after = 0;
            } else {
                break;
            }
        }
        if (i == text.size() && count > 0 && count <= 15) {
            const int places = std::max(after, 0);
            value = static_cast<double>(digits) / PowersOfTen[places];
            decimals = static_cast<std::uint8_t>(std::min(places, MostDecimals));
            return true;
        }
    }
    const std::optional<double> read = ParseDecimal(text);
    if (!read)
        return false;
    value = *read;
    decimals = decimalsOf(text);
    return true;
}

/// How many records ahead the bytes of a text are asked for, so that they
/// are at hand when the record's turn comes.
constexpr std::size_t Ahead = 16;

void prefetch(TextRef text)
{
    __builtin_prefetch(text.data());
}

std::uint32_t codeShips(double ships, std::vector<double>& others)
{
    if (ships >= 0 && ships < 2147483648.0 && std::trunc(ships) == ships)
        return static_cast<std::uint32_t>(ships);
    others.push_back(ships);
    return TurnSummary::OtherSum | static_cast<std::uint32_t>(others.size() - 1);
}

template <typename T>
std::size_t bytesOf(const std::vector<T>& list)
{
    return list.capacity() * sizeof(T);
}

} // namespace

TurnDraft::Value TurnDraft::Texts::keep(std::string_view text)
{
    if (const TextId packed = TextPool::Packed(text))
        return packed;
    if (m_bytes.size() + text.size() > UINT32_MAX || m_pieces.size() >= TurnSummary::OtherSum)
        throw std::length_error("too many texts for one turn");
    m_pieces.push_back({static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(text.size())});
    m_bytes.append(text);
    return static_cast<Value>(m_pieces.size() - 1);
}

TextId TurnDraft::Texts::intern(Value value, std::uint64_t hash, TextPool& pool) const
{
    return value & TurnSummary::OtherSum ? value : pool.intern(view(value), hash);
}

TextId TurnDraft::Texts::intern(Value value, TextPool& pool) const
{
    return value & TurnSummary::OtherSum ? value : pool.intern(view(value));
}

std::size_t TurnDraft::Texts::memoryUsed() const
{
    return m_bytes.capacity() + bytesOf(m_pieces);
}

namespace {

/// The entry numbers of recurring texts (owners, places) of one report: a
/// text is hashed and looked up once for a run of records that refer to the
/// same bytes.
class RecurringIndex {
public:
    /// The entry of text; added (keep() gives its value) when it is new.
    template <typename Entry, typename Keep>
    std::uint32_t find(TextRef text, std::vector<Entry>& entries, Keep keep)
    {
        if (m_last != LocalIndex::None && sameBytes(text, m_lastText))
            return m_last;
        const std::uint64_t hash = TextPool::Hash(text);
        const std::uint32_t entry = m_index.find(hash, [&](std::uint32_t e) { return m_texts[e] == text; });
        if (entry == m_texts.size()) {
            m_texts.push_back(text);
            entries.push_back({keep(text), hash});
        }
        m_lastText = text;
        m_last = entry;
        return entry;
    }

private:
    LocalIndex m_index;
    std::vector<TextRef> m_texts;
    TextRef m_lastText;
    std::uint32_t m_last = LocalIndex::None;
};

/// How many look-ups ahead a merge asks for the tables' memory.
constexpr std::size_t MergeAhead = 16;

/// Interns every item (with its hash) into the table, into ids, asking for
/// the table's memory ahead of each look-up.
template <typename Item>
void internAll(Interner<Item>& table, const std::vector<Item>& items, const std::vector<std::uint64_t>& hashes,
               std::vector<std::uint32_t>& ids)
{
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n + MergeAhead; ++i) {
        if (i < n)
            table.prefetch(hashes[i]);
        if (i >= MergeAhead / 2 && i - MergeAhead / 2 < n)
            table.prefetchItem(hashes[i - MergeAhead / 2]);
        if (i >= MergeAhead)
            ids[i - MergeAhead] = table.intern(items[i - MergeAhead], hashes[i - MergeAhead]);
    }
}

/// Groups below this many are gathered on the draft's own thread.
constexpr std::size_t GroupsForAThread = 4096;

} // namespace

TurnDraft::TurnDraft(const Report& report, unsigned threads)
    : m_turnValue(ParseDecimal(report.TurnNumber))
{
    if (threads < 2 || report.Groups.size() < GroupsForAThread) {
        draftSystems(report);
        draftGroups(report);
        return;
    }
    std::exception_ptr failure;
    {
        const std::jthread groups([&] {
            try {
                draftGroups(report);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        draftSystems(report);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TurnDraft::draftSystems(const Report& report)
{
    m_gameName = m_texts.keep(report.GameName);
    m_raceName = m_texts.keep(report.RaceName);
    m_turnNumber = m_texts.keep(report.TurnNumber);
    const std::array<std::string_view, 5> titles = StatusColumnTitles(report);
    for (std::size_t i = 0; i < titles.size(); ++i)
        m_statusTitles[i] = m_texts.keep(titles[i]);

    {
        // The last record of each name, in the order of the first.
        std::vector<std::uint32_t> last;
        LocalIndex index;
        for (std::uint32_t i = 0; i < report.Empires.size(); ++i) {
            const TextRef name = report.Empires[i].Name;
            const std::uint32_t entry =
                index.find(TextPool::Hash(name), [&](std::uint32_t e) { return report.Empires[last[e]].Name == name; });
            if (entry == last.size())
                last.push_back(i);
            else
                last[entry] = i;
        }
        for (const std::uint32_t record : last) {
            const TEmpire& empire = report.Empires[record];
            std::array<Value, 1 + EmpireFieldCount> values{};
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = m_texts.keep(empire.*(RecordFields<TEmpire>::fields[i].member));
            m_empires.push_back(values);
        }
    }

    // The systems by name: each entry takes the values of the last record
    // of its name; the totals are summed over those records in list order.
    struct Numbers {
        double Population = 0, Industry = 0;
        std::uint8_t PopulationDecimals = 0, IndustryDecimals = 0;
        bool PopulationIsNumber = false, IndustryIsNumber = false;
    };
    const std::vector<TSystem>& systems = report.Systems;
    const auto keep = [this](TextRef text) { return m_texts.keep(text); };
    RecurringIndex owners;
    LocalIndex names(systems.size());
    std::vector<std::uint32_t> lastOf; // by entry
    std::vector<Numbers> numbers;      // by entry
    lastOf.reserve(systems.size());
    numbers.reserve(systems.size());
    m_systems.reserve(systems.size());
    std::vector<std::uint32_t> entryOf(systems.size(), LocalIndex::None); // by record, for the last ones
    for (std::uint32_t i = 0; i < systems.size(); ++i) {
        if (i + Ahead < systems.size()) {
            prefetch(systems[i + Ahead].Name);
            prefetch(systems[i + Ahead].Resources);
            prefetch(systems[i + Ahead].Owner);
        }
        const TSystem& record = systems[i];
        const std::uint64_t hash = TextPool::Hash(record.Name);
        const std::uint32_t entry =
            names.find(hash, [&](std::uint32_t e) { return systems[lastOf[e]].Name == record.Name; });
        if (entry == lastOf.size()) {
            lastOf.push_back(i);
            numbers.emplace_back();
            m_systems.push_back({keep(record.Name), 0, hash, {}});
        } else {
            entryOf[lastOf[entry]] = LocalIndex::None;
            lastOf[entry] = i;
        }
        entryOf[i] = entry;
        System& system = m_systems[entry];
        system.Owner = owners.find(record.Owner, m_owners, keep);
        system.Fields = {keep(record.Population), keep(record.Industry), keep(record.Resources),
                         keep(record.Size),       keep(record.X),        keep(record.Y)};
        Numbers& values = numbers[entry];
        values = {};
        values.PopulationIsNumber = readNumber(record.Population, values.Population, values.PopulationDecimals);
        values.IndustryIsNumber = readNumber(record.Industry, values.Industry, values.IndustryDecimals);
    }
    m_totals.resize(m_owners.size());
    for (std::uint32_t i = 0; i < systems.size(); ++i) {
        const std::uint32_t entry = entryOf[i];
        if (entry == LocalIndex::None)
            continue;
        OwnerTotals& totals = m_totals[m_systems[entry].Owner];
        const Numbers& values = numbers[entry];
        ++totals.Systems;
        if (values.PopulationIsNumber) {
            totals.Population += values.Population;
            totals.PopulationDecimals = std::max(totals.PopulationDecimals, values.PopulationDecimals);
        }
        if (values.IndustryIsNumber) {
            totals.Industry += values.Industry;
            totals.IndustryDecimals = std::max(totals.IndustryDecimals, values.IndustryDecimals);
        }
    }

    const std::vector<TShipType>& types = report.ShipTypes;
    std::vector<std::uint32_t> first;
    LocalIndex index;
    for (std::uint32_t i = 0; i < types.size(); ++i) {
        const TShipType& type = types[i];
        const std::uint64_t hash = mixPair(TextPool::Hash(type.Owner), TextPool::Hash(type.Name));
        const std::uint32_t entry = index.find(hash, [&](std::uint32_t e) {
            const TShipType& other = types[first[e]];
            return other.Owner == type.Owner && other.Name == type.Name;
        });
        if (entry == first.size()) {
            first.push_back(i);
            m_shipTypes.emplace_back(keep(type.Owner), keep(type.Name));
        }
    }
}

void TurnDraft::draftGroups(const Report& report)
{
    // The groups of one table refer to the same place and owner: one look-up
    // a run, and each group's ships added in list order.
    const std::vector<TGroup>& groups = report.Groups;
    const auto keep = [this](TextRef text) { return m_groupTexts.keep(text); };
    RecurringIndex places;
    RecurringIndex owners;
    LocalIndex forces;
    for (std::size_t i = 0; i < groups.size();) {
        const TGroup& first = groups[i];
        const std::uint32_t place = places.find(first.Location, m_places, keep);
        const std::uint32_t owner = owners.find(first.Owner, m_groupOwners, keep);
        const std::uint32_t entry = forces.find(mixPair(place, owner), [&](std::uint32_t e) {
            return m_forces[e].Place == place && m_forces[e].Owner == owner;
        });
        if (entry == m_forces.size())
            m_forces.push_back({place, owner, 0.0});
        Force& force = m_forces[entry];
        do {
            if (i + Ahead < groups.size()) {
                prefetch(groups[i + Ahead].Ships);
                prefetch(groups[i + Ahead].Location);
            }
            force.Ships += shipsOf(groups[i].Ships);
            ++i;
        } while (i < groups.size() && sameBytes(groups[i].Location, first.Location)
                 && sameBytes(groups[i].Owner, first.Owner));
    }
}

std::size_t TurnDraft::memoryUsed() const
{
    return sizeof(*this) + m_texts.memoryUsed() + m_groupTexts.memoryUsed() + bytesOf(m_empires) + bytesOf(m_systems)
        + bytesOf(m_shipTypes) + bytesOf(m_owners) + bytesOf(m_totals) + bytesOf(m_places) + bytesOf(m_groupOwners)
        + bytesOf(m_forces);
}

TurnSummary TurnDraft::merge(ArchiveTables& tables) const
{
    TextPool& pool = tables.Texts;
    TurnSummary summary;
    summary.GameName = m_texts.intern(m_gameName, pool);
    summary.RaceName = m_texts.intern(m_raceName, pool);
    summary.TurnNumber = m_texts.intern(m_turnNumber, pool);
    summary.TurnValue = m_turnValue;
    for (std::size_t i = 0; i < m_statusTitles.size(); ++i)
        summary.StatusTitles[i] = m_texts.intern(m_statusTitles[i], pool);

    summary.Empires.reserve(m_empires.size());
    for (const auto& values : m_empires) {
        EmpireState state;
        state.Name = m_texts.intern(values[0], pool);
        for (std::size_t i = 0; i < EmpireFieldCount; ++i)
            state.Fields[i] = m_texts.intern(values[i + 1], pool);
        summary.Empires.push_back(state);
    }

    std::vector<TextId> owners(m_owners.size());
    for (std::size_t i = 0; i < m_owners.size(); ++i)
        owners[i] = m_texts.intern(m_owners[i].Text, m_owners[i].Hash, pool);

    // The tables are larger than the processor's caches: each look-up asks
    // for its memory some look-ups ahead, in two steps (the slot, then what
    // it refers to).
    const std::size_t systems = m_systems.size();
    std::vector<SystemState> states(systems);
    for (std::size_t i = 0; i < systems + MergeAhead; ++i) {
        if (i < systems)
            pool.prefetch(m_systems[i].NameHash);
        if (i >= MergeAhead / 2 && i - MergeAhead / 2 < systems)
            pool.prefetchText(m_systems[i - MergeAhead / 2].NameHash);
        if (i < MergeAhead)
            continue;
        const System& system = m_systems[i - MergeAhead];
        SystemState& state = states[i - MergeAhead];
        state.Name = m_texts.intern(system.Name, system.NameHash, pool);
        state.Owner = owners[system.Owner];
        state.Population = m_texts.intern(system.Fields[0], pool);
        state.Industry = m_texts.intern(system.Fields[1], pool);
        state.Resources = m_texts.intern(system.Fields[2], pool);
        state.Size = m_texts.intern(system.Fields[3], pool);
        state.X = m_texts.intern(system.Fields[4], pool);
        state.Y = m_texts.intern(system.Fields[5], pool);
    }
    std::vector<std::uint64_t> hashes(systems);
    for (std::size_t i = 0; i < systems; ++i)
        hashes[i] = states[i].hash();
    summary.Systems.resize(systems);
    internAll(tables.Systems, states, hashes, summary.Systems);

    summary.ShipTypes.reserve(m_shipTypes.size());
    for (const auto& [owner, name] : m_shipTypes)
        summary.ShipTypes.push_back(tables.ShipTypes.intern({m_texts.intern(owner, pool), m_texts.intern(name, pool)}));

    for (std::size_t i = 0; i < m_totals.size(); ++i) {
        if (m_totals[i].Systems == 0)
            continue;
        summary.Totals.push_back(m_totals[i]);
        summary.Totals.back().Owner = owners[i];
    }
    std::sort(summary.Totals.begin(), summary.Totals.end(),
              [](const OwnerTotals& a, const OwnerTotals& b) { return a.Owner < b.Owner; });

    std::vector<TextId> places(m_places.size());
    for (std::size_t i = 0; i < m_places.size(); ++i)
        places[i] = m_groupTexts.intern(m_places[i].Text, m_places[i].Hash, pool);
    std::vector<TextId> groupOwners(m_groupOwners.size());
    for (std::size_t i = 0; i < m_groupOwners.size(); ++i)
        groupOwners[i] = m_groupTexts.intern(m_groupOwners[i].Text, m_groupOwners[i].Hash, pool);
    std::vector<TextPair> keys(m_forces.size());
    std::vector<std::uint64_t> keyHashes(m_forces.size());
    for (std::size_t i = 0; i < m_forces.size(); ++i) {
        keys[i] = {places[m_forces[i].Place], groupOwners[m_forces[i].Owner]};
        keyHashes[i] = keys[i].hash();
    }
    std::vector<std::uint32_t> forceKeys(m_forces.size());
    internAll(tables.Forces, keys, keyHashes, forceKeys);
    summary.Forces.reserve(m_forces.size());
    for (std::size_t i = 0; i < m_forces.size(); ++i)
        summary.Forces.push_back({forceKeys[i], codeShips(m_forces[i].Ships, summary.OtherSums)});
    summary.OtherSums.shrink_to_fit();
    return summary;
}

} // namespace karvel
