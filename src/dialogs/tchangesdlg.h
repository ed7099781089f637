#pragma once
// The changes window: what changed from one turn report to another.

#include "dialogs/infowindow.h"

#include <QString>

#include <memory>

class QLabel;
class QTabWidget;

namespace karvel {

class ReportSession;
class StringGrid;
struct ChangeSummary;
struct ReportComparison;

/// The summary line of a comparison (as the core's SummaryText writes it)
/// in the user's language.
QString ChangeSummaryText(const ChangeSummary& summary);

/// A window without blocking the main window that shows the session's
/// comparison: a summary line (ChangesSummary) on top, then a tab per list,
/// each a grid under its filter row: ChangesSystemsGrid, ChangesEmpiresGrid,
/// ChangesShipTypesGrid and ChangesForcesGrid, captioned "Changes: turn
/// <old> to <new>". A changed item has a row per differing field; one that
/// appeared or vanished has one row with its key and change only. An
/// empire's Column6 to Column10 are named as the Status group names them, by
/// the newer report's titles. A double click on a row of the systems or the
/// forces names its system (systemChosen). A comparison made again (the same
/// file, after a reload) keeps the grids' sort and filter; another one starts
/// them afresh. When the session lets the comparison go the window closes;
/// a hidden window lets go at once of the comparison it showed.
class TChangesDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TChangesDlg(ReportSession* session, QWidget* parent = nullptr);
    ~TChangesDlg() override;

signals:
    /// The window was shown or hidden.
    void shownChanged(bool shown);

protected:
    /// For another comparison: shows it, or closes and empties the window
    /// when there is none.
    void refresh(Changes changes) override;
    /// The grids show the comparison, which outlives a reload and is let
    /// go of when it ends: another report changes nothing here.
    void letGoOfReport() override { }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Puts the grid on a tab of its own under its filter row, named name.
    StringGrid* addGrid(const QString& name, const QString& tab, StringGrid* grid);
    void showComparison(std::shared_ptr<const ReportComparison> comparison);
    /// Empties the grids, the summary and the caption.
    void clear();
    /// What each grid's export suggests: what it holds and the two turns.
    void suggestExports();

    QLabel* ChangesSummary = nullptr;
    QTabWidget* ChangesTabs = nullptr;
    StringGrid* ChangesSystemsGrid = nullptr;
    StringGrid* ChangesEmpiresGrid = nullptr;
    StringGrid* ChangesShipTypesGrid = nullptr;
    StringGrid* ChangesForcesGrid = nullptr;
    /// The comparison shown; none before the first and after clear().
    std::shared_ptr<const ReportComparison> m_comparison;
};

} // namespace karvel
