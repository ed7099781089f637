/*
 * Lists the systems nearest to the selected one, or to the centre of the map pane when none is
 * selected, and moves the selection over the map by compass direction. Selection changes, pane
 * movement and new reports lead to refill, which runs only while the dock is not hidden. Choosing
 * a row and travelling both set m_chosen and m_naming before the MapExplorer shows the system, so
 * that systems of one name stay apart. places() has to run before m_fastest is read, since it
 * renews both.
 */
#include "mainwindow/maplist.h"

#include "core/map/mapdistance.h"
#include "core/map/starmap.h"
#include "core/reader/numbers.h"
#include "mainwindow/mapexplorer.h"
#include "session/displaytext.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace karvel {

namespace {

/// A text of ours as the grid's cells hold it: in the report's encoding.
std::string cellBytes(const QString& text, bool utf8)
{
    // Without UTF-8 a character outside Latin-1 can be lost.
    const QByteArray bytes = utf8 ? text.toUtf8() : text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString compassText(std::optional<Compass> compass)
{
    if (!compass)
        return QCoreApplication::translate("karvel::MapList", "here");
    // Runs clockwise from north in the order of Compass, whose value is the index: 2 gives E.
    static constexpr std::array<const char*, 8> texts{
        QT_TRANSLATE_NOOP("karvel::MapList", "N"), QT_TRANSLATE_NOOP("karvel::MapList", "NE"),
        QT_TRANSLATE_NOOP("karvel::MapList", "E"), QT_TRANSLATE_NOOP("karvel::MapList", "SE"),
        QT_TRANSLATE_NOOP("karvel::MapList", "S"), QT_TRANSLATE_NOOP("karvel::MapList", "SW"),
        QT_TRANSLATE_NOOP("karvel::MapList", "W"), QT_TRANSLATE_NOOP("karvel::MapList", "NW")};
    return QCoreApplication::translate("karvel::MapList", texts[static_cast<std::size_t>(*compass)]);
}

QString noneToward(Heading heading)
{
    switch (heading) {
    case Heading::North:
        return MapList::tr("No system lies to the north.");
    case Heading::East:
        return MapList::tr("No system lies to the east.");
    case Heading::South:
        return MapList::tr("No system lies to the south.");
    case Heading::West:
        return MapList::tr("No system lies to the west.");
    }
    return {};
}

/// Enter on a row of the list chooses it.
class ChooseOnEnter : public QObject {
public:
    // A child of the grid it filters, so it lives as long as the grid and needs no other owner.
    ChooseOnEnter(StringGrid* grid, MapList* list)
        : QObject(grid)
        , m_grid(grid)
        , m_list(list)
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
                // Row 0 holds the titles, so grid row 1 is shown row 0.
                const int shown = m_grid->currentIndex().row() - 1;
                Guard(m_grid, [this, shown] { m_list->chooseShownRow(shown); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    StringGrid* m_grid;
    MapList* m_list;
};

} // namespace

MapList::MapList(QMainWindow* window, QMenu* viewMenu, ReportSession* session, MapArea* map, MapExplorer* explorer)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_map(map)
    , m_explorer(explorer)
    , m_systemSelector(window->findChild<Selector*>(QStringLiteral("SystemSelector")))
{
    createDock(window, viewMenu);
    auto refillShown = [this] {
        if (!m_dock->isHidden())
            Guard(m_window, [this] { refill(); });
    };
    connect(m_session, &ReportSession::reportChanged, this, [this, refillShown] {
        // m_chosen is an index into the old report's systems and could name another system in the
        // new one.
        m_chosen.reset();
        m_naming = false;
        m_map->setSelectedText(QString());
        refillShown();
    });
    connect(m_dock, &QDockWidget::visibilityChanged, this, refillShown);
    if (m_systemSelector)
        connect(m_systemSelector, &QComboBox::currentIndexChanged, this, [this, refillShown] {
            // Until a system has been chosen through this class, the map's selected text is left
            // alone; after that it follows the selector until the next report.
            if (m_naming)
                nameSelection();
            refillShown();
        });
    // While nothing is selected the list follows the pane's centre, once
    // the map has come to rest.
    m_followPane = new QTimer(this);
    m_followPane->setSingleShot(true);
    // Each start begins the wait anew, so with scrolls at 0 and 100 ms the list refills once, at
    // 250 ms.
    m_followPane->setInterval(150);
    connect(m_followPane, &QTimer::timeout, this, [this, refillShown] {
        if (!selectedSystem())
            refillShown();
    });
    // Expects the map inside the viewport of a scroll area; otherwise scrolling and resizing of
    // the pane are not followed.
    QWidget* viewport = m_map->parentWidget();
    if (auto* pane = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr) {
        for (QScrollBar* bar : {pane->horizontalScrollBar(), pane->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, m_followPane, qOverload<>(&QTimer::start));
        // A pane made narrower (this dock shown) moves its centre too.
        viewport->installEventFilter(this);
    }
    connect(m_map, &MapArea::zoomChanged, m_followPane, qOverload<>(&QTimer::start));
    connect(m_map, &MapArea::travelRequested, this,
            [this](Heading heading) { Guard(m_window, [this, heading] { travel(heading); }); });
}

MapList::~MapList() = default;

bool MapList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_map->parentWidget())
        m_followPane->start();
    return QObject::eventFilter(watched, event);
}

void MapList::createDock(QMainWindow* window, QMenu* viewMenu)
{
    m_dock = new QDockWidget(tr("Map as List"), window);
    m_dock->setObjectName(QStringLiteral("MapList"));
    auto* content = new QWidget(m_dock);
    MapListFrom = new QLabel(content);
    MapListFrom->setObjectName(QStringLiteral("MapListFrom"));
    // Names from the report go into this label, and as plain text they appear as written even when
    // they look like markup.
    MapListFrom->setTextFormat(Qt::PlainText);
    MapListFrom->setWordWrap(true);
    MapListDesign = new QLabel(content);
    MapListDesign->setObjectName(QStringLiteral("MapListDesign"));
    MapListDesign->setTextFormat(Qt::PlainText);
    MapListDesign->setWordWrap(true);
    MapListGrid = new StringGrid(5, 1, content);
    MapListGrid->setObjectName(QStringLiteral("MapListGrid"));
    MapListGrid->setFixedRows(1);
    MapListGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MapListGrid->horizontalHeader()->setStretchLastSection(true);
    MapListGrid->setExportSuggestion(QStringLiteral("nearby.csv"), {});
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MapListFrom);
    layout->addWidget(MapListDesign);
    layout->addWidget(MapListGrid, 1);
    m_dock->setWidget(content);
    window->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    // Tabs with the first of these docks that exists, so they have to be made before this one.
    for (const char* beside : {"ReachDock", "NotesDock"}) {
        if (auto* other = window->findChild<QDockWidget*>(QLatin1String(beside))) {
            window->tabifyDockWidget(other, m_dock);
            break;
        }
    }
    m_dock->hide();
    QAction* toggle = m_dock->toggleViewAction();
    toggle->setObjectName(QStringLiteral("ViewMapList"));
    toggle->setText(tr("Map as Li&st"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    viewMenu->addAction(toggle);
    // Shown by its key, the list takes the focus.
    connect(toggle, &QAction::triggered, this, [this](bool on) {
        // triggered does not fire when code merely shows the dock, so that leaves the focus where
        // it is.
        if (on) {
            m_dock->raise();
            MapListGrid->setFocus(Qt::ShortcutFocusReason);
        }
    });
    connect(MapListGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Guard(m_window, [this, index] { chooseShownRow(index.row() - 1); }); });
    new ChooseOnEnter(MapListGrid, this);
}

// Rebuilds the places and the fastest design together when the report's Generation differs from
// the cached one. The reference is to the member, whose contents change at the next rebuild.
const SystemPlaces& MapList::places()
{
    const Report& report = m_session->report();
    if (m_placesOf != report.Generation) {
        m_places = SystemPlaces(report);
        m_placesOf = report.Generation;
        // The fastest of your designs, the first of equally fast ones.
        m_fastest.reset();
        double fastest = 0;
        for (const std::uint32_t i : m_session->names().shipTypesByOwner().records(report.RaceName)) {
            const std::optional<double> speed = ParseDecimal(report.ShipTypes[i].Speed);
            // The strict comparison from 0 leaves out designs that cannot move and keeps the first
            // of equals: speeds 0, 12.5 and 12.5 pick the second. Text that is no number and
            // infinite values are passed over.
            if (speed && *speed > fastest && std::isfinite(*speed)) {
                fastest = *speed;
                m_fastest = i;
            }
        }
    }
    return m_places;
}

std::optional<std::size_t> MapList::selectedSystem() const
{
    if (!m_systemSelector || !m_session->hasReport())
        return std::nullopt;
    const int entry = m_systemSelector->selectedIndex();
    if (entry < 0)
        return std::nullopt;
    const Report& report = m_session->report();
    const std::string name = m_systemSelector->entryBytes(entry);
    // The selector gives only a name. If systems 3 and 8 share it and 3 was chosen here, 3 is
    // kept; without that choice the last, 8, is taken. The bounds test comes first because
    // m_chosen indexes Systems.
    if (m_chosen && *m_chosen < report.Systems.size() && report.Systems[*m_chosen].Name == name)
        return m_chosen;
    // The System tab shows the last system of the name.
    return m_session->names().systems().last(name);
}

// A selected system without a place also falls through to the pane's centre, so callers check the
// place themselves to know which point they got.
ReportPoint MapList::origin(std::optional<std::size_t> selected)
{
    if (selected) {
        if (const std::optional<ReportPoint> at = places().place(*selected))
            return *at;
    }
    // The map point at the pane's centre, in report units: a dot's centre
    // lies half a pixel beyond its pixel, MapScale pixels a unit from the
    // map's centre.
    const MapPointF centre = m_map->centre();
    const double middle = m_session->layout().center;
    // Undoes the drawing: a centre.x of middle + 0.5 + 3 * MapScale gives 3.
    return ReportPoint{(centre.x - 0.5 - middle) / MapScale, (centre.y - 0.5 - middle) / MapScale};
}

QString MapList::systemText(std::size_t system) const
{
    const Report& report = m_session->report();
    const TSystem& record = report.Systems[system];
    return tr("%1 (%2)").arg(DisplayText(record.Name, report.TextIsUtf8), DisplayText(record.Owner, report.TextIsUtf8));
}

void MapList::nameSelection()
{
    const std::optional<std::size_t> selected = selectedSystem();
    m_map->setSelectedText(selected ? systemText(*selected) : QString());
}

// Rebuilds the whole table and the two lines above it. m_rows holds the system of each body row in
// the order the texts are filled, which chooseShownRow relies on, so both have to change together.
void MapList::refill()
{
    const Report& report = m_session->report();
    const bool utf8 = report.TextIsUtf8;
    MapListGrid->setTextIsUtf8(utf8);
    const std::array<QString, 5> titles{tr("System"), tr("Owner"), tr("Distance"), tr("Direction"), tr("Turns")};
    for (std::size_t column = 0; column < titles.size(); ++column)
        MapListGrid->setCell(static_cast<int>(column), 0, cellBytes(titles[column], utf8));
    std::vector<std::string> texts;
    m_rows.clear();
    if (!m_session->hasReport()) {
        MapListFrom->clear();
        MapListDesign->clear();
        MapListGrid->setBodyTexts(texts);
        return;
    }
    const SystemPlaces& all = places();
    const std::optional<std::size_t> selected = selectedSystem();
    // False for a selected system without a place; the list then starts from the pane's centre and
    // no system is excluded.
    const bool fromSystem = selected && all.place(*selected);
    const ReportPoint from = origin(selected);
    MapListFrom->setText(fromSystem ? tr("Nearest to %1").arg(systemText(*selected))
                                    : tr("Nearest to the centre of the map pane (%1, %2)")
                                          .arg(QString::fromStdString(DistanceText(from.x)),
                                               QString::fromStdString(DistanceText(from.y))));
    std::string_view speed;
    if (m_fastest) {
        const TShipType& design = report.ShipTypes[*m_fastest];
        speed = design.Speed;
        MapListDesign->setText(tr("Turns for %1, your fastest design (speed %2)")
                                   .arg(DisplayText(design.Name, utf8), DisplayText(design.Speed, utf8)));
    } else {
        MapListDesign->setText(tr("None of your designs can move."));
    }
    // Encoded once for all rows. Index 8, past the eight directions, holds the text for no
    // direction.
    std::array<std::string, 9> compass;
    for (int c = 0; c < 8; ++c)
        compass[static_cast<std::size_t>(c)] = cellBytes(compassText(static_cast<Compass>(c)), utf8);
    compass[8] = cellBytes(compassText(std::nullopt), utf8);
    // The system measured from is left out; it would otherwise head its own list at distance 0.
    const std::vector<NearbySystem> nearby =
        all.nearest(from, Shown, fromSystem ? selected : std::optional<std::size_t>());
    texts.reserve(nearby.size() * 5);
    m_rows.reserve(nearby.size());
    for (const NearbySystem& entry : nearby) {
        const TSystem& system = report.Systems[entry.system];
        m_rows.push_back(entry.system);
        texts.emplace_back(std::string_view(system.Name));
        texts.emplace_back(std::string_view(system.Owner));
        const std::string distance = DistanceText(entry.distance);
        const std::optional<Compass> direction = CompassOf(entry.dx, entry.dy);
        texts.push_back(distance);
        texts.push_back(compass[direction ? static_cast<std::size_t>(*direction) : 8]);
        // Worked out from the distance as written in the list, not from entry.distance itself.
        // Without a design or an answer the cell is empty.
        const std::optional<double> turns = m_fastest ? TurnsNeeded(distance, speed) : std::nullopt;
        texts.push_back(turns ? std::to_string(static_cast<long long>(*turns)) : std::string());
    }
    MapListGrid->setReportGeneration(report.Generation, report.Lineage);
    MapListGrid->setBodyTexts(texts);
}

// Selects the nearest system in a direction and returns whether there was one. The search starts
// at the pane's centre when nothing is selected, so travelling needs no selection to begin with.
bool MapList::travel(Heading heading)
{
    if (!m_session->hasReport())
        return false;
    const std::optional<std::size_t> selected = selectedSystem();
    const bool fromSystem = selected && places().place(*selected);
    const std::optional<NearbySystem> found =
        places().nearestToward(origin(selected), heading, fromSystem ? selected : std::optional<std::size_t>());
    if (!found) {
        m_window->statusBar()->showMessage(noneToward(heading));
        return false;
    }
    // Set before showSystem, so that a selector change during the call already finds this system
    // and not the last of its name.
    m_chosen = found->system;
    m_naming = true;
    m_explorer->showSystem(found->system);
    // A combo box signals no change when its entry stays the same, so the text is set here as
    // well.
    nameSelection();
    m_map->announceSelection();
    return true;
}

// shown counts the rows as displayed; shownRow turns it into the grid's row, where 0 is the
// titles, so grid row 3 is m_rows[2]. A row outside the body is ignored.
void MapList::chooseShownRow(int shown)
{
    const int row = MapListGrid->shownRow(shown);
    if (row < 1 || static_cast<std::size_t>(row) > m_rows.size())
        return;
    const std::size_t system = m_rows[static_cast<std::size_t>(row) - 1];
    // The list is not refilled while hidden, so m_rows may still be from an earlier report with
    // more systems.
    if (system >= m_session->report().Systems.size())
        return;
    m_chosen = system;
    m_naming = true;
    m_explorer->showSystem(system);
    nameSelection();
    // The list now stands around the system chosen: its first row current.
    if (MapListGrid->hasFocus() && MapListGrid->model()->rowCount() > 1)
        MapListGrid->setCurrentIndex(MapListGrid->model()->index(1, 0));
}

} // namespace karvel
