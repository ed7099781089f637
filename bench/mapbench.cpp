/*
 * Measures how fast the star map of an opened report paints, answers the pointer and finds systems
 * by name, and prints the figures to standard output. PrintMapExplorerFigures drives the real main
 * window: it opens the report, brings the map pane to a fixed size, then runs the paint, hover,
 * find and completer parts in turn on the same widgets. The parts share the map area's zoom and
 * position, and the hover part reuses a centre from the paint part. Repeated timings are reduced
 * to a median, so that one slow run does not sway the figure.
 */
#include "mapbench.h"

#include "core/map/mapview.h"
#include "mainwindow/forms.h"
#include "mainwindow/mapexplorer.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace karvel::bench {

namespace {

constexpr QSize Pane(1000, 800);

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Takes its values by copy, so the caller's order stays. For 21 values it gives the 11th smallest;
// for an even count, the upper of the two middle ones (index 1000 of 2000); for none, 0.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The map point at the centre of the pane-sized part of the map at this
/// zoom that holds the most dots.
MapPointF densestCentre(const MapLayout& layout, int side, double zoom)
{
    // Cells a fifth of the part across; the part is five by five of them.
    const int cellWidth = std::max(1, static_cast<int>(Pane.width() / zoom / 5));
    // At zoom 1 a cell is 200 x 160 map units, at zoom 8 it is 25 x 20. The lower bound of 1 keeps
    // the divisions below valid at very high zooms.
    const int cellHeight = std::max(1, static_cast<int>(Pane.height() / zoom / 5));
    // The extra column and row take the remainder: side 1000 with cells 200 x 160 gives 6 columns
    // and 7 rows.
    const int columns = side / cellWidth + 1, rows = side / cellHeight + 1;
    std::vector<int> counts(static_cast<std::size_t>(columns * rows), 0);
    for (const MapDot& dot : layout.dots) {
        if (dot.x >= 0 && dot.y >= 0 && dot.x < side && dot.y < side)
            ++counts[static_cast<std::size_t>(dot.y / cellHeight * columns + dot.x / cellWidth)];
    }
    // Starting at -1 lets the first window win even when it holds no dots; on a tie the earlier
    // window stays. A map of fewer than five columns or rows has no window and keeps its own
    // middle as the centre.
    int best = -1;
    MapPointF centre{side / 2.0, side / 2.0};
    for (int row = 0; row + 5 <= rows; ++row) {
        for (int column = 0; column + 5 <= columns; ++column) {
            int sum = 0;
            for (int r = row; r < row + 5; ++r)
                for (int c = column; c < column + 5; ++c)
                    sum += counts[static_cast<std::size_t>(r * columns + c)];
            if (sum > best) {
                best = sum;
                // Half of five cells in from the window's corner: column 2 with cells 200 wide
                // gives 900, the middle of 400 to 1400.
                centre = MapPointF{(column + 2.5) * cellWidth, (row + 2.5) * cellHeight};
            }
        }
    }
    return centre;
}

/// Makes the map pane (the scroll area's viewport) the wanted size.
void sizeThePane(QScrollArea* scrollBox)
{
    // The window grows by what the pane lacks, or shrinks when the difference is negative. The
    // layout need not pass the whole change on to the pane, so the result is measured again, four
    // times at most.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QSize pane = scrollBox->maximumViewportSize();
        const QSize missing = Pane - pane;
        if (missing.isNull())
            return;
        MainDlg->resize(MainDlg->size() + missing);
        QCoreApplication::processEvents();
    }
}

struct PaintFigures {
    double first = 0;
    double later = 0;
    int dotSide = 0;
};

/// The resident memory of the process, in MiB.
double residentMiB()
{
    // Linux only: where the file cannot be opened, or has no VmRSS line, the figure is 0.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return static_cast<double>(kib) / 1024;
}

/// Shows the map at the zoom, centred on the point: the first paint of the
/// pane (with the change of zoom) and the median of later ones.
PaintFigures paintAt(MapArea* area, QScrollArea* scrollBox, double zoom, MapPointF centre)
{
    PaintFigures figures;
    // The visible part in the area's own coordinates: scrolled 300 to the right, the area's x is
    // -300 and the part starts at 300. It is worked out anew at each call, since zooming and
    // centring move the area.
    auto shown = [&] { return QRect(-area->pos(), scrollBox->viewport()->size()) & area->rect(); };
    // repaint() paints before it returns, where update() would only queue the paint and leave it
    // out of the time.
    figures.first = milliseconds([&] {
        area->setZoom(zoom);
        area->centreOn(centre);
        area->repaint(shown());
    });
    // Handles what the zoom change has queued, so that it does not fall into the later paints.
    QCoreApplication::processEvents();
    figures.dotSide = DotSide(area->zoom());
    std::vector<double> times;
    for (int i = 0; i < 21; ++i)
        times.push_back(milliseconds([&] { area->repaint(shown()); }));
    figures.later = medianOf(times);
    return figures;
}

} // namespace

void PrintMapExplorerFigures(const std::string& report)
{
    Forms forms;
    MainDlg->show();
    QCoreApplication::processEvents();
    if (!MainDlg->OpenReport(QString::fromStdString(report)))
        return;
    // The widgets are found by object name, so these texts must match the names set in the window.
    auto* scrollBox = MainDlg->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    auto* area = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    auto* find = MainDlg->findChild<MapFind*>(QStringLiteral("MapFind"));
    sizeThePane(scrollBox);
    const MapLayout& layout = forms.session().layout();
    const int side = area->picture().width();
    std::printf("\nstar map explorer: %zu dots, side %d, pane %d x %d (median of 21 paints after the first)\n",
                layout.dots.size(), side, scrollBox->viewport()->width(), scrollBox->viewport()->height());

    const double fit = area->fitZoom();
    // The order matters: the hover part below takes its centre from views[4], the 8x row. The 64x
    // row uses the same centre as the 8x one.
    const struct {
        const char* name;
        double zoom;
        MapPointF centre;
    } views[] = {
        {"fit", fit, MapPointF{side / 2.0, side / 2.0}},
        {"50 %", 0.5, densestCentre(layout, side, 0.5)},
        {"100 %", 1, densestCentre(layout, side, 1)},
        {"200 %, densest part", 2, densestCentre(layout, side, 2)},
        {"8x, densest part", 8, densestCentre(layout, side, 8)},
        {"64x, densest part", 64, densestCentre(layout, side, 8)},
    };
    for (const auto& view : views) {
        const PaintFigures figures = paintAt(area, scrollBox, view.zoom, view.centre);
        std::printf("  paint at %-19s (%s, dots of %d px): first %.2f ms, later %.2f ms; names shown %zu; "
                    "resident memory %.1f MiB\n",
                    view.name, ZoomText(area->zoom()).c_str(), figures.dotSide, figures.first, figures.later,
                    area->shownNames().size(), residentMiB());
    }

    // Hover: the pointer resting on points all over the pane at 8x.
    area->setZoom(8);
    area->centreOn(views[4].centre);
    QCoreApplication::processEvents();
    // A fixed seed gives the same sequence of numbers in each run, so runs with equal pane sizes
    // test the same points.
    std::mt19937 random(5);
    const QRect pane(-area->pos(), scrollBox->viewport()->size());
    std::vector<double> hits, tips;
    int found = 0;
    for (int i = 0; i < 2000; ++i) {
        const QPoint at(pane.left() + static_cast<int>(random() % static_cast<unsigned>(pane.width())),
                        pane.top() + static_cast<int>(random() % static_cast<unsigned>(pane.height())));
        // The hit test and the tooltip are timed apart, at the same point.
        hits.push_back(milliseconds([&] { found += area->dotAt(at) ? 1 : 0; }));
        tips.push_back(milliseconds([&] { (void)area->toolTipAt(at); }));
    }
    // Sorted here for hits.back(), the slowest; medianOf sorts only its own copy.
    std::sort(hits.begin(), hits.end());
    std::printf("  hover hit test at 8x (2000 points, %d on a dot): median %.4f ms, slowest %.4f ms; its tooltip "
                "median %.4f ms\n",
                found, medianOf(hits), hits.back(), medianOf(tips));
    area->zoomToFit();
    QCoreApplication::processEvents();
    std::vector<double> fitHits;
    for (int i = 0; i < 2000; ++i) {
        // At fit the points spread over the whole area from its corner, with no scroll offset.
        const QPoint at(static_cast<int>(random() % static_cast<unsigned>(area->width())),
                        static_cast<int>(random() % static_cast<unsigned>(area->height())));
        fitHits.push_back(milliseconds([&] { (void)area->dotAt(at); }));
    }
    std::sort(fitHits.begin(), fitHits.end());
    std::printf("  hover hit test at fit: median %.4f ms, slowest %.4f ms\n", medianOf(fitHits), fitHits.back());

    // The find box's Enter lookup, and the whole find behind it.
    const SelectorEntries& entries = forms.session().systemEntries();
    // The list must hold at least one entry. From a last name such as "Belvik", part becomes
    // "elv", which is not the start of the name.
    const QString last = entries->back().display();
    const QString part = last.mid(1, 3);
    const struct {
        const char* name;
        QString text;
    } lookups[] = {
        {"a whole name", last.toUpper()},
        {"part of a name", part},
        {"an unknown text", QStringLiteral("no such system here")},
        {"a short unknown", QStringLiteral("xqz")},
    };
    find->setEntries(entries);
    for (const auto& lookup : lookups) {
        std::vector<double> times;
        for (int i = 0; i < 21; ++i)
            times.push_back(milliseconds([&] { (void)find->entryFor(lookup.text); }));
        std::printf("  find, the Enter lookup for %-15s ('%s'): %.4f ms\n", lookup.name,
                    lookup.text.toStdString().c_str(), medianOf(times));
    }
    std::vector<double> wholes;
    for (int i = 0; i < 5; ++i)
        wholes.push_back(milliseconds([&] { MainDlg->mapExplorer()->find(last); }));
    std::printf("  a whole find of '%s' (lookup, centre, ring, status, System tab): %.2f ms\n",
                last.toStdString().c_str(), medianOf(wholes));

    // The completer: a keystroke, until the list of names is shown.
    find->setFocus();
    std::vector<double> strokes;
    // The box is emptied and the popup hidden before the clock starts, so that each letter begins
    // from the same state.
    for (const char* typed : {"a", "e", "o"}) {
        find->clear();
        find->nameCompleter()->popup()->hide();
        QCoreApplication::processEvents();
        // Processing events inside the timed work counts what the key press queues, not just its
        // handler.
        strokes.push_back(milliseconds([&] {
            QTest::keyClick(find, typed[0]);
            QCoreApplication::processEvents();
        }));
        // Read before the second key, which narrows the typed text from "a" to "ar" and changes
        // the count.
        const int offered = find->nameCompleter()->completionCount();
        const double second = milliseconds([&] {
            QTest::keyClick(find, 'r');
            QCoreApplication::processEvents();
        });
        std::printf("  completer keystroke '%s': %.2f ms (%d names offered), then 'r': %.2f ms (%d names)\n", typed,
                    strokes.back(), offered, second, find->nameCompleter()->completionCount());
    }
    find->nameCompleter()->popup()->hide();
}

} // namespace karvel::bench
