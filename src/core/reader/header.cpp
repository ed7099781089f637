#include "core/error.h"
#include "core/messages.h"
#include "core/reader/grammar.h"
#include "core/reader/numbers.h"
#include "core/reader/parsers.h"
#include "core/reader/sectionreader.h"
#include "core/reader/taskteam.h"

#include <array>

namespace karvel {

namespace reader {

void LoadHeader(Report& report, const AnchorIndex* blocks, TaskTeam* team)
{
    using namespace grammar;
    report.FirstLine = 1;
    report.LineCount = report.Text.lineCount();
    std::size_t hint = 0;
    report.HeaderEnd = blocks ? blocks->first(report.FirstLine, report.LineCount, hint)
                              : FindLine(report, BlockAnchor, report.FirstLine, report.LineCount);
    // A text with no system block at all is header from end to end; one whose
    // only heading is line 0 keeps a header area that ends there.
    if (report.HeaderEnd == 0 && LineText(report, 0).find(BlockAnchor) == std::string_view::npos)
        report.HeaderEnd = report.LineCount;

    const std::int32_t headerLine = FindLine(report, HeaderAnchor, report.FirstLine, report.HeaderEnd);
    report.GameName = report.Text.ref(GetWord(report, headerLine, GameNameWord));
    // The race name is the word without its last character (a comma).
    const std::string_view race = GetWord(report, headerLine, RaceNameWord);
    report.RaceName = report.Text.ref(race.substr(0, race.empty() ? 0 : race.size() - 1));
    report.TurnNumber = report.Text.ref(GetWord(report, headerLine, TurnNumberWord));

    ParseOptions(report, team);

    const std::int32_t sizeLine = FindLine(report, SizeAnchor, report.FirstLine, report.HeaderEnd);
    const std::string_view size = GetWord(report, sizeLine, SizeWord);
    if (size.empty())
        throw Error(messages::NoSizeLine);
    const auto value = ParseDecimal(size);
    if (!value)
        throw Error(messages::NotAFloat, std::string(size), Error::Subject::ReportText);
    report.MapSize = *value;
}

void ParseOptions(Report& report, TaskTeam* team)
{
    const auto found = [&](std::string_view text) {
        return FindLine(report, text, report.FirstLine, report.HeaderEnd) > 0;
    };
    if (!found(OptionTable[ShowOpts].lineText))
        return;
    report.ReportOptions[ShowOpts] = true;
    // Each switch is looked for over the whole header area; side by side
    // when a team shares the reading.
    std::array<bool, OptionFlagCount> present{};
    const auto look = [&](std::size_t flag) { present[flag] = found(OptionTable[flag].lineText); };
    if (team) {
        team->run(OptionFlagCount, look);
    } else {
        for (std::size_t flag = 0; flag < OptionFlagCount; ++flag)
            look(flag);
    }
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag) {
        if (present[flag])
            report.ReportOptions[flag] = true;
    }
}

} // namespace reader

void LoadReport(Report& report)
{
    reader::LoadHeader(report, nullptr, nullptr);
}

void ParseOptions(Report& report)
{
    reader::ParseOptions(report, nullptr);
}

void CreateLists(Report& report)
{
    report.Systems = {};
    report.ShipTypes = {};
    report.Products = {};
    report.Groups = {};
    report.Routes = {};
    report.Fleets = {};
}

void FindSectionStarts(Report& report)
{
    using namespace grammar;
    // Two of the searches start at line 0, the third at line 1.
    report.YourSystemsStart = SectionStart(FindLine(report, YourSystemsAnchor, 0, report.HeaderEnd));
    report.YourShipTypesStart = SectionStart(FindLine(report, YourShipTypesAnchor, 0, report.HeaderEnd));
    report.UnknownSystemsStart =
        SectionStart(FindLine(report, UnknownSystemsAnchor, report.FirstLine, report.HeaderEnd));
}

} // namespace karvel
