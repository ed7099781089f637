#pragma once
// The rows a StringGrid shows: its model's title row, then the body rows in
// the order of the column sorted by, those that hold the filter text.

#include "widgets/gridfilter.h"

#include <QAbstractProxyModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace karvel {

class StringGridModel;

/// A sort and filter proxy over a StringGridModel. Row 0 is the title row;
/// the rows below it are the body rows shown: all of them in report order
/// until a column is sorted by (the grid's cell order, see SortedBodyRows)
/// or a filter text is set (the rows with a cell that holds it, ignoring
/// case, see GridFilter). It keeps the sorted order (4 bytes a row, while
/// sorted), which rows hold the filter text (2 bytes a row, while filtered)
/// and the rows shown when filtered (4 bytes a row; sorted alone, the
/// order is the rows shown), and the filter's folded texts once a filter
/// was set or prepared, until the body changes. Any change of the body
/// works the order and the filter out afresh.
class GridSortFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GridSortFilterModel(StringGridModel* source, QObject* parent = nullptr);
    ~GridSortFilterModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

    /// The column sorted by (-1 for report order) and its order. A column
    /// outside the model sorts in report order. Returns whether it changed.
    bool setSort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    /// The filter text; empty for every row. Returns whether it changed.
    bool setFilterText(const QString& text);
    const QString& filterText() const { return m_filterText; }
    /// Back to report order, unfiltered.
    void clearSortAndFilter();
    /// Starts folding the body's texts for the filter ahead of its first use.
    void prepareFilter();
    /// Waits for a fold under way (before the body is written in place).
    void settle() { m_filter.settle(); }

    /// Whether the rows shown differ from the body in report order.
    bool arranged() const { return m_shown != nullptr; }
    /// How many body rows are shown.
    int shownBodyRows() const;
    /// The model row (from 1) that proxy row proxyRow shows; 0 for the title row.
    int storedRow(int proxyRow) const
    {
        if (proxyRow <= 0)
            return 0;
        return m_shown ? static_cast<int>((*m_shown)[static_cast<std::size_t>(proxyRow - 1)]) + 1 : proxyRow;
    }

    /// The memory kept for the rows shown and their order, in bytes.
    std::size_t rowBytes() const;
    /// The memory of the filter's folded texts, in bytes.
    std::size_t filterBytes() const { return m_filter.foldedBytes(); }

private:
    StringGridModel* source() const;
    /// Works out the rows shown for the sort and filter (none for every row
    /// in report order), from what is known of them.
    void arrange();
    /// The body changed: what was worked out from it no longer holds.
    void forgetBody();
    /// Shows the rows of the current sort and filter.
    void rearrange();

    void sourceAboutToBeReset();
    void sourceReset();
    void sourceRowsAboutToChange();
    void sourceRowsChanged();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QString m_filterText;
    std::optional<std::vector<std::uint32_t>> m_sorted; ///< the body rows sorted, when known
    std::vector<std::uint8_t> m_passing;                ///< per body row, 1 when it holds the filter text (when known)
    bool m_passingKnown = false;
    GridFilter m_filter;
    std::vector<std::uint32_t> m_filtered; ///< the body rows shown, when filtered
    /// The body rows shown, in their order (m_filtered, or the sorted order
    /// when only sorted); none for every row in report order.
    const std::vector<std::uint32_t>* m_shown = nullptr;
    /// A row change of the source is passed on as a reset (the rows shown
    /// were arranged when it began).
    bool m_resetting = false;
};

} // namespace karvel
