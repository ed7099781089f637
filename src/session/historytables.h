#pragma once
// What the history window shows of an archive, as texts: the metrics over
// the turns per empire, the designs, the systems' owners, each a table of
// report bytes copied out of the archive (which may change afterwards).

#include "core/history/archivelists.h"
#include "core/history/turnarchive.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// A value shown per empire and turn.
struct TurnMetric {
    enum class Kind {
        Field,      ///< one of the empire's fields (EmpireFieldNames()[field])
        Systems,    ///< the systems it owns
        Population, ///< the sum of their Population
        Industry,   ///< the sum of their Industry
    };
    Kind kind = Kind::Field;
    std::size_t field = 0;
    /// Its caption: Drive, Weapons, Shields, Cargo; a Status column under
    /// the title the archive's highest turn gives it; Systems, Population,
    /// Industry.
    std::string title;
};

/// The metrics offered for an archive: the four technologies, each Status
/// column that some turn has a number in, and the three totals.
std::vector<TurnMetric> TurnMetrics(const TurnArchive& archive, const ArchiveLists& lists);

/// One metric over the turns: a row per empire (the two pseudo-empires
/// "Uninhabited" and "Unknown" left out) in the archive's order, a value
/// per turn; none where the turn has none.
struct MetricTable {
    std::vector<std::string> turns;   ///< each turn's TurnNumber text
    std::vector<double> turnValues;   ///< and its value
    std::vector<std::string> empires; ///< the empires' names
    /// values[empire][turn]
    std::vector<std::vector<std::optional<std::string>>> values;
};

/// The metric's values; with change, each turn's value is its difference
/// from the turn before as a comparison writes it (Difference), none at the
/// first turn and where either value is missing or no number.
MetricTable MetricValues(const TurnArchive& archive, const ArchiveLists& lists, const TurnMetric& metric, bool change);

/// Each design: owner, name, its first and last turn's TurnNumber and the
/// number of turns that have it, row by row.
std::vector<std::string> DesignRows(const TurnArchive& archive, const ArchiveLists& lists);

/// Each system: its name, its owner in the shown turn (empty where that
/// turn has none), the TurnNumber of its last sighting at or before the
/// shown turn, and each owner it was seen with in turn order other than
/// "Unknown", where it differs from the one seen before, as
/// "Arbri (52), Uninhabited (53)".
std::vector<std::string> SystemRows(const TurnArchive& archive, const ArchiveLists& lists, std::size_t shownTurn);

/// The key of the system of that name in the lists; none.
std::optional<std::size_t> SystemKey(const TurnArchive& archive, const ArchiveLists& lists, std::string_view name);

/// A row per turn for one system (a key of the lists): the turn's
/// TurnNumber, the system's Owner, Population, Industry and Resources there
/// (empty where the turn has no record of it) and the TurnNumber of its last
/// sighting at or before that turn (empty for none).
std::vector<std::string> SystemHistoryRows(const TurnArchive& archive, const ArchiveLists& lists, std::size_t key);

} // namespace karvel
