#pragma once
// What one of your ship types reaches in a number of turns: rings on the
// map and the list of the systems within them.

#include <QObject>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDockWidget;
class QMainWindow;
class QSpinBox;
class QToolButton;

namespace karvel {

class MapArea;
class MapExplorer;
class ReportSession;
class Selector;
class StringGrid;

/// The reach of a main window. The button `MapReach` in the tool panel
/// shows the dock `ReachDock`: one of your ship types (`MapReachShipType`),
/// a number of turns from 1 to 20 (`MapReachTurns`) and whether to reach
/// from the selected system (`MapReachFrom`) rather than from all of yours.
/// While it is shown, rings around those systems show how far that design
/// travels in that many turns, and the grid `ReachList` names every system
/// within them (system, distance, turns, owner) by the turns the measuring
/// tool counts; a double click on a row centres the map on its system.
class MapReachPanel : public QObject {
    Q_OBJECT
public:
    MapReachPanel(QMainWindow* window, QWidget* toolPanel, ReportSession* session, MapArea* map, MapExplorer* explorer);
    ~MapReachPanel() override;

    QDockWidget* dock() const { return ReachDock; }
    StringGrid* list() const { return ReachList; }

private:
    void createDock(QMainWindow* window);
    void fillShipTypes();
    /// Draws the rings and fills the list for the choice made.
    void showReach();

    QMainWindow* m_window = nullptr;
    ReportSession* m_session = nullptr;
    MapArea* m_map = nullptr;
    MapExplorer* m_explorer = nullptr;
    Selector* m_systemSelector = nullptr;

    QToolButton* MapReach = nullptr;
    QDockWidget* ReachDock = nullptr;
    QComboBox* MapReachShipType = nullptr;
    QSpinBox* MapReachTurns = nullptr;
    QCheckBox* MapReachFrom = nullptr;
    StringGrid* ReachList = nullptr;
};

} // namespace karvel
