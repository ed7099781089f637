/*
 * Shows a game's archived turns as a line chart over a grid, and as tables of designs, systems and
 * skipped files. rebuild() reads the archive, refills the metric and empire choices and the three
 * tables, then calls showMetric(), which computes m_table for the chosen metric. showChart(),
 * showGrid(), the hover text and the click handler all read that one table, so it must be current
 * before they run. m_stale marks contents behind the archive or the shown turn; only a rebuild
 * that finds an archive clears it.
 */
#include "dialogs/thistorydlg.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/reader/numbers.h"
#include "session/displaytext.h"
#include "session/gamehistory.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/gridfilterrow.h"
#include "widgets/plaintooltip.h"
#include "widgets/presentationhelpers.h"
#include "widgets/stringgrid.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <optional>

namespace karvel {

namespace {

/// The series' property that names the empire (its place in the table).
constexpr const char* EmpireProperty = "karvelEmpire";

QString bytesText(const std::string& bytes, bool utf8)
{
    return DisplayText(bytes, utf8);
}

/// A metric's caption: the empire's own fields and the sums in Karvel's
/// words, a Status column under its report's title.
QString metricTitle(const TurnMetric& metric, bool utf8)
{
    // The place in this array is the metric's field number, so the order matters. The strings are
    // marked for the window's own translation context, because THistoryDlg::tr() looks them up
    // there at run time.
    static constexpr std::array<const char*, 4> Fields{
        QT_TRANSLATE_NOOP("karvel::THistoryDlg", "Drive"), QT_TRANSLATE_NOOP("karvel::THistoryDlg", "Weapons"),
        QT_TRANSLATE_NOOP("karvel::THistoryDlg", "Shields"), QT_TRANSLATE_NOOP("karvel::THistoryDlg", "Cargo")};
    switch (metric.kind) {
    case TurnMetric::Kind::Systems:
        return THistoryDlg::tr("Systems");
    case TurnMetric::Kind::Population:
        return THistoryDlg::tr("Population");
    case TurnMetric::Kind::Industry:
        return THistoryDlg::tr("Industry");
    case TurnMetric::Kind::Field:
        break;
    }
    // Both the number and the title must match before a translation is used. Field 0 titled
    // "Drive" gets the translated word; field 0 under another title, or a field from 4 on, falls
    // through and shows its own title.
    if (metric.field < Fields.size() && metric.title == Fields[metric.field])
        return THistoryDlg::tr(Fields[metric.field]);
    return bytesText(metric.title, utf8);
}

/// The rows below the title row; the title row is fixed while there are
/// rows, as in every grid.
void fill(StringGrid* grid, const std::vector<std::string>& texts)
{
    grid->setBodyTexts(texts);
    // An empty list has no fixed row; otherwise row 0, the titles, stays in place.
    grid->setFixedRows(texts.empty() ? 0 : 1);
}

} // namespace

THistoryDlg::THistoryDlg(ReportSession* session, GameHistory* history, QWidget* parent)
    : InfoWindow(session, parent)
    , m_history(history)
{
    setObjectName(QStringLiteral("HistoryDlg"));
    setWindowTitle(tr("History"));
    setModal(false);
    HistoryTabs = new QTabWidget(this);
    HistoryTabs->setObjectName(QStringLiteral("HistoryTabs"));
    // The chart tab comes first because the setTabText() calls below address the tabs by position:
    // addGridTab() appends each page with an empty title, so Designs lands at 1, Systems at 2 and
    // Skipped Files at 3. A tab inserted in between shifts these numbers.
    HistoryTabs->addTab(createChartTab(), tr("Chart"));
    HistoryDesignsGrid = addGridTab(QStringLiteral("HistoryDesignsTab"), QStringLiteral("HistoryDesignsGrid"),
                                    {QT_TR_NOOP("Owner"), QT_TR_NOOP("Name"), QT_TR_NOOP("First Turn"),
                                     QT_TR_NOOP("Last Turn"), QT_TR_NOOP("Turns Seen")});
    HistoryTabs->setTabText(1, tr("Designs"));
    HistorySystemsGrid =
        addGridTab(QStringLiteral("HistorySystemsTab"), QStringLiteral("HistorySystemsGrid"),
                   {QT_TR_NOOP("Name"), QT_TR_NOOP("Owner"), QT_TR_NOOP("Last Seen"), QT_TR_NOOP("Owners")});
    HistoryTabs->setTabText(2, tr("Systems"));
    HistorySkipped = addGridTab(QStringLiteral("HistorySkippedTab"), QStringLiteral("HistorySkipped"),
                                {QT_TR_NOOP("File"), QT_TR_NOOP("Reason")});
    HistoryTabs->setTabText(3, tr("Skipped Files"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HistoryTabs);
    resize(780, 620);
    // The lists refer to the archive, which a building changes.
    connect(m_history, &GameHistory::buildingStarted, this, [this] { m_lists.reset(); });
    // The lists are dropped here as well as at the start of a building, so that rebuild() derives
    // them from the new archive. A hidden window only notes that it is stale and leaves the work
    // to its next showEvent().
    connect(m_history, &GameHistory::changed, this, [this] {
        m_lists.reset();
        m_stale = true;
        if (isVisible())
            rebuild();
    });
}

THistoryDlg::~THistoryDlg() = default;

QWidget* THistoryDlg::createChartTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("HistoryChartTab"));
    HistoryMetric = new QComboBox(tab);
    HistoryMetric->setObjectName(QStringLiteral("HistoryMetric"));
    HistoryMetric->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    HistoryChange = new QCheckBox(tr("Change Since Previous Turn"), tab);
    HistoryChange->setObjectName(QStringLiteral("HistoryChange"));
    HistoryChartExport = new QPushButton(tr("Export Chart..."), tab);
    HistoryChartExport->setObjectName(QStringLiteral("HistoryChartExport"));
    HistoryEmpires = new QListWidget(tab);
    HistoryEmpires->setObjectName(QStringLiteral("HistoryEmpires"));
    HistoryEmpires->setMaximumWidth(180);
    HistoryChart = new QChartView(new QChart, tab);
    HistoryChart->setObjectName(QStringLiteral("HistoryChart"));
    HistoryChart->setRenderHint(QPainter::Antialiasing);
    HistoryChart->setMinimumHeight(220);
    // There are no axes yet, so this colours only the background, title and legend. showChart()
    // calls it again for the axes it creates.
    colourChart();

    auto* top = new QHBoxLayout;
    top->addWidget(HistoryMetric);
    top->addWidget(HistoryChange);
    top->addStretch();
    top->addWidget(HistoryChartExport);
    auto* middle = new QHBoxLayout;
    middle->addWidget(HistoryEmpires);
    middle->addWidget(HistoryChart, 1);
    auto* chartPane = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(top);
    chartLayout->addLayout(middle, 1);
    auto* gridPane = new QWidget;
    // The lower pane starts empty. showGrid() puts the filter row and the grid here once the
    // number of empires is known.
    m_gridPlace = new QVBoxLayout(gridPane);
    m_gridPlace->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, tab);
    split->addWidget(chartPane);
    split->addWidget(gridPane);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(split);

    // The signals are connected last because their handlers use several of the controls made
    // above. A new metric or the change box needs new values and so goes through showMetric().
    connect(HistoryMetric, &QComboBox::currentIndexChanged, this, [this] { showMetric(); });
    connect(HistoryChange, &QCheckBox::toggled, this, [this] { showMetric(); });
    // Checking an empire redraws only the chart from the m_table at hand; the grid below lists
    // every empire of the table, checked or not.
    connect(HistoryEmpires, &QListWidget::itemChanged, this, [this] { showChart(); });
    connect(HistoryChartExport, &QPushButton::clicked, this, &THistoryDlg::exportClick);
    return tab;
}

StringGrid* THistoryDlg::addGridTab(const QString& tab, const QString& name, const std::vector<const char*>& titles)
{
    auto* page = new QWidget;
    page->setObjectName(tab);
    // The grid starts with the title row alone; fill() later adds the body rows. The page has no
    // parent here and gets one from the tab widget in addTab().
    auto* grid = new StringGrid(static_cast<int>(titles.size()), 1, page);
    grid->setObjectName(name);
    for (std::size_t c = 0; c < titles.size(); ++c)
        grid->setTitle(static_cast<int>(c), tr(titles[c]));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new GridFilterRow(grid, page));
    layout->addWidget(grid, 1);
    HistoryTabs->addTab(page, QString());
    return grid;
}

QChart* THistoryDlg::chart() const
{
    return HistoryChart->chart();
}

QColor THistoryDlg::empireColour(std::size_t empire)
{
    static const std::array<QColor, 10> colours{
        QColor(31, 119, 180), QColor(255, 127, 14),  QColor(44, 160, 44),   QColor(214, 39, 40),  QColor(148, 103, 189),
        QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34), QColor(23, 190, 207)};
    // Colours repeat after ten empires: empire 12 gives 12 % 10 = 2, the green that empire 2 has.
    // The list's decoration and the chart's lines both ask here with the empire's place, which
    // keeps them in agreement.
    return colours[empire % colours.size()];
}

void THistoryDlg::refresh(Changes changes)
{
    // Another turn shown changes the systems' owners; the rest is the
    // archive's.
    if (changes.testFlag(Change::Report))
        m_stale = true;
    // Any kind of change catches up on a pending rebuild, not just a new report, since m_stale may
    // still be set from an earlier time.
    if (m_stale)
        rebuild();
}

void THistoryDlg::showEvent(QShowEvent* event)
{
    InfoWindow::showEvent(event);
    // Checked after the base class has handled the event, so a rebuild already done by then is not
    // repeated.
    if (m_stale)
        rebuild();
}

// Builds the lists on first use and keeps them until m_lists is reset. Returns null without an
// archive. The pointer is good only until the next buildingStarted or changed signal, so callers
// fetch it anew and do not store it.
const ArchiveLists* THistoryDlg::lists()
{
    const TurnArchive* archive = m_history->archive();
    if (!archive)
        return nullptr;
    if (!m_lists)
        m_lists = std::make_unique<ArchiveLists>(*archive);
    return m_lists.get();
}

void THistoryDlg::rebuild()
{
    const TurnArchive* archive = m_history->archive();
    if (!archive)
        return; // still being built: it comes once built
    // Cleared only past the archive check: with no archive the window stays stale, and a later
    // show or refresh tries again.
    m_stale = false;
    const bool utf8 = report().TextIsUtf8;
    // Cannot be null here, since lists() returns null only when there is no archive, which was
    // checked above.
    const ArchiveLists& lists = *this->lists();

    // The metrics, keeping the one chosen where it is still offered.
    const QString chosen = HistoryMetric->currentText();
    m_metrics = TurnMetrics(*archive, lists);
    {
        // Clearing and refilling the box would emit currentIndexChanged and run showMetric()
        // against a half-filled list. The blocker holds that back, and the call at the end of
        // rebuild() does the work once.
        const QSignalBlocker blocker(HistoryMetric);
        HistoryMetric->clear();
        for (const TurnMetric& metric : m_metrics)
            HistoryMetric->addItem(metricTitle(metric, utf8));
        // The choice is remembered by its caption. findText() gives -1 when the caption is gone,
        // or at the first filling, and max() turns that into 0, the first metric.
        HistoryMetric->setCurrentIndex(std::max(0, HistoryMetric->findText(chosen)));
    }
    // The empires, keeping those unchecked.
    QStringList unchecked;
    // Read before the list is cleared. Empires are remembered by shown name, so one that moves to
    // another place stays unchecked, and a new one starts checked.
    for (int i = 0; i < HistoryEmpires->count(); ++i) {
        if (HistoryEmpires->item(i)->checkState() == Qt::Unchecked)
            unchecked.append(HistoryEmpires->item(i)->text());
    }
    // Computed just for the empire names, with the first metric standing for all. This relies on
    // there being at least one metric, and on each metric listing the empires in the same order,
    // because showChart() matches list rows to m_table by place.
    const MetricTable names = MetricValues(*archive, lists, m_metrics.front(), false);
    {
        // Creating items and setting their check states would otherwise emit itemChanged and
        // redraw the chart for every empire from the old m_table.
        const QSignalBlocker blocker(HistoryEmpires);
        HistoryEmpires->clear();
        for (std::size_t e = 0; e < names.empires.size(); ++e) {
            auto* item = new QListWidgetItem(bytesText(names.empires[e], utf8), HistoryEmpires);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(unchecked.contains(item->text()) ? Qt::Unchecked : Qt::Checked);
            item->setData(Qt::DecorationRole, empireColour(e));
        }
    }

    const std::optional<std::size_t> shown = m_history->shownTurn();
    for (StringGrid* grid : {HistoryDesignsGrid, HistorySystemsGrid})
        grid->setTextIsUtf8(utf8);
    fill(HistoryDesignsGrid, DesignRows(*archive, lists));
    // Without a shown turn, the number of turns is passed, one past the last place: with 8 turns
    // the places run from 0 to 7 and 8 is handed over.
    fill(HistorySystemsGrid, SystemRows(*archive, lists, shown.value_or(lists.turnCount())));
    // The skipped files' texts are the viewer's own (paths and reasons as
    // shown), kept as UTF-8 whatever the report's text is.
    HistorySkipped->setTextIsUtf8(true);
    std::vector<std::string> skipped;
    for (const SkippedFile& file : m_history->skipped()) {
        skipped.push_back(StoredText(file.path, true));
        skipped.push_back(StoredText(file.reason, true));
    }
    fill(HistorySkipped, skipped);
    SuggestExport(HistoryDesignsGrid, session(), {QStringLiteral("designs")});
    SuggestExport(HistorySystemsGrid, session(), {QStringLiteral("systems history")});
    SuggestExport(HistorySkipped, session(), {QStringLiteral("skipped files")});
    // Comes last, as it needs the metrics, the current index and the check states set above while
    // signals were blocked.
    showMetric();
}

void THistoryDlg::showMetric()
{
    const TurnArchive* archive = m_history->archive();
    const int metric = HistoryMetric->currentIndex();
    // Index -1 means an empty box. The guard also covers the time while no archive is there, when
    // a click on the controls leaves the chart and grid as they are.
    if (!archive || metric < 0 || static_cast<std::size_t>(metric) >= m_metrics.size())
        return;
    m_table = MetricValues(*archive, *lists(), m_metrics[static_cast<std::size_t>(metric)], HistoryChange->isChecked());
    showChart();
    showGrid();
}

void THistoryDlg::showChart()
{
    const bool utf8 = report().TextIsUtf8;
    QChart* chart = HistoryChart->chart();
    chart->removeAllSeries();
    // The chart deletes the series it lets go of, not the axes.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // The chart shows its title and its legend's names as markup: a report's
    // texts go in escaped, so that they show as they are.
    chart->setTitle(HistoryMetric->currentText().toHtmlEscaped()
                    + (HistoryChange->isChecked() ? tr(", change since previous turn") : QString()));
    auto* x = new QValueAxis;
    x->setTitleText(tr("Turn"));
    x->setLabelFormat(QStringLiteral("%g"));
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double low = 0, high = 0;
    bool any = false;
    for (std::size_t e = 0; e < m_table.empires.size(); ++e) {
        // The list row and the table's empire share one index. An empire without a list row is
        // left out like an unchecked one.
        const QListWidgetItem* item = HistoryEmpires->item(static_cast<int>(e));
        if (!item || item->checkState() != Qt::Checked)
            continue;
        // A run of turns with numbers is one series; a gap starts the next.
        QLineSeries* series = nullptr;
        // For values 5, none, 7, 8 this gives two series, one with the point 5 and one with 7 and
        // 8. Only the first keeps its legend entry, so the empire is named once.
        bool first = true;
        for (std::size_t t = 0; t < m_table.turns.size(); ++t) {
            const std::optional<std::string>& text = m_table.values[e][t];
            const std::optional<double> value = text ? ParseDecimal(*text) : std::nullopt;
            // A missing value and a text that is not a number both end the run, so the line is
            // broken there instead of dropping to zero.
            if (!value) {
                series = nullptr;
                continue;
            }
            if (!series) {
                series = new QLineSeries;
                series->setName(bytesText(m_table.empires[e], utf8).toHtmlEscaped());
                series->setColor(empireColour(e));
                // A run of a single turn has no line to draw; its visible point is all that shows
                // it.
                series->setPointsVisible(true);
                // The hover handler gets only the series, so the empire's place travels with it as
                // a property.
                series->setProperty(EmpireProperty, static_cast<qulonglong>(e));
                chart->addSeries(series);
                series->attachAxis(x);
                series->attachAxis(y);
                // One legend entry per empire.
                if (!first) {
                    for (QLegendMarker* marker : chart->legend()->markers(series))
                        marker->setVisible(false);
                }
                first = false;
                connect(series, &QLineSeries::hovered, this,
                        [this, series](const QPointF& point, bool state) { pointHovered(series, point, state); });
                connect(series, &QLineSeries::clicked, this, [this](const QPointF& point) {
                    // Only an x equal to a turn's value counts; a click on the line between two
                    // turns emits nothing. The signal carries the place, not the turn number: with
                    // turns 4, 6 and 9 a click at 6 emits 1.
                    const auto at = std::find(m_table.turnValues.begin(), m_table.turnValues.end(), point.x());
                    if (at != m_table.turnValues.end())
                        emit turnChosen(static_cast<std::size_t>(at - m_table.turnValues.begin()));
                });
            }
            series->append(m_table.turnValues[t], *value);
            // The first number replaces the starting zero, so values 12 and 30 give the range 12
            // to 30 and not 0 to 30.
            low = any ? std::min(low, *value) : *value;
            high = any ? std::max(high, *value) : *value;
            any = true;
        }
    }
    // Widens a range that would have no width: a single turn 7 gives 7 to 8. The y axis does the
    // same below, where equal values of 5 give 5 to 6 and a chart without numbers 0 to 1.
    if (!m_table.turnValues.empty())
        x->setRange(m_table.turnValues.front(), std::max(m_table.turnValues.back(), m_table.turnValues.front() + 1));
    y->setRange(low, high > low ? high : low + 1);
    // At least two ticks, one for each end, and at most eleven so the labels have room: 1 turn
    // gives 2, 6 turns give 6, 40 turns give 11.
    x->setTickCount(std::clamp(static_cast<int>(m_table.turns.size()), 2, 11));
    // The axes are new and carry the chart's default colours until this call.
    colourChart();
}

void THistoryDlg::colourChart()
{
    QChart* chart = HistoryChart->chart();
    const QPalette& palette = HistoryChart->palette();
    const QColor text = palette.color(QPalette::Text);
    chart->setBackgroundBrush(palette.brush(QPalette::Base));
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(palette.color(QPalette::WindowText));
        axis->setGridLineColor(palette.color(QPalette::Mid));
    }
}

void THistoryDlg::changeEvent(QEvent* event)
{
    InfoWindow::changeEvent(event);
    // The chart view is null until createChartTab() has run, and a palette change may arrive
    // before that.
    if (event->type() == QEvent::PaletteChange && HistoryChart)
        colourChart();
}

void THistoryDlg::pointHovered(const QXYSeries* series, const QPointF& point, bool state)
{
    if (!state) {
        QToolTip::hideText();
        return;
    }
    const auto at = std::find(m_table.turnValues.begin(), m_table.turnValues.end(), point.x());
    const std::size_t empire = series->property(EmpireProperty).toULongLong();
    // Between two turns there is no value to name. The empire is checked too, as both places index
    // m_table below.
    if (at == m_table.turnValues.end() || empire >= m_table.empires.size())
        return;
    const std::size_t turn = static_cast<std::size_t>(at - m_table.turnValues.begin());
    const bool utf8 = report().TextIsUtf8;
    // The three texts go into one arg() call, which fills the places in a single pass. With
    // chained calls an empire named "%2" would have its own name replaced by the turn.
    const QString line = tr("%1, turn %2: %3")
                             .arg(bytesText(m_table.empires[empire], utf8), bytesText(m_table.turns[turn], utf8),
                                  bytesText(m_table.values[empire][turn].value_or(std::string()), utf8));
    QToolTip::showText(QCursor::pos(), PlainToolTip({line}), HistoryChart);
}

void THistoryDlg::showGrid()
{
    const bool utf8 = report().TextIsUtf8;
    const int columns = 1 + static_cast<int>(m_table.empires.size());
    // The column count is fixed when a grid is made, so another number of empires needs a new
    // grid: 3 empires need 4 columns. With an equal count the grid is kept and only its titles and
    // rows are replaced.
    if (!HistoryGrid || HistoryGrid->columnCount() != columns) {
        // A grid of the empires' number of columns, in the old one's place.
        delete m_gridFilter;
        // The filter row was built on this grid and is deleted before it. Deleting both also takes
        // them out of the layout.
        delete HistoryGrid;
        HistoryGrid = new StringGrid(columns, 1, m_gridPlace->parentWidget());
        HistoryGrid->setObjectName(QStringLiteral("HistoryGrid"));
        m_gridFilter = new GridFilterRow(HistoryGrid, m_gridPlace->parentWidget());
        m_gridPlace->addWidget(m_gridFilter);
        m_gridPlace->addWidget(HistoryGrid, 1);
    }
    HistoryGrid->setTextIsUtf8(utf8);
    HistoryGrid->setTitle(0, tr("Turn"));
    for (std::size_t e = 0; e < m_table.empires.size(); ++e)
        HistoryGrid->setCell(static_cast<int>(e) + 1, 0, m_table.empires[e]);
    std::vector<std::string> rows;
    for (std::size_t t = 0; t < m_table.turns.size(); ++t) {
        // The texts are laid out row by row, the turn and then one per empire, and must fill each
        // row: for turn 5 with 10 and no value they are "5", "10" and "". Skipping the missing one
        // would shift all later cells.
        rows.push_back(m_table.turns[t]);
        for (std::size_t e = 0; e < m_table.empires.size(); ++e)
            rows.push_back(m_table.values[e][t].value_or(std::string()));
    }
    fill(HistoryGrid, rows);
    SuggestExport(HistoryGrid, session(), {QStringLiteral("history"), HistoryMetric->currentText()});
}

bool THistoryDlg::exportChart(const QString& path) const
{
    // The ending alone decides the format; any other name, or none, is written as PNG.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(HistoryChart->size());
        svg.setViewBox(HistoryChart->rect());
        svg.setTitle(QStringLiteral("Karvel history chart"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        HistoryChart->render(&painter);
        // The painter has to end before the size is read, because the picture is completed only
        // then. An empty file counts as a failure.
        return painter.end() && QFileInfo(path).size() > 0;
    }
    return HistoryChart->grab().save(path, "PNG");
}

void THistoryDlg::exportClick()
{
    Guard(this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("Export Chart"), QFileInfo(session().reportPath()).absolutePath(),
                                         tr("PNG image (*.png);;SVG image (*.svg)"));
        // An empty path means the dialog was cancelled, which is no error.
        if (path.isEmpty())
            return;
        // exportChart() only reports false; here that becomes an Error carrying the path, thrown
        // inside Guard().
        if (!exportChart(path))
            throw Error(messages::CannotWriteFile, QFile::encodeName(path).toStdString(), Error::Subject::Path);
    });
}

} // namespace karvel
