#include "core/error.h"
#include "core/messages.h"
#include "core/reader/numbers.h"
#include "core/reader/parsers.h"

namespace karvel {

namespace {
constexpr std::string_view BlockAnchor = "Full Report on System";
} // namespace

void LoadReport(Report& report)
{
    report.FirstLine = 1;
    report.LineCount = report.Text.lineCount();
    report.HeaderEnd = FindLine(report, BlockAnchor, report.FirstLine, report.LineCount);
    // A text with no system block at all is header from end to end; one whose
    // only heading is line 0 keeps a header area that ends there.
    if (report.HeaderEnd == 0 && LineText(report, 0).find(BlockAnchor) == std::string_view::npos)
        report.HeaderEnd = report.LineCount;

    const std::int32_t headerLine = FindLine(report, "Rizad Vantor game", report.FirstLine, report.HeaderEnd);
    report.GameName = std::string(GetWord(report, headerLine, 4));
    const std::string_view race = GetWord(report, headerLine, 7);
    report.RaceName = std::string(race.empty() ? race : race.substr(0, race.size() - 1));
    report.TurnNumber = std::string(GetWord(report, headerLine, 9));

    ParseOptions(report);

    const std::int32_t sizeLine = FindLine(report, "Size:", report.FirstLine, report.HeaderEnd);
    const std::string_view size = GetWord(report, sizeLine, 2);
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
    report.YourSystemsStart = FindLine(report, "Your Systems", 0, report.HeaderEnd) + 3;
    report.YourShipTypesStart = FindLine(report, "Your Ship Types", 0, report.HeaderEnd) + 3;
    report.UnknownSystemsStart = FindLine(report, "Unknown Systems", report.FirstLine, report.HeaderEnd) + 3;
}

} // namespace karvel
