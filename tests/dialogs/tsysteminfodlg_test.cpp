// The system information window: its controls, the details, routes and
// groups of each system, and its selector across activations and reports.
#include "dialogs/tsysteminfodlg.h"

#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

using Cells = std::vector<std::string>;

// Far stands twice: first from the unknown systems list, then with a block of
// its own. Home has groups of three empires and a route; Rock has neither.
Report StarsReport()
{
    // The two Far records differ in Ident, owner and coordinates, so the labels reveal which of
    // them was used.
    Draft<TSystem> farListed = MakeSystem("Far", "Unknown");
    farListed["Ident"] = "Far";
    farListed["X"] = "9";
    farListed["Y"] = "9";
    // After name and owner come size, population, industry, resources, product, colonists, capital
    // and material: 40, 30, 20, 2, Drive, 1, 2, 3.
    Draft<TSystem> farBlock = MakeSystem("Far", "Alpha", "40", "30", "20", "2", "Drive", "1", "2", "3");
    farBlock["Ident"] = "F7";
    farBlock["X"] = "10";
    farBlock["Y"] = "11";
    // Both Far records and both Far routes are in the list on purpose. The tests expect the later
    // one of each, so changing the order of these calls changes the expected results.
    return ReportBuilder{}
        .empire("Zorgs", "1", "1", "1", "1")
        .pseudoEmpires()
        .system(farListed)
        .system(MakeSystem("Home", "Zorgs", "100", "500.5", "200", "10", "Cap", "1.25", "2", "3"))
        .system(MakeSystem("Rock", "Uninhabited", "3", "0", "0", "1", "", "0", "0", "0"))
        .system(farBlock)
        .route(MakeRoute("Home", "Rock", "Far", "Outpost", "Home"))
        .route(MakeRoute("Far", "a", "b", "c", "d"))
        .route(MakeRoute("Far", "e", "f", "g", "h"))
        .group(MakeGroup("G1", "Zorgs", "Home"))
        .group(MakeGroup("G2", "Alpha", "Home"))
        .group(MakeGroup("G3", "Zorgs", "Far"))
        .group(MakeGroup("G4", "Beta", "Home"))
        .build();
}

// The labels that show a system, in the order of their fields.
const char* const DetailLabels[] = {"Identify", "Owner",     "SystemX",   "SystemY",   "Size",    "Population",
                                    "Industry", "Resources", "Producing", "Colonists", "Capital", "Material"};
// This is the order of MakeRoute's arguments after the system name, not the order on screen. For
// Home, the colonists go to Rock, the capital to Far, the material to Outpost and the empty ships
// to Home.
const char* const RouteLabels[] = {"ColRoute", "CapRoute", "MatRoute", "EmpRoute"};

class SystemInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The report is in the session before the dialog exists, yet selector and grid stay
        // unfilled until the first activation.
        session.setReport(StarsReport());
        dlg = std::make_unique<TSystemInfoDlg>(&session);
        selector = Find<Selector>(dlg.get(), "SystemSelector");
        groups = Find<StringGrid>(dlg.get(), "GroupGrid");
        // Both pointers are checked here because the tests use them directly; a fatal failure in
        // SetUp skips the test body.
        ASSERT_TRUE(selector && groups);
    }

    QString text(const char* label) const
    {
        const auto* found = Find<QLabel>(dlg.get(), label);
        return found ? found->text() : QStringLiteral("<missing>");
    }

    // The result follows the order of the names passed in, so the expected texts must be listed in
    // that same order.
    std::vector<QString> texts(std::initializer_list<const char*> labels) const
    {
        std::vector<QString> shown;
        for (const char* label : labels)
            shown.push_back(text(label));
        return shown;
    }

    // Row 0 holds the titles, so reading starts at row 1. A grid with just the title row gives an
    // empty list. The first argument of cell() is the column, the second the row.
    Cells groupIdents() const
    {
        Cells idents;
        for (int row = 1; row < groups->rowCount(); ++row)
            idents.emplace_back(groups->cell(0, row));
        return idents;
    }

    // Declared before dlg so that it is destroyed after the dialog, which keeps a pointer to it.
    ReportSession session;
    std::unique_ptr<TSystemInfoDlg> dlg;
    Selector* selector = nullptr;
    StringGrid* groups = nullptr;
};

std::vector<QString> Q(std::initializer_list<const char*> texts)
{
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(QString::fromLatin1(text));
    return result;
}

TEST_F(SystemInfoDlgTest, WindowAndControlsAtStart)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("System Information"));
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->pos(), QPoint(371, 120));
    EXPECT_EQ(selector->entryCount(), 0);
    // Captions and values are told apart by object name, since texts repeat: Label16 and Label18
    // both read "Capital:". The coordinates start as X and Y, the other values as a dash.
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"Label2", "System:"},
        {"Label20", "ID:"},
        {"Identify", "-"},
        {"Label8", "X"},
        {"Label9", "Y"},
        {"Label1", "Owner:"},
        {"Owner", "-"},
        {"SystemX", "X"},
        {"SystemY", "Y"},
        {"Label10", "Size:"},
        {"Size", "-"},
        {"Label11", "Population:"},
        {"Population", "-"},
        {"Label12", "Industry:"},
        {"Industry", "-"},
        {"Label13", "Resources:"},
        {"Resources", "-"},
        {"Label15", "Colonists:"},
        {"Colonists", "-"},
        {"Label16", "Capital:"},
        {"Capital", "-"},
        {"Label17", "Material:"},
        {"Material", "-"},
        {"Label3", "Producing:"},
        {"Producing", "-"},
        {"Label14", "Routes:"},
        {"Label18", "Capital:"},
        {"CapRoute", "-"},
        {"Label23", "Colonists:"},
        {"ColRoute", "-"},
        {"Label19", "Material:"},
        {"MatRoute", "-"},
        {"Label24", "Empty:"},
        {"EmpRoute", "-"},
        {"Label4", "Groups at this location:"},
    };
    for (const auto& label : labels)
        EXPECT_EQ(text(label.name), QString::fromLatin1(label.text)) << label.name;

    // The stockpile captions and values are searched from the box itself, which proves that they
    // stand inside it.
    auto* stockpiles = Find<QGroupBox>(dlg.get(), "GroupBox1");
    ASSERT_TRUE(stockpiles);
    EXPECT_EQ(stockpiles->title(), QStringLiteral("Stockpiles"));
    for (const char* inside : {"Label15", "Colonists", "Label16", "Capital", "Label17", "Material"})
        EXPECT_TRUE(Find<QLabel>(stockpiles, inside)) << inside;
    for (const char* rule : {"Bevel1", "Bevel2"}) {
        auto* frame = Find<QFrame>(dlg.get(), rule);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->frameShape(), QFrame::HLine);
    }
    EXPECT_EQ(groups->columnCount(), 18);
    // Column indexes start at 0, so 17 is the last of the eighteen columns.
    EXPECT_EQ(groups->horizontalHeader()->sectionSize(17), 64);
}

TEST_F(SystemInfoDlgTest, ControlsStandInTheirOrder)
{
    // The layout has to place the widgets before their positions mean anything.
    dlg->show();
    // The position is taken in the dialog's coordinates, so widgets inside a group box can be
    // compared with those outside it.
    auto top = [this](const char* name) {
        auto* widget = Find<QWidget>(dlg.get(), name);
        return widget ? widget->mapTo(dlg.get(), QPoint(0, 0)).y() : -1;
    };
    auto left = [this](const char* name) {
        auto* widget = Find<QWidget>(dlg.get(), name);
        return widget ? widget->mapTo(dlg.get(), QPoint(0, 0)).x() : -1;
    };
    // Top to bottom.
    const char* const column[] = {"Label2",   "SystemSelector", "Owner",     "Size",     "Population",
                                  "Industry", "Resources",      "Producing", "Bevel1",   "CapRoute",
                                  "MatRoute", "Bevel2",         "Label4",    "GroupGrid"};
    // Each name is compared with the one before it, so fourteen names give thirteen checks, and
    // together they fix the order of the whole column.
    for (std::size_t i = 1; i < std::size(column); ++i)
        EXPECT_LT(top(column[i - 1]), top(column[i])) << column[i - 1] << " above " << column[i];
    // The coordinates under their headings, right of the owner.
    EXPECT_LT(top("Label8"), top("SystemX"));
    EXPECT_LT(left("Owner"), left("SystemX"));
    EXPECT_LT(left("SystemX"), left("SystemY"));
    // The stockpiles right of the figures; the routes two to a line.
    EXPECT_LT(left("Size"), left("GroupBox1"));
    // Equal tops mean one line: capital and colonists share the first, material and empty the
    // second.
    EXPECT_EQ(top("CapRoute"), top("ColRoute"));
    EXPECT_EQ(top("MatRoute"), top("EmpRoute"));
    EXPECT_LT(left("CapRoute"), left("ColRoute"));
    EXPECT_EQ(left("CapRoute"), left("MatRoute"));
}

TEST_F(SystemInfoDlgTest, FirstActivationShowsTheFirstEntry)
{
    // The grid has no titles before the first activation; they are checked again below, after the
    // call.
    EXPECT_EQ(groups->cell(0, 0), "");
    dlg->FormActivate();
    // Far stands twice; both entries show the later record, from its block.
    EXPECT_EQ(Entries(selector), (Cells{"Far", "Far", "Home", "Rock"}));
    EXPECT_EQ(selector->selectedIndex(), 0);
    // The listed Far record has the Ident "Far" and the block has "F7", so this text shows that
    // the later record won.
    EXPECT_EQ(text("Identify"), QStringLiteral("F7"));
    EXPECT_EQ(text("Owner"), QStringLiteral("Alpha"));
    EXPECT_EQ(Row(groups, 0), GroupTitles);
    // G3 is the one group at Far; the other three are at Home.
    EXPECT_EQ(groupIdents(), (Cells{"G3"}));
    EXPECT_EQ(groups->fixedRows(), 1);
}

TEST_F(SystemInfoDlgTest, EachSystemShowsItsDetailsGroupsAndRoutes)
{
    // Entries follow the sorted selector: 0 and 1 are Far, 2 is Home, 3 is Rock. The sequence
    // matters: Rock comes after systems with groups and routes, so leftovers would show, and Far
    // comes after Rock, so the fixed title row has to return.
    const struct {
        int entry;
        std::vector<QString> details;
        Cells groups;
        std::vector<QString> routes;
    } cases[] = {
        {2,
         Q({"#Home", "Zorgs", "1.5", "2.5", "100", "500.5", "200", "10", "Cap", "1.25", "2", "3"}),
         {"G1", "G2", "G4"},
         Q({"Rock", "Far", "Outpost", "Home"})},
        // No group and no route: the grid keeps its titles as an ordinary row,
        // the route labels show "-".
        {3,
         Q({"#Rock", "Uninhabited", "1.5", "2.5", "3", "0", "0", "1", "", "0", "0", "0"}),
         {},
         Q({"-", "-", "-", "-"})},
        // Either Far entry: the later system record and the later route record.
        {1,
         Q({"F7", "Alpha", "10", "11", "40", "30", "20", "2", "Drive", "1", "2", "3"}),
         {"G3"},
         Q({"e", "f", "g", "h"})},
        {0,
         Q({"F7", "Alpha", "10", "11", "40", "30", "20", "2", "Drive", "1", "2", "3"}),
         {"G3"},
         Q({"e", "f", "g", "h"})},
        {3,
         Q({"#Rock", "Uninhabited", "1.5", "2.5", "3", "0", "0", "1", "", "0", "0", "0"}),
         {},
         Q({"-", "-", "-", "-"})},
    };
    dlg->FormActivate();
    for (const auto& c : cases) {
        // Adds the entry's name and index to failure messages, because both Far entries have the
        // same name.
        SCOPED_TRACE(selector->entryText(c.entry).toStdString() + " at " + std::to_string(c.entry));
        Pick(selector, c.entry);
        // Must list the labels in the order of the details above. Rock's empty product is expected
        // as an empty text, not as the dash the label starts with.
        EXPECT_EQ(texts({"Identify", "Owner", "SystemX", "SystemY", "Size", "Population", "Industry", "Resources",
                         "Producing", "Colonists", "Capital", "Material"}),
                  c.details);
        EXPECT_EQ(groupIdents(), c.groups);
        // One title row plus one row for each group: Home gives 4, Far 2 and Rock 1.
        EXPECT_EQ(groups->rowCount(), 1 + static_cast<int>(c.groups.size()));
        // The title row is fixed as long as a group stands below it.
        EXPECT_EQ(groups->fixedRows(), c.groups.empty() ? 0 : 1);
        EXPECT_EQ(Row(groups, 0), GroupTitles);
        // Far has two route records, a to d and then e to h; the expected texts come from the
        // second.
        EXPECT_EQ(texts({"ColRoute", "CapRoute", "MatRoute", "EmpRoute"}), c.routes);
    }
}

TEST_F(SystemInfoDlgTest, GroupRowsHoldAllEighteenFields)
{
    dlg->FormActivate();
    PickName(selector, "Home");
    // Row 0 holds the titles and row 1 holds G1, so Home's second group is in row 2. Most cells
    // carry a text naming their field, so two swapped columns would show up here.
    EXPECT_EQ(Row(groups, 2),
              (Cells{"G2", "---", "Home", "Alpha", "1", "G2-type", "G2-drive", "G2-attacks", "G2-shield", "G2-cargo",
                     "G2-cargotype", "G2-qty", "1.00", "G2-speed", "G2-upgrade", "G2-tofrom", "G2-dest", "G2-left"}));
}

TEST_F(SystemInfoDlgTest, ActivationKeepsTheChoiceAndShowsTheCurrentGroups)
{
    dlg->FormActivate();
    // Rock has no group in the first report, so a group shown later can come from the new report
    // alone.
    PickName(selector, "Rock");
    // Another report, with a group more, between two activations.
    Report next = StarsReport();
    Append(next, MakeGroup("G9", "Zorgs", "Rock"));
    // The report is moved into the session, so next must not be used after this line.
    session.setReport(std::move(next));
    dlg->FormActivate();
    // A repeated activation keeps the chosen system here instead of going back to the first entry.
    EXPECT_EQ(selector->selectedBytes(), "Rock");
    // The selected name has not changed, yet the grid must be filled again from the new report.
    EXPECT_EQ(groupIdents(), (Cells{"G9"}));
    EXPECT_EQ(Row(groups, 0), GroupTitles);
    EXPECT_EQ(selector->entryCount(), 4);
}

TEST_F(SystemInfoDlgTest, NewReportRefillsTheSelectorKeepingTheName)
{
    dlg->FormActivate();
    // Home is entry 2 in this report but entry 0 in the next one, so the choice has to be kept by
    // name and not by index.
    PickName(selector, "Home");
    session.setReport(
        ReportBuilder{}.system(MakeSystem("Home", "Zorgs", "101")).system(MakeSystem("Nova", "Uninhabited")).build());
    dlg->FormActivate();
    EXPECT_EQ(Entries(selector), (Cells{"Home", "Nova"}));
    EXPECT_EQ(selector->selectedBytes(), "Home");
    // Home's size was 100 in the first report; 101 shows that the details come from the new
    // record.
    EXPECT_EQ(text("Size"), QStringLiteral("101"));
    // The new report has no route of Home and no groups.
    EXPECT_EQ(texts({"ColRoute", "CapRoute", "MatRoute", "EmpRoute"}), Q({"-", "-", "-", "-"}));
    EXPECT_EQ(groups->rowCount(), 1);
}

TEST_F(SystemInfoDlgTest, NewReportWithoutSystemsPutsTheLabelsBack)
{
    dlg->FormActivate();
    PickName(selector, "Home");
    // This report has an empire but no system, so there is no entry left that could keep the
    // selection.
    session.setReport(ReportBuilder{}.empire("Zorgs", "1", "1", "1", "1").build());
    dlg->FormActivate();
    EXPECT_EQ(selector->entryCount(), 0);
    // The labels must return to the texts they had before the first activation: X and Y for the
    // coordinates, a dash for the others.
    for (const char* label : DetailLabels) {
        const QString start = QString::fromLatin1(label) == QStringLiteral("SystemX") ? QStringLiteral("X")
            : QString::fromLatin1(label) == QStringLiteral("SystemY")                 ? QStringLiteral("Y")
                                                                                      : QStringLiteral("-");
        EXPECT_EQ(text(label), start) << label;
    }
    for (const char* label : RouteLabels)
        EXPECT_EQ(text(label), QStringLiteral("-")) << label;
    // Home's three group rows must be gone, while the titles stay.
    EXPECT_EQ(groups->rowCount(), 1);
    EXPECT_EQ(Row(groups, 0), GroupTitles);
}

TEST_F(SystemInfoDlgTest, BecomingTheActiveWindowShowsTheCurrentReport)
{
    // The test relies on the window's own activation throughout and does not call FormActivate().
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(selector->entryCount(), 4);
    EXPECT_EQ(Row(groups, 0), GroupTitles);
    PickName(selector, "Home");

    // Takes the activation away from the dialog, so that the later Activate(dlg) is a real change.
    // The report is replaced while the dialog is inactive.
    QWidget other;
    ASSERT_TRUE(Activate(&other));
    // Another report, with a group more, between two activations.
    Report next = StarsReport();
    Append(next, MakeGroup("G9", "Zorgs", "Home"));
    session.setReport(std::move(next));
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(selector->selectedBytes(), "Home");
    // The groups keep the report's order: G3 is left out because it is at Far, and the appended G9
    // comes last.
    EXPECT_EQ(groupIdents(), (Cells{"G1", "G2", "G4", "G9"}));
}

} // namespace
