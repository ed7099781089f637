// Reading whole texts: the order of the sections and the walk over blocks.
#include "core/error.h"
#include "core/reader/reader.h"
#include "support/linetable.h"
#include "support/texts.h"

#include <gtest/gtest.h>

using namespace karvel;
using karvel::test::LineTable;

namespace {

std::vector<std::string> names(const std::vector<TSystem>& systems)
{
    std::vector<std::string> out;
    for (const TSystem& s : systems)
        out.push_back(s.Name + "/" + s.Owner);
    return out;
}

TEST(ParseReport, OrderAndBlocks)
{
    const Report r = ReadReportText(LineTable({{1, "Rizad Vantor game G , for R, turn 3"},
                                               {2, "Size: 40"},
                                               {3, "Unknown Systems"},
                                               {6, "Far 1 2"},
                                               {7, ""},
                                               {10, "Full Report on System Far (Q)"},
                                               {14, "Far 9 3 4"},
                                               {15, "Ship in Production"},
                                               {18, "p1"},
                                               {19, "Ship in Production"},
                                               {22, "p2"},
                                               {23, "Q groups at Far"},
                                               {26, "5 Dart"},
                                               {27, ""},
                                               {28, "Full Report on System Near"},
                                               {32, "Near 8 0 0"},
                                               {33, "Full Report on System Last (R)"},
                                               {37, "Last 7 1 1"},
                                               {38, "Routes"},
                                               {41, "Last A B C D"},
                                               {42, "Fleet Hammer (speed 1 x 2"},
                                               {45, "1 2 Hawk"},
                                               {46, ""}},
                                              48));
    EXPECT_EQ(names(r.Systems), std::vector<std::string>({"Far/Unknown", "Far/Q", "Near/Uninhabited", "Last/R"}));
    ASSERT_EQ(r.Products.size(), 1u) << "one production entry per block";
    EXPECT_EQ(r.Products[0].Column1, "p1");
    ASSERT_EQ(r.Routes.size(), 1u);
    EXPECT_EQ(r.Routes[0].System, "Last");
    ASSERT_EQ(r.Groups.size(), 2u);
    EXPECT_EQ(r.Groups[0].Owner + r.Groups[1].Fleet, "QHammer");
    ASSERT_EQ(r.Fleets.size(), 1u);
    EXPECT_EQ(r.Fleets[0].Location, "Last");
}

TEST(ParseReport, BlocksInARowAndTheLastBlock)
{
    const Report r = ReadReportText(LineTable({{1, "Size: 10"},
                                               {3, "Full Report on System A (R)"},
                                               {4, "Full Report on System B (R)"},
                                               {5, "Ship in Production"},
                                               {7, "Seven 1 0 0"},
                                               {8, "B 1 0 0"}},
                                              9));
    ASSERT_EQ(r.Systems.size(), 2u);
    EXPECT_EQ(r.Systems[0].Name, "Seven") << "A's data row lies inside B's block";
    EXPECT_EQ(r.Systems[1].Name, "B");
    ASSERT_EQ(r.Products.size(), 1u) << "A's searches cover only its heading and B's";
    EXPECT_EQ(r.Products[0].Column1, "B");
}

TEST(ParseReport, TextWithoutHeadingsReadsItsHeaderTables)
{
    const Report r = ReadReportText(LineTable({{0, "Size: 10 first line"},
                                               {1, "Rizad Vantor game G , for R, turn 3"},
                                               {2, "Status of Players"},
                                               {5, "R 1 1 1 1"},
                                               {6, ""},
                                               {7, "Unknown Systems"},
                                               {10, "Far 1 2"}},
                                              11));
    EXPECT_EQ(r.HeaderEnd, r.LineCount);
    EXPECT_EQ(r.Empires.size(), 3u);
    EXPECT_EQ(names(r.Systems), std::vector<std::string>({"Far/Unknown"})) << "no system is made up from line 0";
}

TEST(ParseReport, OnlyHeadingOnLineZeroIsWalkedFromThere)
{
    const Report r = ReadReportText(LineTable({{0, "x 5 Full Report on System A"}, {4, "A 1 2 3"}}, 6));
    EXPECT_EQ(r.HeaderEnd, 0);
    EXPECT_EQ(r.MapSize, 5.0) << "the size is read from line 0";
    EXPECT_EQ(names(r.Systems), std::vector<std::string>({"A/yste"})) << "word 6 of line 0 is the owner word";
}

TEST(ParseReport, WithoutOwnShipTypesAndWithDuplicateEmpires)
{
    std::map<int, std::string> lines = {{1, "Size: 10"}, {2, "Status of Players"}};
    for (int i = 0; i < 50; ++i)
        lines[5 + i] = "Zor 1 1 1 1";
    lines[55] = "";
    lines[56] = "Zor Ship Types";
    lines[59] = "Fang 1 2 3 4 5";
    lines[60] = "";
    lines[61] = "Full Report on System X";
    const Report r = ReadReportText(LineTable(lines, 66));
    EXPECT_EQ(r.YourShipTypesStart, 3);
    EXPECT_EQ(r.Empires.size(), 52u);
    EXPECT_EQ(r.ShipTypes.size(), 50u) << "each entry of the same name reads the table again";
}

TEST(ReadReportText, EveryOpeningIsFresh)
{
    const Report first = ReadReportText(LineTable({{1, "Size: 10"},
                                                   {2, "Showopts         on"},
                                                   {3, "Techs            on"},
                                                   {4, "Full Report on System A"},
                                                   {8, "A 1 0 0"}},
                                                  9));
    EXPECT_TRUE(first.ReportOptions[Techs]);
    const Report second =
        ReadReportText(LineTable({{1, "Size: 10"}, {4, "Full Report on System B"}, {8, "B 1 0 0"}}, 9));
    EXPECT_FALSE(second.ReportOptions[Techs]);
    EXPECT_FALSE(second.ReportOptions[ShowOpts]);
    EXPECT_EQ(names(second.Systems), std::vector<std::string>({"B/Uninhabited"}));
}

TEST(ReadReportText, ByteOrderMarks)
{
    const std::string plain = "Size: 10\nRizad Vantor game G , for R\xC3\xA9x, turn 3\n";
    const Report utf8 = ReadReportText("\xEF\xBB\xBF" + plain);
    EXPECT_EQ(utf8.MapSize, 10.0);
    EXPECT_TRUE(utf8.TextIsUtf8);
    EXPECT_EQ(utf8.RaceName, "R\xC3\xA9x");

    // The same text in UTF-16, little and big endian.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    const std::u16string units = u"Size: 10\nRizad Vantor game G , for R\u00E9x, turn 3\n";
    for (char16_t u : units) {
        le.push_back(static_cast<char>(u & 0xFF));
        le.push_back(static_cast<char>(u >> 8));
        be.push_back(static_cast<char>(u >> 8));
        be.push_back(static_cast<char>(u & 0xFF));
    }
    for (const std::string& text : {le, be}) {
        const Report r = ReadReportText(text);
        EXPECT_EQ(r.MapSize, 10.0);
        EXPECT_EQ(r.RaceName, "R\xC3\xA9x");
        EXPECT_TRUE(r.TextIsUtf8);
    }

    const Report latin1 = ReadReportText("Size: 10\nRizad Vantor game G , for R\xE9x, turn 3\n");
    EXPECT_FALSE(latin1.TextIsUtf8);
    EXPECT_EQ(latin1.RaceName, "R\xE9x");
}

} // namespace
