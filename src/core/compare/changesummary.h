#pragma once
// The one-line summary of a comparison: owners won and lost, systems that
// appeared, technology, new designs, and enemy ships at the player's systems.

#include "core/compare/reportchanges.h"
#include "core/model/report.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace karvel {

/// What the summary line counts. "You" is the newer report's race.
struct ChangeSummary {
    /// Systems whose Owner differs, where neither side is "Unknown".
    std::size_t OwnerChanges = 0;
    std::size_t ToYou = 0;   ///< of those, owned by you now
    std::size_t FromYou = 0; ///< of those, owned by you before
    std::size_t AppearedSystems = 0;
    /// Empires whose Drive, Weapons, Shields or Cargo differs.
    std::size_t TechnologyChanges = 0;
    std::size_t NewShipTypes = 0; ///< ship types that appeared
    /// Systems the newer report says you own where it has groups of
    /// another owner.
    std::size_t EnemyShipsAtYourSystems = 0;
};

/// Whether a system of a comparison's Systems list changed owner: it is
/// Changed, its Owner differs, and neither side is "Unknown".
bool ChangedOwner(const ChangeList& systems, const ItemChange& system);

/// The counts of a comparison whose newer report is newReport.
ChangeSummary SummarizeChanges(const ReportChanges& changes, const Report& newReport);

/// The summary line, e.g. "3 systems changed owner (2 to you, 1 from you),
/// 5 appeared; 4 empires changed technology; 12 new ship types; enemy ships
/// at 2 of your systems": parts that count 0 are left out, and "No changes"
/// when all are.
std::string SummaryText(const ChangeSummary& summary);

/// Whether a report chosen to compare with the open one is the older of the
/// two: the one with the lower turn number is; with equal turn numbers, or
/// one that is no number (by the reader's rules), the chosen report is.
bool ChosenReportIsOlder(std::string_view openTurn, std::string_view chosenTurn);

} // namespace karvel
