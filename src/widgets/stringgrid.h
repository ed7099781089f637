#pragma once
// A grid of text cells with fixed title rows, over a QTableView, that the
// user can sort, filter, select, copy and export.

#include "core/model/textref.h"
#include "widgets/gridcells.h"
#include "widgets/gridlines.h"

#include <QTableView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;

namespace karvel {

class CsvSaveDialog;
class GridSortFilterModel;
class StringGridModel;

/// Cells addressed by column and row from 0. The row count is at least 1 and
/// the fixed rows are always fewer than the rows: lowering the row count to
/// the fixed-row count or below lowers the fixed rows to one less than the new
/// count. Requests outside the bounds are clamped; rows cut off are dropped.
/// When row 0 (the title row) is fixed it is shown as a column header that
/// stays in place, otherwise as an ordinary first row. No row numbers are
/// shown. Cells hold report bytes and are shown through DisplayText.
///
/// The rows below the title row are shown in report order until the user
/// sorts or filters them: a click on a column title sorts by that column
/// ascending, a second descending, a third goes back to report order (an
/// arrow on the title shows the order); a filter text shows only the rows
/// with a cell that contains it, ignoring case. Both are a view over the
/// rows: cell(), cellText() and rowCount() address the rows in report
/// order, model() holds the title row and the rows shown, in their order
/// (the rows in report order when neither is set). A fill of the same
/// report keeps the sort and the filter; one of a new report (see
/// setReportGeneration) drops them. A refill with the same rows as before
/// changes nothing, so the scroll position and the selection stay.
///
/// The grid keeps no copy of its cells: its model reads them where they
/// lie (see GridCells), a record list through one index a row; the cells
/// written by setCell and setBodyTexts are the grid's own fixed texts.
///
/// Ctrl+C and the context menu's "Copy" put the selection on the clipboard
/// as tab-separated text; "Copy Cell" copies one cell's text; "Export as
/// CSV..." writes the rows shown to a file the user picks. The copy and the
/// export are written on a thread of their own (see GridWork); while one
/// runs in the application, Copy and Export are disabled in every grid.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(int columns, int rows, QWidget* parent = nullptr);
    ~StringGrid() override;

    int columnCount() const;
    int rowCount() const;
    void setRowCount(int rows);
    int fixedRows() const;
    void setFixedRows(int fixed);

    /// Stored bytes of a cell; empty outside the grid.
    std::string_view cell(int column, int row) const;
    /// Writes a copy of bytes into a cell; ignored outside the grid.
    void setCell(int column, int row, std::string_view bytes);
    /// Writes a column's title, one of Karvel's own texts (see
    /// StringGridModel::setTitle).
    void setTitle(int column, const QString& text);
    /// Shows body below the title row (none: no rows); the row count
    /// becomes 1 plus its rows, and the fixed rows follow the row rules. The
    /// grid holds body for as long as it shows it. A body with the same rows
    /// as the one shown (GridCells::sameAs) changes nothing. Returns whether
    /// the rows changed.
    bool setBody(std::shared_ptr<const GridCells> body);
    /// Cells that are copies of the texts given row by row (a last partial
    /// row is filled up with empty cells), for texts that no report owns
    /// (tests, fixed texts).
    void setBodyTexts(const std::vector<std::string>& texts);
    /// Display text of a cell, as shown.
    QString cellText(int column, int row) const;

    /// How the cells' bytes are shown: UTF-8 or Latin-1 (see DisplayText).
    void setTextIsUtf8(bool utf8);
    bool textIsUtf8() const;

    /// Sets every column's width in pixels; a column stays at least wide
    /// enough for its title (with room for the sort arrow).
    void setColumnWidths(int pixels);

    /// Many cell writes between beginUpdate and endUpdate are shown in one
    /// step at endUpdate (calls nest).
    void beginUpdate();
    void endUpdate();

    // ---- The rows shown ------------------------------------------------------

    /// The report whose texts the grid is filled from (its Generation and
    /// Lineage). A new one drops the sort and the filter before the next
    /// fill, unless it reloads the same file (the same lineage).
    void setReportGeneration(std::uint64_t generation, std::uint64_t lineage = 0);

    /// How many rows below the title row are shown.
    int shownRowCount() const;
    /// The row (from 1, in report order, as cell() counts) shown at place i
    /// (from 0) below the title row; -1 outside.
    int shownRow(int i) const;

    /// The column sorted by, -1 for report order.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;
    /// Sorts by a column (-1, or a column outside the grid: report order),
    /// as the clicks on its title do.
    void setSort(int column, Qt::SortOrder order);

    /// The filter text; empty for every row.
    const QString& filterText() const;
    void setFilterText(const QString& text);
    /// Gets the rows' texts ready for a filter (on a thread of its own), so
    /// that the first letter typed finds them folded: for a filter box that
    /// has just got the focus.
    void prepareFilter();

    /// The memory the grid keeps for its rows and their order, the model's
    /// and the sort and filter's, in bytes; and that of the filter's folded
    /// texts.
    std::size_t rowBytes() const;
    std::size_t filterBytes() const;

    // ---- Copy and export -------------------------------------------------------

    /// The selection as the clipboard gets it: the titles of the columns
    /// copied, then each row of the rectangle around the selected cells
    /// (cells not selected empty), fields separated by tabs, lines ended by
    /// LF, in the CSV form's quoting and formula guard. Empty without a
    /// selection.
    QString selectionText() const;
    /// The selection's lines as selectionText() writes them, taken now.
    GridLines selectionLines() const;
    /// Starts putting selectionText() on the clipboard off the window's
    /// thread (see GridWork); nothing without a selection. False when
    /// nothing started (no selection, or another copy or export runs).
    bool copySelection();
    /// Puts the exact text of the current cell on the clipboard.
    void copyCell();
    /// The grid as shown (sorted, filtered) in the CSV form: the titles, then
    /// every row shown.
    std::string shownAsCsv() const;
    /// The rows shown as shownAsCsv() writes them, taken now.
    GridLines shownLines() const;
    /// Writes shownAsCsv() to the file, whole or not at all (see
    /// SaveFileWhole), on this thread.
    void saveCsv(const QString& path) const;
    /// Asks for a file in the save dialog and starts writing the grid as
    /// shown then there, off the window's thread, with the progress and a
    /// way to cancel (see GridWork); an error goes to the error box.
    /// Nothing while another copy or export runs.
    void exportCsv();
    /// What the save dialog offers: the file name (at first the grid's
    /// objectName with ".csv") and the folder it starts in when no export
    /// was made before (empty for the home folder).
    void setExportSuggestion(const QString& fileName, const QString& folder);
    const QString& exportFileName() const { return m_exportFileName; }
    const QString& exportFolder() const { return m_exportFolder; }

    /// The row (in report order, as cell() counts) the context menu is open
    /// on, else the current row; -1 for none or a fixed row. The commands
    /// added to the grid (QWidget::addAction) head its context menu.
    int menuRow() const;

    QAction* copyAction() const { return m_copyAction; }
    QAction* copyCellAction() const { return m_copyCellAction; }
    QAction* exportAction() const { return m_exportAction; }

signals:
    void sortChanged(int column, Qt::SortOrder order);
    void filterTextChanged(const QString& text);
    /// The rows shown changed: another fill, sort or filter.
    void shownRowsChanged();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showFixedRows();
    void fitRowHeight();
    /// Widens the columns narrower than their titles (or the given width).
    void fitTitles();
    void applySort(int column, Qt::SortOrder order);
    /// Copy and Export are enabled while no copy or export runs.
    void enableWork();

    int m_fixedRows = 0;
    int m_givenWidth = 0;
    std::uint64_t m_generation = 0;
    std::uint64_t m_lineage = 0;
    QModelIndex m_menuIndex;

    StringGridModel* m_model = nullptr;
    GridSortFilterModel* m_rows = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_copyCellAction = nullptr;
    QAction* m_exportAction = nullptr;
    CsvSaveDialog* m_saveDialog = nullptr;
    QString m_exportFileName;
    QString m_exportFolder;
};

} // namespace karvel
