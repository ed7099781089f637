/*
 * Lays a sorted and filtered view over a StringGridModel, with the title row kept at row 0. The
 * sort order and the filter's matches are cached apart; arrange joins them into the list m_shown
 * points at, or leaves it null when rows pass straight through. Changes of sort or filter go
 * through rearrange as a model reset. Source changes come as pairs of signals: the first waits for
 * the filter's fold and opens the change, the second drops the caches, arranges again where needed
 * and closes it.
 */
#include "widgets/gridsortfiltermodel.h"

#include "widgets/gridsort.h"
#include "widgets/stringgridmodel.h"

#include <algorithm>

namespace karvel {

GridSortFilterModel::GridSortFilterModel(StringGridModel* source, QObject* parent)
    : QAbstractProxyModel(parent)
{
    // The base class keeps the source but passes on none of its row or data changes, so those are
    // connected by hand below.
    QAbstractProxyModel::setSourceModel(source);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridSortFilterModel::sourceAboutToBeReset);
    connect(source, &QAbstractItemModel::modelReset, this, &GridSortFilterModel::sourceReset);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        // This must come first, as it sets m_resetting. Only an unarranged proxy has the source's
        // row numbers, so only then can first and last be passed on as they are.
        sourceRowsAboutToChange();
        if (!m_resetting)
            beginInsertRows({}, first, last);
    });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_resetting)
            endInsertRows();
        // Called last because it clears m_resetting: tested after that, the flag would let
        // endInsertRows run without its begin.
        sourceRowsChanged();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        sourceRowsAboutToChange();
        if (!m_resetting)
            beginRemoveRows({}, first, last);
    });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_resetting)
            endRemoveRows();
        sourceRowsChanged();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, &GridSortFilterModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

GridSortFilterModel::~GridSortFilterModel() = default;

StringGridModel* GridSortFilterModel::source() const
{
    return static_cast<StringGridModel*>(sourceModel());
}

QModelIndex GridSortFilterModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GridSortFilterModel::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex GridSortFilterModel::sibling(int row, int column, const QModelIndex& index) const
{
    return index.isValid() ? this->index(row, column) : QModelIndex();
}

bool GridSortFilterModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

// The title row counts too, so a body without shown rows still gives 1.
int GridSortFilterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + shownBodyRows();
}

int GridSortFilterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source()->columns();
}

QVariant GridSortFilterModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.model() != this)
        return {};
    return source()->cellText(index.column(), storedRow(index.row()));
}

QVariant GridSortFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return source()->headerData(section, orientation, role);
}

QModelIndex GridSortFilterModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return source()->index(storedRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex GridSortFilterModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != source())
        return {};
    const int row = sourceIndex.row();
    if (!m_shown || row == 0)
        return index(row, sourceIndex.column());
    // m_shown holds body rows from 0, the source counts its title row: source row 5 is looked up
    // as 4, and found at position 2 it becomes proxy row 3. The search is linear, and a row the
    // filter hides gives an invalid index.
    const auto found = std::find(m_shown->begin(), m_shown->end(), static_cast<std::uint32_t>(row - 1));
    if (found == m_shown->end())
        return {};
    return index(1 + static_cast<int>(found - m_shown->begin()), sourceIndex.column());
}

int GridSortFilterModel::shownBodyRows() const
{
    return m_shown ? static_cast<int>(m_shown->size()) : source()->rows() - 1;
}

bool GridSortFilterModel::setSort(int column, Qt::SortOrder order)
{
    // Bringing all outside columns to one state first means that asking for report order twice
    // returns false without a reset.
    if (column < 0 || column >= columnCount()) {
        column = -1;
        order = Qt::AscendingOrder;
    }
    if (column == m_sortColumn && order == m_sortOrder)
        return false;
    m_sortColumn = column;
    m_sortOrder = order;
    m_sorted.reset();
    rearrange();
    return true;
}

bool GridSortFilterModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return false;
    m_filterText = text;
    m_passingKnown = false;
    rearrange();
    return true;
}

void GridSortFilterModel::clearSortAndFilter()
{
    // Nothing to undo, so the views are spared a reset, which would cost them their selection.
    if (m_sortColumn < 0 && m_filterText.isEmpty())
        return;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_filterText.clear();
    m_sorted.reset();
    m_passingKnown = false;
    rearrange();
}

void GridSortFilterModel::prepareFilter()
{
    m_filter.prepare(source()->body(), source()->textIsUtf8());
}

std::size_t GridSortFilterModel::rowBytes() const
{
    std::size_t bytes = m_passing.capacity() + m_filter.rowBytes() + m_filtered.capacity() * sizeof(std::uint32_t);
    if (m_sorted)
        bytes += m_sorted->capacity() * sizeof(std::uint32_t);
    return bytes;
}

void GridSortFilterModel::arrange()
{
    const bool sorted = m_sortColumn >= 0;
    const bool filtered = !m_filterText.isEmpty();
    // It may point into m_sorted or m_filtered, and both can be replaced below.
    m_shown = nullptr;
    const GridCells& body = *source()->body();
    const std::size_t rows = body.rows();
    const bool utf8 = source()->textIsUtf8();
    if (!sorted)
        m_sorted.reset();
    else if (!m_sorted || m_sorted->size() != rows)
        m_sorted = SortedBodyRows(body, m_sortColumn, m_sortOrder == Qt::DescendingOrder, utf8);
    if (!filtered) {
        // Assigning a new vector gives the memory back; clear() would keep the capacity.
        m_passing = std::vector<std::uint8_t>();
        m_passingKnown = false;
        m_filtered = std::vector<std::uint32_t>();
        if (sorted)
            m_shown = &*m_sorted;
        return;
    }
    // Matches are kept per body row, whatever the order, so a new sort reuses them, just as a new
    // filter text reuses the sorted order.
    if (!m_passingKnown || m_passing.size() != rows) {
        m_passing = m_filter.rowsHolding(m_filterText, body, utf8);
        m_passingKnown = true;
    }
    std::vector<std::uint32_t> shown;
    shown.reserve(static_cast<std::size_t>(std::count(m_passing.begin(), m_passing.end(), 1)));
    if (sorted) {
        // Walking the sorted order and dropping rows that fail keeps the sort: order 2, 0, 1 with
        // passing 1, 0, 1 gives 2, 0.
        for (const std::uint32_t row : *m_sorted) {
            if (m_passing[row])
                shown.push_back(row);
        }
    } else {
        for (std::size_t row = 0; row < rows; ++row) {
            if (m_passing[row])
                shown.push_back(static_cast<std::uint32_t>(row));
        }
    }
    m_filtered = std::move(shown);
    // A filter that nothing passes leaves an empty list here, not null, since null would show
    // every row.
    m_shown = &m_filtered;
}

// Neither arranges nor signals, so a caller whose rows are arranged must have arrange run
// afterwards.
void GridSortFilterModel::forgetBody()
{
    // The rows shown stay until they are worked out again.
    if (m_sorted && m_shown == &*m_sorted)
        m_filtered = *m_sorted;
    // Has to come before m_sorted is reset, or m_shown would be left on a destroyed vector. Until
    // arrange runs, row counts and lookups are answered from the copy.
    if (m_shown)
        m_shown = &m_filtered;
    m_sorted.reset();
    m_passing = std::vector<std::uint8_t>();
    m_passingKnown = false;
    m_filter.forget();
}

void GridSortFilterModel::rearrange()
{
    beginResetModel();
    arrange();
    endResetModel();
}

void GridSortFilterModel::sourceAboutToBeReset()
{
    // A fold under way works on the old body, so it has to finish before the source replaces it.
    m_filter.settle();
    beginResetModel();
}

void GridSortFilterModel::sourceReset()
{
    // arrange checks its caches by row count alone, so a new body with as many rows as the old
    // would otherwise keep the old order and matches.
    forgetBody();
    arrange();
    endResetModel();
}

void GridSortFilterModel::sourceRowsAboutToChange()
{
    m_filter.settle();
    // One run of source rows may lie scattered or hidden in an arranged view, so the change
    // becomes a reset. The choice is stored so that the closing signal matches the opening one.
    m_resetting = m_shown != nullptr;
    if (m_resetting)
        beginResetModel();
}

void GridSortFilterModel::sourceRowsChanged()
{
    forgetBody();
    // Otherwise the proxy was unarranged, m_shown is still null and the row count follows the
    // source by itself.
    if (m_resetting) {
        arrange();
        m_resetting = false;
        endResetModel();
    }
}

void GridSortFilterModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QList<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // A change that ends at row 0 touches only titles, so the order and the matches stay.
    const bool bodyChanged = bottomRight.row() > 0;
    if (bodyChanged)
        forgetBody();
    // Unarranged, proxy and source rows are the same, so the range is passed on unaltered.
    if (!m_shown) {
        emit dataChanged(index(topLeft.row(), topLeft.column()), index(bottomRight.row(), bottomRight.column()), roles);
        return;
    }
    // Row 0 keeps its place in any arrangement, so its change is announced directly; for rows 0 to
    // 5 this covers the titles and the reset below covers the rest.
    if (topLeft.row() == 0)
        emit dataChanged(index(0, topLeft.column()), index(0, bottomRight.column()), roles);
    // What the rows shown were worked out from no longer holds.
    if (bodyChanged)
        rearrange();
}

} // namespace karvel
