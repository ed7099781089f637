/*
 * Compares the open report with a chosen one and keeps only the few texts and colours of the
 * chosen report that are shown later. CompareWithOpen settles which report is older, takes the
 * changes and their summary, copies what is needed of the chosen report into a TextStore, and
 * calls ChangeMarks last, because that reads the fields filled before it. ChangeMarks places its
 * marks by the name index it is given, while the colours come from the comparison itself.
 */
#include "session/reportcomparison.h"

#include "core/compare/changesummary.h"

#include <optional>
#include <string_view>
#include <unordered_map>

namespace karvel {

namespace {

/// Where the last system of each name stands in a list.
template <typename System>
std::unordered_map<std::string_view, std::uint32_t> lastOfEachName(const std::vector<System>& systems)
{
    // The keys view the names' text instead of copying it, so the map must not outlive the texts
    // the list refers to.
    std::unordered_map<std::string_view, std::uint32_t> last;
    last.reserve(systems.size());
    // Later duplicates overwrite earlier ones: a name at places 0 and 3 ends up as 3.
    for (std::size_t i = 0; i < systems.size(); ++i)
        last[systems[i].Name.view()] = static_cast<std::uint32_t>(i);
    return last;
}

} // namespace

bool ReportComparison::sameGame() const
{
    // Reads the names held in the changes, since the chosen report is gone once the comparison is
    // made.
    return changes.Old.GameName == changes.New.GameName;
}

bool ReportComparison::sameRace() const
{
    return changes.Old.RaceName == changes.New.RaceName;
}

TextRef ReportComparison::empireFieldCaption(TextRef field) const
{
    // The field names and the titles run in parallel: a field found at place 2 takes title 2. An
    // empty title, or a field that is not listed, gives the field itself.
    for (std::size_t i = 0; i < StatusFieldNames.size(); ++i) {
        if (field == StatusFieldNames[i])
            return newStatusTitles[i].empty() ? field : newStatusTitles[i];
    }
    return field;
}

std::vector<ChangeMark> ChangeMarks(const ReportComparison& comparison, const NameIndex& shownNames)
{
    const std::vector<ComparedSystem>& other = comparison.chosenSystems;
    const RecordKeys<1>& inShown = shownNames.systems();
    const auto inOther = lastOfEachName(other);
    // The newer report's colour of a system: the chosen report's, or the
    // open one's (which after a reload may no longer be the one shown).
    const bool newerIsChosen = !comparison.chosenIsOld;
    const Report& opened = comparison.openReport();
    const RecordKeys<1>& inOpened = comparison.open->names.systems();

    std::vector<ChangeMark> marks;
    const ChangeList& systems = comparison.changes.Systems;
    for (const ItemChange& item : systems) {
        const bool ownerChanged = ChangedOwner(systems, item);
        if (!ownerChanged && item.Kind != Change::Appeared)
            continue;
        ChangeMark mark;
        mark.ring = ownerChanged;
        const std::string_view name = item.Name.view();
        // The chosen report's colours were worked out before it was let go; the open report's are
        // worked out here. A name found in neither way leaves the colour unset.
        if (newerIsChosen) {
            if (const auto found = inOther.find(name); found != inOther.end())
                mark.colour = other[found->second].Colour;
        } else if (const std::optional<std::size_t> found = inOpened.last(name)) {
            mark.colour = DotColour(opened, opened.Systems[*found]);
        }
        // The shown report goes first, so a mark carries one index and the other stays None. A
        // system in neither list has no place to be drawn at and gets no mark.
        if (const std::optional<std::size_t> found = inShown.last(name))
            mark.shownSystem = static_cast<std::uint32_t>(*found);
        else if (const auto elsewhere = inOther.find(name); elsewhere != inOther.end())
            mark.chosenSystem = elsewhere->second;
        else
            continue;
        marks.push_back(mark);
    }
    return marks;
}

ReportComparison CompareWithOpen(std::shared_ptr<const PreparedReport> open, Report chosen)
{
    ReportComparison comparison;
    comparison.open = std::move(open);
    // Taken from the comparison, since the parameter was moved from just above.
    const Report& opened = comparison.open->report;
    comparison.chosenIsOld = ChosenReportIsOlder(opened.TurnNumber, chosen.TurnNumber);
    const Report& older = comparison.chosenIsOld ? chosen : opened;
    const Report& newer = comparison.chosenIsOld ? opened : chosen;
    // The texts copied are those of the chosen side, whichever that is; the open report's stay
    // alive through the shared pointer.
    comparison.changes = CompareReports(older, newer, comparison.chosenIsOld ? CopiedTexts::Old : CopiedTexts::New);
    {
        // The newer report's records by name, made once for the summary
        // when that is the chosen report.
        std::optional<NameIndex> chosenNames;
        if (!comparison.chosenIsOld)
            chosenNames.emplace(chosen);
        const NameIndex& newerNames = comparison.chosenIsOld ? comparison.open->names : *chosenNames;
        comparison.counts = SummarizeChanges(comparison.changes, newer, newerNames);
        comparison.summary = SummaryText(comparison.counts);
    }

    // What the map and the changes window show of the chosen report.
    auto texts = std::make_shared<TextStore>();
    // Copies a text into the store, so that it outlives the chosen report. It must not be called
    // once the store has been moved into the comparison.
    const auto keep = [&texts](TextRef text) { return text.empty() ? text : texts->keep(text); };
    comparison.chosenTextIsUtf8 = chosen.TextIsUtf8;
    comparison.chosenSystems.reserve(chosen.Systems.size());
    // The order is kept and no system is skipped, because ChangeMark::chosenSystem is an index
    // into this list.
    for (const TSystem& system : chosen.Systems)
        comparison.chosenSystems.push_back(
            {keep(system.Name), keep(system.X), keep(system.Y), DotColour(chosen, system)});
    for (std::size_t i = 0; i < comparison.newStatusTitles.size(); ++i)
        comparison.newStatusTitles[i] = comparison.chosenIsOld ? newer.StatusTitles[i] : keep(newer.StatusTitles[i]);
    comparison.texts = std::move(texts);
    comparison.marks = ChangeMarks(comparison, comparison.open->names);
    return comparison;
}

} // namespace karvel
