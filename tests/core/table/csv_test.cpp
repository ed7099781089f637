// The CSV form: quoting, the formula guard, line ends, texts as the viewer
// shows them, and a record list written whole.
#include "core/table/csv.h"

#include "core/model/lists.h"
#include "core/table/recordcsv.h"
#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karvel {
namespace {

// The output starts empty, so the result is exactly what one field adds, without separator or line
// end.
std::string field(std::string_view text, const CsvDialect& dialect)
{
    std::string out;
    AppendCsvField(out, text, dialect);
    return out;
}

TEST(CsvForm, FieldsQuotedAndGuarded)
{
    // Each text is checked in both dialects because the need for quotes depends on the separator:
    // a comma asks for them only in the file form, a tab only in the clipboard form. The
    // apostrophe of the guard goes in front of the text before it is quoted. Numbers with a sign
    // and texts of dashes alone get no guard, so "-12.50" and "---" stay as they are, while "-inf"
    // is guarded.
    static const struct {
        const char* name;
        std::string_view text;
        std::string_view csv; // comma-separated, for files
        std::string_view tab; // tab-separated, for the clipboard
    } cases[] = {
        {"plain", "Velka", "Velka", "Velka"},
        {"empty", "", "", ""},
        {"blanks inside", "Hammer Two", "Hammer Two", "Hammer Two"},
        {"comma", "a,b", "\"a,b\"", "a,b"},
        {"double quote", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"line feed", "a\nb", "\"a\nb\"", "\"a\nb\""},
        {"carriage return", "a\rb", "\"a\rb\"", "\"a\rb\""},
        {"tab inside", "a\tb", "a\tb", "\"a\tb\""},
        {"formula", "=SUM(A1:A9)", "'=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"plus text", "+cmd", "'+cmd", "'+cmd"},
        {"minus text", "-x", "'-x", "'-x"},
        {"at", "@import", "'@import", "'@import"},
        {"leading tab", "\tx", "'\tx", "\"'\tx\""},
        {"leading carriage return", "\rx", "\"'\rx\"", "\"'\rx\""},
        {"formula with comma, guard inside the quotes", "=HYPERLINK(\"u\",1)", "\"'=HYPERLINK(\"\"u\"\",1)\"",
         "\"'=HYPERLINK(\"\"u\"\",1)\""},
        {"negative number", "-12.50", "-12.50", "-12.50"},
        {"signed number", "+3", "+3", "+3"},
        {"exponent number", "-1.5e-3", "-1.5e-3", "-1.5e-3"},
        {"number with blanks", "-5 ", "-5 ", "-5 "},
        {"one dash", "-", "-", "-"},
        {"three dashes", "---", "---", "---"},
        {"dashes then text", "--x", "'--x", "'--x"},
        {"no number: infinity", "-inf", "'-inf", "'-inf"},
        {"equals sign later", "a=b", "a=b", "a=b"},
        {"blank first", " =x", " =x", " =x"},
        {"apostrophe first", "'quoted", "'quoted", "'quoted"},
        {"non-ASCII", "Caf\xC3\xA9", "Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    // The trace adds the case's name to a failure, since both checks share one line for all the
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(field(c.text, CsvFile), c.csv);
        EXPECT_EQ(field(c.text, TabSeparated), c.tab);
    }
}

TEST(CsvForm, LinesEndAsTheDialectSays)
{
    const std::vector<std::string_view> fields{"1", "a,b", "", "x"};
    std::string csv;
    AppendCsvLine(
        csv, fields.size(), [&](std::size_t i) { return fields[i]; }, CsvFile);
    // A line without fields is still ended, which gives the second CR LF in the expected text.
    AppendCsvLine(
        csv, 0, [&](std::size_t i) { return fields[i]; }, CsvFile);
    // The empty third field leaves two commas in a row and gets no quotes. Files end their lines
    // with CR LF, the clipboard form below with LF alone.
    EXPECT_EQ(csv, "1,\"a,b\",,x\r\n\r\n");
    std::string tab;
    AppendCsvLine(
        tab, fields.size(), [&](std::size_t i) { return fields[i]; }, TabSeparated);
    EXPECT_EQ(tab, "1\ta,b\t\tx\n");
}

TEST(CsvForm, TextsAsTheViewerShowsThem)
{
    static const struct {
        const char* name;
        std::string_view bytes;
        bool utf8;
        std::string_view shown;
    } cases[] = {
        {"Latin-1", "Caf\xE9 \xB5", false, "Caf\xC3\xA9 \xC2\xB5"},
        {"ASCII in a Latin-1 report", "Velka", false, "Velka"},
        {"not UTF-8 in a UTF-8 report", "Caf\xE9", true, "Caf\xEF\xBF\xBD"},
        {"UTF-8", "Caf\xC3\xA9 \xF0\x9F\x9A\x80", true, "Caf\xC3\xA9 \xF0\x9F\x9A\x80"},
        {"a cut sequence: one U+FFFD a byte", "a\342\202b", true, "a\357\277\275\357\277\275b"},
        {"empty", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag belongs to the whole report, not to the text: the same byte E9 becomes "é" in a
        // Latin-1 report but U+FFFD in a UTF-8 one.
        EXPECT_EQ(DisplayUtf8(c.bytes, c.utf8), c.shown);
        // The scratch text starts with old content to show that none of it gets into the result.
        std::string scratch = "old";
        EXPECT_EQ(DisplayUtf8(c.bytes, c.utf8, scratch), c.shown);
    }
}

// Joins the pieces into one text, so the tests can compare content without depending on where the
// writer cuts it. `found` may be null when the caller does not ask whether the list is known.
std::string listCsv(const Report& report, std::string_view list, bool* found = nullptr)
{
    std::string text;
    int pieces = 0;
    const bool known = WriteRecordListCsv(report, list, [&](std::string_view piece) {
        text.append(piece);
        ++pieces;
    });
    if (found)
        *found = known;
    return text;
}

TEST(RecordListCsv, TitlesThenOneLinePerRecord)
{
    Report report = test::ReportBuilder{}
                        .fleet("Velka", "Hammer", "14.00", "42.00")
                        .fleet("Corva", "=cmd", "-", "1,5")
                        .fleet("Caf\xE9", "", "", "")
                        .build();
    // With this flag off, the byte E9 in the third fleet's location is read as Latin-1 and written
    // as the two bytes C3 A9.
    report.TextIsUtf8 = false;
    // The guard and the quotes apply to records as to single fields: "=cmd" gets its apostrophe,
    // "1,5" its quotes, and the lone dash stays bare.
    EXPECT_EQ(listCsv(report, "Fleets"),
              "Location,Name,Speed,Mass\r\n"
              "Velka,Hammer,14.00,42.00\r\n"
              "Corva,'=cmd,-,\"1,5\"\r\n"
              "Caf\xC3\xA9,,,\r\n");
    // A known list without records still gives its title line, which sets it apart from an unknown
    // name, for which nothing is written.
    EXPECT_EQ(listCsv(report, "Routes"), "System,ColRoute,CapRoute,MatRoute,EmpRoute\r\n") << "no records";

    // Starts as true so that the check below can pass only if the call really reports false.
    bool found = true;
    EXPECT_EQ(listCsv(report, "fleets", &found), "");
    EXPECT_FALSE(found) << "names are exact";
}

TEST(RecordListCsv, EveryListByItsName)
{
    const Report report = test::ReportBuilder{}.pseudoEmpires().group(test::MakeGroup("7", "Zorgs", "Home")).build();
    std::vector<std::string_view> names;
    // The lists hold different record types, hence the generic parameter; a list added to
    // ForEachList is checked here without further change.
    ForEachList(report, [&](std::string_view name, const auto& records) {
        names.push_back(name);
        const std::string text = listCsv(report, name);
        // Counting line ends counts lines here because no value in this report contains CR LF
        // itself.
        std::size_t lines = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, 1 + records.size()) << name;
    });
    // Compares the order as well as the names, so RecordListNames must follow the order in which
    // ForEachList visits the lists.
    EXPECT_EQ(std::vector<std::string_view>(RecordListNames().begin(), RecordListNames().end()), names);
    EXPECT_EQ(listCsv(report, "Groups").substr(0, 15), "Ident,Fleet,Loc");
}

TEST(RecordListCsv, LongListsComeInPieces)
{
    Report report;
    // Enough records that the writer has to hand the text over in more than one piece.
    for (int i = 0; i < 5000; ++i)
        test::Append(report, test::MakeGroup(std::to_string(i), "Zorgs", "Home"));
    std::string text;
    int pieces = 0;
    ASSERT_TRUE(WriteRecordListCsv(report, "Groups", [&](std::string_view piece) {
        text.append(piece);
        ++pieces;
    }));
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // The line end in front ties the match to the start of a line, so the last record must be
    // there with its fields unbroken by the cutting into pieces.
    EXPECT_NE(text.find("\r\n4999,---,Home,Zorgs,1,4999-type,"), std::string::npos);
}

} // namespace
} // namespace karvel
