#pragma once
// The system information window.

#include "dialogs/infowindow.h"

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

namespace karvel {

class ArchiveLists;
class GameData;
class GameHistory;
class NoteEditor;
class ReportSession;
class Selector;
class StringGrid;

/// A window without blocking the main window that shows one system of the
/// current report: its details, the destinations of its four routes and the
/// groups at its location, and the player's note on it. The system is picked
/// in the window's own selector.
class TSystemInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TSystemInfoDlg(ReportSession* session, QWidget* parent = nullptr);
    ~TSystemInfoDlg() override;

    /// The game's turns that the History tab `SystemHistoryTab` shows the
    /// selected system over (`SystemHistoryGrid`: a row per turn with its
    /// owner, population, industry, resources and the turn it was last
    /// seen); without them the grid is empty.
    void setHistory(GameHistory* history);

    /// The game's data whose note on the selected system the window shows
    /// (`SystemNote`) and writes (`SystemNoteEdit`, in the note window
    /// NoteDlg); without it the button is disabled.
    void setGameData(GameData* data);

    /// Shows the selected system's details, the groups at it and its routes.
    void SystemSelectorChange();

protected:
    /// For another report: fills the selector (the system selected before
    /// stays selected where the report has it, else the first), puts the
    /// value labels back to their texts at start, shows the selected system
    /// and writes the group titles.
    void refresh(Changes changes) override;

private:
    /// The caption-and-value rows of the system's fields, and of its routes.
    static const auto& form();
    static const auto& routeForm();
    /// Builds the controls; returns the height the filter row takes.
    int buildControls();
    void resetValueLabels();
    void showRoutes();
    /// The selected system's rows of the History tab.
    void showHistory();
    /// The selected system's note.
    void showNote();
    /// The selected system's name as shown; empty for none.
    QString selectedName() const;

    Selector* SystemSelector = nullptr;
    QLabel* Identify = nullptr;
    QLabel* Owner = nullptr;
    QLabel* SystemX = nullptr;
    QLabel* SystemY = nullptr;
    QLabel* Size = nullptr;
    QLabel* Population = nullptr;
    QLabel* Industry = nullptr;
    QLabel* Resources = nullptr;
    QLabel* Colonists = nullptr;
    QLabel* Capital = nullptr;
    QLabel* Material = nullptr;
    QLabel* Producing = nullptr;
    QLabel* CapRoute = nullptr;
    QLabel* ColRoute = nullptr;
    QLabel* MatRoute = nullptr;
    QLabel* EmpRoute = nullptr;
    StringGrid* GroupGrid = nullptr;
    QTabWidget* SystemTabs = nullptr;
    StringGrid* SystemHistoryGrid = nullptr;
    QLabel* SystemNote = nullptr;
    QPushButton* SystemNoteEdit = nullptr;
    NoteEditor* NoteDlg = nullptr;
    GameData* m_data = nullptr;
    GameHistory* m_history = nullptr;
    /// The archive's lists while it stands; none while it is rebuilt.
    std::unique_ptr<ArchiveLists> m_lists;
};

} // namespace karvel
