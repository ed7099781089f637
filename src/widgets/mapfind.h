#pragma once
// The box that finds a system on the map by its name.

#include "session/selectorentries.h"

#include <QLineEdit>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class QCompleter;

namespace karvel {

class MapFindModel;

/// A line edit with a completer over the system names: it offers every
/// name that holds the typed text anywhere, ignoring case (a name listed
/// twice, once): first those that start with it, then those that only hold
/// it, each in the order of the system selector. Enter, or a name picked
/// from the completer, asks for a find (`findRequested`). Esc closes the
/// list of names, else clears the box; on an empty box it asks to give the
/// focus back to the map (`leaveRequested`).
class MapFind : public QLineEdit {
    Q_OBJECT
public:
    explicit MapFind(QWidget* parent = nullptr);
    ~MapFind() override;

    /// The names to offer: the system selector's sorted entries.
    void setEntries(SelectorEntries entries);
    const SelectorEntries& entries() const { return m_entries; }

    /// The entries whose name holds the text anywhere, ignoring case: those
    /// whose name starts with it in their order, then the others in theirs
    /// (every entry for an empty text), at most `most`.
    std::vector<std::uint32_t> matches(const QString& text,
                                       std::size_t most = std::numeric_limits<std::size_t>::max()) const;
    /// The entry a find for the text takes: the first whose name equals it
    /// ignoring case, else the first whose name starts with it, else the
    /// first that holds it; none when no name holds it. Blanks around the
    /// text do not count; an empty text finds nothing.
    std::optional<std::size_t> entryFor(const QString& text) const;

    /// The names of the systems whose note holds the text (ignoring case):
    /// they are offered after every name that holds it, and a find for a
    /// text no name holds takes the first of them.
    using NoteMatches = std::function<std::vector<QString>(const QString& text)>;
    void setNoteMatches(NoteMatches matches) { m_noteMatches = std::move(matches); }
    /// The entries of the systems whose note holds the text, in the order
    /// the note matches give them, none twice.
    std::vector<std::uint32_t> noteEntries(const QString& text) const;

    QCompleter* nameCompleter() const { return m_completer; }

signals:
    /// The user asked to find the text.
    void findRequested(const QString& text);
    /// Esc on the empty box: the focus goes back to the map.
    void leaveRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void offer(const QString& text);
    /// The first entry whose name equals the text ignoring case.
    std::optional<std::size_t> equalEntry(const QString& text) const;

    SelectorEntries m_entries;
    std::string m_keys;                     ///< a line feed, then the ASCII names in lower case, each ended by one
    std::vector<std::uint32_t> m_keyStarts; ///< where each entry's name starts in m_keys, and the end
    std::vector<std::uint32_t> m_unusual;   ///< the entries whose names are not all ASCII
    QCompleter* m_completer = nullptr;
    MapFindModel* m_model = nullptr;
    /// The matches offered last, and the text they were made for.
    QString m_offeredText;
    bool m_offered = false;
    std::optional<std::size_t> m_firstOffered;
    /// A name picked from the completer is found once, though Enter also
    /// reaches the box.
    QString m_picked;
    NoteMatches m_noteMatches;
};

} // namespace karvel
