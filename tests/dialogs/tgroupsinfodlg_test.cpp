// The groups window: every group of the report in one grid, filled after
// each new report, with the grid's sort, filter and Esc.
#include "dialogs/tgroupsinfodlg.h"

#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

using Cells = std::vector<std::string>;

Report groupsReport()
{
    // The ship counts 2, 10, 1 and 7 tell a sort by number from a sort by text, which would put 10
    // next to 1. Home occurs twice and Serrat once, for the filters.
    return ReportBuilder{}
        .group(MakeGroup("G1", "Zorgs", "Home", "2"))
        .group(MakeGroup("G2", "Alpha", "Home", "10"))
        .group(MakeGroup("G3", "Zorgs", "Outpost", "1"))
        .group(MakeGroup("G4", "Belvik", "Serrat", "7"))
        .build();
}

// The session starts without a report here, so the first test can look at an empty window. The
// others set one before they activate it.
class GroupsInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg = std::make_unique<TGroupsInfoDlg>(&session);
        grid = Find<StringGrid>(dlg.get(), "GroupGrid");
        box = Find<QLineEdit>(dlg.get(), "GroupGridFilter");
        ASSERT_TRUE(grid && box);
    }

    Cells identsShown() const
    {
        // shownRow turns a position on the screen into a row of the grid's data, so the list
        // follows both the sort and the filter. Reading the data rows directly would miss both.
        Cells idents;
        for (int i = 0; i < grid->shownRowCount(); ++i)
            idents.emplace_back(grid->cell(0, grid->shownRow(i)));
        return idents;
    }

    ReportSession session;
    std::unique_ptr<TGroupsInfoDlg> dlg;
    StringGrid* grid = nullptr;
    QLineEdit* box = nullptr;
};

TEST_F(GroupsInfoDlgTest, WindowAtStart)
{
    EXPECT_EQ(dlg->objectName(), QStringLiteral("GroupsInfoDlg"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Groups"));
    EXPECT_FALSE(dlg->isModal());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(grid->columnCount(), 18);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(Row(grid, 0), GroupTitles);
    EXPECT_TRUE(box->text().isEmpty());
    // The title row is not counted, although rowCount() is 1.
    EXPECT_EQ(Find<QLabel>(dlg.get(), "GroupGridCount")->text(), QStringLiteral("0 of 0 rows"));
    EXPECT_NE(Find<QPushButton>(dlg.get(), "GroupGridExport"), nullptr);

    // Shown, it has room for ten rows below the titles.
    session.setReport(groupsReport());
    ASSERT_TRUE(Activate(dlg.get()));
    // Row 1 exists because the report has groups. Its height measures the space for ten rows,
    // although there are four to show.
    EXPECT_GE(grid->viewport()->height(), 10 * grid->rowHeight(1));
    // Both corners are translated into the window's coordinates before they are compared; the
    // filter box lies above the grid.
    EXPECT_LT(box->mapTo(dlg.get(), QPoint()).y(), grid->mapTo(dlg.get(), QPoint()).y());
    for (int column = 0; column < 18; ++column)
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column)) << column;
}

TEST_F(GroupsInfoDlgTest, EveryGroupInReportOrder)
{
    session.setReport(groupsReport());
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->fixedRows(), 1);
    EXPECT_EQ(identsShown(), (Cells{"G1", "G2", "G3", "G4"}));
    // The mass "1.00" is what MakeGroup fills in when none is given, as in groupsReport.
    EXPECT_EQ(Row(grid, 4),
              (Cells{"G4", "---", "Serrat", "Belvik", "7", "G4-type", "G4-drive", "G4-attacks", "G4-shield", "G4-cargo",
                     "G4-cargotype", "G4-qty", "1.00", "G4-speed", "G4-upgrade", "G4-tofrom", "G4-dest", "G4-left"}));
    EXPECT_EQ(Find<QLabel>(dlg.get(), "GroupGridCount")->text(), QStringLiteral("4 of 4 rows"));
}

TEST_F(GroupsInfoDlgTest, SortAndFilterStayUntilANewReport)
{
    session.setReport(groupsReport());
    ASSERT_TRUE(Activate(dlg.get()));
    grid->setSort(4, Qt::DescendingOrder); // ships: 10, 7, 2, 1
    // Letter case does not matter to the filter. "HOME" leaves G1 with 2 ships and G2 with 10, and
    // the descending sort puts G2 first.
    box->setText(QStringLiteral("HOME"));
    EXPECT_EQ(identsShown(), (Cells{"G2", "G1"}));

    QWidget other;
    ASSERT_TRUE(Activate(&other));
    ASSERT_TRUE(Activate(dlg.get()));
    // Coming back with the same report must not fill the grid again, since that would lose the
    // sort and the filter.
    EXPECT_EQ(identsShown(), (Cells{"G2", "G1"}));
    EXPECT_EQ(grid->sortColumn(), 4);

    // A new report while the window is open: its groups, in report order.
    session.setReport(ReportBuilder{}.group(MakeGroup("N2", "Zorgs", "Far")).group(MakeGroup("N1", "X", "Y")).build());
    // No activation comes in between: setting the report is enough. A filter left at "HOME" would
    // hide both new groups, as they lie at Far and Y.
    EXPECT_EQ(identsShown(), (Cells{"N2", "N1"}));
    // The value -1 means that no column is sorted.
    EXPECT_EQ(grid->sortColumn(), -1);
    EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(GroupsInfoDlgTest, EscClearsTheFilterBeforeItClosesTheWindow)
{
    session.setReport(groupsReport());
    ASSERT_TRUE(Activate(dlg.get()));
    box->setFocus();
    // The text is typed through key events, as a user would do it, and leaves the one group at
    // Serrat.
    QTest::keyClicks(box, QStringLiteral("serrat"));
    EXPECT_EQ(identsShown(), (Cells{"G4"}));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(identsShown(), (Cells{"G1", "G2", "G3", "G4"}));
    // The box is empty by now, so this second Esc is no longer used up by the filter and closes
    // the window.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
}

} // namespace
