#pragma once
// A drop-down list that cannot be typed into and keeps its entries sorted.

#include <QComboBox>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

class SelectorModel;
struct SelectorEntry;

/// Sorted drop-down list. Order: display texts compared ignoring letter case
/// (as QString::compare with Qt::CaseInsensitive), equal texts in the order of
/// their stored bytes, duplicates side by side. Each entry keeps the record's
/// stored name bytes beside its display text. Selecting by code raises no
/// change event; `changed` is emitted only when the user picks an entry.
class Selector : public QComboBox {
    Q_OBJECT
public:
    explicit Selector(QWidget* parent = nullptr);

    /// Adds one entry at its sorted place.
    void addEntry(std::string bytes, bool reportIsUtf8);
    /// Adds many entries at once (fast for large lists), each at its sorted place.
    void addEntries(const std::vector<std::string_view>& bytes, bool reportIsUtf8);
    /// Removes every entry; nothing is selected afterwards.
    void clearEntries();
    /// Replaces every entry by sorted entries (SortedSelectorEntries),
    /// shared; nothing is selected afterwards.
    void setEntries(std::shared_ptr<const std::vector<SelectorEntry>> entries);

    int entryCount() const;
    /// Display text of the entry at index; empty outside the list.
    QString entryText(int index) const;
    /// Stored bytes of the entry at index; empty outside the list.
    std::string entryBytes(int index) const;
    /// Place in its list of the record the entry at index stands for, when
    /// the entries were made from a list; none otherwise.
    std::optional<std::size_t> entryRecord(int index) const;
    /// Index of the first entry whose stored bytes equal bytes, or -1.
    int findEntry(std::string_view bytes) const;

    /// Selected index, -1 for none.
    int selectedIndex() const;
    /// Selects an index (-1 or out of range selects nothing) without raising `changed`.
    void setSelectedIndex(int index);
    /// Stored bytes of the selected entry; empty when nothing is selected.
    std::string selectedBytes() const;

signals:
    /// The user picked an entry.
    void changed();

private:
    SelectorModel* m_model = nullptr;
};

} // namespace karvel
