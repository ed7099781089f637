/*
 * Carries out the main window's commands and keeps its tabs and map in step with the current
 * report. A report is read from its file first, then handed to the session, and the caption,
 * selectors, map and open information windows are refreshed from there, in that order. The map's
 * layout goes back into the session, where a click looks up the system under the mouse. Each
 * command runs inside Guard, so an error ends in a message instead of leaving a Qt slot.
 */
#include "ui/tmaindlg.h"

#include "dialogs/taboutbox.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "map/maparea.h"
#include "map/mapdrawing.h"
#include "map/starmap.h"
#include "reader/reader.h"
#include "ui/controls/displaytext.h"
#include "ui/controls/selector.h"
#include "ui/controls/stringgrid.h"
#include "ui/errorbox.h"
#include "ui/forms.h"
#include "ui/helpviewer.h"
#include "ui/presentationhelpers.h"
#include "ui/reportopendialog.h"
#include "ui/reportsession.h"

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

#include <exception>
#include <optional>

namespace karvel {

namespace {

/// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each one set needs its restore. The destructor
    // gives it also when an exception leaves the scope.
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
    // Alpha is left out of the test: 255, 255, 255 is white whatever its alpha, 255, 255, 254 is
    // not.
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

} // namespace

// Builds the menus and pages in code; the commands rely on the members these two calls set. The
// session is not created here and has to outlive the window, since every refresh and click reads
// it.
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
    m_openDialog = new ReportOpenDialog(this);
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
        const QString path = m_openDialog->chooseFile();
        if (!path.isEmpty())
            OpenReport(path);
    });
}

// Works in two guarded steps. If reading fails, nothing has been touched: the former report stays
// on show and the result is false. Once the file is read the result is true, even if showing the
// report fails, because by then the session may already hold it.
bool TMainDlg::OpenReport(const QString& path)
{
    std::optional<Report> fresh;
    const bool read = Guard(this, [&] {
        // Lives inside the guarded function, so unwinding restores the normal cursor before Guard
        // opens its message box.
        WaitCursor wait;
        fresh.emplace(ReadReportFile(QFile::encodeName(path).toStdString()));
    });
    if (!read)
        return false;

    Guard(this, [&] {
        WaitCursor wait;
        // Empties fresh, which is why the steps below take the report from the session. The
        // optional surely holds a value here, as a failed read has returned above.
        m_session->setReport(std::move(*fresh));
        showReport();
        // A map that cannot be drawn whole is reported once everything
        // else shows the new report.
        std::exception_ptr mapError;
        try {
            drawMap();
        } catch (...) {
            mapError = std::current_exception();
        }
        refreshInformationWindows();
        if (mapError)
            std::rethrow_exception(mapError);
    });
    return true;
}

// Needs the new report in the session already. It leaves the map alone, which drawMap does next.
void TMainDlg::showReport()
{
    const Report& report = m_session->report();
    const bool utf8 = report.TextIsUtf8;

    m_reportEmpires->setEnabled(true);
    m_optionsGameInfo->setEnabled(true);
    m_reportShipTypes->setEnabled(true);
    m_reportSystems->setEnabled(true);

    setCaption(QStringLiteral("Karvel : ") + DisplayText(report.GameName, utf8) + QStringLiteral(" - ")
               + DisplayText(report.RaceName, utf8) + QStringLiteral(" - Turn ")
               + DisplayText(report.TurnNumber, utf8));

    m_fleetsGrid->setCell(0, 0, "Group ID");
    m_fleetsGrid->setCell(1, 0, "ShipType");

    // The dashes have to be set before EmpireSelectorChange runs, or they would wipe out the
    // figures it has just filled in. The System tab below follows the same order.
    if (FillEmpireSelector(m_empireSelector, report))
        resetEmpireLabels();
    // Guards itself, so an error in the Empire tab is reported there and the System tab is still
    // filled.
    EmpireSelectorChange();
    if (FillSystemSelector(m_systemSelector, report))
        resetSystemLabels();
    SystemSelectorChange();

    m_empireDetailBtn->setEnabled(true);
    m_systemDetailBtn->setEnabled(true);
    m_pages->setCurrentWidget(m_empireSheet);
}

// Stores a layout whether the drawing succeeds or throws, so that clicks are not matched against
// the map of the report before.
void TMainDlg::drawMap()
{
    Report& report = m_session->report();
    try {
        m_session->setLayout(DrawMap(m_mapArea, report));
    } catch (...) {
        // The picture shows what could be drawn; clicks match it.
        m_session->setLayout(m_mapArea->layout());
        throw;
    }
}

// Gives each window its own Guard, so that one that fails does not keep the others from showing
// the new report. Hidden windows are passed over.
void TMainDlg::refreshInformationWindows()
{
    if (EmpireInfoDlg && EmpireInfoDlg->isVisible())
        Guard(this, [] { EmpireInfoDlg->FormActivate(); });
    if (SystemInfoDlg && SystemInfoDlg->isVisible())
        Guard(this, [] { SystemInfoDlg->FormActivate(); });
    if (ShipTypeInfoDlg && ShipTypeInfoDlg->isVisible())
        Guard(this, [] { ShipTypeInfoDlg->FormActivate(); });
    if (GameInfoDlg && GameInfoDlg->isVisible())
        Guard(this, [] { GameInfoDlg->FormActivate(); });
}

// ---- The Empire and System tabs -------------------------------------------

void TMainDlg::EmpireSelectorChange()
{
    Guard(this, [this] {
        ShowEmpireTechs(m_empireSelector, m_driveTech, m_weaponTech, m_shieldTech, m_cargoTech,
                        m_session->report());
        repaint();
    });
}

void TMainDlg::SystemSelectorChange()
{
    Guard(this, [this] {
        ShowSystemDetails(m_systemSelector, m_identify, m_systemX, m_systemY, m_size, m_resources,
                          m_population, m_industry, m_producing, m_owner, m_colonists, m_capital,
                          m_material, m_session->report());
        repaint();
    });
}

void TMainDlg::resetEmpireLabels()
{
    for (QLabel* label : {m_driveTech, m_weaponTech, m_shieldTech, m_cargoTech})
        label->setText(QStringLiteral("-"));
}

void TMainDlg::resetSystemLabels()
{
    for (QLabel* label : {m_identify, m_owner, m_systemX, m_systemY, m_size, m_resources, m_population,
                          m_industry, m_producing, m_colonists, m_capital, m_material})
        label->setText(QStringLiteral("-"));
}

// ---- The map ----------------------------------------------------------------

void TMainDlg::MapAreaMouseDown(Qt::MouseButton, int x, int y)
{
    Guard(this, [this, x, y] {
        const QImage& picture = m_mapArea->picture();
        // The order of the tests matters: pixel() needs a picture and a point inside it. A click
        // on white counts as empty space and leaves the name shown last in the status bar.
        if (picture.isNull() || !picture.rect().contains(x, y) || isPureWhite(picture.pixel(x, y)))
            return;
        const Report& report = m_session->report();
        const std::string name = SystemAtPoint(report, m_session->layout(), x, y);
        m_statusBar->showMessage(DisplayText(name, report.TextIsUtf8));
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
        // Modal, unlike the other information windows: exec() returns only when the dialog is
        // closed.
        if (GameInfoDlg)
            GameInfoDlg->exec();
    });
}

void TMainDlg::HelpAboutClick()
{
    Guard(this, [] {
        if (!AboutBox)
            return;
        AboutBox->Version->setText(QStringLiteral("Version: 1.2.4"));
        AboutBox->Date->setText(QStringLiteral("May 05, 1998"));
        AboutBox->exec();
    });
}

void TMainDlg::HelpTopics1Click()
{
    Guard(this, [this] {
        const QString path = FindHelpFile(HelpFile(), HelpFolders());
        // The viewer is made at the first request and used again afterwards; as a child of this
        // window it is deleted with it. The file is opened before the topic is looked for in it.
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
    // The base class decides first whether the window may close. KarvelApplication does not quit
    // with the last window but on closed(), so a refused close must not send it.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace karvel
