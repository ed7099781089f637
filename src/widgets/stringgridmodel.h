#pragma once
// The rows of a StringGrid in report order: the title row, then the body
// rows, read from the cells they show (a record list seen through row
// indices, a comparison's rows, or fixed texts).

#include "widgets/gridcells.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// Rows of text cells. Row 0 is the title row; the rows below it are the
/// body's, in its order. The model keeps no copy of the body's cells: it
/// reads them where they lie. Writing a body cell makes the body fixed
/// texts (a copy of the cells), as a small grid of written texts has.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int columns, int rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The rows, the title row included.
    int rows() const { return 1 + static_cast<int>(m_body->rows()); }
    int columns() const { return m_columns; }
    /// Changes the row count (at least 1); rows cut off are dropped, new rows are empty.
    void setRows(int rows);

    std::string_view cell(int column, int row) const;
    /// Writes a copy of bytes into a cell.
    void setCell(int column, int row, std::string_view bytes);
    /// Writes a column's title: one of Karvel's own texts (in the user's
    /// language), kept in the grid's encoding whichever it is.
    void setTitle(int column, const QString& text);
    /// Shows body below the title row, in one step (its columns beyond the
    /// model's are not shown, missing ones are empty). Returns false, and
    /// changes nothing, when body holds the same rows as the body shown.
    bool setBody(std::shared_ptr<const GridCells> body);
    /// The body cells shown.
    const std::shared_ptr<const GridCells>& body() const { return m_body; }
    QString cellText(int column, int row) const;
    /// The cells of a body row (from 1), columns() of them, into out.
    void bodyCells(int row, TextRef* out) const;

    /// Between beginUpdate and the matching endUpdate, cell writes raise no
    /// signal each; endUpdate announces them all at once.
    void beginUpdate();
    void endUpdate();

    bool textIsUtf8() const { return m_utf8; }
    void setTextIsUtf8(bool utf8);

    /// The memory the body keeps for its rows, in bytes.
    std::size_t rowBytes() const { return m_body->rowBytes(); }

private:
    bool inside(int column, int row) const { return column >= 0 && column < m_columns && row >= 0 && row < rows(); }
    /// The body as fixed texts that this model may write.
    TextCells& writableBody();

    int m_columns = 0;
    bool m_utf8 = false;
    int m_updateDepth = 0;
    int m_firstDirtyRow = -1; ///< first row written during an update, -1 for none
    int m_lastDirtyRow = -1;
    std::vector<std::string> m_titles;
    /// The titles written by setTitle (null for the others).
    std::vector<QString> m_titleTexts;
    std::shared_ptr<const GridCells> m_body;
    /// The body, when it is fixed texts that this model made.
    TextCells* m_written = nullptr;
};

} // namespace karvel
