#pragma once
// Exploring the star map from the main window: the View menu, the find box
// and the legend in the tool panel, the zoom in the status bar, and what a
// press on the map does.

#include "session/reportsession.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QWidget;
class QShortcut;
class QStatusBar;

namespace karvel {

class MapArea;
class MapFind;
class MapLegend;
class Selector;

/// The map explorer of a main window. It fills the View menu it is given
/// with the zoom commands, "Show &Names" and "&Measure Distance"; puts the
/// find box `MapFind` and the legend `MapLegend` in the tool panel it is
/// given; and adds the zoom `MapZoom` as a permanent widget of the window's
/// status bar. Presses on the map name a system in the status
/// bar, or measure while measuring is on; ending the measure (Ctrl+M again,
/// or Esc) takes its line away.
class MapExplorer : public QObject {
    Q_OBJECT
public:
    /// Builds the explorer's controls into the window's View menu, tool
    /// panel and status bar, around its map. systemPicked is run after an
    /// entry of the system selector was selected, as a user's pick runs the
    /// selector's change handler.
    MapExplorer(QMainWindow* window, QMenu* viewMenu, QWidget* toolPanel, ReportSession* session, MapArea* map,
                Selector* systemSelector, std::function<void()> systemPicked);
    ~MapExplorer() override;

    /// Shows the session's new report: the map at 100 % in the place it
    /// had, no find ring and no measure, the legend's counts, and the names
    /// to find (the find box cleared for another report, kept for a reload).
    void showReport(ReportSession::Change change);

    /// Answers a press on the map at a point of the map control: names the
    /// system there in the status bar (blank when there is none) or, while
    /// measuring, takes it as an end of the measure. A press the map does
    /// not answer (a pure white pixel at 100 %) changes nothing.
    void press(int x, int y);

    /// Finds the system the text names as the find box does: the first
    /// system selector entry whose name equals the text ignoring case, else
    /// the first whose name holds it, shown as showSystem shows it (the
    /// last system of that name, as the System tab shows it). Says "No
    /// system named '...'" in the status bar when there is none, and then
    /// changes nothing else. Returns whether a system was found.
    bool find(const QString& text);

    /// Centres the map on a system (an index into Report::Systems), marks
    /// it with the find ring until the next find or report, names it in the
    /// status bar as a press on it does, and selects its first entry in the
    /// system selector as a user's pick does.
    void showSystem(std::size_t system);

private:
    void createMenu(QMainWindow* window, QMenu* view);
    void createTools(QMainWindow* window, QWidget* panel);
    void measureTo(std::size_t system);
    void setMeasuring(bool on);
    void setStatus(const QString& text);
    QString nameOf(std::size_t system) const;

    ReportSession* m_session = nullptr;
    MapArea* m_map = nullptr;
    Selector* m_systemSelector = nullptr;
    std::function<void()> m_systemPicked;
    QStatusBar* m_statusBar = nullptr;

    QAction* ViewZoomIn = nullptr;
    QAction* ViewZoomOut = nullptr;
    QAction* ViewZoomActual = nullptr;
    QAction* ViewZoomFit = nullptr;
    QAction* ViewNames = nullptr;
    QAction* ViewMeasure = nullptr;
    QShortcut* m_endMeasure = nullptr;
    MapFind* m_find = nullptr;
    MapLegend* m_legend = nullptr;
    QLabel* MapZoom = nullptr;

    /// The first end of a measure under way.
    std::optional<std::size_t> m_measureFrom;
};

} // namespace karvel
