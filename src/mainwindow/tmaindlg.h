#pragma once
// The main window: menus, the Empire and System tabs, the star map and the
// status bar; File, Open loads a report.

#include "mainwindow/viewersettings.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"
#include "widgets/maparea.h"

#include <QMainWindow>
#include <QString>

#include <cstddef>
#include <exception>
#include <memory>
#include <string_view>

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QSplitter;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QStatusBar;
class QTabWidget;

namespace karvel {

class HelpViewer;
class InfoWindow;
class MapArea;
class MapExplorer;
class MapLayers;
class RecentReportsMenu;
class ReportWatcher;
class ReportOpenDialog;
class Selector;
class StatusGroup;
class TAboutBox;
class TChangesDlg;
class TEmpireInfoDlg;
class TGameInfoDlg;
class TGroupsInfoDlg;
class THistoryDlg;
class TShipTypeInfoDlg;
class TSystemInfoDlg;
struct ReportComparison;
class StringGrid;
struct Report;

/// The main window `MainDlg`. Every control carries its own name as its
/// objectName. Each handler runs through the error box: an error ends the
/// handler, is shown, and the viewer goes on running. Its commands start the
/// controller's readings; it follows them by the controller's signals and
/// shows the session's report, keeping no reading state of its own.
class TMainDlg : public QMainWindow {
    Q_OBJECT
public:
    /// The window's size at its first start, before the tab pane is made
    /// wide enough for its tabs.
    static constexpr int FirstWidth = 521;
    static constexpr int FirstHeight = 403;

    /// The windows the main window opens, created after it.
    struct Windows {
        TGameInfoDlg* gameInfo = nullptr;
        TAboutBox* about = nullptr;
        TSystemInfoDlg* systemInfo = nullptr;
        TShipTypeInfoDlg* shipTypeInfo = nullptr;
        TEmpireInfoDlg* empireInfo = nullptr;
        TGroupsInfoDlg* groupsInfo = nullptr;
        TChangesDlg* changes = nullptr;
        THistoryDlg* history = nullptr;
    };

    TMainDlg(ReportSession* session, ReportController* controller, QWidget* parent = nullptr);
    ~TMainDlg() override;

    /// Reads the file into a fresh report and, when it was read whole, makes
    /// it current and shows it: Reports and Game Info enabled, caption,
    /// fleet grid titles, both selectors and their details, both Details
    /// buttons, the Empire tab in front, the map, and every visible
    /// information window rebuilt. When the file cannot be read nothing
    /// changes. Returns true when the report was read.
    bool OpenReport(const QString& path);
    /// Opens a report as a user's open does: the file is read and prepared
    /// on a thread of its own while the window goes on answering, with the
    /// progress and a Cancel button in the status bar, and shown as
    /// OpenReport shows it when it was read. A failed or cancelled reading
    /// changes nothing. Returns false, and starts nothing, while another
    /// reading runs.
    bool BeginOpenReport(const QString& path);
    /// Opens the current report again as BeginOpenReport does, keeping what
    /// the user set up where it still exists: the selected entries, the tab
    /// in front. False when no report is open or a reading runs.
    bool ReloadReport();
    /// The file of the report shown; empty before the first.
    QString reportPath() const { return m_session->reportPath(); }
    /// Whether a reading started by BeginOpenReport or BeginCompare runs.
    bool isOpening() const;

    /// Reads the report at path as an open does (on the worker, with the
    /// progress) and compares it with the open report; the report with the
    /// lower turn number is the older. A report of another game or race asks
    /// before it is compared. The changes window then shows the changes and
    /// the map marks them. False, and nothing starts, without an open report
    /// or while a reading runs.
    bool BeginCompare(const QString& path);
    /// Lets the comparison go: the changes window closes, the map's marks go.
    /// Closing the changes window does not: the comparison stands until
    /// another report is opened, and Reports, Show Changes Window shows it
    /// again.
    void endComparison();
    /// The file the open report is compared with; empty for none.
    QString comparedPath() const { return m_controller->comparedPath(); }

    /// Shows another turn of the game's archive (a place in its turns): its
    /// file is read on the worker and shown as a reload is, keeping the tab,
    /// the selections, the map's zoom and place and the grids' sort and
    /// filter; nothing goes to the recent reports. False when there is no
    /// such turn, it is the one shown, or a reading runs.
    bool GoToTurn(std::size_t turn);
    void TurnPreviousClick();
    void TurnNextClick();
    void TurnFirstClick();
    void TurnLastClick();
    /// Lists the archive's turns with their files and shows the one chosen.
    void TurnGoToClick();
    /// Compares the shown turn with the archive's turn before it.
    void ReportsComparePreviousClick();
    /// Shows the history window modelessly.
    void ReportsHistoryClick();
    /// Connects the windows created after this one: the commands show
    /// them; a double click on a row of the empire, system or groups window
    /// that names a system centres the map on it as a find does (the last
    /// system of the name; a name the report has no system of is said in
    /// the status bar), and one of the changes window as showChangedSystem
    /// does; the changes window and View, Show Changes follow each other.
    void attachWindows(const Windows& windows);

    void FileOpenClick();
    void FileRecentClick(const QString& path);
    void FileReloadClick();
    void FileExitClick();
    void ReportEmpiresClick();
    void EmpireDetailBtnClick();
    void ReportSystemsClick();
    void SystemDetailBtnClick();
    void ReportShipTypesClick();
    /// Shows the groups window (every group of the report) modelessly.
    void ReportsGroupsClick();
    /// Picks a report in a dialog titled "Compare with Earlier Turn", which
    /// starts in the open report's folder with no file chosen (once Compare
    /// with Previous Turn was used, with the file of the turn before the
    /// shown one chosen), and compares it with the open one.
    void ReportsCompareClick();
    /// Shows the changes window again while its comparison stands.
    void ReportsShowChangesClick();
    void OptionsGameInfoClick();
    void HelpTopics1Click();
    void HelpAboutClick();
    void EmpireSelectorChange();
    void SystemSelectorChange();
    /// Names the system under a click on a painted pixel in the status bar;
    /// a pure white pixel, or a click outside the picture, does nothing. At
    /// another zoom than 100 % (x, y in the map control's coordinates) it
    /// names the system whose dot lies under the click, or blanks the status
    /// bar; while measuring is on, the click measures instead.
    void MapAreaMouseDown(Qt::MouseButton button, int x, int y);

    /// Centres the map on a system (an index into Report::Systems), marks it
    /// with the find ring, names it in the status bar and selects its first
    /// entry in SystemSelector as a user's pick does, as a find does.
    void CentreOnSystem(std::size_t system);
    /// The map's explorer: zoom, names, find, legend and measure.
    MapExplorer* mapExplorer() const { return m_explorer; }
    /// The map's layers: relations, colours and notes.
    MapLayers* mapLayers() const { return m_layers; }

    /// The window's help viewer, created at its first use.
    HelpViewer* helpViewer() const { return m_helpViewer; }

signals:
    /// The window was closed: the application ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    /// Connects an information window whose grids name systems.
    void followSystemsChosen(InfoWindow* window);
    void attachChangesWindow(TChangesDlg* changes);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool enabled);
    void createPages();
    QWidget* createEmpireSheet();
    QWidget* createSystemSheet();
    QWidget* createBombSheet();
    QWidget* createFleetsSheet();
    /// The caption-and-value rows of the Empire, System and Fleets tabs.
    static const auto& empireForm();
    static const auto& systemForm();
    static const auto& fleetForm();
    void resetEmpireLabels();
    void resetSystemLabels();
    /// Shows the session's new report on the window and its map.
    void showReport(ReportSession::Change change);
    /// Follows the controller's readings.
    void followReadings();
    void setOpeningActionsEnabled(bool enabled);
    /// Shows the reload bar, saying whether the report's file changed on
    /// disk or was removed.
    void showReloadBar();
    /// A reading began: its progress and Cancel in the status bar, no other
    /// reading meanwhile. A reload notes the tab and the map's exposure.
    void beginReading(ReportController::Reading reading);
    void endOpening();
    /// A grid's export began or ended: its progress and Cancel in the
    /// status bar meanwhile.
    void showExport(bool running);
    /// The report read from path is shown: a reload puts the tab and the
    /// map's exposure back; a map that cannot be drawn whole is said; the
    /// file goes to the recent reports and is watched.
    void reportOpened(const QString& path, ReportSession::Change change);
    /// A reading failed.
    void readFailed(ReportController::Reading reading, const QString& path, const std::exception_ptr& error);
    /// The report at path could not be read.
    void openFailed(const QString& path, const std::exception_ptr& error);
    /// The wait cursor, while the windows show another report.
    void setWaiting(bool waiting);
    /// Sizes and places the window: as saved, else as at the first start.
    void restoreLayout();
    void saveLayout();
    void setCaption(const QString& caption);
    /// Whether to compare the open report with one of another game or race.
    bool askToCompare(const ReportComparison& comparison);
    /// The session shows a new comparison: the changes window (shown for
    /// one not made again) and the map's marks.
    void showComparison(bool again);
    /// The comparison was let go: its commands and the map's marks go.
    void comparisonEnded();
    /// The map's rings and marks of the comparison shown, where the changes
    /// window is open and View, Show Changes is on.
    void markChanges();
    /// Centres the map on a system a row of the changes window names.
    void showChangedSystem(std::string_view name);
    /// Centres the map on the system a row of an information window names.
    void showNamedSystem(std::string_view name);
    /// The Turn menu, the turn slider and label, and the archive's progress
    /// in the status bar (tmaindlgturns.cpp).
    void createTurnControls();
    /// The Turn items, the slider and the label as the archive and the
    /// shown turn make sense of them.
    void showTurns();
    void beginHistoryBuilding();
    void endHistoryBuilding();

    ReportSession* m_session = nullptr;
    ReportController* m_controller = nullptr;
    ReportOpenDialog* OpenDialog1 = nullptr;
    ViewerSettings m_settings;
    Windows m_windows;
    TChangesDlg* m_changes = nullptr;
    RecentReportsMenu* m_recent = nullptr;
    ReportWatcher* m_watcher = nullptr;
    // What a reload keeps of the view: the map's exposure and the tab in
    // front when it began.
    MapExposure m_reloadExposure;
    int m_reloadTab = -1;
    /// Whether Compare with Previous Turn was used since a report was opened:
    /// Compare with Earlier Turn then starts on the turn before the shown one.
    bool m_comparedPrevious = false;
    /// What the report about to be shown was read for.
    ReportController::Reading m_reading = ReportController::Reading::Open;
    bool m_waiting = false;
    HelpViewer* m_helpViewer = nullptr;
    MapExplorer* m_explorer = nullptr;
    MapLayers* m_layers = nullptr;

    QAction* FileOpen = nullptr;
    QMenu* FileRecent = nullptr;
    QAction* FileReload = nullptr;
    QAction* FileExit = nullptr;
    QAction* ReportEmpires = nullptr;
    QAction* ReportSystems = nullptr;
    QAction* ReportShipTypes = nullptr;
    QAction* ReportsGroups = nullptr;
    QAction* ReportsCompare = nullptr;
    QAction* ReportsShowChanges = nullptr;
    QAction* ReportsComparePrevious = nullptr;
    QAction* ReportsHistory = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Turn1 = nullptr;
    QAction* TurnPrevious = nullptr;
    QAction* TurnNext = nullptr;
    QAction* TurnFirst = nullptr;
    QAction* TurnLast = nullptr;
    QAction* TurnGoTo = nullptr;
    QAction* ViewChanges = nullptr;
    QMenu* Options1 = nullptr;
    QAction* OptionsGameInfo = nullptr;
    QAction* HelpTopics1 = nullptr;
    QAction* HelpAbout = nullptr;

    QFrame* ToolPanel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* ReportFile = nullptr;
    QSplitter* MainSplitter = nullptr;
    QFrame* ReloadBar = nullptr;
    QLabel* ReloadText = nullptr;
    QPushButton* ReloadButton = nullptr;
    QProgressBar* OpenProgress = nullptr;
    QPushButton* OpenCancel = nullptr;
    QProgressBar* ExportProgress = nullptr;
    QPushButton* ExportCancel = nullptr;
    QProgressBar* HistoryProgress = nullptr;
    QPushButton* HistoryCancel = nullptr;
    QSlider* TurnSlider = nullptr;
    QLabel* TurnLabel = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* EmpireSheet = nullptr;
    QWidget* FleetsSheet = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    karvel::MapArea* MapArea = nullptr;

    Selector* EmpireSelector = nullptr;
    QLabel* DriveTech = nullptr;
    QLabel* WeaponTech = nullptr;
    QLabel* ShieldTech = nullptr;
    QLabel* CargoTech = nullptr;
    StatusGroup* EmpireStatus = nullptr;
    QPushButton* EmpireDetailBtn = nullptr;

    Selector* SystemSelector = nullptr;
    QLabel* Identify = nullptr;
    QLabel* Owner = nullptr;
    QLabel* SystemX = nullptr;
    QLabel* SystemY = nullptr;
    QLabel* Size = nullptr;
    QLabel* Resources = nullptr;
    QLabel* Population = nullptr;
    QLabel* Industry = nullptr;
    QLabel* Producing = nullptr;
    QLabel* Colonists = nullptr;
    QLabel* Capital = nullptr;
    QLabel* Material = nullptr;
    QPushButton* SystemDetailBtn = nullptr;

    StringGrid* FleetsGrid = nullptr;
};

/// Moves (and if need be shrinks) a window so that it lies on its screen's
/// available area.
void KeepOnScreen(QWidget* window);

} // namespace karvel
