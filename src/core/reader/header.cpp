#include "core/error.h"
#include "core/messages.h"
#include "core/reader/grammar.h"
#include "core/reader/numbers.h"
#include "core/reader/parsers.h"

namespace karvel {

void LoadReport(Report& report)
{
    using namespace grammar;
    report.FirstLine = 1;
    report.LineCount = report.Text.lineCount();
    report.HeaderEnd = FindLine(report, BlockAnchor, report.FirstLine, report.LineCount);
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

    ParseOptions(report);

    const std::int32_t sizeLine = FindLine(report, SizeAnchor, report.FirstLine, report.HeaderEnd);
    const std::string_view size = GetWord(report, sizeLine, SizeWord);
    if (size.empty())
        throw Error(messages::NoSizeLine);
    const auto value = ParseDecimal(size);
    if (!value)
        throw Error(messages::NotAFloat, std::string(size), Error::Subject::ReportText);
    report.MapSize = *value;
}

void ParseOptions(Report& report)
{
    const auto found = [&](std::string_view text) {
        return FindLine(report, text, report.FirstLine, report.HeaderEnd) > 0;
    };
    if (!found(OptionTable[ShowOpts].lineText))
        return;
    report.ReportOptions[ShowOpts] = true;
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag) {
        if (found(OptionTable[flag].lineText))
            report.ReportOptions[flag] = true;
    }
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
