#include "mainwindow/tmaindlg.h"

#include "core/config.h"
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/reader/reader.h"
#include "dialogs/taboutbox.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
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
#include <QPushButton>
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
            OpenReport(path);
    });
}

bool TMainDlg::OpenReport(const QString& path)
{
    std::optional<Report> fresh;
    const bool read = Guard(this, [&] {
        WaitCursor wait;
        fresh.emplace(ReadReportFile(QFile::encodeName(path).toStdString()));
    });
    if (!read)
        return false;

    Guard(this, [&] {
        WaitCursor wait;
        // Every window shows the new report when this returns (see
        // showReport and the information windows).
        m_session->setReport(std::move(*fresh));
        // A map that cannot be drawn whole is reported once everything
        // else shows the new report.
        if (const std::optional<Error>& problem = m_session->layout().problem)
            throw *problem;
    });
    return true;
}

void TMainDlg::showReport()
{
    const Report& report = m_session->report();
    const bool utf8 = report.TextIsUtf8;

    ReportEmpires->setEnabled(true);
    OptionsGameInfo->setEnabled(true);
    ReportShipTypes->setEnabled(true);
    ReportSystems->setEnabled(true);

    setCaption(QStringLiteral("Karvel : ") + DisplayText(report.GameName, utf8) + QStringLiteral(" - ")
               + DisplayText(report.RaceName, utf8) + QStringLiteral(" - Turn ")
               + DisplayText(report.TurnNumber, utf8));

    FleetsGrid->setCell(0, 0, "Group ID");
    FleetsGrid->setCell(1, 0, "ShipType");

    if (FillEmpireSelector(EmpireSelector, report))
        resetEmpireLabels();
    EmpireSelectorChange();
    if (FillSystemSelector(SystemSelector, report))
        resetSystemLabels();
    SystemSelectorChange();

    EmpireDetailBtn->setEnabled(true);
    SystemDetailBtn->setEnabled(true);
    PageControl1->setCurrentWidget(EmpireSheet);
    m_session->setLayout(DrawMap(MapArea, m_session->report()));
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
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace karvel
