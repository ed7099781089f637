#pragma once
// The cells of a StringGrid: report texts, the title row apart from the body
// rows, which lie in one flat row-major block of references; and which body
// rows the views show, in which order.

#include "core/model/textref.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// Rows of text cells. Row 0 is the title row; when the grid fixes it, the
/// horizontal header shows it. The rows the model offers its views are the
/// title row, then the body rows shown: all of them in their order, or those
/// of an arrangement (a sorted or filtered view over the same cells; see
/// setShownRows). cell() and the row count always address the stored rows.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int columns, int rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The stored rows, the title row included.
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    /// Changes the row count (at least 1); rows cut off are dropped, new rows are empty.
    void setRows(int rows);

    std::string_view cell(int column, int row) const;
    /// Writes a copy of bytes into a cell.
    void setCell(int column, int row, std::string_view bytes);
    /// Replaces every row below the title row by cells, row by row (a whole
    /// number of rows; a last partial row is filled up with empty cells), in
    /// one step. The cells refer to texts that owner keeps alive (a report's
    /// text, ReportText::owner()); the grid holds owner for as long as it
    /// shows them.
    void setBody(std::vector<TextRef> cells, std::shared_ptr<const void> owner);
    /// The same, showing the body rows of shown (see setShownRows).
    void setBody(std::vector<TextRef> cells, std::shared_ptr<const void> owner,
                 std::optional<std::vector<std::uint32_t>> shown);
    /// The body cells, row by row, as stored.
    const std::vector<TextRef>& body() const { return m_body; }
    /// Hands out the cells below the title row, leaving only the title row,
    /// so that a refill can reuse their storage.
    std::vector<TextRef> takeBody();
    QString cellText(int column, int row) const;

    /// Between beginUpdate and the matching endUpdate, cell writes raise no
    /// signal each; endUpdate announces them all at once.
    void beginUpdate();
    void endUpdate();

    /// Shows only the body rows listed (from 0 for the row below the title
    /// row), in the order listed; none shows every body row in its order.
    /// Indices beyond the body are dropped. Any change of the stored rows
    /// shows every body row again.
    void setShownRows(std::optional<std::vector<std::uint32_t>> shown);
    bool arranged() const { return m_shown.has_value(); }
    /// How many body rows the views show.
    int shownBodyRows() const { return m_shown ? static_cast<int>(m_shown->size()) : m_rows - 1; }
    /// The stored row (from 1) that model row modelRow shows; 0 for the title row.
    int storedRow(int modelRow) const
    {
        if (modelRow <= 0)
            return 0;
        return m_shown ? static_cast<int>((*m_shown)[static_cast<std::size_t>(modelRow - 1)]) + 1 : modelRow;
    }

    bool textIsUtf8() const { return m_utf8; }
    void setTextIsUtf8(bool utf8);

private:
    bool inside(int column, int row) const { return column >= 0 && column < m_columns && row >= 0 && row < m_rows; }
    bool insideShown(int column, int modelRow) const
    {
        return column >= 0 && column < m_columns && modelRow >= 0 && modelRow <= shownBodyRows();
    }
    /// Drops the indices of shown that lie beyond the body.
    void dropRowsBeyondBody(std::optional<std::vector<std::uint32_t>>& shown) const;
    /// The model row of a stored row, -1 when it is not shown.
    int modelRow(int storedRow) const;
    /// Index in m_body of a cell below the title row.
    std::size_t at(int column, int row) const
    {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m_columns)
            + static_cast<std::size_t>(column);
    }

    int m_columns = 0;
    int m_rows = 1;
    bool m_utf8 = false;
    int m_updateDepth = 0;
    int m_firstDirtyRow = -1; ///< first row written during an update, -1 for none
    int m_lastDirtyRow = -1;
    std::vector<std::string> m_titles;
    std::vector<TextRef> m_body;
    std::optional<std::vector<std::uint32_t>> m_shown;
    /// What keeps the texts of m_body alive: the owner of the texts given to
    /// setBody, and the copies written by setCell.
    std::shared_ptr<const void> m_owner;
    TextStore m_written;
};

} // namespace karvel
