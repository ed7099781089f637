// Filtering a grid: the rows shown for a text, the count beside the box,
// and Esc in the box.
#include "session/displaytext.h"
#include "widgets/gridfilterrow.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace karvel {
namespace {

using Rows = std::vector<int>;

// Places are in the order shown, so comparing them with a list checks the order as well as the
// choice of rows. The grid counts its title row as row 0, hence the one taken off: grid row 3 is
// place 2.
Rows shownPlaces(const StringGrid& grid)
{
    Rows places;
    for (int i = 0; i < grid.shownRowCount(); ++i)
        places.push_back(grid.shownRow(i) - 1);
    return places;
}

/// The rows (from 0) with a cell whose display text contains the text.
Rows rowsHolding(const StringGrid& grid, const QString& text)
{
    // Built in report order, so this matches shownPlaces only while the grid is unsorted.
    Rows rows;
    // Starts below the title row, whose texts must not count as matches.
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (grid.cellText(column, row).contains(text, Qt::CaseInsensitive)) {
                rows.push_back(row - 1);
                // One matching cell is enough; going on would list a row twice when two of its
                // cells match.
                break;
            }
        }
    }
    return rows;
}

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(GridFilter, ShowsTheRowsWithACellHoldingTheText)
{
    StringGrid grid(2, 1);
    grid.setObjectName(QStringLiteral("FleetGrid"));
    // The filter row is made while the grid still has no body rows, so the count checked below can
    // only be right if the label follows later changes of the grid.
    GridFilterRow row(&grid);
    grid.setCell(0, 0, "Name");
    grid.setCell(1, 0, "Kind");
    // Ten texts in two columns make five rows: Velka/Hammer, Corva/ham, Aldo/-, Café/KING and a/b.
    // The é is the single byte E9 here, while the filter texts below are written as UTF-8.
    grid.setBodyTexts({"Velka", "Hammer", "Corva", "ham", "Aldo", "-", "Caf\xE9", "KING", "a", "b"});
    grid.setFixedRows(1);
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("5 of 5 rows"));

    static const struct {
        const char* name;
        const char* text; // UTF-8
        // Places from 0 in the five body rows. The Kelvin sign, for instance, finds the k in
        // "Velka" (0) and the K in "KING" (3); "ab" must not find the last row, whose cells are
        // "a" and "b".
        Rows rows;
    } cases[] = {
        {"any case", "HAM", {0, 1}},
        {"part of a cell", "elk", {0}},
        {"Latin-1 letter of either case", "\xC3\x89", {3}},
        {"Kelvin sign folds to k", "\xE2\x84\xAA", {0, 3}},
        {"no match across two cells", "ab", {}},
        {"a placeholder", "-", {2}},
        {"nothing", "xyz", {}},
        {"titles are no rows", "Kind", {}},
        {"empty: every row", "", {0, 1, 2, 3, 4}},
    };
    // One grid goes through the cases in turn, so each text has to replace the filter before it,
    // and the empty text at the end has to bring back the rows that "Kind" hid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.setFilterText(u(c.text));
        EXPECT_EQ(shownPlaces(grid), c.rows);
        EXPECT_EQ(row.countLabel()->text(), ShownRowsText(static_cast<int>(c.rows.size()), 5));
        // The model holds the title row and the matching rows only: for "HAM" that is 1 + 2 = 3,
        // while rowCount() still gives 6.
        EXPECT_EQ(grid.model()->rowCount(), 1 + static_cast<int>(c.rows.size()));
        EXPECT_EQ(grid.rowCount(), 6) << "the rows stay";
    }
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("5 of 5 rows"));
    EXPECT_EQ(row.countLabel()->textFormat(), Qt::PlainText);
    // The three rows include the title row, which leaves two body rows.
    grid.setRowCount(3);
    EXPECT_EQ(row.countLabel()->text(), QStringLiteral("2 of 2 rows")) << "the count follows the rows";
}

// The expected rows are not listed but worked out by rowsHolding, a plain search of each cell, so
// the grid's filter is held to what QString::contains finds.
TEST(GridFilter, AgreesWithCaseInsensitiveContainsWhileTyping)
{
    // The 24 texts fill eight rows of three. Among them are letters whose cases need more than
    // ASCII folding, such as the sigmas and the micro sign beside the Greek mu, as well as an
    // empty cell, control characters, a character outside the 16-bit range and "x\303", which
    // breaks off inside a UTF-8 sequence.
    const std::vector<std::string> cells{"Velka",
                                         "VELKA-2",
                                         "Stra\303\237e",
                                         "STRASSE",
                                         "\xCE\xA3\xCE\xB9\xCF\x82",
                                         "K",
                                         "\xE2\x84\xAA",
                                         "caf\xC3\xA9",
                                         "CAF\xC3\x89",
                                         "",
                                         "-",
                                         "---",
                                         "12.50",
                                         "a\tb",
                                         "line\nfeed",
                                         "x\303",
                                         "\xF0\x9F\x9A\x80 ship",
                                         "Ship",
                                         "\xC2\xB5m",
                                         "\316\274M",
                                         "abc",
                                         "ABCD",
                                         "bcd",
                                         "abd"};
    // The order matters: texts grow ("a", "ab", "abc"), shrink again ("ab"), and change altogether
    // ("b"). A search that narrowed the last result without noticing that the text had become
    // shorter or different would miss rows here.
    const char* const typed[] = {"a",
                                 "ab",
                                 "abc",
                                 "ab",
                                 "b",
                                 "bc",
                                 "bcd",
                                 "",
                                 "k",
                                 "\xE2\x84\xAA",
                                 "s",
                                 "st",
                                 "stra",
                                 "stras",
                                 "strass",
                                 "\xC3\x9F",
                                 "\xCF\x83",
                                 "\xCE\xA3",
                                 "caf",
                                 "caf\xC3\xA9",
                                 "\xC3\x89",
                                 "\xC2\xB5",
                                 "\xCE\x9C",
                                 "\xF0\x9F\x9A\x80",
                                 "ship",
                                 "\t",
                                 "a\tb",
                                 "\n",
                                 "e\nf",
                                 "-",
                                 "--",
                                 "---",
                                 "----",
                                 "2.5",
                                 "\xEF\xBF\xBD",
                                 " "};
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Latin-1");
        StringGrid grid(3, 1);
        grid.setTextIsUtf8(utf8);
        grid.setBodyTexts(cells);
        grid.setFixedRows(1);
        for (const char* text : typed) {
            SCOPED_TRACE(text);
            // The needle is decoded the way the cells are. In the Latin-1 round the two bytes C3
            // 89 are two characters on both sides, not one É.
            const QString needle = utf8 ? u(text) : QString::fromLatin1(text);
            grid.setFilterText(needle);
            EXPECT_EQ(shownPlaces(grid), rowsHolding(grid, needle));
        }
    }
}

TEST(GridFilter, LargeGridsFoldedInPiecesFindTheSameRows)
{
    // Enough rows to be folded side by side; the texts vary with the row.
    std::vector<std::string> cells;
    // The number appended to a word puts some matches across the seam: "a9" is found in "corva9"
    // and "x1" in "x15".
    const char* const words[] = {"Velka", "corva", "Caf\xC3\xA9", "---", "12.5", "MIQUO", "mi", "x"};
    for (int row = 0; row < 40000; ++row) {
        // The first column changes with every row and the second every eighth, so row 8 holds
        // "Velka8" and "corva".
        cells.push_back(std::string(words[row % 8]) + std::to_string(row % 97));
        cells.push_back(words[(row / 8) % 8]);
    }
    StringGrid grid(2, 1);
    grid.setTextIsUtf8(true);
    grid.setBodyTexts(cells);
    grid.setFixedRows(1);
    // "mi" comes before and after "miq", so a result is both narrowed and widened again on the
    // large grid.
    for (const char* text : {"m", "mi", "miq", "mi", "\xC3\x89", "a9", "96", "", "x1"}) {
        SCOPED_TRACE(text);
        grid.setFilterText(u(text));
        EXPECT_EQ(shownPlaces(grid), rowsHolding(grid, u(text)));
    }

    // Texts folded ahead on a thread of their own (a box got the focus), then
    // other cells come before the first search: the fold is waited for and
    // the search sees the new cells.
    grid.setFilterText({});
    // Started before the cells are exchanged, so that the work may still be running on the old
    // ones.
    grid.prepareFilter();
    // Reversing moves the rows and swaps the columns: "corva1" goes from place 1 to place 39998. A
    // search in the old folded texts would therefore give other places.
    std::reverse(cells.begin(), cells.end());
    grid.setBodyTexts(cells);
    grid.setFilterText(u("corva1"));
    EXPECT_EQ(shownPlaces(grid), rowsHolding(grid, u("corva1")));
    // This time the cells stay the same between the preparation and the search.
    grid.prepareFilter();
    grid.setFilterText(u("velka9"));
    EXPECT_EQ(shownPlaces(grid), rowsHolding(grid, u("velka9")));
}

TEST(GridFilter, FiltersTheSortedOrder)
{
    // Corva 3, Velka 1, Cerro 2 and Aldo 9, sorted by the number while the filter matches the
    // name.
    StringGrid grid(2, 1);
    grid.setBodyTexts({"Corva", "3", "Velka", "1", "Cerro", "2", "Aldo", "9"});
    grid.setFixedRows(1);
    grid.setSort(1, Qt::DescendingOrder);
    grid.setFilterText(QStringLiteral("c"));
    // Descending by number the rows are Aldo, Corva, Cerro, Velka; the "c" leaves Corva (0) and
    // Cerro (2) in that order.
    EXPECT_EQ(shownPlaces(grid), (Rows{0, 2}));
    grid.setSort(1, Qt::AscendingOrder);
    EXPECT_EQ(shownPlaces(grid), (Rows{2, 0}));
    // Clearing the filter must not clear the sort: all four rows come back by ascending number.
    grid.setFilterText({});
    EXPECT_EQ(shownPlaces(grid), (Rows{1, 2, 0, 3}));
}

TEST(GridFilterRow, NamedAfterItsGridTypedIntoAndClearedByEsc)
{
    QDialog window;
    auto* grid = new StringGrid(2, 1, &window);
    grid->setObjectName(QStringLiteral("GroupGrid"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new GridFilterRow(grid, &window));
    layout->addWidget(grid);
    grid->setBodyTexts({"Belvik", "Serrat", "Belvik", "Home", "Zorgs", "Serrat"});
    grid->setFixedRows(1);
    window.show();
    // The window has to be on the screen before keys are sent and its visibility is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The parts of the row are found by the grid's object name with an ending added, so the grid
    // is named before the row is built.
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("GroupGridFilter"));
    auto* count = window.findChild<QLabel*>(QStringLiteral("GroupGridCount"));
    auto* exportButton = window.findChild<QPushButton*>(QStringLiteral("GroupGridExport"));
    ASSERT_TRUE(box && count && exportButton);
    EXPECT_TRUE(box->text().isEmpty()) << "nothing filtered at first";
    EXPECT_EQ(count->text(), QStringLiteral("3 of 3 rows"));
    EXPECT_LT(box->mapTo(&window, QPoint()).y(), grid->mapTo(&window, QPoint()).y()) << "above its grid";

    box->setFocus();
    // Keys are sent one by one, as a user types. "serr" matches the first and third rows; the "x"
    // added next makes "serrx", which matches none.
    QTest::keyClicks(box, QStringLiteral("serr"));
    EXPECT_EQ(grid->filterText(), QStringLiteral("serr"));
    EXPECT_EQ(count->text(), QStringLiteral("2 of 3 rows"));
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(count->text(), QStringLiteral("0 of 3 rows"));

    // Return in the box is no click on the export button.
    bool dialogShown = false;
    // Queued before Return is pressed. If the key did open a modal dialog, that dialog's own event
    // loop would run this and close it; otherwise the test would hang there.
    QTimer::singleShot(0, &window, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
            dialogShown = true;
            modal->close();
        }
    });
    // In a QDialog a Return that the box does not handle can click an auto-default push button,
    // which is what must not happen here.
    QTest::keyClick(box, Qt::Key_Return);
    // With no dialog open the timer runs here, while the flag it refers to still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(window.isVisible());

    // The box has to use up this Esc itself, because a QDialog that receives one rejects and
    // closes.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(grid->filterText().isEmpty());
    EXPECT_EQ(count->text(), QStringLiteral("3 of 3 rows"));
    EXPECT_TRUE(window.isVisible()) << "an Esc that clears the box leaves the window open";

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "on an empty box Esc closes the window as before";
    EXPECT_EQ(window.result(), QDialog::Rejected);

    // The grid's filter set by code shows in the box.
    grid->setFilterText(QStringLiteral("home"));
    // The grid and box are linked in both directions, and this still works with the window closed.
    EXPECT_EQ(box->text(), QStringLiteral("home"));
    EXPECT_EQ(count->text(), QStringLiteral("1 of 3 rows"));
}

} // namespace
} // namespace karvel
