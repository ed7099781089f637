/*
 * Keeps a selector's entries sorted in a list that may be shared with other holders. Single
 * inserts and merges first go through own(), which detaches the list, while setEntries and
 * clearEntries just swap the pointer. Each change is bracketed by Qt's begin and end calls, so
 * that attached views follow it. setEntries does not sort: its input must already be in
 * SelectorEntryLess order, on which the later searches and merges rely.
 */
#include "widgets/selectormodel.h"

#include <algorithm>
#include <utility>

namespace karvel {

SelectorModel::SelectorModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_entries(std::make_shared<const std::vector<SelectorEntry>>())
{
}

std::vector<SelectorEntry>& SelectorModel::own()
{
    if (m_entries.use_count() > 1)
        m_entries = std::make_shared<const std::vector<SelectorEntry>>(*m_entries);
    // The list is this model's alone: changing it is safe.
    return const_cast<std::vector<SelectorEntry>&>(*m_entries);
}

void SelectorModel::setEntries(SelectorEntries entries)
{
    beginResetModel();
    // A null list becomes an empty one, since m_entries is dereferenced everywhere without a
    // check.
    m_entries = entries ? std::move(entries) : std::make_shared<const std::vector<SelectorEntry>>();
    endResetModel();
}

int SelectorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries->size());
}

QVariant SelectorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return (*m_entries)[static_cast<std::size_t>(index.row())].display();
    return {};
}

Qt::ItemFlags SelectorModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int SelectorModel::insertEntry(SelectorEntry entry)
{
    std::vector<SelectorEntry>& entries = own();
    // The row must be taken before the insert, which invalidates the iterator and has to be
    // announced first.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry, SelectorEntryLess);
    const int row = static_cast<int>(at - entries.begin());
    beginInsertRows(QModelIndex(), row, row);
    entries.insert(at, std::move(entry));
    endInsertRows();
    return row;
}

int SelectorModel::mergeEntries(std::vector<SelectorEntry> entries, int oldRow)
{
    if (entries.empty())
        return oldRow;
    std::stable_sort(entries.begin(), entries.end(), SelectorEntryLess);

    // Tag every entry with where it came from so the selected one can be
    // found again after the merge; old entries come first among equals.
    std::vector<SelectorEntry>& old = own();
    const std::size_t oldCount = old.size();
    std::vector<SelectorEntry> merged;
    merged.reserve(oldCount + entries.size());
    int newRow = -1;
    std::size_t i = 0, j = 0;
    while (i < oldCount || j < entries.size()) {
        // On a tie the old entry goes first. Old A, C merged with new A, B gives A, A, B, C, so an
        // oldRow of 1 (C) comes back as 3.
        const bool takeOld = j == entries.size() || (i < oldCount && !SelectorEntryLess(entries[j], old[i]));
        if (takeOld) {
            // An oldRow of -1 matches no i, so newRow stays -1.
            if (static_cast<int>(i) == oldRow)
                newRow = static_cast<int>(merged.size());
            merged.push_back(std::move(old[i++]));
        } else {
            merged.push_back(std::move(entries[j++]));
        }
    }

    beginResetModel();
    m_entries = std::make_shared<const std::vector<SelectorEntry>>(std::move(merged));
    endResetModel();
    return newRow;
}

void SelectorModel::clearEntries()
{
    beginResetModel();
    m_entries = std::make_shared<const std::vector<SelectorEntry>>();
    endResetModel();
}

} // namespace karvel
