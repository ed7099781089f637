// The header area, header values, size and option switches.
#include "core/error.h"
#include "core/reader/parsers.h"
#include "support/linetable.h"
#include "support/texts.h"

#include <gtest/gtest.h>

using namespace karvel;
using karvel::test::LineTable;

namespace {

Report loaded(std::string text)
{
    Report r;
    r.Text = ReportText(std::move(text));
    LoadReport(r);
    return r;
}

// Gives the message of an Error as a value, so that a text which loads after all shows up as "no
// error" in a failed comparison. Other exception types pass through and fail the test.
std::string loadError(std::string text)
{
    try {
        loaded(std::move(text));
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

TEST(LoadReport, HeaderValues)
{
    const Report r = loaded(LineTable({{2, "Rizad Vantor game Tessaract , for Ardani, turn 12 of many"},
                                       {3, "Size: 80.00"},
                                       {9, "Full Report on System Corva (Belvik)"}},
                                      12));
    EXPECT_EQ(r.FirstLine, 1);
    EXPECT_EQ(r.LineCount, 12);
    EXPECT_EQ(r.HeaderEnd, 9);
    EXPECT_EQ(r.GameName, "Tessaract");
    EXPECT_EQ(r.RaceName, "Ardani");
    EXPECT_EQ(r.TurnNumber, "12");
    EXPECT_EQ(r.MapSize, 80.0);
}

TEST(LoadReport, HeaderQuirks)
{
    struct Case {
        const char* name;
        std::map<int, std::string> lines;
        const char* game;
        const char* race;
        const char* turn;
    };
    const Case cases[] = {
        {"header and size on line 0 are read from line 0",
         {{0, "Rizad 12 game G x y Race, z 7"}, {5, "Full Report on System A"}},
         "G",
         "Race",
         "7"},
        {"no header line reads line 0",
         {{0, "a b c D e f Zorgs t 9"}, {1, "Size: 10"}, {5, "Full Report on System A"}},
         "D",
         "Zorg",
         "9"},
        {"race without punctuation loses its last letter",
         {{1, "Rizad Vantor game G x y Zorgs t 3"}, {2, "Size: 10"}, {5, "Full Report on System A"}},
         "G",
         "Zorg",
         "3"},
        {"fewer than nine words",
         {{1, "Rizad Vantor game G x y R"}, {2, "Size: 10"}, {5, "Full Report on System A"}},
         "G",
         "",
         ""},
        {"header after the first block is not seen",
         {{0, "x 5"}, {3, "Full Report on System A"}, {4, "Rizad Vantor game G x y Race, t 1"}},
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        const Report r = loaded(LineTable(c.lines, 8));
        EXPECT_EQ(r.GameName, c.game) << c.name;
        EXPECT_EQ(r.RaceName, c.race) << c.name;
        EXPECT_EQ(r.TurnNumber, c.turn) << c.name;
    }
}

TEST(LoadReport, MapSizeIsAnyDecimalWord)
{
    // The size only has to parse: a negative number and exponent notation are accepted, with no
    // range check.
    for (const auto& [word, size] : std::vector<std::pair<std::string, double>>{
             {"80", 80}, {"80.00", 80}, {"1000.00", 1000}, {"100.9", 100.9}, {"-10", -10}, {"1e3", 1000}}) {
        const Report r = loaded(LineTable({{1, "Size: " + word}, {4, "Full Report on System A"}}, 6));
        EXPECT_EQ(r.MapSize, size) << word;
    }
}

TEST(LoadReport, SizeErrors)
{
    EXPECT_EQ(loadError(LineTable({{1, "Size: 8O.00"}, {4, "Full Report on System A"}}, 6)),
              "'8O.00' is not a valid floating point value");
    // Too large for a double, which is reported like a malformed number.
    EXPECT_EQ(loadError(LineTable({{1, "Size: 1e400"}}, 3)), "'1e400' is not a valid floating point value");
    EXPECT_EQ(loadError(LineTable({{1, "Size: nan"}}, 3)), "'nan' is not a valid floating point value");
    const std::string noSize = "No \"Size:\" line found; this does not look like a turn report";
    EXPECT_EQ(loadError(""), noSize);
    EXPECT_EQ(loadError("single\n"), noSize);
    EXPECT_EQ(loadError(LineTable({{1, "Size:"}}, 3)), noSize);
    EXPECT_EQ(loadError("Hello world\nno size here\n"), "'world' is not a valid floating point value")
        << "without a size line the size is word 2 of line 0";
}

TEST(LoadReport, TextWithoutBlocksIsAllHeader)
{
    const Report r = loaded(LineTable({{1, "Size: 10"}, {2, "Showopts         on"}}, 5));
    EXPECT_EQ(r.HeaderEnd, r.LineCount);
    EXPECT_TRUE(r.ReportOptions[ShowOpts]);

    const Report onlyLineZero = loaded(LineTable({{0, "x 10 Full Report on System A"}, {2, "Showopts         on"}}, 5));
    EXPECT_EQ(onlyLineZero.HeaderEnd, 0) << "a heading on line 0 alone ends the header there";
    EXPECT_FALSE(onlyLineZero.ReportOptions[ShowOpts]);
    EXPECT_EQ(onlyLineZero.MapSize, 10.0);
}

TEST(ParseOptions, Cases)
{
    const std::string block = "Full Report on System A";
    struct Case {
        const char* name;
        std::map<int, std::string> lines;
        std::vector<OptionFlag> on;
    };
    // A switch counts only if its exact text, blanks and case included, occurs somewhere in a
    // header line; text around it does no harm, as "x Cartesian        on trailing" shows. Without
    // the Showopts line the other switches are ignored.
    const Case cases[] = {
        {"no gate, no flag", {{1, "Pedantic         on"}, {2, "Techs            on"}, {6, block}}, {}},
        {"gate on line 0 is not seen", {{0, "Showopts         on"}, {2, "Techs            on"}, {6, block}}, {}},
        {"gate and one switch",
         {{1, "Showopts         on"}, {2, "Pedantic         on"}, {6, block}},
         {ShowOpts, Pedantic}},
        {"wrong spacing or case, other settings",
         {{1, "Showopts         on"},
          {2, "Pedantic          on"},
          {3, "Techs            ON"},
          {4, "Forecast         off"},
          {5, "x Cartesian        on trailing"},
          {6, block}},
         {ShowOpts, Cartesian}},
        {"switch after the first block",
         {{1, "Showopts         on"}, {6, block}, {7, "Techs            on"}},
         {ShowOpts}},
        {"long forecasts has four blanks",
         {{1, "Showopts         on"}, {2, "Long forecasts    on"}, {6, block}},
         {ShowOpts, LongForecasts}},
    };
    for (const Case& c : cases) {
        auto lines = c.lines;
        lines[5] = lines.count(5) ? lines[5] : "Size: 5";
        Report r;
        r.Text = ReportText(LineTable(lines, 9));
        r.FirstLine = 1;
        r.LineCount = r.Text.lineCount();
        r.HeaderEnd = FindLine(r, block, 1, r.LineCount);
        ParseOptions(r);
        // Starts with every flag false, so comparing the whole set also catches flags that were
        // switched on wrongly.
        TReportOptions expected{};
        for (OptionFlag f : c.on)
            expected[f] = true;
        EXPECT_EQ(r.ReportOptions, expected) << c.name;
    }
}

TEST(ParseOptions, EveryTextSetsOnlyItsOwnFlag)
{
    // Ties the row order of OptionTable to the flag numbers: the text in row n must set flag n. It
    // also fails if one switch's text is contained in another's.
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag) {
        Report r;
        r.Text = ReportText(LineTable(
            {{1, "Showopts         on"}, {2, std::string(OptionTable[flag].lineText)}, {4, "Full Report on System A"}},
            5));
        r.FirstLine = 1;
        r.LineCount = 5;
        r.HeaderEnd = 4;
        ParseOptions(r);
        for (std::size_t other = 0; other < OptionFlagCount; ++other)
            EXPECT_EQ(r.ReportOptions[other], other == flag || other == ShowOpts)
                << OptionTable[flag].name << " / " << OptionTable[other].name;
    }
}

TEST(FindSectionStarts, LineZeroQuirks)
{
    Report r;
    r.Text = ReportText(LineTable({{0, "Your Systems Unknown Systems"},
                                   {4, "Your Systems"},
                                   {6, "Unknown Systems"},
                                   {9, "Full Report on System A"}},
                                  11));
    r.FirstLine = 1;
    r.LineCount = 11;
    r.HeaderEnd = 9;
    FindSectionStarts(r);
    EXPECT_EQ(r.YourSystemsStart, 3) << "a search from line 0 stops at line 0";
    EXPECT_EQ(r.UnknownSystemsStart, 9) << "a search from line 1 finds the later line";
    EXPECT_EQ(r.YourShipTypesStart, 3) << "absent";
}

} // namespace
