/*
 * Makes the menu items that set how the map is coloured, keeps their state in the settings and
 * redraws the map and its legend to match. A choice changes a member, then writeLook copies the
 * members into m_settings and puts off the write, and applyLook colours the map from the current
 * report. A new report or a change of the history goes through findSightings first, since the
 * colouring may draw on m_sightings.
 */
#include "mainwindow/maplayers.h"

#include "core/history/lastsightings.h"
#include "dialogs/trelationsdlg.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapnotes.h"
#include "mainwindow/mapreachpanel.h"
#include "session/displaytext.h"
#include "session/gamedata.h"
#include "session/gamehistory.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/maplegend.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace karvel {

namespace {

// One colour mode with its menu entry. A stored setting that matches no name here leaves the mode
// at Owner, so renaming an entry drops a choice stored under the old name.
struct ModeItem {
    ColourMode mode;
    const char* name; ///< objectName after "ColourBy", and the settings' value
    const char* caption;
};
// The order is both the menu's order and the index into m_modeItems. LastSeen has to stay last,
// because the code reaches its action through back().
constexpr std::array<ModeItem, 6> ModeItems{{
    {ColourMode::Owner, "Owner", "&Owner"},
    {ColourMode::Relation, "Relation", "R&elation"},
    {ColourMode::Population, "Population", "&Population"},
    {ColourMode::Industry, "Industry", "&Industry"},
    {ColourMode::Resources, "Resources", "Re&sources"},
    {ColourMode::LastSeen, "LastSeen", QT_TRANSLATE_NOOP("karvel::MapLayers", "&Last Seen")},
}};

const QStringList ImageFilters{
    QStringLiteral("PNG image, the whole map (*.png)"), QStringLiteral("PNG image, the part shown (*.png)"),
    QStringLiteral("SVG image, the whole map (*.svg)"), QStringLiteral("SVG image, the part shown (*.svg)")};

} // namespace

MapLayers::MapLayers(QMainWindow* window, QMenu* reportsMenu, QMenu* viewMenu, ReportSession* session, MapArea* map,
                     MapExplorer* explorer, const ViewerSettings& settings)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_map(map)
    , m_legend(window->findChild<MapLegend*>(QStringLiteral("MapLegend")))
    , m_data(new GameData(session, this))
    , m_settings(settings)
{
    reportsMenu->addSeparator()->setObjectName(QStringLiteral("N8"));
    ReportsRelations = reportsMenu->addAction(QStringLiteral("&Relations..."));
    ReportsRelations->setObjectName(QStringLiteral("ReportsRelations"));
    ReportsRelations->setEnabled(false);
    connect(ReportsRelations, &QAction::triggered, this, &MapLayers::ReportsRelationsClick);
    createViewItems(viewMenu);
    // Without this menu FileExportMap stays null, which the report slot below allows for.
    // insertAction appends the item when N1 is not found.
    if (auto* file = window->findChild<QMenu*>(QStringLiteral("File1"))) {
        FileExportMap = new QAction(QStringLiteral("Export Map &Image..."), file);
        FileExportMap->setObjectName(QStringLiteral("FileExportMap"));
        FileExportMap->setEnabled(false);
        // After Reload, before the separator above Exit.
        file->insertAction(file->findChild<QAction*>(QStringLiteral("N1")), FileExportMap);
        connect(FileExportMap, &QAction::triggered, this, &MapLayers::FileExportMapClick);
    }
    m_notes = new MapNotes(window, viewMenu, session, map, m_data, explorer);
    if (auto* panel = window->findChild<QWidget*>(QStringLiteral("ToolPanel")))
        m_reach = new MapReachPanel(window, panel, session, map, explorer);

    // The game's data is read (GameData follows the session) before the
    // map is coloured.
    connect(m_session, &ReportSession::reportChanged, this, [this] {
        // Qt calls slots in the order of connection, so m_data, made in the initialiser list, has
        // to stay ahead of this connection for the relations to be current here.
        Guard(m_window, [this] {
            ReportsRelations->setEnabled(m_session->hasReport());
            if (FileExportMap)
                FileExportMap->setEnabled(m_session->hasReport());
            findSightings();
            applyLook();
        });
    });
    m_map->addSystemToolTipLines([this](std::size_t system) { return sightingLines(system); });
    connect(m_data, &GameData::problem, this,
            [this](const QString& message) { m_window->statusBar()->showMessage(message); });
    connect(m_data, &GameData::changed, this, [this] {
        if (m_mode == ColourMode::Relation)
            Guard(m_window, [this] { applyLook(); });
    });
}

MapLayers::~MapLayers()
{
    // The timer of writeLook is bound to this object and cannot fire once it is gone, so a write
    // still pending is done here.
    if (m_lookUnwritten)
        m_settings.writeMapLook();
}

// Each action gets its checked state before its slot is connected, so restoring the look from the
// settings neither writes them again nor draws the map.
void MapLayers::createViewItems(QMenu* viewMenu)
{
    for (const ModeItem& item : ModeItems) {
        if (m_settings.colourMode == QLatin1String(item.name))
            m_mode = item.mode;
    }
    m_dark = m_settings.darkMap;
    m_safe = m_settings.safeColours;
    m_lastKnown = m_settings.lastKnown;

    viewMenu->addSeparator()->setObjectName(QStringLiteral("N9"));
    ViewColourBy = viewMenu->addMenu(QStringLiteral("Colou&r By"));
    ViewColourBy->setObjectName(QStringLiteral("ViewColourBy"));
    ViewColourBy->menuAction()->setObjectName(QStringLiteral("ViewColourBy"));
    m_modes = new QActionGroup(this);
    m_modes->setExclusive(true);
    for (std::size_t i = 0; i < ModeItems.size(); ++i) {
        QAction* action = ViewColourBy->addAction(QLatin1String(ModeItems[i].caption));
        action->setObjectName(QStringLiteral("ColourBy") + QLatin1String(ModeItems[i].name));
        action->setCheckable(true);
        action->setChecked(ModeItems[i].mode == m_mode);
        m_modes->addAction(action);
        const ColourMode mode = ModeItems[i].mode;
        connect(action, &QAction::triggered, this, [this, mode] { setColourMode(mode); });
        m_modeItems[i] = action;
    }
    // Enabled while the history holds the shown turn.
    m_modeItems.back()->setText(tr(ModeItems.back().caption));
    m_modeItems.back()->setEnabled(false);
    ViewDarkMap = viewMenu->addAction(QStringLiteral("&Dark Map"));
    ViewDarkMap->setObjectName(QStringLiteral("ViewDarkMap"));
    ViewDarkMap->setCheckable(true);
    ViewDarkMap->setChecked(m_dark);
    ViewSafeColours = viewMenu->addAction(QStringLiteral("Colour-&Blind Safe Colours"));
    ViewSafeColours->setObjectName(QStringLiteral("ViewSafeColours"));
    ViewSafeColours->setCheckable(true);
    ViewSafeColours->setChecked(m_safe);
    ViewLastKnown = viewMenu->addAction(tr("Show Last &Known Owners"));
    ViewLastKnown->setObjectName(QStringLiteral("ViewLastKnown"));
    ViewLastKnown->setCheckable(true);
    ViewLastKnown->setChecked(m_lastKnown);
    // toggled also fires when code calls setChecked. The member is set first because writeLook and
    // applyLook read it.
    connect(ViewLastKnown, &QAction::toggled, this, [this](bool on) {
        Guard(m_window, [this, on] {
            m_lastKnown = on;
            writeLook();
            applyLook();
        });
    });
    connect(ViewDarkMap, &QAction::toggled, this, [this](bool on) {
        Guard(m_window, [this, on] {
            m_dark = on;
            writeLook();
            applyLook();
        });
    });
    connect(ViewSafeColours, &QAction::toggled, this, [this](bool on) {
        Guard(m_window, [this, on] {
            m_safe = on;
            writeLook();
            applyLook();
        });
    });
}

// Also serves callers in code, so it moves the menu's check mark itself. setChecked emits toggled
// but not triggered, so this does not call back into the method.
void MapLayers::setColourMode(ColourMode mode)
{
    Guard(m_window, [this, mode] {
        for (std::size_t i = 0; i < ModeItems.size(); ++i) {
            if (ModeItems[i].mode == mode)
                m_modeItems[i]->setChecked(true);
        }
        if (mode == m_mode)
            return;
        m_mode = mode;
        writeLook();
        applyLook();
    });
}

// Copies the look into m_settings at once but writes it later. Several changes before the event
// loop runs again share one write of the last values.
void MapLayers::writeLook()
{
    for (const ModeItem& item : ModeItems) {
        if (item.mode == m_mode)
            m_settings.colourMode = QLatin1String(item.name);
    }
    m_settings.darkMap = m_dark;
    m_settings.safeColours = m_safe;
    m_settings.lastKnown = m_lastKnown;
    // Written once the window's thread is free again (or at the end).
    if (!m_lookUnwritten) {
        m_lookUnwritten = true;
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(m_lookUnwritten, false))
                m_settings.writeMapLook();
        });
    }
}

// Sets the pane's background even without a report; the colouring and the legend need one.
void MapLayers::applyLook()
{
    // The pane around the map takes the map's background.
    if (auto* pane = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"))) {
        // Left as made, this palette sets no colours, which returns the viewport to its inherited
        // ones when the dark map is turned off.
        QPalette palette;
        if (m_dark) {
            const MapColour dark = PaletteFor(true, m_safe).background;
            palette.setColor(QPalette::Window, QColor(dark.red, dark.green, dark.blue));
            palette.setColor(QPalette::Base, QColor(dark.red, dark.green, dark.blue));
        }
        pane->viewport()->setPalette(palette);
    }
    if (!m_session->hasReport())
        return;
    // The mode or the last-known setting may have just been turned on, in which case nothing has
    // looked for the sightings yet.
    ensureSightings();
    const MapLayout& layout = m_session->layout();
    // The LastSeen mode without the history of the shown turn colours by
    // owner until the history comes.
    const ColourMode mode = m_mode == ColourMode::LastSeen && !m_haveHistory ? ColourMode::Owner : m_mode;
    // Uses the effective mode: LastSeen without history counts as Owner here, so last-known owners
    // may apply to it. The modes for figures ignore the setting.
    const bool lastKnown = m_lastKnown && (mode == ColourMode::Owner || mode == ColourMode::Relation);
    if (mode == ColourMode::Owner && !m_dark && !m_safe && !lastKnown) {
        // The plain map: the session's own picture.
        if (m_map->colouring())
            m_map->setColouring(nullptr);
        if (m_legend)
            m_legend->showCounts(layout);
        return;
    }
    const Report& report = m_session->report();
    const bool utf8 = report.TextIsUtf8;
    // Owner names are raw report bytes, so they go through DisplayText before the lookup in
    // m_data. The sightings are null when the effective look does not use them.
    auto colouring = std::make_shared<const DotColouring>(ColourDots(
        report, layout, mode, PaletteFor(m_dark, m_safe),
        [this, utf8](std::string_view owner) { return m_data->relation(DisplayText(owner, utf8)); },
        lastKnown || mode == ColourMode::LastSeen ? &m_sightings : nullptr));
    m_map->setColouring(colouring);
    if (m_legend)
        m_legend->showColouring(*colouring);
}

// Finds the sightings but does not redraw; they appear with the next applyLook.
void MapLayers::setHistory(GameHistory* history)
{
    m_history = history;
    connect(m_history, &GameHistory::changed, this, [this] {
        Guard(m_window, [this] {
            findSightings();
            if (m_lastKnown || m_mode == ColourMode::LastSeen)
                applyLook();
        });
    });
    findSightings();
}

// Starts over on every call, since sightings index the systems of one report. m_haveHistory is
// settled before ensureSightings, which does nothing without it.
void MapLayers::findSightings()
{
    m_sightings.clear();
    m_sightingsFound = false;
    m_haveHistory = false;
    if (m_history && m_session->hasReport()) {
        const TurnArchive* archive = m_history->archive();
        const std::optional<std::size_t> shown = m_history->shownTurn();
        // The shown turn is an index into the archive's turns: with 5 turns, 4 counts as held and
        // 5 does not.
        m_haveHistory = archive && shown && *shown < archive->turns().size();
    }
    m_modeItems.back()->setEnabled(m_haveHistory);
    ensureSightings();
}

// Puts off the search until a look needs it. m_sightingsFound tells a search that found nothing
// from one not yet made, so an empty result is not searched for again.
void MapLayers::ensureSightings()
{
    // Found only while something shows them.
    if (m_sightingsFound || !m_haveHistory || !(m_lastKnown || m_mode == ColourMode::LastSeen))
        return;
    const TurnArchive* archive = m_history->archive();
    const std::optional<std::size_t> shown = m_history->shownTurn();
    if (archive && shown && *shown < archive->turns().size()) {
        m_sightings = FindLastSightings(m_session->report(), *archive, *shown);
        m_sightingsFound = true;
    }
}

// Returns one line at most. The look is tested first because m_sightings keeps its entries after
// the last-known owners are turned off.
QStringList MapLayers::sightingLines(std::size_t system) const
{
    if (!(m_lastKnown || m_mode == ColourMode::LastSeen) || !m_session->hasReport())
        return {};
    // The binary search needs m_sightings in ascending order of system. With sightings for 2, 5
    // and 9, asking for 6 stops at 9, which the test below rejects.
    auto found = std::lower_bound(m_sightings.begin(), m_sightings.end(), system,
                                  [](const LastSighting& s, std::size_t wanted) { return s.system < wanted; });
    if (found == m_sightings.end() || found->system != system)
        return {};
    const bool utf8 = m_session->report().TextIsUtf8;
    const QString turn = DisplayText(found->turn, utf8);
    if (found->owner == "Uninhabited")
        return {tr("Last seen in turn %1: uninhabited").arg(turn)};
    const QString owner = DisplayText(found->owner, utf8);
    if (found->population.empty())
        return {tr("Last seen in turn %1: owned by %2").arg(turn, owner)};
    return {
        tr("Last seen in turn %1: owned by %2, population %3").arg(turn, owner, DisplayText(found->population, utf8))};
}

// The dialog is made once and kept, so its starting folder comes from the report shown at first
// use and is not set again for later reports.
void MapLayers::FileExportMapClick()
{
    Guard(m_window, [this] {
        if (!m_exportDialog) {
            m_exportDialog = new QFileDialog(m_window, QStringLiteral("Export Map Image"));
            m_exportDialog->setObjectName(QStringLiteral("MapImageDialog"));
            m_exportDialog->setOption(QFileDialog::DontUseNativeDialog);
            m_exportDialog->setAcceptMode(QFileDialog::AcceptSave);
            m_exportDialog->setNameFilters(ImageFilters);
            m_exportDialog->setDirectory(QFileInfo(m_session->reportPath()).absolutePath());
        }
        m_exportDialog->selectFile(QStringLiteral("map.png"));
        if (m_exportDialog->exec() != QDialog::Accepted || m_exportDialog->selectedFiles().isEmpty())
            return;
        // The order of ImageFilters carries the choice: index 3 gives svg true and, as 3 % 2 is 1,
        // the part shown. A filter not in the list gives -1, which reads as a PNG of the part
        // shown.
        const qsizetype filter = ImageFilters.indexOf(m_exportDialog->selectedNameFilter());
        const bool svg = filter >= 2;
        QString path = m_exportDialog->selectedFiles().constFirst();
        const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        // The suffix is added, not exchanged: map.png with an SVG filter becomes map.png.svg.
        if (!path.endsWith(suffix, Qt::CaseInsensitive))
            path += suffix;
        exportMap(path, filter % 2 == 0, svg);
    });
}

bool MapLayers::exportMap(const QString& path, bool whole, bool svg)
{
    bool written = false;
    Guard(m_window, [&] {
        ExportMapImage(*m_map, m_legend, path, whole, svg);
        // Reached only when ExportMapImage returns, so an exception leaves the result false.
        written = true;
    });
    return written;
}

void MapLayers::ReportsRelationsClick()
{
    Guard(m_window, [this] {
        if (!m_relations)
            m_relations = new TRelationsDlg(m_session, m_data, m_window);
        if (!m_relations->isVisible())
            m_relations->show();
        m_relations->raise();
        m_relations->activateWindow();
    });
}

} // namespace karvel
