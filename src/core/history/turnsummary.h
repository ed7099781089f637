#pragma once
// One turn as an archive keeps it: a compact summary of a read report, its
// texts and its systems' states in tables that every turn of the archive
// shares, never the report itself.

#include "core/history/archivetext.h"
#include "core/history/interner.h"
#include "core/model/report.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel {

/// Mixes a few 32-bit values into one hash.
std::uint64_t HashIds(std::initializer_list<TextId> ids);

/// A system as one turn shows it: the fields of the last record of its name.
struct SystemState {
    TextId Name = TextPool::Empty;
    TextId Owner = TextPool::Empty;
    TextId Population = TextPool::Empty;
    TextId Industry = TextPool::Empty;
    TextId Resources = TextPool::Empty;
    TextId Size = TextPool::Empty;
    TextId X = TextPool::Empty;
    TextId Y = TextPool::Empty;

    bool operator==(const SystemState&) const = default;
    std::uint64_t hash() const { return HashIds({Name, Owner, Population, Industry, Resources, Size, X, Y}); }
};

/// The system fields an archive keeps besides the name, by name, in order.
inline constexpr std::array<std::pair<std::string_view, TextId SystemState::*>, 7> SystemStateFields{{
    {"Owner", &SystemState::Owner},
    {"Population", &SystemState::Population},
    {"Industry", &SystemState::Industry},
    {"Resources", &SystemState::Resources},
    {"Size", &SystemState::Size},
    {"X", &SystemState::X},
    {"Y", &SystemState::Y},
}};

/// Two texts that make a key: a ship type's Owner and Name, a force's
/// Location and Owner.
struct TextPair {
    TextId First = TextPool::Empty;
    TextId Second = TextPool::Empty;

    bool operator==(const TextPair&) const = default;
    std::uint64_t hash() const { return HashIds({First, Second}); }
};

/// The empire fields an archive keeps besides the name, in field order:
/// Drive, Weapons, Shields, Cargo and Column6 to Column10 (technology, then
/// the status words).
inline constexpr std::size_t EmpireFieldCount = 9;
/// Their names, as the record's field table names them.
const std::array<std::string_view, EmpireFieldCount>& EmpireFieldNames();

/// An empire as one turn shows it: the fields of the last record of its name.
struct EmpireState {
    TextId Name = TextPool::Empty;
    std::array<TextId, EmpireFieldCount> Fields{};
};

/// What one owner holds in one turn: over the turn's systems (the last record
/// of each name) whose Owner is that text, their number and the sums of
/// their Population and Industry in list order (a text that is no number
/// counts 0), with the most decimals any summed number text has (at most 6).
struct OwnerTotals {
    TextId Owner = TextPool::Empty;
    std::uint32_t Systems = 0;
    std::uint8_t PopulationDecimals = 0;
    std::uint8_t IndustryDecimals = 0;
    double Population = 0;
    double Industry = 0;
};

/// The ships of one owner at one place in one turn: a force key (Location,
/// Owner) and the sum of the Ships of those groups, coded (see
/// TurnSummary::ships).
struct ForceEntry {
    std::uint32_t Key = 0;
    std::uint32_t Ships = 0;
};

/// The tables every turn of an archive refers to.
struct ArchiveTables {
    TextPool Texts;
    Interner<SystemState> Systems;
    Interner<TextPair> ShipTypes; ///< Owner, Name
    Interner<TextPair> Forces;    ///< Location, Owner

    std::size_t memoryUsed() const
    {
        return Texts.memoryUsed() + Systems.memoryUsed() + ShipTypes.memoryUsed() + Forces.memoryUsed();
    }
};

/// One turn, summarised. Every list is in the order of its keys' first
/// records in the report, each key once, with the values of its last record.
struct TurnSummary {
    TextId GameName = TextPool::Empty;
    TextId RaceName = TextPool::Empty;
    TextId TurnNumber = TextPool::Empty;
    /// TurnNumber as a number by the reader's rules; none when it is none.
    std::optional<double> TurnValue;
    std::array<TextId, 5> StatusTitles{};
    std::vector<EmpireState> Empires;
    std::vector<std::uint32_t> Systems;   ///< into ArchiveTables::Systems, keyed by Name
    std::vector<std::uint32_t> ShipTypes; ///< into ArchiveTables::ShipTypes
    std::vector<OwnerTotals> Totals;      ///< ascending by Owner id
    std::vector<ForceEntry> Forces;       ///< keyed into ArchiveTables::Forces
    /// The sums that are no whole number from 0 to 2^31 - 1.
    std::vector<double> OtherSums;

    /// A force's sum of ships.
    double ships(const ForceEntry& force) const
    {
        return force.Ships & OtherSum ? OtherSums[force.Ships & ~OtherSum] : static_cast<double>(force.Ships);
    }
    /// The totals of that owner; none when the turn has no system of it.
    const OwnerTotals* totalsOf(TextId owner) const;
    /// Bytes of memory the summary holds.
    std::size_t memoryUsed() const;

    static constexpr std::uint32_t OtherSum = 0x80000000u;
};

/// A sum as the archive writes it: C's "%.*f" with that many decimals in the
/// C locale, without the minus of a zero ("-0.00" is "0.00"); none for a sum
/// that is not finite.
std::optional<std::string> FormatSum(double sum, int decimals);

/// The digits after a number text's point, up to an exponent or the end;
/// 0 without a point.
int DecimalsOf(std::string_view text);

} // namespace karvel
