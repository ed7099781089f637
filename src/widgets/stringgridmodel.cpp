/*
 * Serves a title row and a body as one table: row 0 comes from m_titles, row r from body row r -
 * 1. The body may be shared with others, so writes go through writableBody(), which swaps in a
 * copy when needed. Changes are announced at once, or gathered into one span of rows between
 * beginUpdate() and endUpdate(). Title changes are announced as header data too, because the
 * header shows row 0.
 */
#include "widgets/stringgridmodel.h"

#include "session/displaytext.h"

#include <algorithm>

namespace karvel {

namespace {
// Row count changes up to this size are announced row by row; larger ones
// reset the model, which the views handle in one step.
constexpr int SmallRowChange = 256;

} // namespace

// rows counts the title row: 5 gives a body of 4, while 1 or less gives an empty body.
StringGridModel::StringGridModel(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::max(0, columns))
{
    m_titles.resize(static_cast<std::size_t>(m_columns));
    m_titleTexts.resize(static_cast<std::size_t>(m_columns));
    auto body = std::make_shared<TextCells>(static_cast<std::size_t>(m_columns),
                                            static_cast<std::size_t>(std::max(1, rows) - 1));
    m_written = body.get();
    m_body = std::move(body);
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows();
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !inside(index.column(), index.row()))
        return {};
    return cellText(index.column(), index.row());
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    // A first click on a title sorts ascending.
    if (role == Qt::InitialSortOrderRole)
        return static_cast<int>(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    return cellText(section, 0);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// m_written is null for a body that came through setBody(), so the first write copies it; later
// writes go in place until someone else holds the body.
TextCells& StringGridModel::writableBody()
{
    // Cells shared with others (a fold under way) are copied, not written.
    if (!m_written || m_body.use_count() > 1) {
        std::shared_ptr<TextCells> copy = TextCells::CopyOf(m_body);
        m_written = copy.get();
        m_body = std::move(copy);
    }
    return *m_written;
}

void StringGridModel::setRows(int rows)
{
    rows = std::max(1, rows);
    const int before = this->rows();
    if (rows == before)
        return;
    // Run between the begin and end calls below, as Qt requires the views to hear of a change
    // before it happens.
    const auto resize = [&] { writableBody().setRows(static_cast<std::size_t>(rows - 1)); };
    const int change = rows > before ? rows - before : before - rows;
    if (change > SmallRowChange) {
        beginResetModel();
        resize();
        endResetModel();
    } else if (rows > before) {
        // Row numbers include the title row: growing from 3 to 5 announces rows 3 to 4 as new, and
        // shrinking back removes the same two.
        beginInsertRows(QModelIndex(), before, rows - 1);
        resize();
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, before - 1);
        resize();
        endRemoveRows();
    }
}

std::string_view StringGridModel::cell(int column, int row) const
{
    if (!inside(column, row))
        return {};
    if (row == 0)
        return m_titles[static_cast<std::size_t>(column)];
    return m_body->cell(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(column));
}

void StringGridModel::setCell(int column, int row, std::string_view bytes)
{
    // Equal bytes stop here, which spares a copy of a shared body and a needless signal.
    if (!inside(column, row) || cell(column, row) == bytes)
        return;
    if (row == 0) {
        m_titles[static_cast<std::size_t>(column)].assign(bytes);
        // Forgets the text from setTitle(), or setTextIsUtf8() would later put it back over these
        // bytes.
        m_titleTexts[static_cast<std::size_t>(column)] = QString();
    } else
        writableBody().setCell(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(column), bytes);
    if (m_updateDepth > 0) {
        // Writes to rows 7, 3 and 5 leave the span 3 to 7; -1 means nothing was written.
        m_firstDirtyRow = m_firstDirtyRow < 0 ? row : std::min(m_firstDirtyRow, row);
        m_lastDirtyRow = std::max(m_lastDirtyRow, row);
        return;
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void StringGridModel::setTitle(int column, const QString& text)
{
    if (!inside(column, 0))
        return;
    setCell(column, 0, StoredText(text, m_utf8));
    // Must follow setCell(), which clears this entry when the bytes change.
    m_titleTexts[static_cast<std::size_t>(column)] = text;
}

// out needs room for m_columns entries; a row outside the body, the title row included, fills it
// with empty ones.
void StringGridModel::bodyCells(int row, TextRef* out) const
{
    const auto width = static_cast<std::size_t>(m_columns);
    if (row < 1 || row >= rows()) {
        std::fill_n(out, width, TextRef());
        return;
    }
    const auto bodyRow = static_cast<std::size_t>(row - 1);
    // A body of another width is read cell by cell, so out gets exactly m_columns entries.
    if (m_body->columns() == width) {
        m_body->rowCells(bodyRow, out);
        return;
    }
    for (std::size_t column = 0; column < width; ++column)
        out[column] = m_body->cell(bodyRow, column);
}

bool StringGridModel::setBody(std::shared_ptr<const GridCells> body)
{
    if (!body)
        body = std::make_shared<TextCells>(static_cast<std::size_t>(m_columns));
    // Compared before the reset starts, since a reset would cost the views their selection.
    if (body->sameAs(*m_body))
        return false;
    beginResetModel();
    m_body = std::move(body);
    // The old pointer belongs to the body just let go, and the new one is not the model's to
    // write.
    m_written = nullptr;
    endResetModel();
    return true;
}

void StringGridModel::beginUpdate()
{
    ++m_updateDepth;
}

void StringGridModel::endUpdate()
{
    // Only the outermost call goes on; one without a matching beginUpdate() is ignored.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (m_firstDirtyRow < 0)
        return;
    // Rows may have been cut since the writes: a span ending at row 9 ends at 3 when 4 rows are
    // left.
    const int first = std::min(m_firstDirtyRow, rows() - 1);
    const int last = std::min(m_lastDirtyRow, rows() - 1);
    // Cleared before the signals, so that an update begun by a listener starts with an empty span.
    m_firstDirtyRow = m_lastDirtyRow = -1;
    if (m_columns == 0)
        return;
    emit dataChanged(index(first, 0), index(last, m_columns - 1), {Qt::DisplayRole});
    if (first == 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

QString StringGridModel::cellText(int column, int row) const
{
    return DisplayText(cell(column, row), m_utf8);
}

void StringGridModel::setTextIsUtf8(bool utf8)
{
    if (utf8 == m_utf8)
        return;
    m_utf8 = utf8;
    for (std::size_t column = 0; column < m_titleTexts.size(); ++column) {
        // Titles set as text are encoded anew. Titles written as bytes have a null text here and
        // keep their bytes, which are just read differently.
        if (!m_titleTexts[column].isNull())
            m_titles[column] = StoredText(m_titleTexts[column], utf8);
    }
    if (m_columns > 0) {
        emit dataChanged(index(0, 0), index(rows() - 1, m_columns - 1), {Qt::DisplayRole});
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    }
}

} // namespace karvel
