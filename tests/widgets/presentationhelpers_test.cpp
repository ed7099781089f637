// Filling selectors, detail labels and group grids from a report.
#include "widgets/presentationhelpers.h"

#include "support/reportbuilder.h"

#include "widgets/label.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace karvel {
namespace {

using test::Draft;
using test::SetRecords;

// Checks how reports end up in the widgets: names into selectors, the record behind a selected
// name into detail labels, and groups into a grid. The builders at the top make records whose
// field texts tell both the record and the field, so a value in the wrong place shows up in a
// comparison. A selector is filled first, then a Show function reads its selection and looks the
// record up through a NameIndex built from the same report. Grid fills take the report as a shared
// pointer, since the grid goes on showing the report's texts after the call.
Draft<TEmpire> makeEmpire(std::string name, const std::string& level)
{
    return {{"Name", std::move(name)},
            {"Drive", level + "d"},
            {"Weapons", level + "w"},
            {"Shields", level + "s"},
            {"Cargo", level + "c"}};
}

// Each value is the tag plus a suffix of its own, such as "bres" for tag "b". The tag tells apart
// records of the same name, and the suffix tells which field reached a label.
Draft<TSystem> makeSystem(std::string name, const std::string& tag)
{
    return {{"Name", std::move(name)},
            {"Ident", tag + "id"},
            {"X", tag + "x"},
            {"Y", tag + "y"},
            {"Size", tag + "size"},
            {"Resources", tag + "res"},
            {"Population", tag + "pop"},
            {"Industry", tag + "ind"},
            {"Producing", tag + "prod"},
            {"Owner", tag + "owner"},
            {"Colonists", tag + "col"},
            {"Capital", tag + "cap"},
            {"Material", tag + "mat"}};
}

// The numbers after the owner match the label positions in ShowShipTypeDetails: DriveMass is owner
// + "1" and belongs in label 1, Existing is owner + "10" and belongs in label 10. Keep both in
// step when a field is added or moved.
Draft<TShipType> makeShipType(std::string name, const std::string& owner)
{
    return {{"Name", std::move(name)},    {"Owner", owner},
            {"DriveMass", owner + "1"},   {"Attacks", owner + "2"},
            {"WeaponSize", owner + "3"},  {"ShieldMass", owner + "4"},
            {"CargoMass", owner + "5"},   {"ShipMass", owner + "6"},
            {"Speed", owner + "7"},       {"EffShield", owner + "8"},
            {"BuiltToDate", owner + "9"}, {"Existing", owner + "10"}};
}

// Only ident, owner and location vary, as these are what the fills select by or the tests read
// back. DistanceLeft is made from the ident so that the last column also shows which group a row
// came from.
Draft<TGroup> makeGroup(const std::string& ident, std::string owner, std::string location)
{
    return {{"Ident", ident},
            {"Fleet", "---"},
            {"Location", std::move(location)},
            {"Owner", std::move(owner)},
            {"Ships", "2"},
            {"ShipType", "Scout"},
            {"EffDriveMass", "1.5"},
            {"Attacks", "0"},
            {"EffShield", "0"},
            {"EffCargo", "0"},
            {"CargoType", "-"},
            {"CargoQty", "0"},
            {"GroupMass", "3"},
            {"Speed", "20"},
            {"UpgradeCost", "0"},
            {"ToFrom", "In"},
            {"Destination", "Nowhere"},
            {"DistanceLeft", ident + "-left"}};
}

// Tests that fill one selector from several reports give each report its own generation; a
// repeated fill uses the same report unchanged.
Report reportWith(std::uint64_t generation)
{
    Report report;
    report.Generation = generation;
    return report;
}

// Reads the entries as bytes, not as displayed text, so the comparisons do not depend on an
// encoding.
std::vector<std::string> entries(const Selector& selector)
{
    std::vector<std::string> result;
    for (int i = 0; i < selector.entryCount(); ++i)
        result.push_back(selector.entryBytes(i));
    return result;
}

TEST(FillSelectors, FilledInOrderKeepingTheUsersPick)
{
    Report report = reportWith(1);
    SetRecords(report,
               {makeEmpire("Zorgs", "1"), makeEmpire("krell", "2"), makeEmpire("Uninhabited", "0"),
                makeEmpire("Unknown", "0")});
    Selector selector;
    QSignalSpy spy(&selector, &Selector::changed);
    FillEmpireSelector(&selector, report);
    // The order ignores case: "krell" comes first although a plain byte comparison would put lower
    // case after "Zorgs".
    EXPECT_EQ(entries(selector), (std::vector<std::string>{"krell", "Uninhabited", "Unknown", "Zorgs"}));
    EXPECT_EQ(selector.selectedIndex(), 0);

    // Another fill from the same report adds nothing and keeps the user's pick.
    selector.setSelectedIndex(3);
    FillEmpireSelector(&selector, report);
    EXPECT_EQ(selector.entryCount(), 4);
    EXPECT_EQ(selector.selectedIndex(), 3);
    // The spy has been watching since before the first fill, so neither filling nor
    // setSelectedIndex raises changed.
    EXPECT_EQ(spy.count(), 0);
}

TEST(FillSelectors, SingleEntryIsNotDoubled)
{
    Report report = reportWith(4);
    SetRecords(report, {makeShipType("Only", "Zorgs")});
    Selector selector;
    FillShipTypeSelector(&selector, report);
    FillShipTypeSelector(&selector, report);
    EXPECT_EQ(entries(selector), std::vector<std::string>{"Only"});
}

// The selection is carried over by name, not by position. With no entry of that name left, the
// first entry is selected, and with no entries the index is -1.
TEST(FillSelectors, NewReportRefillsAndKeepsTheSelectedName)
{
    Report first = reportWith(1);
    SetRecords(first, {makeSystem("Alpha", "a"), makeSystem("Beta", "b"), makeSystem("Gamma", "g")});
    Selector selector;
    FillSystemSelector(&selector, first);
    selector.setSelectedIndex(1); // Beta

    Report second = reportWith(2);
    SetRecords(second, {makeSystem("Delta", "d"), makeSystem("Beta", "b2"), makeSystem("Aleph", "x")});
    FillSystemSelector(&selector, second);
    EXPECT_EQ(entries(selector), (std::vector<std::string>{"Aleph", "Beta", "Delta"}));
    EXPECT_EQ(selector.selectedBytes(), "Beta");

    // The selected name is gone: the first entry is selected.
    Report third = reportWith(3);
    SetRecords(third, {makeSystem("Omega", "o"), makeSystem("Kappa", "k")});
    FillSystemSelector(&selector, third);
    EXPECT_EQ(entries(selector), (std::vector<std::string>{"Kappa", "Omega"}));
    EXPECT_EQ(selector.selectedIndex(), 0);

    // An empty report leaves an empty selector with nothing selected.
    FillSystemSelector(&selector, reportWith(4));
    EXPECT_EQ(selector.entryCount(), 0);
    EXPECT_EQ(selector.selectedIndex(), -1);
}

// Sorting ignores case but keeping the selection does not. The new order is Alpha, beta, Zeta; no
// entry equals "Beta" byte for byte, so the first one is taken.
TEST(FillSelectors, NamesCompareAsBytesWhenKeepingTheSelection)
{
    Report first = reportWith(1);
    SetRecords(first, {makeEmpire("Alpha", "1"), makeEmpire("Beta", "1")});
    Selector selector;
    FillEmpireSelector(&selector, first);
    selector.setSelectedIndex(1); // Beta

    Report second = reportWith(2);
    SetRecords(second, {makeEmpire("Zeta", "1"), makeEmpire("beta", "1"), makeEmpire("Alpha", "1")});
    FillEmpireSelector(&selector, second);
    EXPECT_EQ(selector.selectedBytes(), "Alpha"); // "beta" is not "Beta"
}

// Unlike the empire and system selectors, this one goes back to the first entry at each fill, even
// one from the same report. Designs of the same name from different owners keep an entry each.
TEST(FillSelectors, ShipTypeSelectorSelectsTheFirstAtEveryCall)
{
    Report report = reportWith(7);
    SetRecords(report,
               {makeShipType("Scout", "Zorgs"), makeShipType("Cruiser", "Krell"), makeShipType("Scout", "Krell")});
    Selector selector;
    FillShipTypeSelector(&selector, report);
    EXPECT_EQ(entries(selector), (std::vector<std::string>{"Cruiser", "Scout", "Scout"}));
    EXPECT_EQ(selector.selectedIndex(), 0);
    selector.setSelectedIndex(2);
    FillShipTypeSelector(&selector, report);
    EXPECT_EQ(selector.entryCount(), 3);
    EXPECT_EQ(selector.selectedIndex(), 0);

    // Even when a new report holds the selected name.
    selector.setSelectedIndex(1);
    Report next = reportWith(8);
    SetRecords(next, {makeShipType("Scout", "Zorgs"), makeShipType("Arrow", "Zorgs")});
    // Scout was selected and is in the new report too, yet Arrow, first in the new order, ends up
    // selected.
    FillShipTypeSelector(&selector, next);
    EXPECT_EQ(selector.selectedBytes(), "Arrow");
}

// Where several empires have the selected name, the last in the report wins: "Zorgs" occurs with
// levels 1 and 3, so the labels show 3. The match is by exact bytes, which keeps "zorgs" with
// level 2 apart.
TEST(ShowDetails, EmpireTechsOfTheLastMatch)
{
    Report report = reportWith(1);
    SetRecords(
        report,
        {makeEmpire("Zorgs", "1"), makeEmpire("zorgs", "2"), makeEmpire("Zorgs", "3"), makeEmpire("Krell", "4")});
    QWidget parent;
    std::array<QLabel*, 4> labels{};
    for (auto& label : labels)
        label = MakeLabel(QStringLiteral("L"), QStringLiteral("-"), &parent);
    Selector selector;
    FillEmpireSelector(&selector, report);
    selector.setSelectedIndex(selector.findEntry("Zorgs"));
    ShowEmpireTechs(&selector, labels[0], labels[1], labels[2], labels[3], report, NameIndex(report));
    EXPECT_EQ(labels[0]->text(), QStringLiteral("3d"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("3w"));
    EXPECT_EQ(labels[2]->text(), QStringLiteral("3s"));
    EXPECT_EQ(labels[3]->text(), QStringLiteral("3c"));

    selector.setSelectedIndex(selector.findEntry("zorgs"));
    ShowEmpireTechs(&selector, labels[0], labels[1], labels[2], labels[3], report, NameIndex(report));
    EXPECT_EQ(labels[0]->text(), QStringLiteral("2d"));

    // A name the report does not hold leaves the labels as they are.
    Report other = reportWith(2);
    SetRecords(other, {makeEmpire("Krell", "9")});
    ShowEmpireTechs(&selector, labels[0], labels[1], labels[2], labels[3], other, NameIndex(other));
    EXPECT_EQ(labels[0]->text(), QStringLiteral("2d"));
    // Nothing selected matches no record.
    selector.setSelectedIndex(-1);
    ShowEmpireTechs(&selector, labels[0], labels[1], labels[2], labels[3], report, NameIndex(report));
    // Still the cargo text from the "zorgs" call above; neither of the two calls without a match
    // cleared or changed a label.
    EXPECT_EQ(labels[3]->text(), QStringLiteral("2c"));
}

// Both Rho records have an entry, but a system is looked up by name alone, so even the first entry
// shows the last record, tagged "b".
TEST(ShowDetails, SystemFieldsInArgumentOrder)
{
    Report report = reportWith(1);
    SetRecords(report, {makeSystem("Rho", "u"), makeSystem("Rho", "b"), makeSystem("Tau", "t")});
    QWidget parent;
    std::array<QLabel*, 12> l{};
    for (auto& label : l)
        label = MakeLabel(QStringLiteral("L"), QStringLiteral("-"), &parent);
    Selector selector;
    FillSystemSelector(&selector, report);
    ASSERT_EQ(selector.selectedBytes(), "Rho");
    ShowSystemDetails(&selector, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], report,
                      NameIndex(report));
    // The texts are in the order of the label arguments, so two swapped parameters or fields would
    // fail at the index printed with the failure.
    const char* expected[] = {"bid",  "bx",    "by",     "bsize", "bres", "bpop",
                              "bind", "bprod", "bowner", "bcol",  "bcap", "bmat"};
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i]->text(), QString::fromLatin1(expected[i])) << i;
}

// The second owner is "K" and the UTF-8 bytes of an accented e. Labels are decoded by the report's
// TextIsUtf8 at each call, not by anything fixed when the selector was filled.
TEST(ShowDetails, ShipTypeFieldsAndReportEncoding)
{
    Report report = reportWith(1);
    report.TextIsUtf8 = true;
    SetRecords(report, {makeShipType("Scout", "Zorgs"), makeShipType("Scout", "K\xc3\xa9")});
    QWidget parent;
    std::array<QLabel*, 11> l{};
    for (auto& label : l)
        label = MakeLabel(QStringLiteral("L"), QStringLiteral("-"), &parent);
    Selector selector;
    FillShipTypeSelector(&selector, report);
    // Each entry of the name shows its own design, in list order.
    ShowShipTypeDetails(&selector, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], report,
                        NameIndex(report));
    EXPECT_EQ(l[0]->text(), QStringLiteral("Zorgs"));
    selector.setSelectedIndex(1);
    ShowShipTypeDetails(&selector, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], report,
                        NameIndex(report));
    const QString owner = QString::fromUtf8("K\u00e9");
    EXPECT_EQ(l[0]->text(), owner);
    // Starts at 1 because label 0 holds the owner alone, which was compared above.
    for (std::size_t i = 1; i < l.size(); ++i)
        EXPECT_EQ(l[i]->text(), owner + QString::number(i)) << i;

    // Only the flag changes; the record's bytes stay. Read as Latin-1, the two bytes of the
    // accented letter become two characters.
    report.TextIsUtf8 = false;
    ShowShipTypeDetails(&selector, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], report,
                        NameIndex(report));
    EXPECT_EQ(l[0]->text(), QString::fromLatin1("K\xc3\xa9"));
}

class GroupGridTest : public ::testing::Test {
protected:
    // Group 4 differs from the others only in the case of its owner and location, so it must be
    // missing from both the "Zorgs" and the "Home" results. The titles are set once here; the
    // fills leave row 0 in place.
    void SetUp() override
    {
        report = reportWith(1);
        SetRecords(report,
                   {makeGroup("1", "Zorgs", "Home"), makeGroup("2", "Krell", "Home"), makeGroup("3", "Zorgs", "Rim"),
                    makeGroup("4", "zorgs", "home"), makeGroup("5", "Zorgs", "Home")});
        SetGroupGridHeaders(&grid);
    }
    // Includes row 0, so each expected list begins with the column's title. The texts are copied
    // into strings and stay valid when the grid is filled again.
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> result;
        for (int row = 0; row < grid.rowCount(); ++row)
            result.emplace_back(grid.cell(c, row));
        return result;
    }
    // Declared before the grid, so it is destroyed after it; the grid may still be showing this
    // report's texts until then.
    Report report;
    StringGrid grid{static_cast<int>(GroupColumns.size()), 5};
};

TEST_F(GroupGridTest, Titles)
{
    // Has to stop the test on a mismatch, because the loop below indexes the titles up to 17.
    ASSERT_EQ(test::GroupTitles.size(), 18u);
    for (int c = 0; c < 18; ++c)
        EXPECT_EQ(grid.cell(c, 0), test::GroupTitles[static_cast<std::size_t>(c)]);
}

// Only the exact mode text "Empire" compares the name with the owner. Any other text compares it
// with the location, so "System" and "Fleet" work alike.
TEST_F(GroupGridTest, EmpireModeFiltersOnOwnerAnyOtherOnLocation)
{
    FillGroupGrid(&grid, QStringLiteral("Empire"), "Zorgs", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "1", "3", "5"}));
    EXPECT_EQ(grid.fixedRows(), 1);
    // The model counts the title row too: one title and three groups.
    EXPECT_EQ(grid.model()->rowCount(), 4);

    FillGroupGrid(&grid, QStringLiteral("System"), "Home", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "1", "2", "5"}));
    FillGroupGrid(&grid, QStringLiteral("empire"), "Zorgs", test::Borrowed(report),
                  NameIndex(report)); // not "Empire": by location
    // Taken as a location, "Zorgs" matches no group, which leaves the title row alone.
    EXPECT_EQ(grid.rowCount(), 1);
    FillGroupGrid(&grid, QStringLiteral("Fleet"), "Rim", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "3"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"Location", "Rim"}));
    EXPECT_EQ(grid.cell(17, 1), "3-left");
    EXPECT_EQ(grid.cell(1, 1), "---");
}

// With no group to show, the title row is the only one left, and it stops being a fixed row. It
// must still keep its text and stay visible.
TEST_F(GroupGridTest, NoMatchLeavesOneTitleRowNotFixed)
{
    FillGroupGrid(&grid, QStringLiteral("System"), "Nowhere", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.cell(0, 0), "ID");
    EXPECT_FALSE(grid.isRowHidden(0));
}

TEST_F(GroupGridTest, ShrinkingAndGrowingLeaveNoTrace)
{
    FillGroupGrid(&grid, QStringLiteral("Empire"), "Zorgs", test::Borrowed(report), NameIndex(report)); // 3 rows
    FillGroupGrid(&grid, QStringLiteral("Empire"), "Krell", test::Borrowed(report), NameIndex(report)); // 1 row
    EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "2"}));
    // The grid has two rows now, so row 2 is past the end; it reads as empty and no longer gives
    // the "3" of the first fill.
    EXPECT_EQ(grid.cell(0, 2), "");

    // Growing again: every row written in full, nothing left from before.
    report.Groups[0].Ident = {};
    report.Groups[0].DistanceLeft = {};
    FillGroupGrid(&grid, QStringLiteral("Empire"), "Zorgs", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(column(0), (std::vector<std::string>{"ID", "", "3", "5"}));
    EXPECT_EQ(grid.cell(17, 1), "");
    // The rest of the emptied record's row is still filled in: only the two cleared fields are
    // blank.
    EXPECT_EQ(grid.cell(3, 1), "Zorgs");
    EXPECT_EQ(grid.cell(0, 0), "ID");
}

TEST(GroupGridTexts, CellsOutliveTheReportTheyCameFrom)
{
    // Lives outside the block, so it outlasts the report's only other owner.
    StringGrid grid(static_cast<int>(GroupColumns.size()), 1);
    {
        Report report = reportWith(1);
        SetRecords(report, {makeGroup("G7", "Zorgs", "Home")});
        // The report is moved from here on, so the index and the fill must both use the shared
        // one.
        const auto shared = std::make_shared<const Report>(std::move(report));
        FillGroupGrid(&grid, QStringLiteral("Empire"), "Zorgs", shared, NameIndex(*shared));
    } // the report is let go; the grid keeps it while it shows its texts
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 1), "G7");
    EXPECT_EQ(grid.cellText(17, 1), QStringLiteral("G7-left"));
}

// The location is matched by bytes, so the same name finds the group under either flag; only the
// decoding of the shown text changes.
TEST_F(GroupGridTest, TextEncodingFollowsTheReport)
{
    report.TextIsUtf8 = true;
    // A hex escape runs on for as long as hex digits follow. The "o" ends it here, but a name
    // going on with a letter from a to f would need the literal split in two.
    SetRecords(report, {makeGroup("1", "Zorgs", "\xc3\x89os")});
    FillGroupGrid(&grid, QStringLiteral("System"), "\xc3\x89os", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(grid.cellText(2, 1), QString::fromUtf8("\u00c9os"));
    report.TextIsUtf8 = false;
    FillGroupGrid(&grid, QStringLiteral("System"), "\xc3\x89os", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(grid.cellText(2, 1), QString::fromLatin1("\xc3\x89os"));
}

TEST(PresentationLarge, TwoHundredThousandGroupsAndSystems)
{
    Report report = reportWith(1);
    report.Groups.reserve(200000);
    report.Systems.reserve(200000);
    // One group in ten belongs to Krell, which leaves 180000 for Zorgs. Locations cycle through S0
    // to S6, while the system names are all different.
    for (int i = 0; i < 200000; ++i) {
        test::Append(report, makeGroup(std::to_string(i), i % 10 ? "Zorgs" : "Krell", "S" + std::to_string(i % 7)));
        test::Append(report, makeSystem("S" + std::to_string(i), "x"));
    }
    StringGrid grid(static_cast<int>(GroupColumns.size()), 5);
    SetGroupGridHeaders(&grid);
    grid.show();
    Selector selector;
    FillGroupGrid(&grid, QStringLiteral("Empire"), "Zorgs", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(grid.rowCount(), 1 + 180000);
    // Beyond the records, the grid keeps at most 16 bytes a row for its rows
    // and their order, sorted and filtered too; the filter's folded texts go
    // with the rows they were made of.
    constexpr std::size_t MostPerRow = 16;
    // 16 bytes for 180000 rows is 2880000 bytes in all, far too little to hold a copy of 18 cell
    // texts for each row.
    EXPECT_LE(grid.rowBytes(), MostPerRow * 180000);
    grid.setSort(0, Qt::DescendingOrder);
    grid.setFilterText(QStringLiteral("9"));
    EXPECT_GT(grid.shownRowCount(), 0);
    EXPECT_LE(grid.rowBytes(), MostPerRow * 180000);
    EXPECT_GT(grid.filterBytes(), 0u);
    // Filter and sort are taken off before the next fill.
    grid.setFilterText({});
    grid.setSort(-1, Qt::AscendingOrder);
    FillGroupGrid(&grid, QStringLiteral("System"), "S3", test::Borrowed(report), NameIndex(report));
    EXPECT_EQ(grid.filterBytes(), 0u);
    FillSystemSelector(&selector, report);
    // 200000 is 7 * 28571 + 3, so the remainders 0, 1 and 2 occur 28572 times and the others, 3
    // among them, 28571 times. The title row adds one.
    EXPECT_EQ(grid.rowCount(), 1 + 28571);
    EXPECT_EQ(selector.entryCount(), 200000);
}

} // namespace
} // namespace karvel
