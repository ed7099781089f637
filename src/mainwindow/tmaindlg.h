#pragma once
// The main window: menus, the Empire and System tabs, the star map and the
// status bar; File, Open loads a report.

#include <QMainWindow>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTabWidget;

namespace karvel {

class HelpViewer;
class MapArea;
class ReportLoader;
class ReportOpenDialog;
struct PreparedReport;
class ReportSession;
class Selector;
class StringGrid;
struct Report;

/// The main window `MainDlg`. Every control carries its own name as its
/// objectName. Each handler runs through the error box: an error ends the
/// handler, is shown, and the viewer goes on running.
class TMainDlg : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainDlg(ReportSession* session, QWidget* parent = nullptr);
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
    /// Whether a reading started by BeginOpenReport runs.
    bool isOpening() const;

    void FileOpenClick();
    void FileExitClick();
    void ReportEmpiresClick();
    void EmpireDetailBtnClick();
    void ReportSystemsClick();
    void SystemDetailBtnClick();
    void ReportShipTypesClick();
    /// Shows the groups window (every group of the report) modelessly.
    void ReportsGroupsClick();
    void OptionsGameInfoClick();
    void HelpTopics1Click();
    void HelpAboutClick();
    void EmpireSelectorChange();
    void SystemSelectorChange();
    /// Names the system under a click on a painted pixel in the status bar;
    /// a pure white pixel, or a click outside the picture, does nothing.
    void MapAreaMouseDown(Qt::MouseButton button, int x, int y);

    /// The window's help viewer, created at its first use.
    HelpViewer* helpViewer() const { return m_helpViewer; }

signals:
    /// The window was closed: the application ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool enabled);
    void createPages();
    QWidget* createEmpireSheet();
    QWidget* createSystemSheet();
    QWidget* createBombSheet();
    QWidget* createFleetsSheet();
    void resetEmpireLabels();
    void resetSystemLabels();
    void showReport();
    /// Makes a read report current and says what kept its map from being
    /// drawn whole, if anything.
    void showOpened(PreparedReport fresh);
    void setOpeningActionsEnabled(bool enabled);
    void endOpening();
    void setCaption(const QString& caption);

    ReportSession* m_session = nullptr;
    ReportOpenDialog* OpenDialog1 = nullptr;
    ReportLoader* m_loader = nullptr;
    HelpViewer* m_helpViewer = nullptr;

    QAction* FileOpen = nullptr;
    QAction* FileExit = nullptr;
    QAction* ReportEmpires = nullptr;
    QAction* ReportSystems = nullptr;
    QAction* ReportShipTypes = nullptr;
    QAction* ReportsGroups = nullptr;
    QAction* OptionsGameInfo = nullptr;
    QAction* HelpTopics1 = nullptr;
    QAction* HelpAbout = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* OpenProgress = nullptr;
    QPushButton* OpenCancel = nullptr;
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
    QLabel* MaxShip = nullptr;
    QLabel* Producing = nullptr;
    QLabel* Colonists = nullptr;
    QLabel* Capital = nullptr;
    QLabel* Material = nullptr;
    QPushButton* SystemDetailBtn = nullptr;

    StringGrid* FleetsGrid = nullptr;
};

} // namespace karvel
