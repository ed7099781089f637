/*
 * Works out how far a chosen ship type gets in a chosen number of turns, and shows it as rings on
 * the map and rows in a dock's grid. Changes of ship type, turns, starting point, report or dock
 * visibility lead to showReach, which recomputes both from scratch and clears them while the dock
 * is hidden. The ship type box stores indexes into the current report, so fillShipTypes must run
 * before showReach when the report changes.
 */
#include "mainwindow/mapreachpanel.h"

#include "core/map/mapdistance.h"
#include "core/map/mapreach.h"
#include "mainwindow/mapexplorer.h"
#include "session/displaytext.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/gridfilterrow.h"
#include "widgets/label.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace karvel {

namespace {

// The overlay layer these rings are set under, separate from the flags of the notes.
const QString ReachLayer = QStringLiteral("reach");
const QColor RingColour(0, 150, 220);
constexpr int MostTurns = 20;

} // namespace

// The dock is made first because the button's connections below need it. Its own hide() also runs
// before the visibility handler is connected, at a time when MapReach is still null.
MapReachPanel::MapReachPanel(QMainWindow* window, QWidget* toolPanel, ReportSession* session, MapArea* map,
                             MapExplorer* explorer)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_map(map)
    , m_explorer(explorer)
    , m_systemSelector(window->findChild<Selector*>(QStringLiteral("SystemSelector")))
{
    createDock(window);
    MapReach = new QToolButton(toolPanel);
    MapReach->setObjectName(QStringLiteral("MapReach"));
    MapReach->setText(tr("Reach"));
    MapReach->setToolTip(tr("How far one of your ship types travels"));
    MapReach->setCheckable(true);
    // Stays disabled until reportChanged finds a report to work with.
    MapReach->setEnabled(false);
    if (auto* row = qobject_cast<QBoxLayout*>(toolPanel->layout()))
        row->insertWidget(1, MapReach);
    connect(MapReach, &QToolButton::toggled, ReachDock, &QDockWidget::setVisible);
    // A dock tabbed behind another also reports itself invisible, though it is not hidden. Asking
    // isHidden keeps the button checked and the rings drawn in that case. Setting the button to
    // the state it already has emits no toggled, so the two connections do not loop.
    connect(ReachDock, &QDockWidget::visibilityChanged, this, [this](bool) {
        MapReach->setChecked(!ReachDock->isHidden());
        Guard(m_window, [this] { showReach(); });
    });
    connect(m_session, &ReportSession::reportChanged, this, [this] {
        Guard(m_window, [this] {
            MapReach->setEnabled(m_session->hasReport());
            // The indexes stored in the box belong to the previous report, so it is refilled
            // before showReach reads them.
            fillShipTypes();
            showReach();
        });
    });
    if (m_systemSelector)
        connect(m_systemSelector, &QComboBox::currentIndexChanged, this, [this] {
            // Without the check box the centres are all of the player's systems, and the selection
            // has no effect on the result.
            if (MapReachFrom->isChecked())
                Guard(m_window, [this] { showReach(); });
        });
}

MapReachPanel::~MapReachPanel() = default;

void MapReachPanel::createDock(QMainWindow* window)
{
    ReachDock = new QDockWidget(tr("Reach"), window);
    ReachDock->setObjectName(QStringLiteral("ReachDock"));
    auto* content = new QWidget(ReachDock);
    MapReachShipType = new QComboBox(content);
    MapReachShipType->setObjectName(QStringLiteral("MapReachShipType"));
    MapReachTurns = new QSpinBox(content);
    MapReachTurns->setObjectName(QStringLiteral("MapReachTurns"));
    MapReachTurns->setRange(1, MostTurns);
    MapReachFrom = new QCheckBox(tr("From the selected system only"), content);
    MapReachFrom->setObjectName(QStringLiteral("MapReachFrom"));
    ReachList = new StringGrid(4, 1, content);
    ReachList->setObjectName(QStringLiteral("ReachList"));
    ReachList->setFixedRows(1);
    ReachList->setTitle(0, tr("System"));
    ReachList->setTitle(1, tr("Distance"));
    ReachList->setTitle(2, tr("Turns"));
    ReachList->setTitle(3, tr("Owner"));
    ReachList->horizontalHeader()->setStretchLastSection(true);
    ReachList->setExportSuggestion(QStringLiteral("reach.csv"), {});

    auto* form = new QFormLayout;
    form->addRow(MakeLabel(QStringLiteral("MapReachShipTypeCaption"), tr("Ship type:"), content), MapReachShipType);
    form->addRow(MakeLabel(QStringLiteral("MapReachTurnsCaption"), tr("Turns:"), content), MapReachTurns);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(form);
    layout->addWidget(MapReachFrom);
    layout->addWidget(new GridFilterRow(ReachList, content));
    layout->addWidget(ReachList, 1);
    ReachDock->setWidget(content);
    window->addDockWidget(Qt::RightDockWidgetArea, ReachDock);
    // Joins the notes' dock as a tab only if that dock already exists when this runs; otherwise it
    // stands alone in the right area.
    if (auto* notes = window->findChild<QDockWidget*>(QStringLiteral("NotesDock")))
        window->tabifyDockWidget(notes, ReachDock);
    ReachDock->hide();

    auto redraw = [this] { Guard(m_window, [this] { showReach(); }); };
    connect(MapReachShipType, &QComboBox::currentIndexChanged, this, redraw);
    connect(MapReachTurns, &QSpinBox::valueChanged, this, redraw);
    connect(MapReachFrom, &QCheckBox::toggled, this, redraw);
    connect(ReachList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        Guard(m_window, [this, index] {
            // Takes off the heading row, then lets shownRow turn the position on screen into the
            // grid's own row.
            const int row = ReachList->shownRow(index.row() - 1);
            const Report& report = m_session->report();
            const std::string name(ReachList->cell(0, row));
            // The test of row stops a result below 1, such as the heading, from selecting a
            // system. Names are compared as raw bytes because showReach fills the grid with them
            // unconverted, and the last of equal names wins.
            for (std::size_t i = report.Systems.size(); row >= 1 && i-- > 0;) {
                if (report.Systems[i].Name == name) {
                    m_explorer->showSystem(i);
                    return;
                }
            }
        });
    });
}

// Lists only the player's own designs and keeps the earlier choice if a design of that name is
// still there, else takes the first. With no designs the box stays empty at index -1, which
// showReach treats as nothing to show.
void MapReachPanel::fillShipTypes()
{
    const QString before = MapReachShipType->currentText();
    // Clearing and refilling would otherwise emit currentIndexChanged and run showReach on a
    // half-filled box; the caller redraws afterwards.
    const QSignalBlocker quiet(MapReachShipType);
    MapReachShipType->clear();
    const Report& report = m_session->report();
    for (std::size_t i = 0; i < report.ShipTypes.size(); ++i) {
        const TShipType& type = report.ShipTypes[i];
        // Other races' types are skipped, so box rows and report indexes differ: if only types 2
        // and 5 are yours, row 1 carries 5.
        if (type.Owner == report.RaceName)
            MapReachShipType->addItem(DisplayText(type.Name, report.TextIsUtf8), static_cast<qulonglong>(i));
    }
    const int keep = MapReachShipType->findText(before);
    MapReachShipType->setCurrentIndex(keep >= 0 ? keep : 0);
}

void MapReachPanel::showReach()
{
    const Report& report = m_session->report();
    // When this is false, the empty rings and texts still go to the map and the grid below, which
    // removes what was drawn before.
    const bool shown = !ReachDock->isHidden() && m_session->hasReport() && MapReachShipType->currentIndex() >= 0;
    std::vector<MapOverlay> rings;
    std::vector<std::string> texts;
    if (shown) {
        const std::size_t type = MapReachShipType->currentData().toULongLong();
        const std::string_view speed =
            type < report.ShipTypes.size() ? std::string_view(report.ShipTypes[type].Speed) : std::string_view();
        const int turns = MapReachTurns->value();
        std::vector<std::size_t> centres;
        if (MapReachFrom->isChecked() && m_systemSelector) {
            const std::string name = m_systemSelector->selectedBytes();
            // Only one centre is taken, the last system of the selected name; with no match there
            // are no centres and so no rings.
            for (std::size_t i = report.Systems.size(); i-- > 0;) {
                if (report.Systems[i].Name == name) {
                    centres.push_back(i);
                    break;
                }
            }
        } else {
            for (std::size_t i = 0; i < report.Systems.size(); ++i) {
                if (report.Systems[i].Owner == report.RaceName)
                    centres.push_back(i);
            }
        }
        const MapLayout& layout = m_session->layout();
        // Without a distance for this speed, neither rings nor rows are made.
        if (const std::optional<double> reach = ReachDistance(speed, turns)) {
            for (const std::size_t centre : centres) {
                MapOverlay ring;
                ring.kind = MapOverlay::Kind::Ring;
                ring.system = centre;
                // The overlay's radius is in the map's scaled units, so the distance is multiplied
                // by MapScale.
                ring.radius = *reach * MapScale;
                ring.colour = RingColour;
                rings.push_back(ring);
            }
            // Each system reached adds four texts in column order, so two systems make eight. A
            // text left out would shift all the cells after it.
            for (const ReachedSystem& entry : SystemsInReach(report, layout, centres, speed, turns)) {
                const TSystem& system = report.Systems[entry.system];
                texts.emplace_back(std::string_view(system.Name));
                texts.push_back(DistanceText(entry.distance));
                texts.push_back(std::to_string(static_cast<long long>(entry.turns)));
                texts.emplace_back(std::string_view(system.Owner));
            }
        }
    }
    m_map->setOverlays(ReachLayer, std::move(rings));
    // Names and owners are passed as the report's own bytes, so the grid is told their encoding,
    // and which report they come from, before it gets the texts.
    ReachList->setTextIsUtf8(report.TextIsUtf8);
    ReachList->setReportGeneration(report.Generation, report.Lineage);
    ReachList->setBodyTexts(texts);
}

} // namespace karvel
