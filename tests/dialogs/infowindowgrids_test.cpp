// The grids of the empire and system windows under their filter rows: each
// named after its grid, the sort and filter kept by the refills of one
// report and dropped for a new one.
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tsysteminfodlg.h"

#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

using Cells = std::vector<std::string>;

// Checks that the grids of the empire and system windows keep their sort and filter while one
// report is shown and lose them with the next. One small report feeds the refill tests, which call
// FormActivate on windows that are not shown and read the grids back in display order. A separate
// test goes through the filter rows and finds each widget by its grid's name plus a suffix.
Report zorgsReport()
{
    return ReportBuilder{}
        .empire("Zorgs", "1", "1", "1", "1")
        .empire("Alpha", "2", "2", "2", "2")
        .pseudoEmpires()
        .system(MakeSystem("Home", "Zorgs", "100", "500", "200"))
        .system(MakeSystem("Outpost", "Zorgs", "20", "20", "5"))
        .system(MakeSystem("Cape", "Zorgs", "60", "1", "90"))
        .group(MakeGroup("G1", "Zorgs", "Home", "2"))
        .group(MakeGroup("G2", "Alpha", "Home", "10"))
        .group(MakeGroup("G3", "Zorgs", "Outpost", "1"))
        .fleet("Home", "Guard", "10", "1")
        .build();
}

// Walks the rows in display order: shownRow turns a position on screen into the grid's own row
// number, so sort and filter both show in the result. The title row is not among them.
Cells columnShown(const StringGrid* grid, int column)
{
    Cells cells;
    for (int i = 0; i < grid->shownRowCount(); ++i)
        cells.emplace_back(grid->cell(column, grid->shownRow(i)));
    return cells;
}

TEST(InfoWindowGrids, EveryGridHasItsFilterRow)
{
    ReportSession session;
    TEmpireInfoDlg empire(&session);
    TSystemInfoDlg system(&session);
    const struct {
        QWidget* window;
        const char* grid;
    } grids[] = {{&empire, "SystemGrid"},
                 {&empire, "GroupGrid"},
                 {&empire, "FleetGrid"},
                 {&empire, "ShipTypeGrid"},
                 {&system, "GroupGrid"}};
    // GroupGrid exists in both windows, so the lookups start from the window and the trace names
    // window and grid together.
    for (const auto& g : grids) {
        const std::string name = g.grid;
        SCOPED_TRACE(g.window->objectName().toStdString() + " " + name);
        auto* grid = Find<StringGrid>(g.window, g.grid);
        auto* box = Find<QLineEdit>(g.window, (name + "Filter").c_str());
        auto* count = Find<QLabel>(g.window, (name + "Count").c_str());
        ASSERT_TRUE(grid && box && count);
        EXPECT_NE(Find<QPushButton>(g.window, (name + "Export").c_str()), nullptr);
        // The box must sit in the row named after its grid, and that row must lie under the same
        // parent as the grid.
        EXPECT_EQ(
            box->parentWidget(),
            grid->parentWidget()->findChild<QWidget*>(QString::fromStdString(name) + QStringLiteral("FilterRow")));
        EXPECT_EQ(count->textFormat(), Qt::PlainText);
        // Typing in the box filters the grid.
        box->setText(QStringLiteral("zzz"));
        EXPECT_EQ(grid->filterText(), QStringLiteral("zzz"));
        box->clear();
    }
}

TEST(InfoWindowGrids, EmpireWindowKeepsSortAndFilterOverItsRefills)
{
    ReportSession session;
    session.setReport(zorgsReport());
    TEmpireInfoDlg dlg(&session);
    auto* systems = Find<StringGrid>(&dlg, "SystemGrid");
    auto* box = Find<QLineEdit>(&dlg, "SystemGridFilter");
    auto* selector = Find<Selector>(&dlg, "EmpireSelector");
    ASSERT_TRUE(systems && box && selector);
    dlg.FormActivate();
    PickName(selector, "Zorgs");
    // The order is numeric: as texts, "200" would come before "5" and Home would lead.
    systems->setSort(4, Qt::AscendingOrder); // industry: 5, 90, 200
    // The filter "o" leaves out Cape, the middle one of the three by industry, so the result shows
    // sort and filter at work together.
    box->setText(QStringLiteral("o"));
    EXPECT_EQ(columnShown(systems, 0), (Cells{"Outpost", "Home"}));

    dlg.FormActivate(); // another activation of the same report changes nothing
    EXPECT_EQ(columnShown(systems, 0), (Cells{"Outpost", "Home"}));
    // Alpha owns no system, so the grid is emptied and filled again on the way back to Zorgs; sort
    // and filter must outlive that.
    PickName(selector, "Alpha");
    EXPECT_TRUE(columnShown(systems, 0).empty());
    PickName(selector, "Zorgs");
    EXPECT_EQ(columnShown(systems, 0), (Cells{"Outpost", "Home"}));
    EXPECT_EQ(Find<QLabel>(&dlg, "SystemGridCount")->text(), QStringLiteral("2 of 3 rows"));

    // The second report has the same contents as the first. It is the new report in the session,
    // not a difference in its data, that drops the sort and the filter and brings back the
    // report's own order.
    session.setReport(zorgsReport());
    dlg.FormActivate();
    EXPECT_EQ(systems->sortColumn(), -1);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(columnShown(systems, 0), (Cells{"Home", "Outpost", "Cape"}));
}

TEST(InfoWindowGrids, SystemWindowKeepsSortAndFilterOverItsRefills)
{
    ReportSession session;
    session.setReport(zorgsReport());
    TSystemInfoDlg dlg(&session);
    auto* groups = Find<StringGrid>(&dlg, "GroupGrid");
    auto* selector = Find<Selector>(&dlg, "SystemSelector");
    ASSERT_TRUE(groups && selector);
    dlg.FormActivate();
    PickName(selector, "Home");
    // Column 4 holds the ships: 10 for G2 and 2 for G1. Sorted as texts, "2" would stand above
    // "10" and G1 would come first. G3 is at Outpost and does not appear.
    groups->setSort(4, Qt::DescendingOrder);
    EXPECT_EQ(columnShown(groups, 0), (Cells{"G2", "G1"}));
    dlg.FormActivate(); // another activation of the same report changes nothing
    EXPECT_EQ(columnShown(groups, 0), (Cells{"G2", "G1"}));
    // Sorting changes the display order only; row 0 of the cells still holds the titles.
    EXPECT_EQ(Row(groups, 0), GroupTitles);
    session.setReport(zorgsReport());
    dlg.FormActivate();
    // Home is still the system shown, without being picked again, but its groups are back in the
    // report's order.
    EXPECT_EQ(columnShown(groups, 0), (Cells{"G1", "G2"}));
}

} // namespace
