#pragma once
// The groups window: every group of the report in one grid.

#include "dialogs/infowindow.h"

namespace karvel {

class ReportSession;
class StringGrid;

/// A window without blocking the main window that lists every group of the
/// current report in one grid, GroupGrid, with the group grid's columns and
/// titles, in report order, under its filter row. It fills the grid for each
/// report it shows; in between, the grid keeps what the user made of it
/// (sort, filter, scroll position, selection).
class TGroupsInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TGroupsInfoDlg(ReportSession* session, QWidget* parent = nullptr);

protected:
    /// For another report: fills the grid with its groups.
    void refresh(Changes changes) override;

private:
    StringGrid* GroupGrid = nullptr;
};

} // namespace karvel
