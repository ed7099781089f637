#pragma once
// A comparison of the open report with another one the user chose.

#include "core/compare/reportchanges.h"
#include "session/preparedreport.h"

#include <QString>

#include <cstdint>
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
    /// The chosen report's records by name (the open one's: open->names).
    NameIndex chosenNames;
    bool chosenIsOld = false;
    ReportChanges changes;
    /// The summary line ("3 systems changed owner ..." or "No changes").
    std::string summary;
    /// The file the chosen report was read from; empty for one made otherwise.
    QString path;
    /// Given by the session when the comparison is shown: a new Generation
    /// for each, and the Generation of the first of those that compared
    /// the same file again after reloads (as Report::Lineage).
    std::uint64_t Generation = 0;
    std::uint64_t Lineage = 0;

    const Report& oldReport() const { return chosenIsOld ? *chosen : open->report; }
    const Report& newReport() const { return chosenIsOld ? open->report : *chosen; }
    const NameIndex& newNames() const { return chosenIsOld ? open->names : chosenNames; }
    /// Whether the two reports are of one game, and of one race.
    bool sameGame() const;
    bool sameRace() const;
};

/// Compares the open report with the chosen one. Touches no widget: it may
/// run on any thread.
ReportComparison CompareWithOpen(std::shared_ptr<const PreparedReport> open, Report chosen);

} // namespace karvel
