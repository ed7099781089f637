#include "widgets/selector.h"

#include "session/displaytext.h"
#include "widgets/selectormodel.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QPointer>
#include <QSignalBlocker>

namespace karvel {

namespace {

/// A widget with a style sheet keeps the palette it was polished with: on a
/// change of the desktop's palette every selector is polished again, so
/// that it follows the new colours (its drop-down list with it).
class FollowThePalette : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            for (QWidget* widget : QApplication::allWidgets()) {
                if (auto* selector = qobject_cast<Selector*>(widget))
                    selector->setStyleSheet(selector->styleSheet());
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void followThePalette()
{
    static QPointer<FollowThePalette> follower;
    if (!follower && qApp) {
        follower = new FollowThePalette(qApp);
        qApp->installEventFilter(follower);
    }
}

} // namespace

Selector::Selector(QWidget* parent)
    : QComboBox(parent)
    , m_model(new SelectorModel(this))
{
    setEditable(false);
    // Measuring every entry for the size hint would be slow for long lists;
    // the callers give the selector its width.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setModel(m_model);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    // A drop-down list of limited height under the box: a popup laid over the
    // box would be measured entry by entry each time it opens.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    followThePalette();
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int) { emit changed(); });
}

void Selector::addEntry(std::string bytes, bool reportIsUtf8)
{
    const int selected = selectedIndex();
    QString display = DisplayText(bytes, reportIsUtf8);
    SelectorEntry entry(std::move(display), std::move(bytes));
    const int row = m_model->insertEntry(std::move(entry));
    setSelectedIndex(selected < 0 ? -1 : (row <= selected ? selected + 1 : selected));
}

void Selector::addEntries(const std::vector<std::string_view>& bytes, bool reportIsUtf8)
{
    std::vector<SelectorEntry> entries;
    entries.reserve(bytes.size());
    for (const auto text : bytes)
        entries.push_back(SelectorEntry(DisplayText(text, reportIsUtf8), std::string(text)));
    const int selected = m_model->mergeEntries(std::move(entries), selectedIndex());
    setSelectedIndex(selected);
}

void Selector::clearEntries()
{
    m_model->clearEntries();
    setSelectedIndex(-1);
}

void Selector::setEntries(std::shared_ptr<const std::vector<SelectorEntry>> entries)
{
    m_model->setEntries(std::move(entries));
    setSelectedIndex(-1);
}

int Selector::entryCount() const
{
    return m_model->rowCount();
}

QString Selector::entryText(int index) const
{
    if (index < 0 || index >= entryCount())
        return {};
    return m_model->entries()[static_cast<std::size_t>(index)].display();
}

std::string Selector::entryBytes(int index) const
{
    if (index < 0 || index >= entryCount())
        return {};
    return m_model->entries()[static_cast<std::size_t>(index)].bytes;
}

std::optional<std::size_t> Selector::entryRecord(int index) const
{
    if (index < 0 || index >= entryCount())
        return std::nullopt;
    const std::uint32_t record = m_model->entries()[static_cast<std::size_t>(index)].record;
    if (record == SelectorEntry::NoRecord)
        return std::nullopt;
    return record;
}

int Selector::findEntry(std::string_view bytes) const
{
    const auto& entries = m_model->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].bytes == bytes)
            return static_cast<int>(i);
    }
    return -1;
}

int Selector::selectedIndex() const
{
    return currentIndex();
}

void Selector::setSelectedIndex(int index)
{
    if (index < 0 || index >= entryCount())
        index = -1;
    if (index == currentIndex())
        return;
    setCurrentIndex(index);
}

std::string Selector::selectedBytes() const
{
    return entryBytes(selectedIndex());
}

} // namespace karvel
