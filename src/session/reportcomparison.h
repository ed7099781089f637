#pragma once
// A comparison of the open report with another one the user chose.

#include "core/compare/changesummary.h"
#include "core/compare/reportchanges.h"
#include "core/map/starmap.h"
#include "session/preparedreport.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace karvel {

/// A system of the chosen report, as the map and the changes window need it
/// once that report is let go: its name, its place and its dot colour there.
struct ComparedSystem {
    TextRef Name;
    TextRef X;
    TextRef Y;
    MapColour Colour;
};

/// A system the map marks for a comparison: one that changed owner (a
/// ring) or appeared (a mark), in the newer report's colour where that has
/// the system; at its dot in the report shown where that has it, else at
/// its place in the chosen report.
struct ChangeMark {
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    bool ring = false;
    std::optional<MapColour> colour;
    std::uint32_t shownSystem = None;  ///< index into the shown report's Systems
    std::uint32_t chosenSystem = None; ///< index into ReportComparison::chosenSystems
};

/// The open report compared with a chosen one: the report with the lower
/// turn number is the older; with equal turn numbers, or one that is no
/// number, the chosen one is. The chosen report itself is not kept: the
/// comparison keeps its own copies of what it shows of it (the changes'
/// texts, and its systems' names, places and colours), so that the chosen
/// report's memory is given back once the changes are taken.
struct ReportComparison {
    /// The report the windows showed when the comparison was made.
    std::shared_ptr<const PreparedReport> open;
    bool chosenIsOld = false;
    ReportChanges changes;
    /// The systems of the chosen report, in its order.
    std::vector<ComparedSystem> chosenSystems;
    /// Whether the chosen report's texts are UTF-8.
    bool chosenTextIsUtf8 = false;
    /// The map's marks, with the open report shown.
    std::vector<ChangeMark> marks;
    /// The newer report's titles of the status columns (Report::StatusTitles).
    std::array<TextRef, 5> newStatusTitles;
    /// What keeps the copies above.
    std::shared_ptr<const TextStore> texts;
    /// The summary line ("3 systems changed owner ..." or "No changes"), and
    /// what it counts (for the line in another language).
    std::string summary;
    ChangeSummary counts;
    /// The file the chosen report was read from; empty for one made otherwise.
    QString path;
    /// Given by the session when the comparison is shown: a new Generation
    /// for each, and the Generation of the first of those that compared
    /// the same file again after reloads (as Report::Lineage).
    std::uint64_t Generation = 0;
    std::uint64_t Lineage = 0;

    /// The open report (the one the windows showed when it was made).
    const Report& openReport() const { return open->report; }
    /// Whether the older's, and the newer's, texts are UTF-8.
    bool oldTextIsUtf8() const { return chosenIsOld ? chosenTextIsUtf8 : open->report.TextIsUtf8; }
    bool newTextIsUtf8() const { return chosenIsOld ? open->report.TextIsUtf8 : chosenTextIsUtf8; }
    /// Whether the two reports are of one game, and of one race.
    bool sameGame() const;
    bool sameRace() const;
    /// An empire field's caption as the newer report's Status group shows
    /// it (EmpireFieldCaption).
    TextRef empireFieldCaption(TextRef field) const;
};

/// The map's marks of the comparison with the report shown (the open one,
/// or after a reload the one read then), by its records by name: the last
/// system of each name counts.
std::vector<ChangeMark> ChangeMarks(const ReportComparison& comparison, const NameIndex& shownNames);

/// Compares the open report with the chosen one, which it then lets go.
/// Touches no widget: it may run on any thread.
ReportComparison CompareWithOpen(std::shared_ptr<const PreparedReport> open, Report chosen);

} // namespace karvel
