/*
 * Builds the application's windows around one shared session and controller, and publishes each
 * through a global pointer. The Forms object owns the windows; the globals only point at them and
 * are valid while it lives. A flag keeps a second set from being made, and clearReferences() takes
 * back both the pointers and the flag, whether building fails halfway or the set is destroyed.
 */
#include "mainwindow/forms.h"

#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"

#include <stdexcept>

namespace karvel {

// These own nothing. Each is null until its window has been made and again once the set goes, so
// code that may run outside that time has to test it.
TMainDlg* MainDlg = nullptr;
TGameInfoDlg* GameInfoDlg = nullptr;
TAboutBox* AboutBox = nullptr;
TSystemInfoDlg* SystemInfoDlg = nullptr;
TShipTypeInfoDlg* ShipTypeInfoDlg = nullptr;
TEmpireInfoDlg* EmpireInfoDlg = nullptr;
TGroupsInfoDlg* GroupsInfoDlg = nullptr;
TChangesDlg* ChangesDlg = nullptr;
THistoryDlg* HistoryDlg = nullptr;

namespace {

// Kept apart from MainDlg so that the set counts as existing from before its first window is made.
bool formsExist = false;

void clearReferences()
{
    HistoryDlg = nullptr;
    ChangesDlg = nullptr;
    GroupsInfoDlg = nullptr;
    EmpireInfoDlg = nullptr;
    ShipTypeInfoDlg = nullptr;
    SystemInfoDlg = nullptr;
    AboutBox = nullptr;
    GameInfoDlg = nullptr;
    MainDlg = nullptr;
    formsExist = false;
}

} // namespace

// The controller is given the session's pointer, which works because m_session is declared, and so
// created, first.
Forms::Forms(const std::function<void(ReportSession&)>& mainWindowBuilt)
    : m_session(std::make_unique<ReportSession>())
    , m_controller(std::make_unique<ReportController>(m_session.get()))
{
    // Tested outside the try block: a refused second set must not reach clearReferences(), which
    // would wipe the pointers of the set that exists.
    if (formsExist)
        throw std::logic_error("the application's windows exist already");
    formsExist = true;
    try {
        // The information windows are top-level windows of their own, owned
        // by this set rather than by the main window.
        m_mainDlg = std::make_unique<TMainDlg>(m_session.get(), m_controller.get());
        MainDlg = m_mainDlg.get();
        if (mainWindowBuilt)
            mainWindowBuilt(*m_session);
        m_gameInfoDlg = std::make_unique<TGameInfoDlg>(m_session.get());
        GameInfoDlg = m_gameInfoDlg.get();
        m_aboutBox = std::make_unique<TAboutBox>();
        AboutBox = m_aboutBox.get();
        m_systemInfoDlg = std::make_unique<TSystemInfoDlg>(m_session.get());
        SystemInfoDlg = m_systemInfoDlg.get();
        // The same history also goes to THistoryDlg below, so both windows show the turns of one
        // archive.
        m_systemInfoDlg->setHistory(m_controller->history());
        m_systemInfoDlg->setGameData(m_mainDlg->mapLayers()->gameData());
        m_shipTypeInfoDlg = std::make_unique<TShipTypeInfoDlg>(m_session.get());
        ShipTypeInfoDlg = m_shipTypeInfoDlg.get();
        m_empireInfoDlg = std::make_unique<TEmpireInfoDlg>(m_session.get());
        EmpireInfoDlg = m_empireInfoDlg.get();
        m_groupsInfoDlg = std::make_unique<TGroupsInfoDlg>(m_session.get());
        GroupsInfoDlg = m_groupsInfoDlg.get();
        m_changesDlg = std::make_unique<TChangesDlg>(m_session.get());
        ChangesDlg = m_changesDlg.get();
        m_historyDlg = std::make_unique<THistoryDlg>(m_session.get(), m_controller->history());
        HistoryDlg = m_historyDlg.get();
        // Comes last because the list copies the pointers as they are now; one taken before its
        // window was made would be null.
        m_mainDlg->attachWindows({GameInfoDlg, AboutBox, SystemInfoDlg, ShipTypeInfoDlg, EmpireInfoDlg, GroupsInfoDlg,
                                  ChangesDlg, HistoryDlg});
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the globals are
        // cleared here. The windows already made are then destroyed by their unique_ptr members.
        clearReferences();
        throw;
    }
}

// The members go in the reverse order of their creation.
Forms::~Forms()
{
    // This runs before the members are destroyed, so the globals are already null while the
    // windows go. The session and the controller, declared first, outlast all the windows.
    clearReferences();
}

} // namespace karvel
