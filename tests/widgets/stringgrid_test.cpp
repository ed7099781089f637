// The string grid: row and fixed-row rules, the model behind it, display.
#include "widgets/stringgrid.h"

#include "support/modeltester.h"
#include "support/reportbuilder.h"
#include "widgets/presentationhelpers.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace karvel {
namespace {

TEST(StringGrid, BodyGivenWholeKeepsTheTitlesAndFollowsTheRowRules)
{
    // The constructor and the cell calls take the column first and the row second: this grid has 3
    // columns and 6 rows, and row 0 holds the titles.
    StringGrid grid(3, 6);
    grid.setCell(0, 0, "A");
    grid.setCell(2, 0, "C");
    grid.setCell(1, 4, "old");
    grid.setFixedRows(4);

    // Four texts over three columns make two body rows, a1 b1 c1 and a2 with two empty cells. With
    // the title row that is 3 rows, so the 4 fixed rows are lowered to 2.
    grid.setBodyTexts({"a1", "b1", "c1", "a2"}); // the last row is partial
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.fixedRows(), 2) << "fixed rows stay fewer than the rows";
    EXPECT_EQ(grid.cell(0, 0), "A");
    EXPECT_EQ(grid.cell(2, 0), "C");
    EXPECT_EQ(grid.cell(2, 1), "c1");
    EXPECT_EQ(grid.cell(0, 2), "a2");
    EXPECT_EQ(grid.cell(1, 2), "") << "a partial row is filled up with empty cells";
    EXPECT_EQ(grid.cell(1, 4), "") << "rows cut off are dropped";
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 1)).toString(), QStringLiteral("b1"));

    // An empty body leaves the title row alone, and a grid of one row can have no fixed row.
    grid.setBodyTexts({});
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.cell(0, 0), "A");
}

TEST(StringGrid, RowAndFixedRowRules)
{
    StringGrid grid(2, 5);
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.fixedRows(), 0);

    enum Action { SetRows, SetFixed };
    // Each step starts from the state the one before it left, so the order of the table matters.
    // The rules are at least one row, and fixed rows from 0 to one less than the rows: asking for
    // 9 of 5 gives 4, and lowering to 4 rows then gives 3. Growing again does not bring lost fixed
    // rows back.
    static const struct {
        const char* step;
        Action action;
        int value;
        int rows, fixed; // afterwards
    } steps[] = {
        {"fix one", SetFixed, 1, 5, 1},
        {"fix too many", SetFixed, 9, 5, 4},
        {"lower rows to the fixed count", SetRows, 4, 4, 3},
        {"lower rows below the fixed count", SetRows, 2, 2, 1},
        {"rows at least one", SetRows, 0, 1, 0},
        {"negative rows", SetRows, -7, 1, 0},
        {"no fixed row possible", SetFixed, 1, 1, 0},
        {"grow keeps no fixed row", SetRows, 10, 10, 0},
        {"fix again", SetFixed, 1, 10, 1},
        {"growing keeps the fixed row", SetRows, 12, 12, 1},
        {"negative fixed", SetFixed, -3, 12, 0},
    };
    for (const auto& step : steps) {
        // Names the step in each failure message, as the checks below are shared by the whole
        // table.
        SCOPED_TRACE(step.step);
        if (step.action == SetRows)
            grid.setRowCount(step.value);
        else
            grid.setFixedRows(step.value);
        EXPECT_EQ(grid.rowCount(), step.rows);
        EXPECT_EQ(grid.fixedRows(), step.fixed);
        // The model counts the fixed rows too, so its row count equals the grid's after each step.
        EXPECT_EQ(grid.model()->rowCount(), step.rows);
        EXPECT_EQ(grid.model()->columnCount(), 2);
    }
}

TEST(StringGrid, CellsOutsideAreIgnoredAndCutRowsDropped)
{
    StringGrid grid(3, 3);
    grid.setCell(0, 0, "title");
    grid.setCell(2, 2, "corner");
    // Valid columns and rows here are 0 to 2. Writing outside them neither grows the grid nor
    // touches another cell, and reading there gives an empty text.
    grid.setCell(3, 0, "outside");
    grid.setCell(0, 3, "outside");
    grid.setCell(-1, 0, "outside");
    EXPECT_EQ(grid.cell(0, 0), "title");
    EXPECT_EQ(grid.cell(2, 2), "corner");
    EXPECT_EQ(grid.cell(3, 0), "");
    EXPECT_EQ(grid.cell(0, -1), "");
    EXPECT_EQ(grid.model()->index(2, 2).data().toString(), QStringLiteral("corner"));

    grid.setRowCount(2);
    EXPECT_EQ(grid.cell(2, 2), "");
    // Growing back to three rows must show an empty cell; the "corner" text went with the cut row
    // and may not reappear.
    grid.setRowCount(3);
    EXPECT_EQ(grid.cell(2, 2), "");
    EXPECT_EQ(grid.cell(0, 0), "title");
}

TEST(StringGrid, FixedTitleRowIsTheHeader)
{
    StringGrid grid(2, 3);
    grid.setCell(0, 0, "Group ID");
    grid.setCell(1, 0, "ShipType");
    grid.setCell(0, 1, "g1");

    // With a fixed row the titles move to the horizontal header and row 0 is only hidden in the
    // view. It stays in the model, so row numbers are the same with and without a fixed row.
    grid.setFixedRows(1);
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.isRowHidden(0));
    EXPECT_FALSE(grid.isRowHidden(1));
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ShipType"));
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    // Row 0 of the model is still the title row.
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("Group ID"));

    // Without a fixed row the header goes and row 0 is shown again, so the titles are visible in
    // one place at a time.
    grid.setFixedRows(0);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_FALSE(grid.isRowHidden(0));

    // Lowering the rows to one drops the fixed row and shows the titles as a row.
    grid.setFixedRows(1);
    grid.setRowCount(1);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_FALSE(grid.isRowHidden(0));
}

TEST(StringGrid, TextShownAsLatin1OrUtf8)
{
    StringGrid grid(1, 2);
    // The bytes C3 A9 are two characters in Latin-1 and the single letter e-acute in UTF-8.
    grid.setCell(0, 1, "\xc3\xa9");
    EXPECT_EQ(grid.cellText(0, 1), QString::fromUtf8("\u00c3\u00a9"));
    // The setting changes only how the stored bytes are shown: text already in the grid is decoded
    // anew, while cell() goes on returning the same two bytes.
    grid.setTextIsUtf8(true);
    EXPECT_EQ(grid.cellText(0, 1), QString::fromUtf8("\u00e9"));
    // A model index takes the row first, so index(1, 0) is the cell that cellText(0, 1) names.
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QString::fromUtf8("\u00e9"));
    EXPECT_EQ(grid.cell(0, 1), "\xc3\xa9");
}

TEST(StringGrid, RowsFitTheFont)
{
    StringGrid grid(1, 3);
    EXPECT_GE(grid.rowHeight(1), 15);
    EXPECT_GE(grid.rowHeight(1), grid.fontMetrics().height());
    QFont big = grid.font();
    // At 40 pixels the font's height is well above the 15 pixel minimum, so the row height has to
    // come from the font.
    big.setPixelSize(40);
    grid.setFont(big);
    EXPECT_GE(grid.rowHeight(1), QFontMetrics(big).height());
    QFont small = grid.font();
    small.setPixelSize(6);
    grid.setFont(small);
    // A 6 pixel font needs less than 15 pixels, so the minimum applies exactly. This also shows
    // that rows shrink again after a large font.
    EXPECT_EQ(grid.rowHeight(1), 15);
}

TEST(StringGrid, ColumnWidths)
{
    StringGrid grid(3, 2);
    grid.setColumnWidths(75);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid.columnWidth(column), 75);
}

// The view's model and the model behind it, under Qt's model tester through
// every kind of change a grid makes; the rows shown map to the model's.
TEST(StringGrid, ModelsHoldUnderTheModelTester)
{
    StringGrid grid(3, 4);
    test::ModelTesters testers(grid.model());
    ASSERT_EQ(testers.size(), 2u) << "the view's proxy and the grid's model";
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(grid.model());
    // Takes each shown row to the grid's model and back. The text must be the same on both sides
    // and the way back must end at the same index, whatever the sort and filter are at that
    // moment.
    const auto mapsToTheModel = [&] {
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QModelIndex shown = proxy->index(row, 1);
            EXPECT_EQ(shown.data().toString(), proxy->mapToSource(shown).data().toString()) << row;
            EXPECT_EQ(proxy->mapFromSource(proxy->mapToSource(shown)), shown) << row;
        }
    };

    grid.setCell(0, 0, "Name");
    grid.setCell(1, 0, "Size");
    grid.setCell(1, 2, "written");
    grid.setRowCount(6);
    grid.setRowCount(2);
    // Twelve texts over three columns make four body rows below the titles: b 2 x, a 10 y, c 1 z
    // and B with an empty size and w.
    grid.setBodyTexts({"b", "2", "x", "a", "10", "y", "c", "1", "z", "B", "", "w"});
    grid.setFixedRows(1);
    grid.setSort(1, Qt::AscendingOrder);
    mapsToTheModel();
    // The filter ignores case, so the rows with "b" and "B" are the two that remain.
    grid.setFilterText(QStringLiteral("b"));
    EXPECT_EQ(grid.shownRowCount(), 2);
    mapsToTheModel();
    grid.setCell(0, 2, "bb"); // the written row now holds the filter text
    EXPECT_EQ(grid.shownRowCount(), 3);
    grid.setRowCount(3); // rows cut off while sorted and filtered
    grid.setRowCount(400);
    grid.setTextIsUtf8(true);
    // The filter is emptied and -1 is given as the sort column; the mapping must still hold after
    // one more cut in the rows.
    grid.setFilterText({});
    grid.setSort(-1, Qt::AscendingOrder);
    grid.setRowCount(5);
    mapsToTheModel();

    // Records read where they lie.
    test::ReportBuilder builder;
    for (const char* owner : {"Zorgs", "Krell", "Zorgs"})
        builder.group(test::MakeGroup("1", owner, "Home", "g"));
    const auto report = std::make_shared<const Report>(builder.build());
    StringGrid groups(static_cast<int>(GroupColumns.size()), 1);
    test::ModelTesters groupTesters(groups.model());
    SetGroupGridHeaders(&groups);
    FillGroupGrid(&groups, QStringLiteral("Empire"), "Zorgs", report, NameIndex(*report));
    groups.setSort(3, Qt::DescendingOrder);
    // Fills the grid a second time while it is sorted, so the body is replaced under an active
    // sort.
    FillGroupGrid(&groups, QStringLiteral("Empire"), "Zorgs", report, NameIndex(*report));
    FillGroupGrid(&groups, QStringLiteral("System"), "Home", report, NameIndex(*report));
    groups.setFilterText(QStringLiteral("krell"));
    // The three groups belong to Zorgs, Krell and Zorgs, and all of them are made with "Home".
    // Exactly one row matches the lower-case filter text, so the last fill did bring in Krell's
    // group.
    EXPECT_EQ(groups.shownRowCount(), 1);
    // A null body is allowed and leaves the title row alone, as an empty list of body texts does.
    groups.setBody(nullptr);
    EXPECT_EQ(groups.rowCount(), 1);
}

TEST(StringGridLarge, TwoHundredThousandRowsFilledAndScrolled)
{
    constexpr int Rows = 200001;
    StringGrid grid(18, 1);
    grid.resize(600, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // The 3.6 million setCell calls run between beginUpdate and endUpdate, which have to be
    // paired. Row 0 is skipped, so the titles stay empty.
    grid.beginUpdate();
    grid.setRowCount(Rows);
    for (int row = 1; row < Rows; ++row)
        for (int column = 0; column < 18; ++column)
            grid.setCell(column, row, "c" + std::to_string(column) + "r" + std::to_string(row));
    grid.endUpdate();
    grid.setFixedRows(1);
    grid.scrollToBottom();
    QCoreApplication::processEvents();
    // Rows / 2 is row 100000; together with the last column this makes the view jump both down and
    // sideways.
    grid.scrollTo(grid.model()->index(Rows / 2, 17));
    QCoreApplication::processEvents();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // Cuts the grid to its title row while it is scrolled to the end, then grows it again. The
    // last cell held "c17r200000" and must now be empty.
    grid.setRowCount(1);
    grid.setRowCount(Rows);
    EXPECT_EQ(grid.model()->rowCount(), Rows);
    EXPECT_EQ(grid.cell(17, Rows - 1), "");
    EXPECT_EQ(grid.rowCount(), Rows);
}

} // namespace
} // namespace karvel
