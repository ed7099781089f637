// The information windows over a report read from its text: the reader's
// records reach every window as they stand in the report.
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"

#include "core/reader/reader.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

using Cells = std::vector<std::string>;

// A small turn of the race Zorgs: two players, an own and a foreign design of
// one name, one own system with a full block, one system known only by
// position, a foreign group and a fleet.
const char* const MiniTurn = R"(Rizad Vantor turn report

          Rizad Vantor game Mini report for Zorgs, turn 3

Game options in effect:

Battlemass       on
Showopts         on
twocol           on
Pedantic         off

Size: 20.00

Status of Players
Name   Drive  Weapons  Shields  Cargo  Population  Industry  Planets  Relation  Votes
-----  -----  -------  -------  -----  ----------  --------  -------  --------  -----
Zorgs  1.10   1.20     1.30     1.40   100.00      90.00     1        -         1.00
Alpha  2.10   2.20     2.30     2.40   50.00       40.00     1        war       0.50

Your Ship Types
 Name   Drive  Attacks  Weapon  Shield  Cargo  Mass  Speed  Def   Built  Exist
 -----  -----  -------  ------  ------  -----  ----  -----  ----  -----  -----
 Scout  1.00   0        0.00    0.00    0.00   1.00  42.00  0.00  3      2

Alpha Ship Types
 Name   Drive  Attacks  Weapon  Shield  Cargo
 -----  -----  -------  ------  ------  -----
 Scout  2.00   1        1.00    1.00    0.00

Your Systems
 Name  ID  X     Y     Size    Pop     Ind    Res   Prod   Col   Cap   Mat
 ----  --  ----  ----  ------  ------  -----  ----  -----  ----  ----  ----
 Home  1   2.00  3.00  100.00  100.00  90.00  5.00  Scout  1.00  2.00  3.00

Unknown Systems
 Name  X     Y
 ----  ----  ----
 Far   9.00  9.00

Full Report on System Home (Zorgs)

Name  ID  X     Y     Size    Pop     Ind    Res   Prod   Col   Cap   Mat
----  --  ----  ----  ------  ------  -----  ----  -----  ----  ----  ----
Home  1   2.00  3.00  100.00  100.00  90.00  5.00  Scout  1.00  2.00  3.00

Routes
 System  Col  Cap  Mat   Emp
 ------  ---  ---  ----  ---
 Home    Far  -    Home  -

Your groups at Home
 #  Ships  Type   Drive  Att  Shld  Cargo  CT  Qty   Mass  Speed  Upg   From  To   Dist
 -  -----  -----  -----  ---  ----  -----  --  ----  ----  -----  ----  ----  ---  ----
 1  2      Scout  1.10   0    0.00  0.00   -   0.00  2.00  42.00  0.00  Home  Far  5.00

Alpha groups at Home
 Ships  Type   Drive  Att  Shld  Cargo  CT  Qty   Mass  Speed  From  To
 -----  -----  -----  ---  ----  -----  --  ----  ----  -----  ----  ----
 4      Scout  2.10   1    1.00  0.00   -   0.00  8.00  30.00  Far   Home

Fleet Wing (speed 42.00 mass 1.00 )
 #  Ships  Type   Drive  Att  Shld  Cargo  CT  Qty   Mass  Speed  Upg   From  To   Dist
 -  -----  -----  -----  ---  ----  -----  --  ----  ----  -----  ----  ----  ---  ----
 7  1      Scout  1.10   0    0.00  0.00   -   0.00  1.00  42.00  0.00  Home  -    0.00
)";

// Follows one report text through the reader into four information windows. Before each test the
// fixture parses MiniTurn and puts the result into a new session; the test then builds a window on
// that session, calls FormActivate to fill it, picks entries in its selector where it has one, and
// compares labels and cells with the text. A changed figure in MiniTurn therefore has to be
// changed in the expectations too.
class ReadReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { session.setReport(ReadReportText(MiniTurn)); }

    // Reads by the grid's own row numbers from 1 on, past the titles, so a grid with nothing but
    // titles gives an empty list.
    static Cells column(const StringGrid* grid, int col)
    {
        Cells cells;
        for (int row = 1; row < grid->rowCount(); ++row)
            cells.emplace_back(grid->cell(col, row));
        return cells;
    }

    ReportSession session;
};

TEST_F(ReadReportWindowsTest, EmpireWindow)
{
    TEmpireInfoDlg dlg(&session);
    dlg.FormActivate();
    auto* selector = Find<Selector>(&dlg, "EmpireSelector");
    auto* systems = Find<StringGrid>(&dlg, "SystemGrid");
    auto* groups = Find<StringGrid>(&dlg, "GroupGrid");
    auto* types = Find<StringGrid>(&dlg, "ShipTypeGrid");
    auto* fleets = Find<StringGrid>(&dlg, "FleetGrid");
    ASSERT_TRUE(selector && systems && groups && types && fleets);
    // The entries are sorted by name and include Uninhabited and Unknown, which have no row in the
    // Status table.
    EXPECT_EQ(Entries(selector), (Cells{"Alpha", "Uninhabited", "Unknown", "Zorgs"}));

    PickName(selector, "Zorgs");
    EXPECT_EQ(Find<QLabel>(&dlg, "DriveTech")->text(), QStringLiteral("1.10"));
    // The Status group: the rest of the row, under the table's titles.
    EXPECT_EQ(Find<QLabel>(&dlg, "StatusTitle6")->text(), QStringLiteral("Population"));
    // The labels are numbered by the table's columns, with Name as 1: Population is the sixth,
    // Relation the ninth and Votes the tenth.
    EXPECT_EQ(Find<QLabel>(&dlg, "Status6")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(Find<QLabel>(&dlg, "StatusTitle10")->text(), QStringLiteral("Votes"));
    EXPECT_EQ(Find<QLabel>(&dlg, "Status9")->text(), QStringLiteral("-"));
    PickName(selector, "Alpha");
    EXPECT_EQ(Find<QLabel>(&dlg, "Status9")->text(), QStringLiteral("war"));
    PickName(selector, "Zorgs");
    // The grid has its own column order: the resources, 5.00, follow the size, ahead of population
    // and industry. Number and position of the system are not in the row.
    EXPECT_EQ(Row(systems, 1), (Cells{"Home", "100.00", "5.00", "100.00", "90.00", "Scout", "1.00", "2.00", "3.00"}));
    // The titles and one row: Home stands in the text twice, under the own systems and in its full
    // report, but must appear once.
    EXPECT_EQ(systems->rowCount(), 2);
    EXPECT_EQ(Row(types, 1), (Cells{"Scout", "1.00", "0", "0.00", "0.00", "0.00", "1.00", "42.00", "0.00", "3", "2"}));
    // The second column names the fleet of a group, with "---" for a group outside any fleet.
    EXPECT_EQ(column(groups, 1), (Cells{"---", "Wing"}));
    // Speed and mass match the fleet's heading, which gives no place; Home is found in the line of
    // its member.
    EXPECT_EQ(Row(fleets, 1), (Cells{"Wing", "Home", "42.00", "1.00"}));
    // Ships in a fleet count as well: 2 at Home and 1 in Wing make 3, and their masses 2.00 and
    // 1.00 make 3.00.
    EXPECT_EQ(Find<QLabel>(&dlg, "MilitaryShips")->text(), QStringLiteral("3"));
    EXPECT_EQ(Find<QLabel>(&dlg, "MilitaryMass")->text(), QStringLiteral("3.00"));

    PickName(selector, "Alpha");
    // The table of a foreign race ends at Cargo, so the last five cells stay empty instead of
    // showing a zero.
    EXPECT_EQ(Row(types, 1), (Cells{"Scout", "2.00", "1", "1.00", "1.00", "0.00", "", "", "", "", ""}));
    EXPECT_EQ(column(groups, 4), (Cells{"4"}));
    EXPECT_EQ(systems->rowCount(), 1);
    // With no data rows below it, the title row is not a fixed one.
    EXPECT_EQ(systems->fixedRows(), 0);
    // The fleet rows do not follow the empire picked: there are still two with Alpha, which has no
    // fleet in the text.
    EXPECT_EQ(fleets->rowCount(), 2);

    PickName(selector, "Unknown");
    EXPECT_EQ(column(systems, 0), (Cells{"Far"}));
    // Unknown has no row in the Status table, so its technologies show as "0".
    EXPECT_EQ(Find<QLabel>(&dlg, "CargoTech")->text(), QStringLiteral("0"));
}

TEST_F(ReadReportWindowsTest, SystemWindow)
{
    TSystemInfoDlg dlg(&session);
    dlg.FormActivate();
    auto* selector = Find<Selector>(&dlg, "SystemSelector");
    auto* groups = Find<StringGrid>(&dlg, "GroupGrid");
    ASSERT_TRUE(selector && groups);
    // Sorted by name, though the text gives Home first.
    EXPECT_EQ(Entries(selector), (Cells{"Far", "Home"}));
    PickName(selector, "Home");
    EXPECT_EQ(Find<QLabel>(&dlg, "Owner")->text(), QStringLiteral("Zorgs"));
    EXPECT_EQ(Find<QLabel>(&dlg, "SystemX")->text(), QStringLiteral("2.00"));
    // A route shows the name of its target, which may be the system itself, as with Mat here.
    EXPECT_EQ(Find<QLabel>(&dlg, "ColRoute")->text(), QStringLiteral("Far"));
    EXPECT_EQ(Find<QLabel>(&dlg, "MatRoute")->text(), QStringLiteral("Home"));
    // Groups of both races and the fleet's member, in the order read.
    EXPECT_EQ(column(groups, 3), (Cells{"Zorgs", "Alpha", "Zorgs"}));
    EXPECT_EQ(groups->fixedRows(), 1);

    // Far is known only by position: no groups, no routes.
    PickName(selector, "Far");
    EXPECT_EQ(Find<QLabel>(&dlg, "Owner")->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(Find<QLabel>(&dlg, "Identify")->text(), QStringLiteral("Far"));
    // The same "-" that the Routes table uses for a cargo without a route.
    EXPECT_EQ(Find<QLabel>(&dlg, "ColRoute")->text(), QStringLiteral("-"));
    EXPECT_EQ(groups->rowCount(), 1);
}

TEST_F(ReadReportWindowsTest, ShipTypeWindow)
{
    TShipTypeInfoDlg dlg(&session);
    dlg.FormActivate();
    auto* selector = Find<Selector>(&dlg, "ShipTypeSelector");
    ASSERT_TRUE(selector);
    // Two designs of one name stay two entries; neither replaces the other.
    EXPECT_EQ(Entries(selector), (Cells{"Scout", "Scout"}));
    // Each entry shows its own design: the first the own Scout, the second
    // Alpha's.
    EXPECT_EQ(Find<QLabel>(&dlg, "OwnerName")->text(), QStringLiteral("Zorgs"));
    EXPECT_EQ(Find<QLabel>(&dlg, "DriveMass")->text(), QStringLiteral("1.00"));
    EXPECT_EQ(Find<QLabel>(&dlg, "ShipMass")->text(), QStringLiteral("1.00"));
    // Picked by position, because the name Scout does not tell the two entries apart.
    Pick(selector, 1);
    EXPECT_EQ(Find<QLabel>(&dlg, "OwnerName")->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(Find<QLabel>(&dlg, "DriveMass")->text(), QStringLiteral("2.00"));
    // Alpha's table has no Mass column, and the window leaves the label blank rather than working
    // a mass out.
    EXPECT_EQ(Find<QLabel>(&dlg, "ShipMass")->text(), QString());
}

TEST_F(ReadReportWindowsTest, GameInformationWindow)
{
    TGameInfoDlg dlg(&session);
    dlg.FormActivate();
    EXPECT_EQ(Find<QLabel>(&dlg, "GameName")->text(), QStringLiteral("Mini"));
    EXPECT_EQ(Find<QLineEdit>(&dlg, "RaceName")->text(), QStringLiteral("Zorgs"));
    EXPECT_EQ(Find<QLabel>(&dlg, "TurnNum")->text(), QStringLiteral("3"));
    // Collecting the checked boxes and comparing the whole set catches a box checked wrongly, such
    // as one for Pedantic, as well as one left unchecked. The set is ordered, so the order in
    // which the boxes are found does not matter.
    std::set<QString> checked;
    for (auto* box : dlg.findChildren<QCheckBox*>()) {
        if (box->isChecked())
            checked.insert(box->objectName());
    }
    // The object names differ in case from the text, which has Battlemass and Showopts.
    EXPECT_EQ(checked,
              (std::set<QString>{QStringLiteral("BattleMass"), QStringLiteral("ShowOpts"), QStringLiteral("twocol")}));
}

} // namespace
