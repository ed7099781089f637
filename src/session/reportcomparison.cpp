#include "session/reportcomparison.h"

#include "core/compare/changesummary.h"

namespace karvel {

bool ReportComparison::sameGame() const
{
    return open->report.GameName == chosen->GameName;
}

bool ReportComparison::sameRace() const
{
    return open->report.RaceName == chosen->RaceName;
}

ReportComparison CompareWithOpen(std::shared_ptr<const PreparedReport> open, Report chosen)
{
    ReportComparison comparison;
    comparison.open = std::move(open);
    comparison.chosenIsOld = ChosenReportIsOlder(comparison.open->report.TurnNumber, chosen.TurnNumber);
    comparison.chosen = std::make_shared<const Report>(std::move(chosen));
    comparison.chosenNames = NameIndex(*comparison.chosen);
    comparison.changes = CompareReports(comparison.oldReport(), comparison.newReport());
    comparison.summary =
        SummaryText(SummarizeChanges(comparison.changes, comparison.newReport(), comparison.newNames()));
    return comparison;
}

} // namespace karvel
