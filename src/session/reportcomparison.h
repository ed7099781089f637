#pragma once
// A comparison of the open report with another one the user chose.

#include "core/compare/reportchanges.h"
#include "session/reportsession.h"

#include <memory>
#include <string>

namespace karvel {

/// The open report compared with a chosen one: the report with the lower
/// turn number is the older; with equal turn numbers, or one that is no
/// number, the chosen one is.
struct ReportComparison {
    /// The report the windows showed when the comparison was made.
    std::shared_ptr<const PreparedReport> open;
    /// The report chosen to compare with.
    std::shared_ptr<const Report> chosen;
    bool chosenIsOld = false;
    ReportChanges changes;
    /// The summary line ("3 systems changed owner ..." or "No changes").
    std::string summary;

    const Report& oldReport() const { return chosenIsOld ? *chosen : open->report; }
    const Report& newReport() const { return chosenIsOld ? open->report : *chosen; }
    /// Whether the two reports are of one game, and of one race.
    bool sameGame() const;
    bool sameRace() const;
};

/// Compares the open report with the chosen one. Touches no widget: it may
/// run on any thread.
ReportComparison CompareWithOpen(std::shared_ptr<const PreparedReport> open, Report chosen);

} // namespace karvel
