#pragma once
// What the player lays over the map from the main window: the relations to
// the empires (Reports, Relations), the map's colours (by owner, relation, a
// figure or the age of the last sighting), the dark map, the safe colours
// and the last-known owners of the systems out of sight.

#include "core/map/mapcolours.h"
#include "mainwindow/viewersettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

class QAction;
class QActionGroup;
class QFileDialog;
class QMainWindow;
class QMenu;

namespace karvel {

class GameData;
class GameHistory;
class MapArea;
class MapExplorer;
class MapLegend;
class MapNotes;
class MapReachPanel;
class ReportSession;
class TRelationsDlg;

/// The map layers of a main window. It adds `ReportsRelations` to the
/// Reports menu it is given, and `ViewColourBy` (its exclusive items
/// `ColourByOwner`, `ColourByRelation`, `ColourByPopulation`,
/// `ColourByIndustry`, `ColourByResources`, `ColourByLastSeen`),
/// `ViewDarkMap`, `ViewSafeColours` and `ViewLastKnown` to the View menu;
/// keeps the game's data (GameData) and says in the window's status bar when
/// its file cannot be read or written. The map and its legend show the
/// colour mode at every report; the owner mode on white without last-known
/// owners is the plain map, the session's own picture. The mode, the dark
/// map, the safe colours and the last-known owners are kept in the settings.
///
/// With the game's history (setHistory), the systems the shown turn knows
/// only by position are drawn as an earlier turn saw them while
/// `ViewLastKnown` is on (owner and relation modes), with the sighting in
/// their tooltip; `ColourByLastSeen` is enabled while the history holds the
/// shown turn (chosen without it, the map is coloured by owner until then).
/// The sightings are found again at every report and every building of the
/// history while they are shown, else when they are next shown.
class MapLayers : public QObject {
    Q_OBJECT
public:
    /// The window's MapLegend (in its tool panel) follows the colour mode.
    MapLayers(QMainWindow* window, QMenu* reportsMenu, QMenu* viewMenu, ReportSession* session, MapArea* map,
              MapExplorer* explorer, const ViewerSettings& settings);
    ~MapLayers() override;

    GameData* gameData() const { return m_data; }
    /// The notes on systems.
    MapNotes* notes() const { return m_notes; }
    /// The reach of your ship types.
    MapReachPanel* reach() const { return m_reach; }
    /// Shows the relations window, made at its first use.
    void ReportsRelationsClick();
    /// The relations window; none before its first use.
    TRelationsDlg* relationsWindow() const { return m_relations; }

    /// Asks for an image file (PNG or SVG, the whole map or the part shown)
    /// and writes the map there as ExportMapImage does; a failure goes to
    /// the error box.
    void FileExportMapClick();
    /// Writes the map to path as FileExportMapClick does for the choice.
    /// Returns whether it was written; a failure goes to the error box.
    bool exportMap(const QString& path, bool whole, bool svg);

    ColourMode colourMode() const { return m_mode; }
    /// Colours the map as the View, Colour By item of the mode does.
    void setColourMode(ColourMode mode);
    bool darkMap() const { return m_dark; }
    bool safeColours() const { return m_safe; }
    bool lastKnown() const { return m_lastKnown; }
    /// Follows the game's history of the shown report for the last-known
    /// owners and the LastSeen mode.
    void setHistory(GameHistory* history);
    /// The sightings of the shown report's systems known only by position,
    /// found while the last-known owners or the LastSeen mode are shown;
    /// none without the history of its turn.
    const LastSightings& sightings() const { return m_sightings; }

private:
    void createViewItems(QMenu* viewMenu);
    /// Colours the map and its legend in the mode, on the background chosen.
    void applyLook();
    void writeLook();
    /// Notes whether the history holds the shown report's turn, and finds
    /// the sightings if they are shown.
    void findSightings();
    /// Finds the sightings if they are shown and not found yet.
    void ensureSightings();
    /// The tooltip's line of a system's sighting, if any.
    QStringList sightingLines(std::size_t system) const;

    QMainWindow* m_window = nullptr;
    ReportSession* m_session = nullptr;
    MapArea* m_map = nullptr;
    MapLegend* m_legend = nullptr;
    GameData* m_data = nullptr;
    MapNotes* m_notes = nullptr;
    MapReachPanel* m_reach = nullptr;
    TRelationsDlg* m_relations = nullptr;
    QFileDialog* m_exportDialog = nullptr;
    ViewerSettings m_settings;
    ColourMode m_mode = ColourMode::Owner;
    bool m_dark = false;
    bool m_safe = false;
    bool m_lastKnown = false;
    GameHistory* m_history = nullptr;
    LastSightings m_sightings;
    /// Whether the history held the shown report's turn when the sightings
    /// were found.
    bool m_haveHistory = false;
    bool m_sightingsFound = false;
    bool m_lookUnwritten = false;

    QAction* ReportsRelations = nullptr;
    QAction* FileExportMap = nullptr;
    QMenu* ViewColourBy = nullptr;
    QActionGroup* m_modes = nullptr;
    std::array<QAction*, 6> m_modeItems{};
    QAction* ViewDarkMap = nullptr;
    QAction* ViewSafeColours = nullptr;
    QAction* ViewLastKnown = nullptr;
};

} // namespace karvel
