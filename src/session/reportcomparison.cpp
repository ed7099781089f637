#include "session/reportcomparison.h"

#include "core/compare/changesummary.h"

#include <optional>

namespace karvel {

bool ReportComparison::sameGame() const
{
    return changes.Old.GameName == changes.New.GameName;
}

bool ReportComparison::sameRace() const
{
    return changes.Old.RaceName == changes.New.RaceName;
}

TextRef ReportComparison::empireFieldCaption(TextRef field) const
{
    for (std::size_t i = 0; i < StatusFieldNames.size(); ++i) {
        if (field == StatusFieldNames[i])
            return newStatusTitles[i].empty() ? field : newStatusTitles[i];
    }
    return field;
}

ReportComparison CompareWithOpen(std::shared_ptr<const PreparedReport> open, Report chosen)
{
    ReportComparison comparison;
    comparison.open = std::move(open);
    const Report& opened = comparison.open->report;
    comparison.chosenIsOld = ChosenReportIsOlder(opened.TurnNumber, chosen.TurnNumber);
    const Report& older = comparison.chosenIsOld ? chosen : opened;
    const Report& newer = comparison.chosenIsOld ? opened : chosen;
    comparison.changes = CompareReports(older, newer, comparison.chosenIsOld ? CopiedTexts::Old : CopiedTexts::New);
    comparison.summary = SummaryText(SummarizeChanges(comparison.changes, newer));

    // What the map and the changes window show of the chosen report.
    auto texts = std::make_shared<TextStore>();
    const auto keep = [&texts](TextRef text) { return text.empty() ? text : texts->keep(text); };
    comparison.chosenTextIsUtf8 = chosen.TextIsUtf8;
    comparison.chosenSystems.reserve(chosen.Systems.size());
    for (const TSystem& system : chosen.Systems)
        comparison.chosenSystems.push_back(
            {keep(system.Name), keep(system.X), keep(system.Y), DotColour(chosen, system)});
    for (std::size_t i = 0; i < comparison.newStatusTitles.size(); ++i)
        comparison.newStatusTitles[i] = comparison.chosenIsOld ? newer.StatusTitles[i] : keep(newer.StatusTitles[i]);
    comparison.texts = std::move(texts);
    return comparison;
}

} // namespace karvel
