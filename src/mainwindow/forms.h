#pragma once
// The application's windows, each reachable through a global reference
// named like the window.

#include <memory>

namespace karvel {

class ReportController;
class ReportSession;
class TMainDlg;
class TGameInfoDlg;
class TAboutBox;
class TSystemInfoDlg;
class TShipTypeInfoDlg;
class TEmpireInfoDlg;
class TGroupsInfoDlg;
class TChangesDlg;
class THistoryDlg;

extern TMainDlg* MainDlg;
extern TGameInfoDlg* GameInfoDlg;
extern TAboutBox* AboutBox;
extern TSystemInfoDlg* SystemInfoDlg;
extern TShipTypeInfoDlg* ShipTypeInfoDlg;
extern TEmpireInfoDlg* EmpireInfoDlg;
extern TGroupsInfoDlg* GroupsInfoDlg;
extern TChangesDlg* ChangesDlg;
extern THistoryDlg* HistoryDlg;

/// Creates the windows in the order MainDlg, GameInfoDlg, AboutBox,
/// SystemInfoDlg, ShipTypeInfoDlg, EmpireInfoDlg, GroupsInfoDlg, ChangesDlg,
/// HistoryDlg,
/// sets each global reference as its window is created and shows none of
/// them. The windows share one ReportSession, which one ReportController
/// reads reports into. Destroying the set destroys every window and clears
/// the references. Only one set exists at a time.
class Forms {
public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    ReportSession& session() { return *m_session; }
    ReportController& controller() { return *m_controller; }

private:
    std::unique_ptr<ReportSession> m_session;
    std::unique_ptr<ReportController> m_controller;
    std::unique_ptr<TMainDlg> m_mainDlg;
    std::unique_ptr<TGameInfoDlg> m_gameInfoDlg;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TSystemInfoDlg> m_systemInfoDlg;
    std::unique_ptr<TShipTypeInfoDlg> m_shipTypeInfoDlg;
    std::unique_ptr<TEmpireInfoDlg> m_empireInfoDlg;
    std::unique_ptr<TGroupsInfoDlg> m_groupsInfoDlg;
    std::unique_ptr<TChangesDlg> m_changesDlg;
    std::unique_ptr<THistoryDlg> m_historyDlg;
};

} // namespace karvel
