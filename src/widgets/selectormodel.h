#pragma once
// The model of a Selector: its entries, kept sorted.

#include "session/selectorentries.h"

#include <QAbstractListModel>

#include <vector>

namespace karvel {

/// A flat list of sorted entries, one row each. Equal entries keep the order
/// in which they were added.
class SelectorModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SelectorModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Inserts one entry at its sorted place (after equal ones); returns its row.
    int insertEntry(SelectorEntry entry);
    /// Merges many entries in one go. oldRow is a row before the merge (or -1);
    /// returns where that entry stands afterwards (or -1).
    int mergeEntries(std::vector<SelectorEntry> entries, int oldRow);
    void clearEntries();
    /// Replaces every entry by sorted entries, shared with whoever else
    /// holds them.
    void setEntries(SelectorEntries entries);

    const std::vector<SelectorEntry>& entries() const { return *m_entries; }

private:
    /// The entries to change, copied first when they are shared.
    std::vector<SelectorEntry>& own();

    SelectorEntries m_entries;
};

} // namespace karvel
