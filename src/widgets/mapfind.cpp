#include "widgets/mapfind.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCompleter>
#include <QKeyEvent>
#include <QListView>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace karvel {

/// The names the completer offers: some of the entries, in their order.
class MapFindModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(SelectorEntries entries, std::vector<std::uint32_t> rows)
    {
        beginResetModel();
        m_entries = std::move(entries);
        m_rows = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_entries || !index.isValid() || index.row() < 0 || index.row() >= rowCount())
            return {};
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return (*m_entries)[m_rows[static_cast<std::size_t>(index.row())]].display();
    }

private:
    SelectorEntries m_entries;
    std::vector<std::uint32_t> m_rows;
};

namespace {

/// The text in lower case when it is all ASCII (as a selector entry keeps
/// its sort key); none otherwise.
std::optional<std::string> asciiLower(const QString& text)
{
    std::string lower;
    lower.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return std::nullopt;
        lower.push_back(unit >= 'A' && unit <= 'Z' ? static_cast<char>(unit - 'A' + 'a') : static_cast<char>(unit));
    }
    return lower;
}

} // namespace

MapFind::MapFind(QWidget* parent)
    : QLineEdit(parent)
    , m_entries(std::make_shared<const std::vector<SelectorEntry>>())
    , m_completer(new QCompleter(this))
    , m_model(new MapFindModel(this))
{
    setObjectName(QStringLiteral("MapFind"));
    setPlaceholderText(tr("Find a system (Ctrl+F)"));
    setClearButtonEnabled(true);
    m_completer->setModel(m_model);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setMaxVisibleItems(12);
    m_completer->setWidget(this);
    if (auto* list = qobject_cast<QListView*>(m_completer->popup()))
        list->setUniformItemSizes(true);

    connect(this, &QLineEdit::textEdited, this, &MapFind::offer);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
        setText(name);
        m_picked = name;
        // Enter in the list reaches the box too, in the same turn of events.
        QTimer::singleShot(0, this, [this] { m_picked.clear(); });
        emit findRequested(name);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (!m_picked.isNull() && m_picked == text())
            return;
        m_completer->popup()->hide();
        emit findRequested(text());
    });
}

MapFind::~MapFind() = default;

void MapFind::setEntries(SelectorEntries entries)
{
    m_entries = entries ? std::move(entries) : std::make_shared<const std::vector<SelectorEntry>>();
    // Every ASCII name in lower case, one after the other, each between two
    // line feeds (which no typed text holds): one search over them all finds
    // the names that hold a text, or start with it.
    m_keys.assign(1, '\n');
    m_keyStarts.clear();
    m_unusual.clear();
    m_keyStarts.reserve(m_entries->size() + 1);
    for (std::size_t i = 0; i < m_entries->size(); ++i) {
        const SelectorEntry& entry = (*m_entries)[i];
        m_keyStarts.push_back(static_cast<std::uint32_t>(m_keys.size()));
        if (entry.isAscii())
            std::transform(entry.bytes.begin(), entry.bytes.end(), std::back_inserter(m_keys),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        else
            m_unusual.push_back(static_cast<std::uint32_t>(i));
        m_keys += '\n';
    }
    m_keyStarts.push_back(static_cast<std::uint32_t>(m_keys.size()));
    m_offered = false;
    m_model->setRows(m_entries, {});
    m_completer->popup()->hide();
}

std::vector<std::uint32_t> MapFind::matches(const QString& text, std::size_t most) const
{
    std::vector<std::uint32_t> found;
    const std::vector<SelectorEntry>& all = *m_entries;
    const std::optional<std::string> lower = asciiLower(text);
    if (!lower || lower->empty()) {
        // Every name is walked: first for those that start with the text,
        // then for those that only hold it.
        for (const bool starting : {true, false}) {
            for (std::size_t i = 0; i < all.size() && found.size() < most; ++i) {
                const QString name = all[i].display();
                if (name.startsWith(text, Qt::CaseInsensitive) == starting
                    && (starting || name.contains(text, Qt::CaseInsensitive)))
                    found.push_back(static_cast<std::uint32_t>(i));
            }
        }
        return found;
    }
    // The ASCII names from one search over them all, the others one by one,
    // merged in their order: a search for the text after a line feed finds
    // the names that start with it, then a search for the text alone those
    // whose first hit is not at their start.
    const std::string_view keys(m_keys);
    const std::string startingNeedle = '\n' + *lower;
    for (const bool starting : {true, false}) {
        const std::string_view needle = starting ? std::string_view(startingNeedle) : std::string_view(*lower);
        std::size_t unusual = 0;
        auto takeUnusualBefore = [&](std::size_t entry) {
            for (; unusual < m_unusual.size() && m_unusual[unusual] < entry && found.size() < most; ++unusual) {
                const QString& name = all[m_unusual[unusual]].unusual.text();
                if (name.startsWith(text, Qt::CaseInsensitive) == starting
                    && (starting || name.contains(text, Qt::CaseInsensitive)))
                    found.push_back(m_unusual[unusual]);
            }
        };
        auto search = [&](std::size_t from) {
            // A short text is found fastest by its first byte, a longer one
            // by the C library's search for a text.
            if (needle.size() < 4)
                return keys.find(needle, from);
            const void* hit = ::memmem(keys.data() + from, keys.size() - from, needle.data(), needle.size());
            return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - keys.data()) : std::string_view::npos;
        };
        for (std::size_t from = 0; found.size() < most;) {
            const std::size_t at = search(from);
            if (at == std::string_view::npos)
                break;
            const std::size_t inKey = starting ? at + 1 : at;
            const auto next =
                std::upper_bound(m_keyStarts.begin(), m_keyStarts.end(), static_cast<std::uint32_t>(inKey));
            const auto entry = static_cast<std::size_t>(next - m_keyStarts.begin()) - 1;
            takeUnusualBefore(entry);
            // A name whose first hit is at its start was taken by the first search.
            if (found.size() < most && (starting || inKey != m_keyStarts[entry]))
                found.push_back(static_cast<std::uint32_t>(entry));
            // On from the line feed before the next name.
            from = *next - 1;
        }
        takeUnusualBefore(all.size());
        if (found.size() >= most)
            break;
    }
    return found;
}

std::optional<std::size_t> MapFind::equalEntry(const QString& text) const
{
    if (!m_entries)
        return std::nullopt;
    const std::vector<SelectorEntry>& all = *m_entries;
    // The entries are sorted ignoring case: names equal to the text stand
    // side by side, and the first of them is found by halving.
    const std::optional<std::string> lower = asciiLower(text);
    auto compare = [&](const SelectorEntry& entry) {
        if (lower && entry.isAscii())
            return CompareLowerAscii(entry.bytes, *lower);
        return entry.compareDisplay(text);
    };
    const auto first =
        std::partition_point(all.begin(), all.end(), [&](const SelectorEntry& entry) { return compare(entry) < 0; });
    if (first != all.end() && compare(*first) == 0)
        return static_cast<std::size_t>(first - all.begin());
    return std::nullopt;
}

std::vector<std::uint32_t> MapFind::noteEntries(const QString& typed) const
{
    std::vector<std::uint32_t> entries;
    const QString text = typed.trimmed();
    if (!m_noteMatches || text.isEmpty())
        return entries;
    for (const QString& name : m_noteMatches(text)) {
        const std::optional<std::size_t> entry = equalEntry(name);
        if (entry && std::find(entries.begin(), entries.end(), *entry) == entries.end())
            entries.push_back(static_cast<std::uint32_t>(*entry));
    }
    return entries;
}

std::optional<std::size_t> MapFind::entryFor(const QString& typed) const
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<std::size_t> equal = equalEntry(text))
        return equal;
    if (m_offered && m_offeredText == text)
        return m_firstOffered;
    const std::vector<std::uint32_t> firstHolding = matches(text, 1);
    if (!firstHolding.empty())
        return firstHolding.front();
    const std::vector<std::uint32_t> notes = noteEntries(text);
    if (!notes.empty())
        return notes.front();
    return std::nullopt;
}

bool MapFind::event(QEvent* event)
{
    // Esc is the box's own, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void MapFind::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // An open list of names closes first (the list hands its keys to the box).
    if (m_completer->popup()->isVisible()) {
        m_completer->popup()->hide();
        return;
    }
    if (text().isEmpty()) {
        emit leaveRequested();
        return;
    }
    clear();
    offer(QString());
}

void MapFind::offer(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        m_offered = false;
        m_model->setRows(m_entries, {});
        m_completer->popup()->hide();
        return;
    }
    std::vector<std::uint32_t> rows = matches(text);
    // A name the report lists twice (a system known by position and seen
    // in a block of its own) is offered once; equal names stand side by side.
    const std::vector<SelectorEntry>& all = *m_entries;
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [&](std::uint32_t a, std::uint32_t b) { return all[a].sameDisplay(all[b]); }),
               rows.end());
    // The systems whose note holds the text, after every name that does.
    for (const std::uint32_t entry : noteEntries(text)) {
        if (std::none_of(rows.begin(), rows.end(), [&](std::uint32_t row) { return all[row].sameDisplay(all[entry]); }))
            rows.push_back(entry);
    }
    const bool any = !rows.empty();
    m_firstOffered = any ? std::optional<std::size_t>(rows.front()) : std::nullopt;
    m_model->setRows(m_entries, std::move(rows));
    m_offeredText = text;
    m_offered = true;
    if (any)
        m_completer->complete();
    else
        m_completer->popup()->hide();
}

} // namespace karvel
