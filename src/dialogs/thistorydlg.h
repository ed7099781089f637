#pragma once
// The history window: the game's turns as charts over the turns, the
// designs seen, the systems' owners over the turns and the files left out.

#include "dialogs/infowindow.h"
#include "session/historytables.h"

#include <QColor>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QXYSeries;

namespace karvel {

class GameHistory;
class StringGrid;

/// The window `HistoryDlg` (not modal) over the archive of the shown
/// report's folder. Its tabs: `HistoryChartTab` (the metric `HistoryMetric`,
/// `HistoryChange`, the empires `HistoryEmpires`, the line chart
/// `HistoryChart` and the grid `HistoryGrid`, `HistoryChartExport`),
/// `HistoryDesignsTab` (`HistoryDesignsGrid`), `HistorySystemsTab`
/// (`HistorySystemsGrid`) and `HistorySkippedTab` (`HistorySkipped`). It
/// shows the archive as last built and brings itself up to date when the
/// archive or the shown turn changes, while it is visible (else when it is
/// next shown).
class THistoryDlg : public InfoWindow {
    Q_OBJECT
public:
    THistoryDlg(ReportSession* session, GameHistory* history, QWidget* parent = nullptr);
    ~THistoryDlg() override;

    /// The chart's line of each checked empire: one series per run of turns
    /// with a number, all under the empire's one legend entry.
    QChart* chart() const;
    /// The colour of the i-th empire's line.
    static QColor empireColour(std::size_t empire);
    /// Writes the chart as a PNG or, for a name ending in ".svg", an SVG
    /// picture. False when it cannot be written.
    bool exportChart(const QString& path) const;

signals:
    /// A point of the chart was clicked: the place of its turn in the
    /// archive's turns.
    void turnChosen(std::size_t turn);

protected:
    void refresh(Changes changes) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* createChartTab();
    StringGrid* addGridTab(const QString& tab, const QString& name, const std::vector<const char*>& titles);
    /// Everything again from the archive.
    void rebuild();
    /// The chart and the grid of the metric chosen.
    void showMetric();
    void showChart();
    /// The chart's background, texts and lines in the window's palette (the
    /// empires' lines keep their colours).
    void colourChart();
    void showGrid();
    void exportClick();
    void pointHovered(const QXYSeries* series, const QPointF& point, bool state);

    /// The archive's lists, kept while the archive stands.
    const ArchiveLists* lists();

    GameHistory* m_history = nullptr;
    std::unique_ptr<ArchiveLists> m_lists;
    bool m_stale = true;
    std::vector<TurnMetric> m_metrics;
    MetricTable m_table;

    QTabWidget* HistoryTabs = nullptr;
    QComboBox* HistoryMetric = nullptr;
    QCheckBox* HistoryChange = nullptr;
    QListWidget* HistoryEmpires = nullptr;
    QChartView* HistoryChart = nullptr;
    QVBoxLayout* m_gridPlace = nullptr;
    StringGrid* HistoryGrid = nullptr;
    QWidget* m_gridFilter = nullptr;
    QPushButton* HistoryChartExport = nullptr;
    StringGrid* HistoryDesignsGrid = nullptr;
    StringGrid* HistorySystemsGrid = nullptr;
    StringGrid* HistorySkipped = nullptr;
};

} // namespace karvel
