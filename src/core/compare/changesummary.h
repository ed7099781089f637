#pragma once
// The one-line summary of a comparison: systems won, lost, appeared, vanished
// and changed otherwise; empires appeared, vanished and changed in technology;
// ship types new and vanished; and enemy ships at the player's systems.

#include "core/compare/reportchanges.h"
#include "core/model/nameindex.h"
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
    std::size_t VanishedSystems = 0;
    /// Changed systems that did not change owner (as OwnerChanges counts).
    std::size_t OtherwiseChangedSystems = 0;
    std::size_t AppearedEmpires = 0;
    std::size_t VanishedEmpires = 0;
    /// Changed empires whose Drive, Weapons, Shields or Cargo differs.
    std::size_t TechnologyChanges = 0;
    std::size_t NewShipTypes = 0; ///< ship types that appeared
    std::size_t VanishedShipTypes = 0;
    /// Systems the newer report says you own where it has groups of
    /// another owner.
    std::size_t EnemyShipsAtYourSystems = 0;
    /// Whether anything differs: an item of a list, or a force.
    bool Differs = false;
};

/// Whether a system of a comparison's Systems list changed owner: it is
/// Changed, its Owner differs, and neither side is "Unknown".
bool ChangedOwner(const ChangeList& systems, const ItemChange& system);

/// The counts of a comparison whose newer report is newReport, with
/// newNames its name index.
ChangeSummary SummarizeChanges(const ReportChanges& changes, const Report& newReport, const NameIndex& newNames);

/// The summary line, e.g. "3 systems changed owner (2 to you, 1 from you),
/// 5 appeared, 2 vanished, 7 changed otherwise; 1 empire appeared, 1
/// vanished, 4 changed technology; 12 new ship types, 3 vanished; enemy ships
/// at 2 of your systems": each part that counts 0 is left out, a group's
/// first part names what it counts. "No changes" when nothing differs;
/// "Other changes only" when only what no part counts differs (forces, an
/// empire's status, a ship type's figures) and no enemy ships are at your
/// systems.
std::string SummaryText(const ChangeSummary& summary);

/// Whether a report chosen to compare with the open one is the older of the
/// two: the one with the lower turn number is; with equal turn numbers, or
/// one that is no number (by the reader's rules), the chosen report is.
bool ChosenReportIsOlder(std::string_view openTurn, std::string_view chosenTurn);

} // namespace karvel
