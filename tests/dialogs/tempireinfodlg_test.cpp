// The empire information window: its controls, its grids for each empire,
// the frames' totals, and its selector across activations and reports.
#include "dialogs/tempireinfodlg.h"

#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

using Cells = std::vector<std::string>;

// Zorgs report. Two players, the pseudo-empires, systems of each kind of
// owner, groups of two empires, own and foreign ship types, two fleets.
Report ZorgsReport()
{
    // Rows are expected in the order they are added here, so moving a line changes the expected
    // lists below. The figures "x" and "-" stand in for text that is no number: the grids show
    // them as written, while the totals pass over them.
    return ReportBuilder{}
        .empire("Zorgs", "1.00", "2.00", "3.00", "4.00")
        .empire("Alpha", "5.10", "6.20", "7.30", "8.40")
        .empire("Lonely", "1", "1", "1", "1")
        .pseudoEmpires()
        .system(MakeSystem("Far", "Unknown"))
        .system(MakeSystem("Home", "Zorgs", "100", "500.5", "200", "10", "Drive", "1.25", "2", "3"))
        .system(MakeSystem("Outpost", "Zorgs", "20", "20.25", "x", "5", "Cap", "0.5", "-", "7"))
        .system(MakeSystem("Rock", "Uninhabited", "3", "0", "0", "1", "", "0", "0", "0"))
        .system(MakeSystem("Enemy", "Alpha", "50", "100", "50", "3", "Raider", "0", "0", "0"))
        .shipType(MakeShipType("Scout", "Zorgs", "1", "0", "0", "0", "0", "1", "20", "0", "4", "2"))
        .shipType(MakeShipType("Hauler", "Zorgs", "5", "0", "0", "1", "10", "16", "6.25", "1.5", "1", "1"))
        .shipType(MakeShipType("Raider", "Alpha", "10", "2", "3", "4", "0"))
        .group(MakeGroup("G1", "Zorgs", "Home", "2", "3.50"))
        .group(MakeGroup("G2", "Alpha", "Home", "5", "10"))
        .group(MakeGroup("G3", "Zorgs", "Outpost", "1", "x"))
        .fleet("Outpost", "Strike", "20", "4.5")
        .fleet("Home", "Guard", "10", "1")
        .build();
}

// Each test gets its own session and window. The report is in the session before the window is
// built, yet nothing of it is shown until FormActivate runs, so a test that wants filled controls
// has to activate first and pick an empire after that.
class EmpireInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.setReport(ZorgsReport());
        dlg = std::make_unique<TEmpireInfoDlg>(&session);
        selector = Find<Selector>(dlg.get(), "EmpireSelector");
        systems = Find<StringGrid>(dlg.get(), "SystemGrid");
        groups = Find<StringGrid>(dlg.get(), "GroupGrid");
        fleets = Find<StringGrid>(dlg.get(), "FleetGrid");
        shipTypes = Find<StringGrid>(dlg.get(), "ShipTypeGrid");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use these
        // five pointers without checking them again.
        ASSERT_TRUE(selector && systems && groups && fleets && shipTypes);
    }

    // A label that cannot be found gives a text that no expectation uses, so the comparison fails
    // with a readable message instead of following a null pointer.
    QString text(const char* label) const
    {
        const auto* found = Find<QLabel>(dlg.get(), label);
        return found ? found->text() : QStringLiteral("<missing>");
    }

    // The first cell of every data row.
    static Cells firstColumn(const StringGrid* grid)
    {
        // Row 0 holds the titles, so the walk starts at 1. A grid with nothing but titles gives an
        // empty list, which the cases without records compare against.
        Cells names;
        for (int row = 1; row < grid->rowCount(); ++row)
            names.emplace_back(grid->cell(0, row));
        return names;
    }

    // Declared before the window, and so destroyed after it: the window is given a pointer to this
    // session and must not outlive it.
    ReportSession session;
    std::unique_ptr<TEmpireInfoDlg> dlg;
    // These point at controls inside the window and are valid only as long as dlg is. They are
    // looked up once, in SetUp.
    Selector* selector = nullptr;
    StringGrid* systems = nullptr;
    StringGrid* groups = nullptr;
    StringGrid* fleets = nullptr;
    StringGrid* shipTypes = nullptr;
};

// The order here is the column order of the grid, and the length is its expected column count. A
// column added to the window needs its title here and its value in the row expectations.
const Cells SystemTitles{"Name", "Size", "Resources", "Population", "Industry", "Production", "COL", "CAP", "MAT"};
// Columns 1 to 5, Drive to Cargo, are filled for any design listed; columns 6 to 10, from Ship
// Mass on, stay blank for designs of another race.
const Cells ShipTypeTitles{"Name",      "Drive", "Attacks",     "Weapon",        "Shield",  "Cargo",
                           "Ship Mass", "Speed", "Eff. Shield", "Built To Date", "Existing"};
const Cells FleetTitles{"Name", "Location", "Speed", "Mass"};

// FormActivate is not called here, so this is the state the constructor leaves, although the
// session already holds a report with three empires.
TEST_F(EmpireInfoDlgTest, WindowAndControlsAtStart)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Empire Information"));
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->pos(), QPoint(205, 119));
    EXPECT_EQ(selector->entryCount(), 0);
    EXPECT_FALSE(selector->isEditable());
    EXPECT_EQ(text("Label5"), QStringLiteral("Systems"));
    for (const char* value : {"MilitaryShips", "MilitaryMass", "MilitaryTechMass", "EconPop", "EconInd", "StockCap",
                              "StockMat", "StockCol", "DriveTech", "WeaponTech", "ShieldTech", "CargoTech"})
        EXPECT_EQ(text(value), QStringLiteral("-")) << value;

    // A caption and its value are paired by position: captions[1] of the Military frame, "Mass",
    // belongs to values[1], "MilitaryMass". The loop counts captions and indexes values with the
    // same number, so the two lists must be equally long.
    const struct {
        const char* box;
        const char* title;
        std::vector<const char*> captions;
        std::vector<const char*> values;
    } frames[] = {
        {"GroupBox2", "Military", {"Ships", "Mass", "TechMass"}, {"MilitaryShips", "MilitaryMass", "MilitaryTechMass"}},
        {"GroupBox4", "Economy", {"Population", "Industry"}, {"EconPop", "EconInd"}},
        {"GroupBox3", "Stockpiles", {"Capital", "Material", "Colonists"}, {"StockCap", "StockMat", "StockCol"}},
        {"GroupBox1",
         "Technology",
         {"Drive", "Weapon", "Shield", "Cargo"},
         {"DriveTech", "WeaponTech", "ShieldTech", "CargoTech"}},
    };
    dlg->show(); // lays the controls out
    for (const auto& frame : frames) {
        auto* box = Find<QGroupBox>(dlg.get(), frame.box);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title(), QString::fromLatin1(frame.title));
        for (std::size_t i = 0; i < frame.captions.size(); ++i) {
            // The search starts at the box and not at the window, so a value that sits in the
            // wrong frame is not found and the test stops.
            auto* value = Find<QLabel>(box, frame.values[i]);
            ASSERT_TRUE(value) << frame.values[i];
            // The caption is the label of the box just left of the value, on its line.
            const QLabel* caption = nullptr;
            // Captions are found by their text, as the table knows no object names for them. The
            // values still read "-" at this point and so cannot be mistaken for a caption.
            for (auto* label : box->findChildren<QLabel*>()) {
                if (label->text() == QString::fromLatin1(frame.captions[i]))
                    caption = label;
            }
            ASSERT_TRUE(caption) << frame.captions[i];
            // Positions are relative to the parent widget, so this comparison holds for a caption
            // and a value that share one parent.
            EXPECT_LT(caption->geometry().right(), value->geometry().left()) << frame.captions[i];
            EXPECT_EQ(caption->geometry().center().y(), value->geometry().center().y()) << frame.captions[i];
        }
    }
    // Technology: Drive and Shield on the left, Weapon and Cargo on the right.
    auto* drive = Find<QLabel>(dlg.get(), "DriveTech");
    auto* weapon = Find<QLabel>(dlg.get(), "WeaponTech");
    auto* shield = Find<QLabel>(dlg.get(), "ShieldTech");
    auto* cargo = Find<QLabel>(dlg.get(), "CargoTech");
    EXPECT_LT(drive->x(), weapon->x());
    EXPECT_EQ(drive->y(), weapon->y());
    EXPECT_GT(shield->y(), drive->y());
    EXPECT_EQ(shield->x(), drive->x());
    EXPECT_EQ(cargo->x(), weapon->x());
    EXPECT_EQ(cargo->y(), shield->y());
}

TEST_F(EmpireInfoDlgTest, GridTitlesAreWrittenAtCreation)
{
    // The titles are held by reference to constants that outlive the table. The list for the
    // groups grid is also the one the groups window is tested against, so both windows must keep
    // the same columns.
    const struct {
        StringGrid* grid;
        const Cells& titles;
    } grids[] = {{systems, SystemTitles}, {shipTypes, ShipTypeTitles}, {fleets, FleetTitles}, {groups, GroupTitles}};
    for (const auto& g : grids) {
        EXPECT_EQ(g.grid->columnCount(), static_cast<int>(g.titles.size())) << g.grid->objectName().toStdString();
        EXPECT_EQ(Row(g.grid, 0), g.titles);
        // One row, the titles, and none of it fixed: a new grid has no data rows yet.
        EXPECT_EQ(g.grid->rowCount(), 1);
        EXPECT_EQ(g.grid->fixedRows(), 0);
    }
    // The fills never touch the titles.
    dlg->FormActivate();
    for (const auto& g : grids)
        EXPECT_EQ(Row(g.grid, 0), g.titles);
}

TEST_F(EmpireInfoDlgTest, PagesWithFleetsInFront)
{
    auto* pages = Find<QTabWidget>(dlg.get(), "PageControl1");
    ASSERT_TRUE(pages);
    // The loop below asks for pages 0 to 2, and widget() gives null for an index out of range, so
    // a wrong count has to end the test here.
    ASSERT_EQ(pages->count(), 3);
    const struct {
        const char* name;
        const char* caption;
        const char* grid;
    } expected[] = {{"GroupsSheet", "Groups", "GroupGrid"},
                    {"FleetsSheet", "Fleets", "FleetGrid"},
                    {"ShipTypeSheet", "ShipType", "ShipTypeGrid"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(pages->tabText(i), QString::fromLatin1(expected[i].caption));
        EXPECT_TRUE(pages->widget(i)->findChild<StringGrid*>(QString::fromLatin1(expected[i].grid)));
    }
    // The page in front is the second one, index 1, and not the first as a tab widget would show
    // by itself.
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("FleetsSheet"));

    // The page the user brought to the front stays there across activations.
    dlg->FormActivate();
    // Page 2 is neither the first page nor the one in front at the start, so an activation that
    // reset the choice to either of them would be noticed.
    pages->setCurrentIndex(2);
    dlg->FormActivate();
    EXPECT_EQ(pages->currentIndex(), 2);
}

TEST_F(EmpireInfoDlgTest, FirstActivationFillsAndShowsTheFirstEmpire)
{
    dlg->FormActivate();
    // The entries are sorted by name and mix real and pseudo-empires. The report lists Zorgs
    // first, then Alpha and Lonely, so report order would fail here.
    EXPECT_EQ(Entries(selector), (Cells{"Alpha", "Lonely", "Uninhabited", "Unknown", "Zorgs"}));
    EXPECT_EQ(selector->selectedIndex(), 0);
    // Technology levels are shown as the report writes them: "5.10" keeps its final zero, and
    // Lonely's "1" gains no decimals. The totals, in contrast, are formatted.
    EXPECT_EQ(text("DriveTech"), QStringLiteral("5.10"));
    EXPECT_EQ(text("WeaponTech"), QStringLiteral("6.20"));
    EXPECT_EQ(text("ShieldTech"), QStringLiteral("7.30"));
    EXPECT_EQ(text("CargoTech"), QStringLiteral("8.40"));
    EXPECT_EQ(firstColumn(systems), (Cells{"Enemy"}));
}

TEST_F(EmpireInfoDlgTest, GridsListTheSelectedEmpiresRecords)
{
    // The cases go from an empire with two records in each grid to one with none at all. As the
    // same window shows them in turn, rows left over from an earlier pick would show up as extra
    // names.
    const struct {
        const char* empire;
        Cells systems;
        Cells groups;
        Cells shipTypes;
        const char* tech; // the drive level
    } cases[] = {
        {"Zorgs", {"Home", "Outpost"}, {"G1", "G3"}, {"Scout", "Hauler"}, "1.00"},
        {"Alpha", {"Enemy"}, {"G2"}, {"Raider"}, "5.10"},
        {"Uninhabited", {"Rock"}, {}, {}, "0"},
        {"Unknown", {"Far"}, {}, {}, "0"},
        {"Lonely", {}, {}, {}, "1"},
    };
    // The selector is empty until this call, so there would be no name to pick without it.
    dlg->FormActivate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empire);
        // No activation follows the pick, so the change of selection by itself has to refill the
        // grids and labels.
        PickName(selector, c.empire);
        EXPECT_EQ(text("DriveTech"), QString::fromLatin1(c.tech));
        // This table refers to the lists of the current case, so it is built anew in each round of
        // the loop.
        const struct {
            StringGrid* grid;
            const Cells& rows;
            const Cells& titles;
        } grids[] = {{systems, c.systems, SystemTitles},
                     {groups, c.groups, GroupTitles},
                     {shipTypes, c.shipTypes, ShipTypeTitles}};
        for (const auto& g : grids) {
            EXPECT_EQ(firstColumn(g.grid), g.rows) << g.grid->objectName().toStdString();
            EXPECT_EQ(g.grid->rowCount(), 1 + static_cast<int>(g.rows.size()));
            // The title row is fixed only above data rows; alone it is an ordinary row.
            EXPECT_EQ(g.grid->fixedRows(), g.rows.empty() ? 0 : 1);
            EXPECT_EQ(Row(g.grid, 0), g.titles);
        }
    }
}

TEST_F(EmpireInfoDlgTest, RowsHoldEveryFieldInColumnOrder)
{
    dlg->FormActivate();
    PickName(selector, "Zorgs");
    // The grid's order is not the order of the arguments of MakeSystem. Those run size,
    // population, industry, resources, while the grid puts resources third: Home's "10" stands
    // before "500.5" and "200".
    EXPECT_EQ(Row(systems, 1), (Cells{"Home", "100", "10", "500.5", "200", "Drive", "1.25", "2", "3"}));
    // Text that is no number reaches the grid unchanged: "x" under Industry and "-" under CAP.
    EXPECT_EQ(Row(systems, 2), (Cells{"Outpost", "20", "5", "20.25", "x", "Cap", "0.5", "-", "7"}));
    // Row 2 is the second design of Zorgs, as Scout was added before it. Its figures fill all
    // eleven columns.
    EXPECT_EQ(Row(shipTypes, 2), (Cells{"Hauler", "5", "0", "0", "1", "10", "16", "6.25", "1.5", "1", "1"}));
    // The fields that ZorgsReport does not give carry the group's name and a word for the field,
    // such as "G1-speed", so two swapped columns cannot compare equal. The given ones land in
    // columns 2 to 4 and 12: location, owner, ships and mass.
    EXPECT_EQ(Row(groups, 1),
              (Cells{"G1", "---", "Home", "Zorgs", "2", "G1-type", "G1-drive", "G1-attacks", "G1-shield", "G1-cargo",
                     "G1-cargotype", "G1-qty", "3.50", "G1-speed", "G1-upgrade", "G1-tofrom", "G1-dest", "G1-left"}));

    // Another race's designs have only the five figures from drive to cargo.
    PickName(selector, "Alpha");
    EXPECT_EQ(Row(shipTypes, 1), (Cells{"Raider", "10", "2", "3", "4", "0", "", "", "", "", ""}));
}

TEST_F(EmpireInfoDlgTest, FleetsAreListedWhicheverEmpireIsSelected)
{
    dlg->FormActivate();
    // Name comes before location in the grid, while fleet() takes the location first. Strike is
    // listed ahead of Guard because the report has it first; sorting by name would turn them
    // round.
    const Cells strike{"Strike", "Outpost", "20", "4.5"};
    const Cells guard{"Guard", "Home", "10", "1"};
    for (const char* empire : {"Zorgs", "Alpha", "Unknown"}) {
        SCOPED_TRACE(empire);
        PickName(selector, empire);
        // One title row and two fleets. The check is fatal because the rows up to 2 are read next.
        ASSERT_EQ(fleets->rowCount(), 3);
        EXPECT_EQ(fleets->fixedRows(), 1);
        EXPECT_EQ(Row(fleets, 1), strike);
        EXPECT_EQ(Row(fleets, 2), guard);
    }
    // The user cannot drag the first column of the fleet grid, whereas the first column of the
    // system grid can be resized.
    EXPECT_EQ(fleets->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(systems->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST_F(EmpireInfoDlgTest, FramesShowTheEmpiresTotals)
{
    // The figures for Zorgs come from two groups and two systems. Ships are 2 + 1 = 3 and mass is
    // 3.50, as "x" is left out and the mass is not multiplied by the ships. Population is 500.5 +
    // 20.25 = 520.75, material 3 + 7 = 10.00, colonists 1.25 + 0.5 = 1.75. A sum of at least one
    // number is written with two decimals, and a sum of none is a bare "0"; ships are written
    // whole.
    const struct {
        const char* empire;
        const char* ships;
        const char* mass;
        const char* population;
        const char* industry;
        const char* capital;
        const char* material;
        const char* colonists;
    } cases[] = {
        // "x" and "-" are no numbers and are left out.
        {"Zorgs", "3", "3.50", "520.75", "200.00", "2.00", "10.00", "1.75"},
        {"Alpha", "5", "10.00", "100.00", "50.00", "0.00", "0.00", "0.00"},
        // Rock's figures are "0", numbers; its groups are none.
        {"Uninhabited", "0", "0", "0.00", "0.00", "0.00", "0.00", "0.00"},
        // Far has no figures at all.
        {"Unknown", "0", "0", "0", "0", "0", "0", "0"},
        {"Lonely", "0", "0", "0", "0", "0", "0", "0"},
    };
    dlg->FormActivate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empire);
        PickName(selector, c.empire);
        EXPECT_EQ(text("MilitaryShips"), QString::fromLatin1(c.ships));
        EXPECT_EQ(text("MilitaryMass"), QString::fromLatin1(c.mass));
        // This label keeps its dash for each of the five empires; no total is put there.
        EXPECT_EQ(text("MilitaryTechMass"), QStringLiteral("-"));
        EXPECT_EQ(text("EconPop"), QString::fromLatin1(c.population));
        EXPECT_EQ(text("EconInd"), QString::fromLatin1(c.industry));
        EXPECT_EQ(text("StockCap"), QString::fromLatin1(c.capital));
        EXPECT_EQ(text("StockMat"), QString::fromLatin1(c.material));
        EXPECT_EQ(text("StockCol"), QString::fromLatin1(c.colonists));
    }
}

TEST_F(EmpireInfoDlgTest, ActivationKeepsTheChoiceAndShowsTheCurrentReport)
{
    dlg->FormActivate();
    PickName(selector, "Zorgs");
    // Another report, with a system more, between two activations.
    Report next = ZorgsReport();
    // The new system goes to the end of the report, which is why Colony is expected after Outpost.
    Append(next, MakeSystem("Colony", "Zorgs", "1"));
    session.setReport(std::move(next));
    dlg->FormActivate();
    // Falling back to the first entry would select Alpha, so this tells a kept choice from a reset
    // one.
    EXPECT_EQ(selector->selectedBytes(), "Zorgs");
    EXPECT_EQ(selector->entryCount(), 5);
    EXPECT_EQ(firstColumn(systems), (Cells{"Home", "Outpost", "Colony"}));
}

TEST_F(EmpireInfoDlgTest, NewReportRefillsTheSelectorKeepingTheName)
{
    dlg->FormActivate();
    PickName(selector, "Zorgs");
    // Zorgs stays in the report but moves from index 4 to index 3 in the sorted list, so a window
    // that remembered the index and not the name would fail.
    session.setReport(ReportBuilder{}
                          .empire("Zorgs", "2.00", "2.00", "2.00", "2.00")
                          .empire("Beta", "9", "9", "9", "9")
                          .pseudoEmpires()
                          .system(MakeSystem("NewHome", "Zorgs", "1", "7"))
                          .build());
    dlg->FormActivate();
    EXPECT_EQ(Entries(selector), (Cells{"Beta", "Uninhabited", "Unknown", "Zorgs"}));
    EXPECT_EQ(selector->selectedBytes(), "Zorgs");
    EXPECT_EQ(text("DriveTech"), QStringLiteral("2.00"));
    EXPECT_EQ(firstColumn(systems), (Cells{"NewHome"}));
    // The figure "7" is a sum of one number here, and so is written with two decimals.
    EXPECT_EQ(text("EconPop"), QStringLiteral("7.00"));
    EXPECT_EQ(fleets->rowCount(), 1);

    // A report without the selected name goes to the first entry.
    session.setReport(ReportBuilder{}.empire("Gamma", "3", "3", "3", "3").pseudoEmpires().build());
    dlg->FormActivate();
    // Gamma sorts ahead of Uninhabited and Unknown and is therefore the entry at index 0.
    EXPECT_EQ(selector->selectedBytes(), "Gamma");
    EXPECT_EQ(text("DriveTech"), QStringLiteral("3"));
}

TEST_F(EmpireInfoDlgTest, NewReportWithoutEmpiresPutsTheLabelsBack)
{
    dlg->FormActivate();
    PickName(selector, "Zorgs");
    // A bare report lacks even the pseudo-empires, so the selector has nothing to offer and no
    // empire can be shown.
    session.setReport(Report{});
    dlg->FormActivate();
    EXPECT_EQ(selector->entryCount(), 0);
    for (const char* value : {"MilitaryShips", "MilitaryMass", "EconPop", "EconInd", "StockCap", "StockMat", "StockCol",
                              "DriveTech", "WeaponTech", "ShieldTech", "CargoTech"})
        EXPECT_EQ(text(value), QStringLiteral("-")) << value;
    EXPECT_EQ(systems->rowCount(), 1);
    EXPECT_EQ(fleets->rowCount(), 1);
    EXPECT_EQ(Row(systems, 0), SystemTitles);
}

TEST_F(EmpireInfoDlgTest, CellsShowTheReportsEncoding)
{
    Report report = ZorgsReport();
    // The bytes C3 86 are one letter in UTF-8. The escape ends at "r", which is no hexadecimal
    // digit, so the rest of the name is read as ordinary text.
    Append(report, MakeSystem("\xC3\x86rø", "Zorgs"));
    report.TextIsUtf8 = true;
    session.setReport(std::move(report));
    dlg->FormActivate();
    PickName(selector, "Zorgs");
    // Row 3 is the appended system, after Home and Outpost in rows 1 and 2.
    EXPECT_EQ(systems->cellText(0, 3), QString::fromUtf8("\xC3\x86rø"));

    // TextIsUtf8 keeps its default here, so the single byte C6 is expected as the character with
    // that same number. No name is picked again: the choice of Zorgs lasts through the new report.
    Report latin = ZorgsReport();
    Append(latin, MakeSystem("\xC6ro", "Zorgs"));
    session.setReport(std::move(latin));
    dlg->FormActivate();
    EXPECT_EQ(systems->cellText(0, 3), QString(QChar(0xC6)) + QStringLiteral("ro"));
}

TEST_F(EmpireInfoDlgTest, BecomingTheActiveWindowShowsTheCurrentReport)
{
    // Nothing here calls FormActivate by hand, so a filled selector shows that the window fills
    // itself when it becomes active.
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(selector->entryCount(), 5);
    PickName(selector, "Zorgs");

    // A switch to another window of the application and back.
    QWidget other;
    // Activation has to move away first, since a window that is already active would not become
    // active again.
    ASSERT_TRUE(Activate(&other));
    Report next = ZorgsReport();
    Append(next, MakeSystem("Colony", "Zorgs"));
    // The report changes while the other window is in front, and the return to this one has to
    // bring in Colony.
    session.setReport(std::move(next));
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(selector->selectedBytes(), "Zorgs");
    EXPECT_EQ(firstColumn(systems), (Cells{"Home", "Outpost", "Colony"}));
}

} // namespace
