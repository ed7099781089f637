#pragma once
// A grid of text cells with fixed title rows, over a QTableView.

#include "core/model/textref.h"

#include <QTableView>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

class StringGridModel;

/// Cells addressed by column and row from 0. The row count is at least 1 and
/// the fixed rows are always fewer than the rows: lowering the row count to
/// the fixed-row count or below lowers the fixed rows to one less than the new
/// count. Requests outside the bounds are clamped; rows cut off are dropped.
/// model() holds exactly the cells (model row 0 is the title row); when row 0
/// is fixed it is shown as a column header that stays in place, otherwise as
/// an ordinary first row. No row numbers are shown. Cells hold report bytes and
/// are shown through DisplayText.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(int columns, int rows, QWidget* parent = nullptr);

    int columnCount() const;
    int rowCount() const;
    void setRowCount(int rows);
    int fixedRows() const;
    void setFixedRows(int fixed);

    /// Stored bytes of a cell; empty outside the grid.
    std::string_view cell(int column, int row) const;
    /// Writes a copy of bytes into a cell; ignored outside the grid.
    void setCell(int column, int row, std::string_view bytes);
    /// Replaces every row below the title row by cells given row by row
    /// (a last partial row is filled up with empty cells); the row count
    /// becomes 1 plus their rows, and the fixed rows follow the row rules.
    /// The grid keeps owner (the owner of the cells' texts, such as
    /// ReportText::owner()) for as long as it shows them.
    void setBodyCells(std::vector<TextRef> cells, std::shared_ptr<const void> owner);
    /// Cells that are copies of the texts given, for texts that no report
    /// owns (tests, fixed texts).
    void setBodyTexts(const std::vector<std::string>& texts);
    /// Takes the cells below the title row out of the grid (which is left
    /// with its title row alone), for a refill to reuse their storage.
    std::vector<TextRef> takeBodyCells();
    /// Display text of a cell, as shown.
    QString cellText(int column, int row) const;

    /// How the cells' bytes are shown: UTF-8 or Latin-1 (see DisplayText).
    void setTextIsUtf8(bool utf8);

    /// Sets every column's width in pixels.
    void setColumnWidths(int pixels);

    /// Many cell writes between beginUpdate and endUpdate are shown in one
    /// step at endUpdate (calls nest).
    void beginUpdate();
    void endUpdate();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showFixedRows();
    void fitRowHeight();

    int m_fixedRows = 0;

    StringGridModel* m_model = nullptr;
};

} // namespace karvel
