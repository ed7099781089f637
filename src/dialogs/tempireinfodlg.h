#pragma once
// The empire information window.

#include "dialogs/infowindow.h"

class QLabel;
class QTabWidget;
class QWidget;

namespace karvel {

class ReportSession;
class Selector;
class StatusGroup;
class StringGrid;

/// A window without blocking the main window that shows one empire of the
/// current report: its technology levels, the systems it owns, its groups and
/// its ship types, its totals, and on a page of their own every fleet of the
/// report. The empire is picked in the window's own selector.
class TEmpireInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TEmpireInfoDlg(ReportSession* session, QWidget* parent = nullptr);

    /// Shows the selected empire: technology levels, the four grids and the
    /// frames' totals.
    void EmpireSelectorChange();

protected:
    /// For another report: fills the selector (the empire selected before
    /// stays selected where the report has it, else the first), puts the
    /// value labels back to "-" and shows the selected empire.
    void refresh(Changes changes) override;

private:
    /// Builds the controls; returns the height their filter rows take.
    /// The caption-and-value rows: the empire's sums and its technology.
    static const auto& form();
    int buildControls();
    /// Writes the titles of the four grids.
    void FormCreate();
    void resetValueLabels();
    void showTotals();

    Selector* EmpireSelector = nullptr;
    QLabel* Label5 = nullptr;
    StringGrid* SystemGrid = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* GroupsSheet = nullptr;
    QWidget* FleetsSheet = nullptr;
    QWidget* ShipTypeSheet = nullptr;
    StringGrid* GroupGrid = nullptr;
    StringGrid* FleetGrid = nullptr;
    StringGrid* ShipTypeGrid = nullptr;

    QLabel* MilitaryShips = nullptr;
    QLabel* MilitaryMass = nullptr;
    QLabel* MilitaryTechMass = nullptr;
    QLabel* EconPop = nullptr;
    QLabel* EconInd = nullptr;
    QLabel* StockCap = nullptr;
    QLabel* StockMat = nullptr;
    QLabel* StockCol = nullptr;
    QLabel* DriveTech = nullptr;
    QLabel* WeaponTech = nullptr;
    QLabel* ShieldTech = nullptr;
    QLabel* CargoTech = nullptr;
    StatusGroup* EmpireStatus = nullptr;
};

} // namespace karvel
