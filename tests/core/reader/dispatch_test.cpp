// Reading whole texts: the order of the sections and the walk over blocks.
#include "core/error.h"
#include "core/messages.h"
#include "core/reader/reader.h"
#include "support/linetable.h"
#include "support/texts.h"

#include <gtest/gtest.h>

using namespace karvel;
using karvel::test::LineTable;

namespace {

// Joins each system's name and owner, so that one comparison checks the number of systems, their
// order and both fields.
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
    // Far stands twice, once from the table of unknown systems and once from its own block, where
    // the owner Q comes from the brackets in the heading. Near has no brackets in its heading and
    // so counts as uninhabited.
    EXPECT_EQ(names(r.Systems), std::vector<std::string>({"Far/Unknown", "Far/Q", "Near/Uninhabited", "Last/R"}));
    ASSERT_EQ(r.Products.size(), 1u) << "one production entry per block";
    EXPECT_EQ(r.Products[0].Column1, "p1");
    ASSERT_EQ(r.Routes.size(), 1u);
    EXPECT_EQ(r.Routes[0].System, "Last");
    ASSERT_EQ(r.Groups.size(), 2u);
    // One comparison for two fields: the first group has its owner from "Q groups at Far", the
    // second its fleet from "Fleet Hammer".
    EXPECT_EQ(r.Groups[0].Owner + r.Groups[1].Fleet, "QHammer");
    ASSERT_EQ(r.Fleets.size(), 1u);
    // The fleet's heading names no place, so the location is that of the block it stands in.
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
    // Without a system heading the header reaches to the end of the text, so both tables are still
    // read.
    EXPECT_EQ(r.HeaderEnd, r.LineCount);
    // One empire comes from the table, and two more are in the list without a row of their own.
    EXPECT_EQ(r.Empires.size(), 3u);
    EXPECT_EQ(names(r.Systems), std::vector<std::string>({"Far/Unknown"})) << "no system is made up from line 0";
}

TEST(ParseReport, OnlyHeadingOnLineZeroIsWalkedFromThere)
{
    // The line is read by word positions: word 2 is the size, here "5", and word 6 is the owner,
    // here "System".
    const Report r = ReadReportText(LineTable({{0, "x 5 Full Report on System A"}, {4, "A 1 2 3"}}, 6));
    EXPECT_EQ(r.HeaderEnd, 0);
    EXPECT_EQ(r.MapSize, 5.0) << "the size is read from line 0";
    // The owner word loses its first and last character, which are the brackets in a normal
    // heading such as "(Q)". "System" therefore becomes "yste".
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
    // The text has no table of the player's own ship types, and the start is then still 3.
    EXPECT_EQ(r.YourShipTypesStart, 3);
    // Fifty rows of one name stay fifty entries; the other two are the ones that have no row.
    EXPECT_EQ(r.Empires.size(), 52u);
    EXPECT_EQ(r.ShipTypes.size(), 50u) << "each entry of the same name reads the table again";
}

/// Rows of the players table for these names.
std::string players(const std::vector<std::string>& names)
{
    std::string rows;
    for (const std::string& name : names)
        rows += name + " 1 1 1 1\n";
    return rows;
}

/// A header with these players and these lines after them, then one block.
std::string withPlayers(const std::vector<std::string>& names, const std::string& after)
{
    // The two lines after the players' heading put the first player three lines below it, where
    // rows are read. The empty line after the players ends their table. The text in after has to
    // end with a line break, or the system heading would not begin a line of its own.
    return "Rizad Vantor game G , for Me, turn 1\nSize: 10\nStatus of Players\nName Drive\n----\n" + players(names)
        + "\n" + after + "Full Report on System A\n\n\n\nA 1 0 0\n";
}

/// The text with a blank on every empty line.
std::string blanked(std::string text)
{
    // The search goes on from the same place, so neighbouring empty lines are each filled:
    // "\n\n\n" becomes "\n \n\n" and then "\n \n \n". It ends because each insertion breaks up one
    // pair of line breaks.
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at))
        text.insert(at + 1, " ");
    return text;
}

/// A ship type table's rows, as many as count.
std::string typeRows(int count)
{
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += "T" + std::to_string(i) + " 1 0 0 0 0\n";
    return rows;
}

TEST(ReadReportText, TableRowsReadPastTheBoundAreRefusedSayingWhy)
{
    // Rows are read at most twice per line of the text and 4096 times more;
    // past that the reading is refused, with a message that says why.
    const std::vector<std::string> sameName(60, "Kestrel");
    std::vector<std::string> endingEachOther;
    // Sixty names of 1 to 60 letters. Each is the end of the longest one, so the single heading
    // for the longest name matches a search for any of them.
    for (std::string name = "a"; name.size() <= 60; name += "a")
        endingEachOther.push_back(name);
    // Rows begin three lines below a group heading and run to an empty line, so the first of the
    // 300 headings reads 297 of the others as rows, the next 296, and so on. That is more than
    // 44,000 rows from about 300 lines.
    std::string headings = "Full Report on System H\n\n\n\nH 1 0 0\n";
    for (int i = 0; i < 300; ++i)
        headings += "Q groups at H\n";
    // With sixty empires of one name, 200 type rows are read sixty times, 12,000 in all, while a
    // text of under 300 lines allows fewer than 4,700. A dozen such empires read 2,400 and stay
    // below the bound. Which message is expected depends on whether the tables end at an empty
    // line or run on to the end of the text; a line holding a blank does not end a table.
    static const struct {
        const char* name;
        std::string text;
        std::string_view message;  ///< empty: the text is read
        std::size_t shipTypes = 0; ///< of a text that is read
    } cases[] = {
        // Every table ends at an empty line: the rules read rows again and again.
        {"dozens of empires of one name", withPlayers(sameName, "Kestrel Ship Types\n\n\n" + typeRows(200) + "\n"),
         messages::TableRowsReadAgain},
        {"names that end each other, all reading the longest's table",
         withPlayers(endingEachOther, std::string(60, 'a') + " Ship Types\n\n\n" + typeRows(200) + "\n"),
         messages::TableRowsReadAgain},
        {"rows that are each read as a group table's heading again",
         "Size: 10\n" + headings + "\nFull Report on System B\n", messages::TableRowsReadAgain},
        // Tables that run on to the end of the text.
        {"headings again, running on to the end of the text", "Size: 10\n" + headings, messages::TablesRunOn},
        {"empires of one name, with a blank on every empty line",
         blanked(withPlayers(sameName, "Kestrel Ship Types\n\n\n" + typeRows(200) + "\n")), messages::TablesRunOn},
        // The players table runs on to the end (the block's lines hold
        // blanks), then the ship type table before it, which ends, is read
        // again and again.
        {"a table that ran on to the end, then rows read again",
         "Size: 10\nKestrel Ship Types\n\n\n" + typeRows(200) + "\nStatus of Players\n\n\n" + players(sameName)
             + "Full Report on System A\n \n \n \nA 1 0 0\n",
         messages::TablesRunOn},
        // Under the bound: read.
        {"a dozen empires of one name",
         withPlayers(std::vector<std::string>(12, "Kestrel"), "Kestrel Ship Types\n\n\n" + typeRows(200) + "\n"),
         {},
         12 * 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Report r = ReadReportText(c.text);
            // Reached only if the text was read, so a case that expects a refusal fails here.
            EXPECT_TRUE(c.message.empty()) << "read, not refused";
            EXPECT_EQ(r.ShipTypes.size(), c.shipTypes);
        } catch (const Error& error) {
            // A case that should be read has an empty message, so a refusal fails it here as well.
            // Exceptions of other types are not caught and fail the test by themselves.
            EXPECT_EQ(error.messageTemplate(), c.message);
            EXPECT_EQ(error.subjectKind(), Error::Subject::Path);
        }
    }
}

// Reads two texts one after the other in one process. An option switched on by the first must not
// carry over to the second, which has no options at all.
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
    // The size stands on the first line, directly behind any byte order mark, and the race name
    // holds one letter outside ASCII, as its two UTF-8 bytes.
    const std::string plain = "Size: 10\nRizad Vantor game G , for R\xC3\xA9x, turn 3\n";
    const Report utf8 = ReadReportText("\xEF\xBB\xBF" + plain);
    EXPECT_EQ(utf8.MapSize, 10.0);
    EXPECT_TRUE(utf8.TextIsUtf8);
    EXPECT_EQ(utf8.RaceName, "R\xC3\xA9x");

    // The same text in UTF-16, little and big endian.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    const std::u16string units = u"Size: 10\nRizad Vantor game G , for R\u00E9x, turn 3\n";
    // Each unit is split into its low and high byte by hand, so the result does not depend on the
    // machine's byte order. U+00E9 becomes E9 00 in the little endian text and 00 E9 in the big
    // endian one.
    for (char16_t u : units) {
        le.push_back(static_cast<char>(u & 0xFF));
        le.push_back(static_cast<char>(u >> 8));
        be.push_back(static_cast<char>(u >> 8));
        be.push_back(static_cast<char>(u & 0xFF));
    }
    for (const std::string& text : {le, be}) {
        const Report r = ReadReportText(text);
        EXPECT_EQ(r.MapSize, 10.0);
        // The name must come out in UTF-8 whichever byte order the text had, the same bytes as in
        // the first reading.
        EXPECT_EQ(r.RaceName, "R\xC3\xA9x");
        EXPECT_TRUE(r.TextIsUtf8);
    }

    // The byte E9 followed by "x" is not valid UTF-8, so the text is not taken for UTF-8 and the
    // name keeps its single byte unchanged.
    const Report latin1 = ReadReportText("Size: 10\nRizad Vantor game G , for R\xE9x, turn 3\n");
    EXPECT_FALSE(latin1.TextIsUtf8);
    EXPECT_EQ(latin1.RaceName, "R\xE9x");
}

} // namespace
