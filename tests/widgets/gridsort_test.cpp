// Sorting a grid: the order of the cells, the clicks on the titles, the
// rows kept in report order underneath, the columns wide enough for their
// titles, and what a refill keeps.
#include "session/displaytext.h"
#include "session/selectorentries.h"
#include "support/reportbuilder.h"
#include "widgets/gridfilterrow.h"
#include "widgets/presentationhelpers.h"
#include "widgets/recordgrid.h"
#include "widgets/stringgrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace karvel {
namespace {

using Rows = std::vector<int>;

/// The rows shown, as places (from 0) in the texts given.
Rows shownPlaces(const StringGrid& grid)
{
    // Title row 0 is not among the texts given, so grid row 1 becomes place 0.
    Rows places;
    for (int i = 0; i < grid.shownRowCount(); ++i)
        places.push_back(grid.shownRow(i) - 1);
    return places;
}

/// A one-column grid of the texts, titled "T".
void fillColumn(StringGrid& grid, const std::vector<std::string>& texts, bool utf8)
{
    grid.setCell(0, 0, "T");
    grid.setTextIsUtf8(utf8);
    grid.setBodyTexts(texts);
    // Makes row 0 the title row, which stays out of the sorting.
    grid.setFixedRows(1);
}

// Each case is sorted upwards, then downwards, then not at all, on the same grid, so every order
// is also reached from a previous one.
TEST(GridSort, OrderOfTheCells)
{
    static const struct {
        const char* name;
        // In the first case the cells stand for 10, 9, -3, 100, 2.5, -0.5, 0, 7 and -0.0015;
        // blanks around a number do not make it a text. Compared as text, "10" would come before
        // "9".
        std::vector<std::string> cells;
        bool utf8;
        Rows ascending;
        // Listed separately because it is not simply the ascending order reversed: cells that are
        // equal keep report order both ways, as with "1.0", "1", "01" and "1e0". Texts that differ
        // only in case are not equal, since their bytes decide: ALPHA, Alpha, alpha going up.
        Rows descending;
    } cases[] = {
        {"numbers by value, negative and exponent ones too",
         {"10", "9", "-3", "1e2", "2.5", "-0.5", "0", " 7 ", "-1.5e-3"},
         false,
         {2, 5, 8, 6, 4, 7, 1, 0, 3},
         {3, 0, 1, 7, 4, 6, 8, 5, 2}},
        {"equal numbers keep report order", {"1.0", "1", "01", "1e0"}, false, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"texts ignore case, then go by bytes",
         {"beta", "Alpha", "alpha", "ALPHA", "Beta", "gamma"},
         false,
         {3, 1, 2, 4, 0, 5},
         {5, 0, 4, 2, 1, 3}},
        {"numbers, then texts, then empty cells",
         {"", "x", "3", "-", "---", "", "-2", "A"},
         false,
         {6, 2, 3, 4, 7, 1, 0, 5},
         {0, 5, 1, 7, 4, 3, 2, 6}},
        {"equal texts keep report order", {"same", "same", "Same", "same"}, false, {2, 0, 1, 3}, {0, 1, 3, 2}},
        {"UTF-8 texts as the selectors order them",
         {"zed", "\xC3\x89mile", "emma", "\303\251clair", "\303\211clair"},
         true,
         {2, 0, 4, 3, 1},
         {1, 3, 4, 0, 2}},
        {"Latin-1 texts", {"\xE9t\xE9", "Ete", "\xC9T\xC9", "zoo"}, false, {1, 3, 2, 0}, {0, 2, 3, 1}},
        {"long texts past their first eight letters",
         {"shipyard-b", "Shipyard-A", "shipyard", "shipyard-a"},
         false,
         {2, 1, 3, 0},
         {0, 3, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(1, 1);
        fillColumn(grid, c.cells, c.utf8);
        grid.setSort(0, Qt::AscendingOrder);
        EXPECT_EQ(shownPlaces(grid), c.ascending);
        grid.setSort(0, Qt::DescendingOrder);
        EXPECT_EQ(shownPlaces(grid), c.descending);
        // Column -1 means no sorting, and the rows must be back in report order, counted out below
        // as 0, 1, 2 and so on.
        grid.setSort(-1, Qt::AscendingOrder);
        Rows reportOrder(c.cells.size());
        for (std::size_t i = 0; i < reportOrder.size(); ++i)
            reportOrder[i] = static_cast<int>(i);
        EXPECT_EQ(shownPlaces(grid), reportOrder);
    }
}

// Checks the grid against SelectorEntryLess over many names, so a list and a selector showing the
// same names agree on their order.
TEST(GridSort, TextsInTheSelectorsOrder)
{
    // Names of letters that differ in case and accents, none a number.
    const char* const letters[] = {"a", "A", "b", "B", "\xC3\xA9", "\xC3\x89", "z", " ", "-", "\xC3\x9F"};
    std::vector<std::string> names;
    // A fixed start value gives the same names on every run, so a failure can be repeated.
    unsigned seed = 7;
    for (int i = 0; i < 3000; ++i) {
        // The leading "x" keeps a name from being empty or reading as a number, which the grid
        // would sort by other rules than texts.
        std::string name = "x";
        // Between 1 and 11 letters follow the "x"; the first name, from seed 7, gets 8. Names both
        // shorter and longer than eight bytes arise this way.
        const int length = 1 + static_cast<int>(seed % 11);
        for (int j = 0; j < length; ++j) {
            // Unsigned arithmetic wraps around on overflow, which this generator relies on; a
            // signed type would make the overflow undefined.
            seed = seed * 1103515245u + 12345u;
            // The higher bits choose the letter because the low bits of such a generator repeat
            // after a short cycle.
            name += letters[(seed >> 16) % std::size(letters)];
        }
        names.push_back(name);
    }
    // The same bytes are sorted in both readings. As Latin-1 each accented letter becomes two
    // characters, so the order can differ from the UTF-8 round.
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Latin-1");
        StringGrid grid(1, 1);
        fillColumn(grid, names, utf8);
        grid.setSort(0, Qt::AscendingOrder);

        std::vector<SelectorEntry> entries;
        for (const std::string& name : names)
            entries.emplace_back(DisplayText(name, utf8), name);
        // A stable sort, since the grid too leaves equal cells in report order.
        std::stable_sort(entries.begin(), entries.end(), SelectorEntryLess);
        // Stops the test on a difference, because the loop below uses the grid's count to index
        // the entries.
        ASSERT_EQ(grid.shownRowCount(), static_cast<int>(names.size()));
        for (int i = 0; i < grid.shownRowCount(); ++i)
            ASSERT_EQ(grid.cell(0, grid.shownRow(i)), entries[static_cast<std::size_t>(i)].bytes) << i;
    }
}

/// Clicks the title of a column.
void clickTitle(StringGrid& grid, int column)
{
    // The position is taken in the viewport, so it stays right if the header is scrolled. The
    // middle of a title keeps clear of its edges, where a press would take hold of the column's
    // width instead.
    QHeaderView* header = grid.horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    // A header view is a scroll area, so its viewport is the widget that receives the mouse.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

TEST(GridSort, ClicksOnATitleCycleAscendingDescendingReportOrder)
{
    StringGrid grid(3, 1);
    for (int column = 0; column < 3; ++column)
        grid.setCell(column, 0, "Title " + std::to_string(column));
    // The rows are b/2/x, a/10/y and c/1/z, chosen so that each column gives its own order. The
    // middle one sorts as numbers: 1, 2, 10 gives places 2, 0, 1.
    grid.setBodyTexts({"b", "2", "x", "a", "10", "y", "c", "1", "z"});
    grid.setFixedRows(1);
    grid.resize(500, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    // Created after the filling, so it counts only what the clicks cause.
    QSignalSpy changes(&grid, &StringGrid::sortChanged);

    // The column clicked, then the state expected after it. The third click on title 1 ends the
    // sorting (-1); a click on another title starts that one ascending, even when title 0 is still
    // in the middle of its cycle.
    const struct {
        int click;
        int column;
        Qt::SortOrder order;
        Rows rows;
    } steps[] = {
        {1, 1, Qt::AscendingOrder, {2, 0, 1}},  {1, 1, Qt::DescendingOrder, {1, 0, 2}},
        {1, -1, Qt::AscendingOrder, {0, 1, 2}}, {0, 0, Qt::AscendingOrder, {1, 0, 2}},
        {2, 2, Qt::AscendingOrder, {0, 1, 2}},  {2, 2, Qt::DescendingOrder, {2, 1, 0}},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        clickTitle(grid, s.click);
        EXPECT_EQ(grid.sortColumn(), s.column);
        EXPECT_EQ(grid.sortOrder(), s.order);
        EXPECT_EQ(header->sortIndicatorSection(), s.column) << "the arrow stands on the sorted title only";
        // With no sorted column there is no arrow whose direction could be checked.
        if (s.column >= 0) {
            EXPECT_EQ(header->sortIndicatorOrder(), s.order);
        }
        EXPECT_EQ(shownPlaces(grid), s.rows);
        // The view shows the rows in that order; the titles stay on top.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid.model()->index(1 + i, 0).data().toString(),
                      grid.cellText(0, 1 + s.rows[static_cast<std::size_t>(i)]));
        EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Title 1"));
    }
    // One signal for each of the six clicks, including the one that returns to report order.
    EXPECT_EQ(changes.count(), 6);
}

TEST(GridSort, RowsStayInReportOrderUnderneath)
{
    StringGrid grid(2, 1);
    grid.setCell(0, 0, "Name");
    grid.setCell(1, 0, "Mass");
    grid.setBodyTexts({"Velka", "30", "Aldo", "5", "Corva", "12"});
    grid.setFixedRows(1);
    // Reads a column through the model, that is in the order shown and with the title row first,
    // unlike cell(), which counts in report order.
    const auto modelColumn = [&grid](int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            texts.push_back(grid.model()->index(row, column).data().toString().toStdString());
        return texts;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(grid.model()->rowCount(), grid.rowCount());
    EXPECT_EQ(modelColumn(0), (Texts{"Name", "Velka", "Aldo", "Corva"}));

    grid.setSort(1, Qt::AscendingOrder);
    // By mass: Aldo 5, Corva 12, Velka 30.
    EXPECT_EQ(modelColumn(0), (Texts{"Name", "Aldo", "Corva", "Velka"}));
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(0, 1), "Velka") << "cell() keeps addressing report order";
    EXPECT_EQ(grid.cell(1, 3), "12");

    // A cell written while sorted moves its row to its sorted place.
    grid.setCell(1, 3, "1");
    EXPECT_EQ(modelColumn(0), (Texts{"Name", "Corva", "Aldo", "Velka"}));
    grid.setSort(7, Qt::DescendingOrder); // no such column: report order
    // The column asked for is not remembered: the grid reports -1, not 7.
    EXPECT_EQ(grid.sortColumn(), -1);
    EXPECT_EQ(modelColumn(0), (Texts{"Name", "Velka", "Aldo", "Corva"}));
}

TEST(GridSort, ColumnsAreWideEnoughForTheirTitles)
{
    StringGrid grid(2, 1);
    // The width is set before the titles, so it is the later setCell that has to widen a column.
    grid.setColumnWidths(64);
    grid.setCell(0, 0, "ID");
    grid.setCell(1, 0, "Effect Cargo Capacity");
    QHeaderView* header = grid.horizontalHeader();
    // A short title leaves the chosen width alone; columns are widened only where the title needs
    // it.
    EXPECT_EQ(header->sectionSize(0), 64);
    EXPECT_GT(header->sectionSize(1), 64);
    // Room for the title and the sort arrow.
    EXPECT_GE(header->sectionSize(1),
              grid.fontMetrics().horizontalAdvance(QStringLiteral("Effect Cargo Capacity")) + 16);
    // The header's own hint counts as well, so that its style has the room it asks for.
    EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
}

// Two reports of groups, the second one newer.
Report groupsReport(const std::vector<std::pair<std::string, std::string>>& groups, std::uint64_t generation)
{
    test::ReportBuilder builder;
    for (const auto& [ident, owner] : groups)
        builder.group(test::MakeGroup(ident, owner, "Home", ident));
    Report report = builder.build();
    // Set on the finished report, as the builder is not given it. It is what sets the two reports
    // of the next test apart besides their groups.
    report.Generation = generation;
    return report;
}

std::vector<std::string> identsShown(const StringGrid& grid)
{
    // Idents rather than places, so that results stay comparable when a fill takes only some of
    // the groups and the places shift.
    std::vector<std::string> idents;
    for (int i = 0; i < grid.shownRowCount(); ++i)
        idents.emplace_back(grid.cell(0, grid.shownRow(i)));
    return idents;
}

TEST(GridSort, FillsOfOneReportKeepSortAndFilterANewReportDropsThem)
{
    const Report first = groupsReport({{"3", "Zorgs"}, {"10", "Alpha"}, {"2", "Zorgs"}, {"7", "Zorgs"}}, 1);
    StringGrid grid(static_cast<int>(GroupColumns.size()), 1);
    grid.setObjectName(QStringLiteral("GroupGrid"));
    GridFilterRow row(&grid);
    // Fills the grid with the groups of one owner, or with all of them when the owner is empty.
    const auto fill = [&grid](const Report& report, const std::string& owner) {
        FillRecordGrid(&grid, test::Borrowed(report), report.Groups, GroupColumns,
                       [&owner](const TGroup& group) { return owner.empty() || group.Owner == owner; });
    };
    fill(first, "");
    grid.setSort(0, Qt::DescendingOrder);
    grid.setFilterText(QStringLiteral("zorg"));
    // "zorg" removes the group of Alpha, and the rest go down by number. Without the filter 10
    // would stand first.
    EXPECT_EQ(identsShown(grid), (std::vector<std::string>{"7", "3", "2"}));

    // Another fill of the same report applies both again.
    fill(first, "Zorgs");
    EXPECT_EQ(grid.sortColumn(), 0);
    EXPECT_EQ(grid.filterText(), QStringLiteral("zorg"));
    EXPECT_EQ(identsShown(grid), (std::vector<std::string>{"7", "3", "2"}));
    // Alpha has one group, number 10, and the filter "zorg" kept from before hides it. The total
    // counts the rows filled in, not the groups of the report, and a total of one reads "row".
    fill(first, "Alpha");
    EXPECT_TRUE(identsShown(grid).empty());
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("0 of 1 row"));

    // A new report starts in report order, unfiltered.
    const Report second = groupsReport({{"5", "Zorgs"}, {"1", "Zorgs"}}, 2);
    // Started only now, so that the sort set above is not counted; the single change expected is
    // the new report dropping it.
    QSignalSpy sorts(&grid, &StringGrid::sortChanged);
    fill(second, "");
    EXPECT_EQ(grid.sortColumn(), -1);
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_TRUE(grid.filterText().isEmpty());
    EXPECT_TRUE(row.filterBox()->text().isEmpty()) << "the box follows the grid";
    // Sorted either way the 5 would not tell much, so the checks above on the column and the arrow
    // go with it: this is the order in which the report gives the groups.
    EXPECT_EQ(identsShown(grid), (std::vector<std::string>{"5", "1"}));
    EXPECT_EQ(sorts.count(), 1);
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("2 of 2 rows"));
}

TEST(GridSort, ARefillWithTheSameRowsKeepsThePlace)
{
    std::vector<std::pair<std::string, std::string>> groups;
    // Owners alternate, so Alpha gets the even numbers and Zorgs the odd ones, 200 rows each.
    for (int i = 0; i < 400; ++i)
        groups.emplace_back(std::to_string(i), i % 2 ? "Zorgs" : "Alpha");
    const Report report = groupsReport(groups, 1);
    StringGrid grid(static_cast<int>(GroupColumns.size()), 1);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const auto fill = [&](const std::string& owner) {
        FillRecordGrid(&grid, test::Borrowed(report), report.Groups, GroupColumns,
                       [&owner](const TGroup& group) { return group.Owner == owner; });
        // Lets layout and scrolling that are still queued take place before anything is checked.
        QCoreApplication::processEvents();
    };
    fill("Zorgs");
    grid.setSort(0, Qt::DescendingOrder);
    // Model row 0 is the title row, so with the numbers descending from 399 the rows 40 to 42 are
    // the groups 321, 319 and 317. Four columns of them make twelve selected cells.
    grid.selectionModel()->select(QItemSelection(grid.model()->index(40, 0), grid.model()->index(42, 3)),
                                  QItemSelectionModel::ClearAndSelect);
    grid.verticalScrollBar()->setValue(35);
    // Only the size of this list is used after the refill, because indexes taken before it may no
    // longer be valid.
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();

    fill("Zorgs");
    EXPECT_EQ(grid.verticalScrollBar()->value(), 35);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), selected.size());
    // A fresh index from inside the selected block shows that the same cells are selected, not
    // just as many.
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(41, 2)));

    // Alpha's fill has just as many rows as the one for Zorgs, so an equal row count alone must
    // not keep the place.
    fill("Alpha"); // other rows: from the top, nothing selected
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
}

} // namespace
} // namespace karvel
