#pragma once
// An archive's four lists as they run through its turns: every key of a
// list in the place of its first record (walking the turns in order, and
// each turn's records in list order), and for each standing turn the
// values the key has there, or none.

#include "core/history/turnarchive.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace karvel {

/// The lists of one state of an archive; it refers to the archive, which
/// must not change while the lists are used.
class ArchiveLists {
public:
    explicit ArchiveLists(const TurnArchive& archive);

    std::size_t turnCount() const { return m_turns; }

    /// Empires, keyed by Name: the names, and each one's state in a turn
    /// (none where that turn has no record of the name).
    const std::vector<TextId>& empires() const { return m_empires; }
    const EmpireState* empire(std::size_t key, std::size_t turn) const { return m_empireCells[key * m_turns + turn]; }
    /// The totals in a turn of the systems owned by that empire's name;
    /// none where the turn has no such system.
    const OwnerTotals* totals(std::size_t key, std::size_t turn) const;

    /// Systems, keyed by Name.
    const std::vector<TextId>& systems() const { return m_systems; }
    const SystemState* system(std::size_t key, std::size_t turn) const;
    /// The latest turn at or before that one whose state of the system has
    /// an owner other than "Unknown"; none when there is none.
    std::optional<std::size_t> lastSeen(std::size_t key, std::size_t turn) const;

    /// Ship types, keyed by Owner and Name: the first and last turn that
    /// has each, and how many turns have it.
    struct ShipTypeSpan {
        TextPair Key;
        std::size_t First = 0;
        std::size_t Last = 0;
        std::size_t Turns = 0;
    };
    const std::vector<ShipTypeSpan>& shipTypes() const { return m_shipTypes; }

    /// Forces, keyed by Location and Owner: the sum of the Ships of those
    /// groups in a turn, 0 where the turn has no such group.
    const std::vector<TextPair>& forces() const { return m_forces; }
    double ships(std::size_t key, std::size_t turn) const;

private:
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    const TurnArchive& m_archive;
    std::size_t m_turns = 0;
    std::vector<TextId> m_empires;
    std::vector<const EmpireState*> m_empireCells;
    std::vector<TextId> m_systems;
    std::vector<std::uint32_t> m_systemCells; ///< state ids
    std::vector<std::int32_t> m_lastSeen;     ///< turn indexes, -1 for none
    std::vector<ShipTypeSpan> m_shipTypes;
    std::vector<TextPair> m_forces;
    std::vector<std::uint32_t> m_forceCells; ///< places in the turn's Forces
};

} // namespace karvel
