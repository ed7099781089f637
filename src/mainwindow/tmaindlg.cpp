#include "mainwindow/tmaindlg.h"

#include "core/config.h"
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/messages.h"
#include "core/reader/reader.h"
#include "dialogs/infowindow.h"
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/mapexplorer.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/recentreportsmenu.h"
#include "mainwindow/reportopendialog.h"
#include "mainwindow/reportwatcher.h"
#include "session/displaytext.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "widgets/accessibility.h"
#include "widgets/errorbox.h"
#include "widgets/gridwork.h"
#include "widgets/label.h"
#include "widgets/maparea.h"
#include "widgets/presentationhelpers.h"
#include "widgets/selector.h"
#include "widgets/statusgroup.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

namespace karvel {

namespace {

/// Makes a window visible and brings it to the front; a visible window only
/// comes to the front.
void showModeless(QWidget* window)
{
    if (!window)
        return;
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TMainDlg::TMainDlg(ReportSession* session, ReportController* controller, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_controller(controller)
{
    InstallAccessibleNames();
    setObjectName(QStringLiteral("MainDlg"));
    m_settings = ViewerSettings::read();
    setCaption(QStringLiteral("Karvel - No Report Loaded"));
    move(193, 112);
    resize(FirstWidth, FirstHeight);
    createMenus();
    createPages();
    m_explorer =
        new MapExplorer(this, View1, ToolPanel, m_session, MapArea, SystemSelector, [this] { SystemSelectorChange(); });
    OpenDialog1 = new ReportOpenDialog(this);
    followReadings();
    // View, Show Changes: the map's marks of a comparison, after the
    // explorer's items.
    View1->addSeparator()->setObjectName(QStringLiteral("N7"));
    ViewChanges = View1->addAction(QStringLiteral("Show &Changes"));
    ViewChanges->setObjectName(QStringLiteral("ViewChanges"));
    ViewChanges->setCheckable(true);
    ViewChanges->setEnabled(false);
    connect(ViewChanges, &QAction::toggled, this, [this](bool on) {
        Guard(this, [this, on] {
            // Turned on while the changes window is closed, it shows the
            // window again, so that the two stay in step.
            if (on && m_changes && m_session->comparison() && !m_changes->isVisible())
                ReportsShowChangesClick();
            markChanges();
        });
    });
    m_recent = new RecentReportsMenu(FileRecent, m_settings.recentReports, this);
    connect(m_recent, &RecentReportsMenu::chosen, this, &TMainDlg::FileRecentClick);
    m_watcher = new ReportWatcher(this);
    connect(m_watcher, &ReportWatcher::changed, this, &TMainDlg::showReloadBar);
    setAcceptDrops(true);
    restoreLayout();
    // The main window was created first, so it shows a new report before
    // the information windows do.
    connect(m_session, &ReportSession::reportChanged, this,
            [this](ReportSession::Change change) { Guard(this, [this, change] { showReport(change); }); });
    // The map's layers follow a new report once the window shows it.
    m_layers = new MapLayers(this, findChild<QMenu*>(QStringLiteral("Reports1")), View1, m_session, MapArea, m_explorer,
                             m_settings);
    m_layers->setHistory(m_controller->history());
    // The game's turns at the end of the tool panel, after the map's tools.
    createTurnControls();
    // Tab goes from the map's tools to the map, then to the tabs.
    QWidget* order[] = {findChild<QWidget*>(QStringLiteral("MapFind")), findChild<QWidget*>(QStringLiteral("MapReach")),
                        TurnSlider, ScrollBox1, PageControl1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        if (order[i] && order[i + 1])
            setTabOrder(order[i], order[i + 1]);
    }
}

TMainDlg::~TMainDlg()
{
    setWaiting(false);
}

void TMainDlg::setCaption(const QString& caption)
{
    // "[*]" in a caption would stand for the modified mark; doubled it
    // shows as itself.
    QString escaped = caption;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(escaped);
}

// ---- Opening a report ------------------------------------------------------

void TMainDlg::FileOpenClick()
{
    Guard(this, [this] {
        const QString path = OpenDialog1->chooseFile();
        if (!path.isEmpty())
            BeginOpenReport(path);
    });
}

bool TMainDlg::OpenReport(const QString& path)
{
    // The wait cursor goes before a message is shown (reportOpened, readFailed).
    setWaiting(true);
    m_reading = ReportController::Reading::Open;
    const bool read = m_controller->openNow(path);
    setWaiting(false);
    return read;
}

void TMainDlg::followReadings()
{
    connect(m_controller, &ReportController::readingStarted, this, &TMainDlg::beginReading);
    connect(m_controller, &ReportController::progress, OpenProgress, &QProgressBar::setValue);
    connect(m_controller, &ReportController::readingEnded, this, &TMainDlg::endOpening);
    connect(m_controller, &ReportController::aboutToShowReport, this, [this] { setWaiting(true); });
    connect(m_controller, &ReportController::reportOpened, this, &TMainDlg::reportOpened);
    connect(m_controller, &ReportController::readFailed, this, &TMainDlg::readFailed);
    connect(m_controller, &ReportController::comparisonReady, this,
            [this](bool again) { Guard(this, [this, again] { showComparison(again); }); });
    connect(m_controller, &ReportController::comparisonEnded, this, &TMainDlg::comparisonEnded);
    m_controller->setCompareQuestion([this](const ReportComparison& comparison) { return askToCompare(comparison); });
    connect(OpenCancel, &QPushButton::clicked, m_controller, &ReportController::cancel);

    GridWork& work = GridWork::instance();
    connect(&work, &GridWork::started, this, [this](GridWork::Kind kind) {
        if (kind == GridWork::Kind::Export)
            showExport(true);
    });
    connect(&work, &GridWork::ended, this, [this](GridWork::Kind kind) {
        if (kind == GridWork::Kind::Export)
            showExport(false);
    });
    connect(&work, &GridWork::progress, ExportProgress, &QProgressBar::setValue);
    connect(ExportCancel, &QPushButton::clicked, &work, &GridWork::cancel);
}

void TMainDlg::showExport(bool running)
{
    if (running) {
        ExportProgress->setValue(0);
        StatusBar1->addPermanentWidget(ExportProgress);
        StatusBar1->addPermanentWidget(ExportCancel);
        ExportProgress->show();
        ExportCancel->show();
        return;
    }
    StatusBar1->removeWidget(ExportCancel);
    StatusBar1->removeWidget(ExportProgress);
    ExportProgress->hide();
    ExportCancel->hide();
}

void TMainDlg::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainDlg::reportOpened(const QString& path, ReportSession::Change change)
{
    setWaiting(false);
    Guard(this, [this, change] {
        // A reload keeps the tab the user had in front, and the map's zoom
        // and place.
        if (change == ReportSession::Change::Reloaded) {
            // A reload or another turn of the game.
            if (m_reloadTab >= 0)
                PageControl1->setCurrentIndex(m_reloadTab);
            // The map pane takes its final size (the reload bar goes, the
            // reading's progress has left the status bar) before the map
            // point it showed is put back in its middle.
            ReloadBar->hide();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            MapArea->setExposure(m_reloadExposure);
        }
        // A map that cannot be drawn whole is reported once everything
        // else shows the new report.
        if (const std::optional<Error>& problem = m_session->layout().problem)
            throw *problem;
    });
    ReportFile->setText(QFileInfo(path).fileName());
    ReportFile->setToolTip(PlainToolTip(path));
    setWindowFilePath(path);
    // Another turn of the game is no report the user opened.
    if (change == ReportSession::Change::Opened)
        m_comparedPrevious = false;
    if (std::exchange(m_reading, ReportController::Reading::Open) != ReportController::Reading::Turn)
        m_recent->add(path);
    m_watcher->watch(path);
    ReloadBar->hide();
}

void TMainDlg::readFailed(ReportController::Reading reading, const QString& path, const std::exception_ptr& error)
{
    setWaiting(false);
    if (reading == ReportController::Reading::Open || reading == ReportController::Reading::Reload)
        openFailed(path, error);
    else
        Guard(this, [&error] { std::rethrow_exception(error); });
}

void TMainDlg::openFailed(const QString& path, const std::exception_ptr& error)
{
    // A file that cannot be opened any more leaves the recent reports;
    // one that opens but is refused stays.
    try {
        std::rethrow_exception(error);
    } catch (const Error& refused) {
        if (refused.messageTemplate() == messages::CannotOpenFile)
            m_recent->remove(path);
    } catch (...) {
    }
    Guard(this, [&error] { std::rethrow_exception(error); });
}

void TMainDlg::FileRecentClick(const QString& path)
{
    Guard(this, [this, &path] { BeginOpenReport(path); });
}

void TMainDlg::FileReloadClick()
{
    Guard(this, [this] { ReloadReport(); });
}

bool TMainDlg::ReloadReport()
{
    return m_controller->reload();
}

bool TMainDlg::BeginOpenReport(const QString& path)
{
    return m_controller->open(path);
}

void TMainDlg::beginReading(ReportController::Reading reading)
{
    setOpeningActionsEnabled(false);
    OpenProgress->setValue(0);
    StatusBar1->addPermanentWidget(OpenProgress);
    StatusBar1->addPermanentWidget(OpenCancel);
    OpenProgress->show();
    OpenCancel->show();
    // What the report shown next was read for (a comparison shows none).
    if (reading != ReportController::Reading::Compare && reading != ReportController::Reading::CompareAgain)
        m_reading = reading;
    if (reading == ReportController::Reading::Reload || reading == ReportController::Reading::Turn) {
        m_reloadTab = PageControl1->currentIndex();
        // The map as the user sees it: a layout still to be done (the reload
        // bar just shown) is done first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_reloadExposure = MapArea->exposure();
    }
}

bool TMainDlg::isOpening() const
{
    return m_controller->isReading();
}

void TMainDlg::setOpeningActionsEnabled(bool enabled)
{
    // While a report is read, no other reading can be started.
    FileOpen->setEnabled(enabled);
    FileRecent->setEnabled(enabled);
    FileReload->setEnabled(enabled && m_session->hasReport());
    ReloadButton->setEnabled(enabled);
    ReportsCompare->setEnabled(enabled && m_session->hasReport());
}

void TMainDlg::showReloadBar()
{
    const bool removed = !m_watcher->path().isEmpty() && !QFileInfo::exists(m_watcher->path());
    ReloadText->setText(MessageText(removed ? messages::ReportFileRemoved : messages::ReportChangedOnDisk));
    ReloadBar->show();
}

void TMainDlg::endOpening()
{
    // Last first: Qt 6.4 leaves a widget that stands between two others in
    // the status bar (the zoom precedes these two).
    StatusBar1->removeWidget(OpenCancel);
    StatusBar1->removeWidget(OpenProgress);
    OpenProgress->hide();
    OpenCancel->hide();
    setOpeningActionsEnabled(true);
}

void TMainDlg::showReport(ReportSession::Change change)
{
    const Report& report = m_session->report();
    const bool utf8 = report.TextIsUtf8;
    // The window is shown again once it shows the new report whole.
    setUpdatesEnabled(false);
    const auto updatesBack = qScopeGuard([this] { setUpdatesEnabled(true); });
    StatusBar1->clearMessage();

    ReportEmpires->setEnabled(true);
    OptionsGameInfo->setEnabled(true);
    ReportShipTypes->setEnabled(true);
    ReportSystems->setEnabled(true);
    ReportsGroups->setEnabled(true);
    ReportsHistory->setEnabled(true);
    ReportsCompare->setEnabled(!isOpening());
    FileReload->setEnabled(!isOpening());

    setCaption(QStringLiteral("Karvel : ") + DisplayText(report.GameName, utf8) + QStringLiteral(" - ")
               + DisplayText(report.RaceName, utf8) + QStringLiteral(" - Turn ")
               + DisplayText(report.TurnNumber, utf8));

    FleetsGrid->setCell(0, 0, "Group ID");
    FleetsGrid->setCell(1, 0, "ShipType");
    SuggestExport(FleetsGrid, *m_session, {QStringLiteral("fleets")});

    FillEmpireSelector(EmpireSelector, *m_session);
    resetEmpireLabels();
    EmpireSelectorChange();
    FillSystemSelector(SystemSelector, *m_session);
    resetSystemLabels();
    SystemSelectorChange();

    EmpireDetailBtn->setEnabled(true);
    SystemDetailBtn->setEnabled(true);
    PageControl1->setCurrentWidget(EmpireSheet);
    m_explorer->showReport(change);
    markChanges();
}

// ---- The Empire and System tabs -------------------------------------------

void TMainDlg::EmpireSelectorChange()
{
    Guard(this, [this] {
        const Report& report = m_session->report();
        ShowEmpireTechs(EmpireSelector, DriveTech, WeaponTech, ShieldTech, CargoTech, report, m_session->names());
        EmpireStatus->showEmpire(report, SelectedEmpire(EmpireSelector, report, m_session->names()));
        repaint();
    });
}

void TMainDlg::SystemSelectorChange()
{
    Guard(this, [this] {
        ShowSystemDetails(SystemSelector, Identify, SystemX, SystemY, Size, Resources, Population, Industry, Producing,
                          Owner, Colonists, Capital, Material, m_session->report(), m_session->names());
        repaint();
    });
}

// ---- The map ----------------------------------------------------------------

void TMainDlg::MapAreaMouseDown(Qt::MouseButton, int x, int y)
{
    Guard(this, [this, x, y] { m_explorer->press(x, y); });
}

void TMainDlg::CentreOnSystem(std::size_t system)
{
    Guard(this, [this, system] { m_explorer->showSystem(system); });
}

void TMainDlg::attachWindows(const Windows& windows)
{
    m_windows = windows;
    for (InfoWindow* window :
         std::initializer_list<InfoWindow*>{windows.groupsInfo, windows.empireInfo, windows.systemInfo})
        if (window)
            followSystemsChosen(window);
    if (windows.changes)
        attachChangesWindow(windows.changes);
    if (windows.history)
        connect(windows.history, &THistoryDlg::turnChosen, this,
                [this](std::size_t turn) { Guard(this, [this, turn] { GoToTurn(turn); }); });
}

void TMainDlg::followSystemsChosen(InfoWindow* window)
{
    connect(window, &InfoWindow::systemChosen, this,
            [this](std::string_view name) { Guard(this, [this, name] { showNamedSystem(name); }); });
}

void TMainDlg::showNamedSystem(std::string_view name)
{
    // The System tab shows the last system of a name; so does a find.
    if (const std::optional<std::size_t> system = m_session->names().systems().last(name)) {
        m_explorer->showSystem(*system);
        return;
    }
    StatusBar1->showMessage(MessageText(messages::NoSystemNamed)
                                .replace(QStringLiteral("%s"), DisplayText(name, m_session->report().TextIsUtf8)));
}

// ---- The other commands -----------------------------------------------------

void TMainDlg::FileExitClick()
{
    Guard(this, [this] { close(); });
}

void TMainDlg::ReportEmpiresClick()
{
    Guard(this, [this] { showModeless(m_windows.empireInfo); });
}

void TMainDlg::EmpireDetailBtnClick()
{
    Guard(this, [this] { showModeless(m_windows.empireInfo); });
}

void TMainDlg::ReportSystemsClick()
{
    Guard(this, [this] { showModeless(m_windows.systemInfo); });
}

void TMainDlg::SystemDetailBtnClick()
{
    Guard(this, [this] { showModeless(m_windows.systemInfo); });
}

void TMainDlg::ReportShipTypesClick()
{
    Guard(this, [this] { showModeless(m_windows.shipTypeInfo); });
}

void TMainDlg::ReportsGroupsClick()
{
    Guard(this, [this] { showModeless(m_windows.groupsInfo); });
}

void TMainDlg::OptionsGameInfoClick()
{
    Guard(this, [this] {
        if (m_windows.gameInfo)
            m_windows.gameInfo->exec();
    });
}

void TMainDlg::HelpAboutClick()
{
    Guard(this, [this] {
        if (!m_windows.about)
            return;
        m_windows.about->setVersionAndDate(
            QStringLiteral("Version: ")
                + QString::fromLatin1(config::Version.data(), static_cast<qsizetype>(config::Version.size())),
            QStringLiteral("May 05, 1998"));
        m_windows.about->exec();
    });
}

void TMainDlg::HelpTopics1Click()
{
    Guard(this, [this] {
        const QString path = FindHelpFile(HelpFile(), HelpFolders());
        if (!m_helpViewer)
            m_helpViewer = new HelpViewer(this);
        m_helpViewer->openFile(path);
        m_helpViewer->showTopic(QStringLiteral("Karvel_described"));
        showModeless(m_helpViewer);
    });
}

// ---- Window events ------------------------------------------------------------

bool TMainDlg::event(QEvent* event)
{
    // The status bar shows only the name of the system clicked last; menu
    // and widget status tips must not replace it.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void TMainDlg::closeEvent(QCloseEvent* event)
{
    // A reading that runs is stopped, and its thread waited for.
    m_controller->stop();
    endOpening();
    saveLayout();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// ---- Dropped files -----------------------------------------------------------

void TMainDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainDlg::dropEvent(QDropEvent* event)
{
    Guard(this, [this, event] {
        const QList<QUrl> urls = event->mimeData()->urls();
        event->acceptProposedAction();
        if (urls.isEmpty())
            return;
        if (!urls.first().isLocalFile()) {
            StatusBar1->showMessage(MessageText(messages::DropNotLocal));
            return;
        }
        if (isOpening()) {
            StatusBar1->showMessage(MessageText(messages::DropWhileReading));
            return;
        }
        const QString path = urls.first().toLocalFile();
        BeginOpenReport(path);
        if (urls.size() > 1)
            StatusBar1->showMessage(
                MessageText(messages::DropOthersIgnored).replace(QStringLiteral("%s"), QFileInfo(path).fileName()));
    });
}

// ---- The window's size and place -------------------------------------------------

void TMainDlg::restoreLayout()
{
    // The tab pane is never narrower than its tabs: the window's minimum
    // size shows every tab whole (beside the Empire tab's groups and the
    // legend, which the layouts keep whole).
    const int tabsWidth = PageControl1->tabBar()->sizeHint().width() + 4;
    const int growth = std::max(0, tabsWidth - PageControl1->sizeHint().width());
    PageControl1->setMinimumWidth(std::max(PageControl1->minimumWidth(), tabsWidth));
    if (!m_settings.splitter.isEmpty())
        MainSplitter->restoreState(m_settings.splitter);
    if (m_settings.geometry.isEmpty() || !restoreGeometry(m_settings.geometry)) {
        // The first start: the classic size, wider by what the tab pane
        // needs to show all its tabs, and higher by what the Empire tab's
        // Status group needs.
        resize(FirstWidth + growth, std::max(FirstHeight, minimumSizeHint().height()));
        return;
    }
    KeepOnScreen(this);
}

void TMainDlg::saveLayout()
{
    m_settings.geometry = saveGeometry();
    m_settings.splitter = MainSplitter->saveState();
    m_settings.writeLayout();
}

void KeepOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    const QSize margins = frame.size() - window->size();
    if (frame.width() > available.width() || frame.height() > available.height()) {
        window->resize(std::min(window->width(), available.width() - margins.width()),
                       std::min(window->height(), available.height() - margins.height()));
        frame = window->frameGeometry();
    }
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - frame.width() + 1)));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - frame.height() + 1)));
    if (at != frame.topLeft())
        window->move(at);
}

} // namespace karvel
