#pragma once
// The entries of a Selector: display text beside stored bytes, kept sorted.

#include <QAbstractListModel>
#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// One selector entry: the text shown and the record bytes it stands for.
/// An entry whose text shown is its bytes, all ASCII (as most names are),
/// keeps the bytes alone.
struct SelectorEntry {
    std::string bytes;
    /// The text shown, when it is not the ASCII bytes; empty otherwise.
    QString unusual;
    /// Whether the text shown is the bytes, all ASCII: its lower case then
    /// orders as the case-insensitive comparison does (a quicker sort key).
    bool isAscii = false;

    SelectorEntry() = default;
    SelectorEntry(QString displayText, std::string storedBytes);

    /// The text shown.
    QString display() const { return isAscii ? QString::fromLatin1(bytes.data(), std::ssize(bytes)) : unusual; }
    /// Three-way comparison of the texts shown ignoring case (negative, 0,
    /// positive), as QString::compare with Qt::CaseInsensitive.
    int compareDisplay(const SelectorEntry& other) const;
    /// The same with a text.
    int compareDisplay(const QString& text) const;
    bool sameDisplay(const SelectorEntry& other) const;
};

/// Three-way comparison of two ASCII texts by their lower case.
int CompareLowerAscii(std::string_view a, std::string_view b);

/// True when a sorts before b: display texts ignoring letter case, then the
/// stored bytes.
bool SelectorEntryLess(const SelectorEntry& a, const SelectorEntry& b);

/// A sorted list of entries that selectors can share.
using SelectorEntries = std::shared_ptr<const std::vector<SelectorEntry>>;

/// The entries for these names, sorted as a selector sorts them (equal
/// entries in the order given). Touches no widget: it may run on any thread.
SelectorEntries SortedSelectorEntries(const std::vector<std::string_view>& names, bool reportIsUtf8);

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
