/*
 * Ties the game's stored notes to what the window shows: a row on the System tab, flags and
 * tooltip lines on the map, matches for the map's search, and a list in a dock. Notes are kept by
 * system name while the map and the note window work with indexes into the report, so an index is
 * turned into its display text before a lookup. Text written in the note window goes into
 * GameData, whose changed signal, like a new report, leads to showNotes, which rebuilds the flags,
 * the list and the System tab's row. The constructor finds existing widgets by object name, so
 * they must be built before it runs.
 */
#include "mainwindow/mapnotes.h"

#include "mainwindow/mapexplorer.h"
#include "session/displaytext.h"
#include "session/gamedata.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/gridfilterrow.h"
#include "widgets/label.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"
#include "widgets/plaintooltip.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace karvel {

namespace {

// showNotes hands the map its full set of flags under this name each time, an empty set included.
const QString NotesLayer = QStringLiteral("notes");
const QColor FlagColour(255, 140, 0);

/// A note in one line, for the System tab: its lines joined.
QString oneLine(const QString& text)
{
    // "iron\ngold" becomes "iron / gold"; the tooltip keeps the separate lines.
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return line;
}

} // namespace

// The widgets come before the report and data connections because showNotes writes to NotesList
// without a null check. The selector may be missing from the window; its pointer is then null and
// selectedSystem answers none.
MapNotes::MapNotes(QMainWindow* window, QMenu* viewMenu, ReportSession* session, MapArea* map, GameData* data,
                   MapExplorer* explorer)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_map(map)
    , m_data(data)
    , m_explorer(explorer)
    , m_systemSelector(window->findChild<Selector*>(QStringLiteral("SystemSelector")))
{
    createSystemRow(window);
    createDock(window, viewMenu);

    MapMenu = new QMenu(window);
    MapMenu->setObjectName(QStringLiteral("MapMenu"));
    MapNote = MapMenu->addAction(QStringLiteral("Note..."));
    MapNote->setObjectName(QStringLiteral("MapNote"));
    // mapPressed sets m_menuSystem just before the menu pops up, so the action works on the system
    // pressed.
    connect(MapNote, &QAction::triggered, this, [this] {
        if (m_menuSystem)
            editNote(*m_menuSystem);
    });

    NoteDlg = new QDialog(window);
    NoteDlg->setObjectName(QStringLiteral("NoteDlg"));
    NoteDlg->setModal(true);
    NoteText = new QPlainTextEdit(NoteDlg);
    NoteText->setObjectName(QStringLiteral("NoteText"));
    NoteText->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, NoteDlg);
    auto* layout = new QVBoxLayout(NoteDlg);
    layout->addWidget(NoteText);
    layout->addWidget(buttons);
    NoteDlg->resize(360, 220);
    connect(buttons, &QDialogButtonBox::accepted, NoteDlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, NoteDlg, &QDialog::reject);
    // The window is shown with open(), which returns at once, so the text is stored here when OK
    // is pressed. Cancel emits rejected instead and stores nothing.
    connect(NoteDlg, &QDialog::accepted, this, [this] {
        Guard(m_window, [this] {
            // Past the end of the report nameOf gives an empty name, and the note would be stored
            // under that; hence the bounds check first.
            if (m_editing && *m_editing < m_session->report().Systems.size())
                m_data->setNote(nameOf(*m_editing), NoteText->toPlainText());
            m_editing.reset();
        });
    });

    // A right press names the system first (the window's own answer, made
    // before), then opens the menu.
    connect(m_map, &MapArea::mouseDown, this, &MapNotes::mapPressed);
    m_map->setSystemToolTipLines([this](std::size_t system) {
        // The type needs its namespace here, because inside this class the plain name SystemNote
        // means the label member.
        const karvel::SystemNote note = m_data->note(nameOf(system));
        QStringList lines;
        // A note "a\nb" gives three lines: "Note:", "a" and "b". An empty note gives none, so the
        // heading never stands alone.
        if (!note.text.isEmpty())
            lines << QStringLiteral("Note:") << note.text.split(QLatin1Char('\n'));
        return lines;
    });
    if (auto* find = window->findChild<MapFind*>(QStringLiteral("MapFind"))) {
        find->setNoteMatches([this](const QString& text) {
            QStringList names;
            const GameDataContent& content = m_data->content();
            for (auto it = content.notes.begin(); it != content.notes.end(); ++it) {
                // The search runs over the note's text, but what is returned is the key, the
                // system's name. An empty search text is contained in every note and so matches
                // them all.
                if (it.value().text.contains(text, Qt::CaseInsensitive))
                    names.append(it.key());
            }
            return std::vector<QString>(names.begin(), names.end());
        });
    }
    connect(m_session, &ReportSession::reportChanged, this, [this] { Guard(m_window, [this] { showNotes(); }); });
    connect(m_data, &GameData::changed, this, [this] { Guard(m_window, [this] { showNotes(); }); });
    // Another selection changes only the System tab's row, so the flags and the list are not
    // rebuilt.
    if (m_systemSelector)
        connect(m_systemSelector, &QComboBox::currentIndexChanged, this,
                [this] { Guard(m_window, [this] { showSystemNote(); }); });
}

MapNotes::~MapNotes() = default;

// Adds the note row to the System tab. Without the sheet, or with a layout that is not a box
// layout, it adds nothing and both row members stay null, which showSystemNote checks for.
void MapNotes::createSystemRow(QMainWindow* window)
{
    auto* sheet = window->findChild<QWidget*>(QStringLiteral("SystemSheet"));
    auto* layout = sheet ? qobject_cast<QBoxLayout*>(sheet->layout()) : nullptr;
    if (!layout)
        return;
    SystemNote = new QLabel(sheet);
    SystemNote->setObjectName(QStringLiteral("SystemNote"));
    SystemNote->setTextFormat(Qt::PlainText);
    // Ignoring the text's width keeps a long note from widening the tab.
    SystemNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SystemNoteEdit = new QPushButton(QStringLiteral("N&ote..."), sheet);
    SystemNoteEdit->setObjectName(QStringLiteral("SystemNoteEdit"));
    SystemNoteEdit->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(QStringLiteral("SystemNoteCaption"), QStringLiteral("Note:"), sheet));
    row->addWidget(SystemNote, 1);
    row->addWidget(SystemNoteEdit);
    // Below the figures and the stockpiles, above the stretch and the
    // Details button.
    layout->insertLayout(std::max(0, layout->count() - 2), row);
    connect(SystemNoteEdit, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::size_t> system = selectedSystem())
            editNote(*system);
    });
}

void MapNotes::createDock(QMainWindow* window, QMenu* viewMenu)
{
    NotesDock = new QDockWidget(QStringLiteral("Notes"), window);
    NotesDock->setObjectName(QStringLiteral("NotesDock"));
    auto* content = new QWidget(NotesDock);
    NotesList = new StringGrid(3, 1, content);
    NotesList->setObjectName(QStringLiteral("NotesList"));
    NotesList->setFixedRows(1);
    NotesList->setCell(0, 0, "System");
    NotesList->setCell(1, 0, "Note");
    NotesList->setCell(2, 0, "Turn");
    // setBodyTexts gets its strings from toStdString, which yields UTF-8.
    NotesList->setTextIsUtf8(true);
    NotesList->horizontalHeader()->setStretchLastSection(true);
    NotesList->setExportSuggestion(QStringLiteral("notes.csv"), {});
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new GridFilterRow(NotesList, content));
    layout->addWidget(NotesList, 1);
    NotesDock->setWidget(content);
    window->addDockWidget(Qt::RightDockWidgetArea, NotesDock);
    NotesDock->hide();
    QAction* toggle = NotesDock->toggleViewAction();
    toggle->setObjectName(QStringLiteral("ViewNotesList"));
    toggle->setText(QStringLiteral("No&tes List"));
    viewMenu->addAction(toggle);
    connect(NotesList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        Guard(m_window, [this, index] {
            // The view's row counts the heading, so 1 is taken off before shownRow maps the
            // position under the current filter or order to the grid's own row. Row 0 is the
            // heading, hence the test below.
            const int row = NotesList->shownRow(index.row() - 1);
            if (row < 1)
                return;
            const std::string name(NotesList->cell(0, row));
            const Report& report = m_session->report();
            // Compares display texts, since the list holds those rather than the report's raw
            // bytes. Going backwards makes the last of several equal names win, as in
            // selectedSystem. A note whose system is not in this report finds no match and nothing
            // happens.
            for (std::size_t i = report.Systems.size(); i-- > 0;) {
                if (DisplayText(report.Systems[i].Name, report.TextIsUtf8) == QString::fromUtf8(name)) {
                    m_explorer->showSystem(i);
                    return;
                }
            }
        });
    });
}

QString MapNotes::nameOf(std::size_t system) const
{
    const Report& report = m_session->report();
    return system < report.Systems.size() ? DisplayText(report.Systems[system].Name, report.TextIsUtf8) : QString();
}

// Matches the selector's raw bytes against the raw names in the report, without DisplayText.
// Searching from the end, names A, B, A give index 2 for A.
std::optional<std::size_t> MapNotes::selectedSystem() const
{
    if (!m_systemSelector || !m_session->hasReport())
        return std::nullopt;
    const std::string name = m_systemSelector->selectedBytes();
    const Report& report = m_session->report();
    for (std::size_t i = report.Systems.size(); i-- > 0;) {
        if (report.Systems[i].Name == name)
            return i;
    }
    return std::nullopt;
}

void MapNotes::editNote(std::size_t system)
{
    if (system >= m_session->report().Systems.size())
        return;
    // Kept until OK is pressed, when the accepted handler needs to know which system the text
    // belongs to.
    m_editing = system;
    NoteDlg->setWindowTitle(QStringLiteral("Note on ") + nameOf(system));
    NoteText->setPlainText(m_data->note(nameOf(system)).text);
    NoteDlg->open();
    NoteText->setFocus();
}

void MapNotes::mapPressed(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::RightButton || !m_session->hasReport())
        return;
    const MapPress press = m_map->pressAt(QPoint(x, y));
    if (!press.dot)
        return;
    // A press yields an index into the layout's dots, which is not the system's index; the dot
    // carries that.
    m_menuSystem = m_session->layout().dots[*press.dot].system;
    MapMenu->popup(QCursor::pos());
}

void MapNotes::showSystemNote()
{
    // The label and the button are made together, so this one check covers both.
    if (!SystemNote)
        return;
    const std::optional<std::size_t> system = selectedSystem();
    const karvel::SystemNote note = system ? m_data->note(nameOf(*system)) : karvel::SystemNote{};
    SystemNote->setText(oneLine(note.text));
    SystemNote->setToolTip(note.text.isEmpty() ? QString() : PlainToolTip(note.text.split(QLatin1Char('\n'))));
    SystemNoteEdit->setEnabled(system.has_value());
}

// Rebuilds everything from the stored notes rather than patching single entries, so it can run
// after any change of report or notes. Flags need a report; the list does not.
void MapNotes::showNotes()
{
    const bool open = m_session->hasReport();
    showSystemNote();

    // The flags beside the dots of the systems with a note.
    std::vector<MapOverlay> flags;
    const Report& report = m_session->report();
    const GameDataContent& content = m_data->content();
    if (open && !content.notes.isEmpty()) {
        for (const MapDot& dot : m_session->layout().dots) {
            // The notes are keyed by display text, so the name must be converted the same way as
            // in nameOf or the lookup would miss.
            if (dot.system < report.Systems.size()
                && content.notes.contains(DisplayText(report.Systems[dot.system].Name, report.TextIsUtf8))) {
                MapOverlay flag;
                flag.kind = MapOverlay::Kind::Flag;
                flag.system = dot.system;
                flag.colour = FlagColour;
                flags.push_back(flag);
            }
        }
    }
    m_map->setOverlays(NotesLayer, std::move(flags));

    // The grid takes a flat list, three texts to a row in the order of its columns: two notes give
    // six texts. Notes on systems absent from the report are listed too, though they get no flag.
    std::vector<std::string> texts;
    for (auto it = content.notes.begin(); it != content.notes.end(); ++it) {
        texts.push_back(it.key().toStdString());
        texts.push_back(it.value().text.toStdString());
        texts.push_back(it.value().turn.toStdString());
    }
    NotesList->setBodyTexts(texts);
}

} // namespace karvel
