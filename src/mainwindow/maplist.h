#pragma once
// The map as a list: the systems nearest the selected one, for a player who
// reads the map by a screen reader or the keyboard; and travelling the map
// with Ctrl and the arrow keys.

#include "core/map/mapnearby.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QTimer;

namespace karvel {

class MapArea;
class MapExplorer;
class ReportSession;
class Selector;
class StringGrid;

/// The map as a list of a main window. The dock `MapList` (beside the map,
/// tabbed with the map layers' docks, hidden at first; View, `ViewMapList`,
/// Ctrl+L) holds the grid `MapListGrid`: the systems nearest the selected
/// one (or the map pane's centre while none is selected), nearest first and
/// equally near ones in list order, each with its owner, distance, direction
/// (N up: the smaller report y) and the turns the fastest of your designs
/// needs for it (as the measuring tool counts them). Enter or a double click
/// on a row selects its system and centres the map on it; the list follows
/// the selection. With the map focused, Ctrl and an arrow key selects the
/// nearest system within 45 degrees of the arrow (travel), and the map says
/// the selected system to a screen reader: its accessible name names the
/// selection from the first travel or choice in the list on.
class MapList : public QObject {
    Q_OBJECT
public:
    /// How many systems the list shows.
    static constexpr std::size_t Shown = 50;

    MapList(QMainWindow* window, QMenu* viewMenu, ReportSession* session, MapArea* map, MapExplorer* explorer);
    ~MapList() override;

    QDockWidget* dock() const { return m_dock; }
    StringGrid* list() const { return MapListGrid; }
    /// The system of each of the grid's rows, in the grid's report order.
    const std::vector<std::size_t>& rowSystems() const { return m_rows; }

    /// Fills the list around the selected system or the pane's centre.
    void refill();
    /// Selects the nearest system toward the heading from the selected one
    /// (or the pane's centre), centres the map on it and says it to a
    /// screen reader; says in the status bar when there is none. Returns
    /// whether one was found.
    bool travel(Heading heading);
    /// Selects and centres the system of a row shown (from 0).
    void chooseShownRow(int shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createDock(QMainWindow* window, QMenu* viewMenu);
    /// The places of the session's report, made at their first use.
    const SystemPlaces& places();
    /// The system the System tab shows; none while nothing is selected.
    std::optional<std::size_t> selectedSystem() const;
    /// The selected system's place, else the map point at the pane's centre.
    ReportPoint origin(std::optional<std::size_t> selected);
    /// Names the selected system in the map's accessible name.
    void nameSelection();
    QString systemText(std::size_t system) const;

    QMainWindow* m_window = nullptr;
    ReportSession* m_session = nullptr;
    MapArea* m_map = nullptr;
    MapExplorer* m_explorer = nullptr;
    Selector* m_systemSelector = nullptr;
    QTimer* m_followPane = nullptr;

    QDockWidget* m_dock = nullptr;
    QLabel* MapListFrom = nullptr;
    QLabel* MapListDesign = nullptr;
    StringGrid* MapListGrid = nullptr;

    /// The report the places were made of.
    std::uint64_t m_placesOf = 0;
    SystemPlaces m_places;
    /// The fastest of your designs (an index into Report::ShipTypes); none
    /// when none moves.
    std::optional<std::size_t> m_fastest;
    /// The system last chosen here (by travel or the list), which stands for
    /// the selection while the selection names it.
    std::optional<std::size_t> m_chosen;
    /// Whether the map's name names the selection: from the first travel
    /// or choice in the list on, until another report.
    bool m_naming = false;
    std::vector<std::size_t> m_rows;
};

} // namespace karvel
