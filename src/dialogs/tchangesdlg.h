#pragma once
// The changes window: what changed from one turn report to another.

#include "dialogs/infowindow.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QTabWidget;

namespace karvel {

class ReportSession;
class StringGrid;
struct ReportComparison;

/// A window without blocking the main window that shows a comparison: a
/// summary line (ChangesSummary) on top, then a tab per list, each a grid
/// under its filter row: ChangesSystemsGrid, ChangesEmpiresGrid,
/// ChangesShipTypesGrid and ChangesForcesGrid. A changed item has a row per
/// differing field; one that appeared or vanished has one row with its key
/// and change only. An empire's Column6 to Column10 are named as the Status
/// group names them, by the newer report's titles. A double click on a row of the systems or the forces
/// names its system (systemChosen).
class TChangesDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TChangesDlg(ReportSession* session, QWidget* parent = nullptr);
    ~TChangesDlg() override;

    /// Shows the comparison, captioned "Changes: turn <old> to <new>". A
    /// comparison run again (the same file, after a reload) keeps the grids'
    /// sort and filter; another one starts them afresh.
    void showComparison(std::shared_ptr<const ReportComparison> comparison, bool again);
    /// The comparison shown; none before the first and after endComparison.
    const std::shared_ptr<const ReportComparison>& comparison() const { return m_comparison; }
    /// Closes the window and lets the comparison go.
    void endComparison();

    /// The changes are the comparison's, not the open report's: nothing to
    /// refill.
    void FormActivate() override { }

signals:
    /// The window was shown or hidden.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Puts the grid on a tab of its own under its filter row, named name.
    StringGrid* addGrid(const QString& name, const QString& tab, StringGrid* grid);
    /// What each grid's export suggests: what it holds and the two turns.
    void suggestExports();

    QLabel* ChangesSummary = nullptr;
    QTabWidget* ChangesTabs = nullptr;
    StringGrid* ChangesSystemsGrid = nullptr;
    StringGrid* ChangesEmpiresGrid = nullptr;
    StringGrid* ChangesShipTypesGrid = nullptr;
    StringGrid* ChangesForcesGrid = nullptr;
    std::shared_ptr<const ReportComparison> m_comparison;
    std::uint64_t m_generation = 0;
    std::uint64_t m_lineage = 0;
};

} // namespace karvel
