#pragma once
// The system information window.

#include "dialogs/infowindow.h"

class QLabel;

namespace karvel {

class ReportSession;
class Selector;
class StringGrid;

/// A window without blocking the main window that shows one system of the
/// current report: its details, the destinations of its four routes and the
/// groups at its location. The system is picked in the window's own selector.
class TSystemInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TSystemInfoDlg(ReportSession* session, QWidget* parent = nullptr);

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
};

} // namespace karvel
