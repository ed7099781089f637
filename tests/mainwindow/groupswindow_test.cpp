// Reports, Groups in the real viewer: the item enabled by a report, the
// window it opens with every group, and a picture of it sorted and filtered
// (groups-window.png in the build folder, for the documentation).
#include "dialogs/tgroupsinfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "support/viewerfixture.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

// The helpers look their objects up by name at each call and hold nothing. They give null for an
// unknown name, so a renamed control shows up here first.
class GroupsWindowTest : public test::ViewerTest {
protected:
    QAction* item() const { return MainDlg->findChild<QAction*>(QStringLiteral("ReportsGroups")); }
    StringGrid* grid() const { return GroupsInfoDlg->findChild<StringGrid*>(QStringLiteral("GroupGrid")); }
};

TEST_F(GroupsWindowTest, ReportsGroupsOpensEveryGroupOfTheReport)
{
    ASSERT_NE(GroupsInfoDlg, nullptr);
    ASSERT_NE(item(), nullptr);
    EXPECT_FALSE(GroupsInfoDlg->isVisible());
    EXPECT_FALSE(item()->isEnabled());

    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    EXPECT_TRUE(item()->isEnabled());
    item()->trigger();
    // The checks below wait for the window to be active, since activation comes through the event
    // loop after trigger() has returned.
    ASSERT_TRUE(QTest::qWaitForWindowActive(GroupsInfoDlg));
    EXPECT_TRUE(MainDlg->isVisible()) << "modeless: the main window stays";

    const Report& report = forms->session().report();
    // The grid has one header row above the groups. ASSERT, because the loop reads cells by group
    // index and relies on the two sizes agreeing.
    ASSERT_EQ(grid()->rowCount(), 1 + static_cast<int>(report.Groups.size()));
    for (std::size_t i = 0; i < report.Groups.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // shownRow turns a position among the shown rows, counted from 0, into a grid row, counted
        // from the header: unsorted, position 0 is row 1.
        EXPECT_EQ(grid()->shownRow(row - 1), row);
        // Columns 2 and 17 lie far apart, so a column left out between them would shift the second
        // value.
        EXPECT_EQ(grid()->cell(2, row), report.Groups[i].Location.view()) << row;
        EXPECT_EQ(grid()->cell(17, row), report.Groups[i].DistanceLeft.view()) << row;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GroupsWindowTest, PictureSortedAndFiltered)
{
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    MainDlg->ReportsGroupsClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(GroupsInfoDlg));

    // Belvik's groups, the largest first: two clicks on "Ships".
    QHeaderView* header = grid()->horizontalHeader();
    // The middle of column 4's heading in the header viewport's coordinates, which take horizontal
    // scrolling into account.
    const QPoint ships(header->sectionViewportPosition(4) + header->sectionSize(4) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ships);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ships);
    auto* box = GroupsInfoDlg->findChild<QLineEdit*>(QStringLiteral("GroupGridFilter"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Typed in lower case although the cells say "Belvik": the filter has to ignore case. It is
    // set after sorting and must keep that order.
    QTest::keyClicks(box, QStringLiteral("belvik"));
    QCoreApplication::processEvents();

    EXPECT_EQ(grid()->sortColumn(), 4);
    EXPECT_EQ(grid()->sortOrder(), Qt::DescendingOrder);
    ASSERT_EQ(grid()->shownRowCount(), 8);
    // The 10 on top shows that ships are sorted as numbers; sorted as text in descending order,
    // "10" would stand between "2" and "1".
    const char* const ships8[] = {"10", "6", "5", "4", "3", "3", "2", "1"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(grid()->cell(3, grid()->shownRow(i)), "Belvik");
        EXPECT_EQ(grid()->cell(4, grid()->shownRow(i)), ships8[i]) << i;
    }
    const auto* count = GroupsInfoDlg->findChild<QLabel*>(QStringLiteral("GroupGridCount"));
    // The second number is the count of all groups, without the header row.
    EXPECT_EQ(count->text(), QStringLiteral("8 of %1 rows").arg(forms->session().report().Groups.size()));

    const QImage shot = GroupsInfoDlg->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(KARVEL_BINARY_DIR "/groups-window.png")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
