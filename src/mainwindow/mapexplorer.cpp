/*
 * Builds the map's controls into a main window it is given and turns menu actions, key presses,
 * map presses and searches into calls on the map area, the status bar and the system selector. The
 * constructor makes the menu first and then the tools; the zoom and measure commands and the find
 * box stay disabled until showReport hands over a report. Measuring has two pieces of state: the
 * tick of ViewMeasure says whether it is on, and m_measureFrom holds the first end while the
 * second is awaited. Rings and lines go to the map as named layers, and setting a layer replaces
 * what that layer held.
 */
#include "mainwindow/mapexplorer.h"

#include "core/map/mapdistance.h"
#include "core/map/mapview.h"
#include "core/messages.h"
#include "session/displaytext.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"
#include "widgets/maplegend.h"
#include "widgets/selector.h"
#include "widgets/translations.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QStatusBar>

namespace karvel {

namespace {

// Each layer is replaced on its own, so a find ring and a measure can be on show together. The
// start ring has a layer apart from the line: the previous line stays visible while the first end
// of the next measure is marked.
const QString FindLayer = QStringLiteral("find");
const QString MeasureLayer = QStringLiteral("measure");
const QString MeasureStartLayer = QStringLiteral("measure start");

const QColor FindColour(0, 0, 0);
const QColor MeasureColour(48, 48, 48);

// The menu owns the action it returns. An empty key list, as for ViewNames, leaves the item
// without a shortcut.
QAction* addViewItem(QMenu* menu, const QString& name, const QString& caption, const QList<QKeySequence>& keys)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcuts(keys);
    return item;
}

} // namespace

// The window becomes the QObject parent and so deletes the explorer. The session, map and selector
// are only pointed to, and must outlive its use of them. m_map and m_statusBar have to be set
// before createTools runs, since it uses both.
MapExplorer::MapExplorer(QMainWindow* window, QMenu* viewMenu, QWidget* toolPanel, ReportSession* session, MapArea* map,
                         Selector* systemSelector, std::function<void()> systemPicked)
    : QObject(window)
    , m_session(session)
    , m_map(map)
    , m_systemSelector(systemSelector)
    , m_systemPicked(std::move(systemPicked))
    , m_statusBar(window->statusBar())
{
    createMenu(window, viewMenu);
    createTools(window, toolPanel);
}

MapExplorer::~MapExplorer() = default;

void MapExplorer::createMenu(QMainWindow* window, QMenu* view)
{
    // Ctrl+= is there beside Ctrl++ because on many keyboards plus is the shifted equals key.
    ViewZoomIn = addViewItem(view, QStringLiteral("ViewZoomIn"), tr("Zoom &In"),
                             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ViewZoomOut =
        addViewItem(view, QStringLiteral("ViewZoomOut"), tr("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    ViewZoomActual =
        addViewItem(view, QStringLiteral("ViewZoomActual"), tr("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    ViewZoomFit =
        addViewItem(view, QStringLiteral("ViewZoomFit"), tr("&Fit Map"), {QKeySequence(Qt::CTRL | Qt::Key_9)});
    view->addSeparator()->setObjectName(QStringLiteral("N5"));
    ViewNames = addViewItem(view, QStringLiteral("ViewNames"), tr("Show &Names"), {});
    ViewNames->setCheckable(true);
    // Ticked before toggled is connected below, so building the menu does not call setNamesShown.
    // The tick therefore has to agree with the state the map starts in.
    ViewNames->setChecked(true);
    ViewMeasure =
        addViewItem(view, QStringLiteral("ViewMeasure"), tr("&Measure Distance"), {QKeySequence(Qt::CTRL | Qt::Key_M)});
    ViewMeasure->setCheckable(true);
    // ViewNames is left out and works without a report. showReport enables the same five items, so
    // a new command that needs a report belongs in both lists.
    for (QAction* item : {ViewZoomIn, ViewZoomOut, ViewZoomActual, ViewZoomFit, ViewMeasure})
        item->setEnabled(false);

    QWidget* parent = window;
    connect(ViewZoomIn, &QAction::triggered, this, [this, parent] { Guard(parent, [this] { m_map->zoomIn(); }); });
    connect(ViewZoomOut, &QAction::triggered, this, [this, parent] { Guard(parent, [this] { m_map->zoomOut(); }); });
    connect(ViewZoomActual, &QAction::triggered, this,
            [this, parent] { Guard(parent, [this] { m_map->setZoom(1); }); });
    connect(ViewZoomFit, &QAction::triggered, this, [this, parent] { Guard(parent, [this] { m_map->zoomToFit(); }); });
    connect(ViewNames, &QAction::toggled, this,
            [this, parent](bool on) { Guard(parent, [this, on] { m_map->setNamesShown(on); }); });
    // Connected to toggled, not triggered, so that a change made by code counts too: Esc only
    // unticks the item, and that runs setMeasuring(false) just as a click does.
    connect(ViewMeasure, &QAction::toggled, this,
            [this, parent](bool on) { Guard(parent, [this, on] { setMeasuring(on); }); });
    // Esc ends measuring as Ctrl+M does; the key is the window's only while
    // measuring is on.
    m_endMeasure = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    m_endMeasure->setObjectName(QStringLiteral("EndMeasure"));
    m_endMeasure->setContext(Qt::WindowShortcut);
    m_endMeasure->setEnabled(false);
    connect(m_endMeasure, &QShortcut::activated, this, [this] { ViewMeasure->setChecked(false); });
}

void MapExplorer::createTools(QMainWindow* window, QWidget* panel)
{
    m_find = new MapFind(panel);
    m_find->setEnabled(false);
    m_find->setFixedWidth(170);
    m_legend = new MapLegend(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(5, 3, 5, 3);
    row->setSpacing(12);
    row->addWidget(m_find);
    // The stretch of 1 gives the legend the width that the fixed find box leaves.
    row->addWidget(m_legend, 1);
    connect(m_find, &MapFind::findRequested, this,
            [this, window](const QString& text) { Guard(window, [&] { find(text); }); });
    // Esc on the empty box: back to the map, whose pane takes its keys.
    connect(m_find, &MapFind::leaveRequested, this, [this] {
        for (QWidget* pane = m_map->parentWidget(); pane; pane = pane->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(pane)) {
                pane->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        // Reached only when no scroll area encloses the map; the map then takes the focus itself.
        m_map->setFocus(Qt::OtherFocusReason);
    });
    auto* findKey = new QShortcut(QKeySequence::Find, window);
    connect(findKey, &QShortcut::activated, this, [this] {
        m_find->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces it.
        m_find->selectAll();
    });

    // Starts with the text for zoom 1, as no zoomChanged has arrived yet; from then on the label
    // follows that signal alone.
    MapZoom = new QLabel(QString::fromStdString(ZoomText(1)), m_statusBar);
    MapZoom->setObjectName(QStringLiteral("MapZoom"));
    MapZoom->setTextFormat(Qt::PlainText);
    m_statusBar->addPermanentWidget(MapZoom);
    connect(m_map, &MapArea::zoomChanged, this,
            [this](double zoom) { MapZoom->setText(QString::fromStdString(ZoomText(zoom))); });
}

void MapExplorer::showReport(ReportSession::Change change)
{
    // Another report clears the find box; a reload of the same file keeps it.
    if (change == ReportSession::Change::Opened)
        m_find->clear();
    // The stored end is an index into the systems of the report before, and could name another
    // system or none in the new one, even after a reload. ViewMeasure keeps its tick, so if
    // measuring was on, the next press on a system sets a fresh first end.
    m_measureFrom.reset();
    m_map->showReport();
    m_legend->showCounts(m_session->layout());
    m_find->setEntries(m_session->systemEntries());
    m_find->setEnabled(true);
    for (QAction* item : {ViewZoomIn, ViewZoomOut, ViewZoomActual, ViewZoomFit, ViewMeasure})
        item->setEnabled(true);
}

void MapExplorer::setStatus(const QString& text)
{
    m_statusBar->showMessage(text);
}

// The index is not checked here: callers must pass one that is valid for the session's current
// report.
QString MapExplorer::nameOf(std::size_t system) const
{
    const Report& report = m_session->report();
    return DisplayText(report.Systems[system].Name, report.TextIsUtf8);
}

// ---- Presses and measures ----------------------------------------------------------

void MapExplorer::press(int x, int y)
{
    const MapPress found = m_map->pressAt(QPoint(x, y));
    if (!found.answered)
        return;
    // Dots and systems are numbered separately: found.dot is an index into the layout's dots, and
    // that dot's system field is the index into Report::Systems used from here on.
    const std::optional<std::size_t> system =
        found.dot ? std::optional<std::size_t>(m_session->layout().dots[*found.dot].system) : std::nullopt;
    // While measuring, a press that hits no dot is ignored, so a near miss does not lose the first
    // end or blank the status bar.
    if (ViewMeasure->isChecked()) {
        if (system)
            measureTo(*system);
        return;
    }
    setStatus(system ? nameOf(*system) : QString());
}

void MapExplorer::setMeasuring(bool on)
{
    m_endMeasure->setEnabled(on);
    if (!on) {
        // Ending the measure takes its line and its start ring with it.
        m_measureFrom.reset();
        m_map->setOverlays(MeasureStartLayer, {});
        m_map->setOverlays(MeasureLayer, {});
    }
}

// Presses pair up and do not chain. Pressing A, B and C in turn rings A, then draws the line A -
// B, then rings C as a new first end with the line A - B still shown until a second end replaces
// it.
void MapExplorer::measureTo(std::size_t system)
{
    if (!m_measureFrom) {
        m_measureFrom = system;
        MapOverlay start;
        start.kind = MapOverlay::Kind::Ring;
        start.system = system;
        start.colour = MeasureColour;
        m_map->setOverlays(MeasureStartLayer, {start});
        setStatus(MessageText(messages::MeasuringFrom).replace(QStringLiteral("%s"), nameOf(system)));
        return;
    }
    // A second press on the first end is no measure; the ring stays and another system is still
    // awaited.
    if (*m_measureFrom == system)
        return;
    const Report& report = m_session->report();
    const std::size_t from = *m_measureFrom;
    const std::optional<double> distance = SystemDistance(report.Systems[from], report.Systems[system]);
    // Without a distance the first end is kept too, so the user can go on to press another system.
    if (!distance)
        return;
    const std::string distanceText = DistanceText(*distance);
    const QString line = nameOf(from) + QStringLiteral(" - ") + nameOf(system) + QStringLiteral(": ")
        + QString::fromStdString(distanceText);

    MapOverlay measure;
    measure.kind = MapOverlay::Kind::Line;
    measure.system = from;
    measure.toSystem = system;
    measure.colour = MeasureColour;
    // The tool tip opens with the same text as the status bar, then gains the name and turns of
    // each ship type that OwnShipTypeTurns returns. That function is handed distanceText, the
    // distance as shown, and not the double.
    measure.toolTip.append(line);
    for (const ShipTypeTurns& type : OwnShipTypeTurns(report, m_session->names(), distanceText))
        measure.toolTip.append(DisplayText(report.ShipTypes[type.shipType].Name, report.TextIsUtf8)
                               + QStringLiteral(": ") + TurnsShown(type.turns));
    m_measureFrom.reset();
    m_map->setOverlays(MeasureStartLayer, {});
    m_map->setOverlays(MeasureLayer, {measure});
    setStatus(line);
}

// ---- Finding a system ------------------------------------------------------------------

bool MapExplorer::find(const QString& text)
{
    // Blank text is not a failed search: the status bar, ring and selection stay as they are.
    if (text.trimmed().isEmpty())
        return false;
    // Two lookups follow: entryFor gives an index into the find box's entries, and the bytes of
    // that entry, not the typed text, are the key into the session's names. If either finds
    // nothing, system stays empty.
    const std::optional<std::size_t> entry = m_find->entryFor(text);
    // The System tab shows the last system of the name.
    const std::optional<std::size_t> system =
        entry ? m_session->names().systems().last((*m_find->entries())[*entry].bytes) : std::nullopt;
    if (!system) {
        setStatus(MessageText(messages::NoSystemNamed).replace(QStringLiteral("%s"), text.trimmed()));
        return false;
    }
    showSystem(*system);
    return true;
}

void MapExplorer::showSystem(std::size_t system)
{
    const Report& report = m_session->report();
    // An index past the end is ignored without a message.
    if (system >= report.Systems.size())
        return;
    if (const std::optional<std::size_t> dot = m_map->dotOfSystem(system)) {
        m_map->centreOn(m_map->dotCentre(*dot));
        MapOverlay ring;
        ring.kind = MapOverlay::Kind::Ring;
        ring.system = system;
        ring.colour = FindColour;
        m_map->setOverlays(FindLayer, {ring});
    } else {
        // A system without a dot cannot be ringed. The old ring has to go, or it would mark a
        // different system from the one named in the status bar.
        m_map->setOverlays(FindLayer, {});
    }
    setStatus(nameOf(system));
    const int entry = m_systemSelector->findEntry(report.Systems[system].Name);
    // findEntry gives a negative number when no entry has the name; the selector then keeps its
    // selection and the callback is not run.
    if (entry >= 0) {
        m_systemSelector->setSelectedIndex(entry);
        // Run after the selection is set, so that the handler finds the new entry. The test is
        // needed because calling an empty std::function throws.
        if (m_systemPicked)
            m_systemPicked();
    }
}

} // namespace karvel
