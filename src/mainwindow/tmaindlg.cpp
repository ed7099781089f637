#include "mainwindow/tmaindlg.h"

#include "core/config.h"
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/reader/reader.h"
#include "dialogs/taboutbox.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/reportopendialog.h"
#include "widgets/displaytext.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/mapdrawing.h"
#include "widgets/presentationhelpers.h"
#include "widgets/reportloader.h"
#include "widgets/reportsession.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>

#include <optional>

namespace karvel {

namespace {

/// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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

bool isPureWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

} // namespace

TMainDlg::TMainDlg(ReportSession* session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("MainDlg"));
    setCaption(QStringLiteral("Karvel - No Report Loaded"));
    move(193, 112);
    resize(521, 403);
    createMenus();
    createPages();
    OpenDialog1 = new ReportOpenDialog(this);
    m_loader = new ReportLoader(this);
    connect(m_loader, &ReportLoader::progress, OpenProgress, &QProgressBar::setValue);
    connect(m_loader, &ReportLoader::finished, this, [this](const std::shared_ptr<PreparedReport>& report) {
        endOpening();
        showOpened(std::move(*report));
    });
    connect(m_loader, &ReportLoader::failed, this, [this](const std::exception_ptr& error) {
        endOpening();
        Guard(this, [&error] { std::rethrow_exception(error); });
    });
    connect(m_loader, &ReportLoader::cancelled, this, &TMainDlg::endOpening);
    connect(OpenCancel, &QPushButton::clicked, m_loader, &ReportLoader::cancel);
    // The main window was created first, so it shows a new report before
    // the information windows do.
    connect(m_session, &ReportSession::reportChanged, this, [this] { Guard(this, [this] { showReport(); }); });
}

TMainDlg::~TMainDlg() = default;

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
    std::optional<PreparedReport> fresh;
    const bool read = Guard(this, [&] {
        WaitCursor wait;
        fresh.emplace(PrepareReport(ReadReportFile(QFile::encodeName(path).toStdString())));
    });
    if (!read)
        return false;
    showOpened(std::move(*fresh));
    return true;
}

bool TMainDlg::BeginOpenReport(const QString& path)
{
    if (!m_loader->start(path))
        return false;
    setOpeningActionsEnabled(false);
    OpenProgress->setValue(0);
    StatusBar1->addPermanentWidget(OpenProgress);
    StatusBar1->addPermanentWidget(OpenCancel);
    OpenProgress->show();
    OpenCancel->show();
    return true;
}

bool TMainDlg::isOpening() const
{
    return m_loader->isRunning();
}

void TMainDlg::setOpeningActionsEnabled(bool enabled)
{
    // While a report is read, no other reading can be started.
    FileOpen->setEnabled(enabled);
}

void TMainDlg::endOpening()
{
    StatusBar1->removeWidget(OpenProgress);
    StatusBar1->removeWidget(OpenCancel);
    setOpeningActionsEnabled(true);
}

void TMainDlg::showOpened(PreparedReport fresh)
{
    Guard(this, [&] {
        WaitCursor wait;
        // Every window shows the new report when this returns (see
        // showReport and the information windows).
        m_session->setReport(std::move(fresh));
        // A map that cannot be drawn whole is reported once everything
        // else shows the new report.
        if (const std::optional<Error>& problem = m_session->layout().problem)
            throw *problem;
    });
}

void TMainDlg::showReport()
{
    const Report& report = m_session->report();
    const bool utf8 = report.TextIsUtf8;
    // The window is shown again once it shows the new report whole.
    setUpdatesEnabled(false);
    const auto updatesBack = qScopeGuard([this] { setUpdatesEnabled(true); });

    ReportEmpires->setEnabled(true);
    OptionsGameInfo->setEnabled(true);
    ReportShipTypes->setEnabled(true);
    ReportSystems->setEnabled(true);
    ReportsGroups->setEnabled(true);

    setCaption(QStringLiteral("Karvel : ") + DisplayText(report.GameName, utf8) + QStringLiteral(" - ")
               + DisplayText(report.RaceName, utf8) + QStringLiteral(" - Turn ")
               + DisplayText(report.TurnNumber, utf8));

    FleetsGrid->setCell(0, 0, "Group ID");
    FleetsGrid->setCell(1, 0, "ShipType");

    if (FillEmpireSelector(EmpireSelector, *m_session))
        resetEmpireLabels();
    EmpireSelectorChange();
    if (FillSystemSelector(SystemSelector, *m_session))
        resetSystemLabels();
    SystemSelectorChange();

    EmpireDetailBtn->setEnabled(true);
    SystemDetailBtn->setEnabled(true);
    PageControl1->setCurrentWidget(EmpireSheet);
    MapArea->setPicture(m_session->picture());
}

// ---- The Empire and System tabs -------------------------------------------

void TMainDlg::EmpireSelectorChange()
{
    Guard(this, [this] {
        ShowEmpireTechs(EmpireSelector, DriveTech, WeaponTech, ShieldTech, CargoTech, m_session->report());
        repaint();
    });
}

void TMainDlg::SystemSelectorChange()
{
    Guard(this, [this] {
        ShowSystemDetails(SystemSelector, Identify, SystemX, SystemY, Size, Resources, Population, Industry, Producing,
                          Owner, Colonists, Capital, Material, m_session->report());
        repaint();
    });
}

void TMainDlg::resetEmpireLabels()
{
    for (QLabel* label : {DriveTech, WeaponTech, ShieldTech, CargoTech})
        label->setText(QStringLiteral("-"));
}

void TMainDlg::resetSystemLabels()
{
    for (QLabel* label : {Identify, Owner, SystemX, SystemY, Size, Resources, Population, Industry, Producing,
                          Colonists, Capital, Material})
        label->setText(QStringLiteral("-"));
}

// ---- The map ----------------------------------------------------------------

void TMainDlg::MapAreaMouseDown(Qt::MouseButton, int x, int y)
{
    Guard(this, [this, x, y] {
        const QImage& picture = MapArea->picture();
        if (picture.isNull() || !picture.rect().contains(x, y) || isPureWhite(picture.pixel(x, y)))
            return;
        const Report& report = m_session->report();
        const std::string name = SystemAtPoint(report, m_session->layout(), x, y);
        StatusBar1->showMessage(DisplayText(name, report.TextIsUtf8));
    });
}

// ---- The other commands -----------------------------------------------------

void TMainDlg::FileExitClick()
{
    Guard(this, [this] { close(); });
}

void TMainDlg::ReportEmpiresClick()
{
    Guard(this, [] { showModeless(EmpireInfoDlg); });
}

void TMainDlg::EmpireDetailBtnClick()
{
    Guard(this, [] { showModeless(EmpireInfoDlg); });
}

void TMainDlg::ReportSystemsClick()
{
    Guard(this, [] { showModeless(SystemInfoDlg); });
}

void TMainDlg::SystemDetailBtnClick()
{
    Guard(this, [] { showModeless(SystemInfoDlg); });
}

void TMainDlg::ReportShipTypesClick()
{
    Guard(this, [] { showModeless(ShipTypeInfoDlg); });
}

void TMainDlg::ReportsGroupsClick()
{
    Guard(this, [] { showModeless(GroupsInfoDlg); });
}

void TMainDlg::OptionsGameInfoClick()
{
    Guard(this, [] {
        if (GameInfoDlg)
            GameInfoDlg->exec();
    });
}

void TMainDlg::HelpAboutClick()
{
    Guard(this, [] {
        if (!AboutBox)
            return;
        AboutBox->Version->setText(
            QStringLiteral("Version: ")
            + QString::fromLatin1(config::Version.data(), static_cast<qsizetype>(config::Version.size())));
        AboutBox->Date->setText(QStringLiteral("May 05, 1998"));
        AboutBox->exec();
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
    m_loader->stop();
    endOpening();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace karvel
