#pragma once
// The groups window: every group of the report in one grid.

#include "dialogs/infowindow.h"

#include <cstdint>

namespace karvel {

class ReportSession;
class StringGrid;

/// A window without blocking the main window that lists every group of the
/// current report in one grid, GroupGrid, with the group grid's columns and
/// titles, in report order, under its filter row. It fills the grid when it
/// becomes the active window after a new report was read (and at once when a
/// new report comes while it is visible); in between, the grid keeps what the
/// user made of it (sort, filter, scroll position, selection).
class TGroupsInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TGroupsInfoDlg(ReportSession* session, QWidget* parent = nullptr);

    /// Fills the grid with the current report's groups, unless it holds them.
    void FormActivate() override;

private:
    StringGrid* GroupGrid = nullptr;
    std::uint64_t m_filledGeneration = 0;
};

} // namespace karvel
