#pragma once
// The draft of one turn's summary: what the archive keeps of a read report,
// gathered on the thread that read it, then merged into the archive's tables
// on the thread that updates the archive.

#include "core/history/archivetext.h"
#include "core/history/turnsummary.h"
#include "core/model/report.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel {

namespace reader {
class TaskTeam;
}

/// What a summary is made of, gathered from a read report without the
/// archive's tables, so that it can be made on any thread; it holds copies of
/// the texts it needs, so the report may go once it is made.
class TurnDraft {
public:
    /// The draft of a report, on at most that many threads: with two or
    /// more, the systems and the groups are gathered in parts side by side,
    /// and the parts joined in list order.
    explicit TurnDraft(const Report& report, unsigned threads = 1);
    /// The same on the threads of a team, which may go on to other work.
    TurnDraft(const Report& report, reader::TaskTeam& team);

    /// The summary, its texts and states put into the tables. Only one
    /// thread at a time may change the tables. With two or more threads,
    /// what the tables already hold is looked up side by side first, and
    /// the rest put in on this thread in the order one thread would.
    TurnSummary merge(ArchiveTables& tables, unsigned threads = 1) const;
    TurnSummary merge(ArchiveTables& tables, reader::TaskTeam& team) const;

    /// Bytes of memory the draft holds.
    std::size_t memoryUsed() const;

private:
    /// A text of the draft: a TextId that holds it (TextPool::Packed), or
    /// the number of a copy in its Texts.
    using Value = std::uint32_t;
    /// Texts copied into the draft, one after the other.
    class Texts {
    public:
        Value keep(std::string_view text);
        /// Appends the copies of other; its value v is then v + the base
        /// given back (a value held in its id stays as it is).
        Value append(const Texts& other);
        TextId intern(Value value, TextPool& pool) const;
        TextId intern(Value value, std::uint64_t hash, TextPool& pool) const;
        /// The id the pool has for the text, without storing it; Missing
        /// when the pool does not hold it.
        TextId find(Value value, const TextPool& pool) const;
        TextId find(Value value, std::uint64_t hash, const TextPool& pool) const;
        std::size_t memoryUsed() const;
        static constexpr TextId Missing = 0x7FFFFFFFu;

    private:
        struct Piece {
            std::uint32_t At = 0;
            std::uint32_t Size = 0;
        };
        std::string_view view(Value value) const
        {
            return std::string_view(m_bytes).substr(m_pieces[value].At, m_pieces[value].Size);
        }
        std::string m_bytes;
        std::vector<Piece> m_pieces;
    };
    /// A text that recurs (an owner, a place), once, with its hash.
    struct Recurring {
        Value Text = 0;
        std::uint64_t Hash = 0;
    };
    struct System {
        Value Name = 0;
        std::uint32_t Owner = 0; ///< into m_owners
        std::uint64_t NameHash = 0;
        /// Population, Industry, Resources, Size, X, Y.
        std::array<Value, 6> Fields{};
    };
    struct Force {
        std::uint32_t Place = 0; ///< into m_places
        std::uint32_t Owner = 0; ///< into m_groupOwners
        double Ships = 0;
    };

    /// A part of the systems or of the groups, gathered on its own.
    struct SystemsPart;
    struct GroupsPart;
    void draft(const Report& report, reader::TaskTeam& team);
    static void draftPart(const Report& report, SystemsPart& part);
    static void draftPart(const Report& report, GroupsPart& part);

    /// The turn's texts and its empires, into m_texts.
    void draftHeading(const Report& report);
    /// The systems' parts joined in list order, and the ship types, into
    /// m_texts.
    void joinSystems(const Report& report, std::vector<SystemsPart>& parts);
    /// The groups' parts joined into forces, into m_groupTexts.
    void joinGroups(std::vector<GroupsPart>& parts);
    /// The ids of recurring texts of one store.
    static std::vector<TextId> internRecurring(const Texts& texts, const std::vector<Recurring>& entries,
                                               TextPool& pool, reader::TaskTeam& team);

    Texts m_texts;
    Value m_gameName = 0, m_raceName = 0, m_turnNumber = 0;
    std::optional<double> m_turnValue;
    std::array<Value, 5> m_statusTitles{};
    /// Each empire's Name and EmpireFieldCount fields.
    std::vector<std::array<Value, 1 + EmpireFieldCount>> m_empires;
    std::vector<System> m_systems;
    std::vector<std::pair<Value, Value>> m_shipTypes; ///< Owner, Name
    std::vector<Recurring> m_owners;                  ///< of systems
    std::vector<OwnerTotals> m_totals;                ///< by m_owners (their Owner not set yet)

    Texts m_groupTexts;
    std::vector<Recurring> m_places;      ///< of groups
    std::vector<Recurring> m_groupOwners; ///< of groups
    std::vector<Force> m_forces;
};

} // namespace karvel
