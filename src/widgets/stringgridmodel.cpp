#include "widgets/stringgridmodel.h"

#include "session/displaytext.h"

#include <algorithm>

namespace karvel {

namespace {
// Row count changes up to this size are announced row by row; larger ones
// reset the model, which the views handle in one step.
constexpr int SmallRowChange = 256;

} // namespace

StringGridModel::StringGridModel(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::max(0, columns))
    , m_rows(std::max(1, rows))
{
    m_titles.resize(static_cast<std::size_t>(m_columns));
    m_body.resize(at(0, m_rows));
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + shownBodyRows();
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !insideShown(index.column(), index.row()))
        return {};
    return cellText(index.column(), storedRow(index.row()));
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

void StringGridModel::setRows(int rows)
{
    rows = std::max(1, rows);
    if (rows == m_rows)
        return;
    const int change = rows > m_rows ? rows - m_rows : m_rows - rows;
    if (change > SmallRowChange || m_shown) {
        // An arrangement ends with the rows it arranged.
        beginResetModel();
        m_body.resize(at(0, rows));
        m_rows = rows;
        m_shown.reset();
        endResetModel();
    } else if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_body.resize(at(0, rows));
        m_rows = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_body.resize(at(0, rows));
        m_rows = rows;
        endRemoveRows();
    }
}

std::string_view StringGridModel::cell(int column, int row) const
{
    if (!inside(column, row))
        return {};
    if (row == 0)
        return m_titles[static_cast<std::size_t>(column)];
    return m_body[at(column, row)];
}

void StringGridModel::setCell(int column, int row, std::string_view bytes)
{
    if (!inside(column, row) || cell(column, row) == bytes)
        return;
    if (row == 0)
        m_titles[static_cast<std::size_t>(column)].assign(bytes);
    else
        m_body[at(column, row)] = m_written.keep(bytes);
    if (m_updateDepth > 0) {
        m_firstDirtyRow = m_firstDirtyRow < 0 ? row : std::min(m_firstDirtyRow, row);
        m_lastDirtyRow = std::max(m_lastDirtyRow, row);
        return;
    }
    const int shownRow = modelRow(row);
    if (shownRow >= 0) {
        const QModelIndex changed = index(shownRow, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

int StringGridModel::modelRow(int storedRow) const
{
    if (!m_shown || storedRow == 0)
        return storedRow;
    const auto found = std::find(m_shown->begin(), m_shown->end(), static_cast<std::uint32_t>(storedRow - 1));
    return found == m_shown->end() ? -1 : 1 + static_cast<int>(found - m_shown->begin());
}

void StringGridModel::setBody(std::vector<TextRef> cells, std::shared_ptr<const void> owner)
{
    setBody(std::move(cells), std::move(owner), std::nullopt);
}

void StringGridModel::setBody(std::vector<TextRef> cells, std::shared_ptr<const void> owner,
                              std::optional<std::vector<std::uint32_t>> shown)
{
    const std::size_t columns = static_cast<std::size_t>(std::max(1, m_columns));
    const std::size_t rows = m_columns == 0 ? 0 : (cells.size() + columns - 1) / columns;
    beginResetModel();
    cells.resize(rows * static_cast<std::size_t>(m_columns));
    m_body = std::move(cells);
    m_owner = std::move(owner);
    m_written = {};
    m_rows = 1 + static_cast<int>(rows);
    dropRowsBeyondBody(shown);
    m_shown = std::move(shown);
    endResetModel();
}

void StringGridModel::setShownRows(std::optional<std::vector<std::uint32_t>> shown)
{
    beginResetModel();
    dropRowsBeyondBody(shown);
    m_shown = std::move(shown);
    endResetModel();
}

void StringGridModel::dropRowsBeyondBody(std::optional<std::vector<std::uint32_t>>& shown) const
{
    if (!shown)
        return;
    const auto bodyRows = static_cast<std::uint32_t>(m_rows - 1);
    std::erase_if(*shown, [bodyRows](std::uint32_t row) { return row >= bodyRows; });
}

std::vector<TextRef> StringGridModel::takeBody()
{
    beginResetModel();
    std::vector<TextRef> body = std::move(m_body);
    m_body = {};
    m_rows = 1;
    m_shown.reset();
    endResetModel();
    return body;
}

void StringGridModel::beginUpdate()
{
    ++m_updateDepth;
}

void StringGridModel::endUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (m_firstDirtyRow < 0)
        return;
    int first = std::min(m_firstDirtyRow, m_rows - 1);
    int last = std::min(m_lastDirtyRow, m_rows - 1);
    m_firstDirtyRow = m_lastDirtyRow = -1;
    if (m_columns == 0)
        return;
    if (m_shown) {
        // Arranged rows stand anywhere: every shown row may have changed.
        first = std::min(first, 1);
        last = shownBodyRows();
        if (first > last)
            return;
    }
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
    if (m_columns > 0) {
        emit dataChanged(index(0, 0), index(shownBodyRows(), m_columns - 1), {Qt::DisplayRole});
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    }
}

} // namespace karvel
