#include "maplayersbench.h"

#include "core/map/mapreach.h"
#include "core/reader/numbers.h"
#include "mainwindow/forms.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "widgets/gridwork.h"
#include "widgets/maparea.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace karvel::bench {

namespace {

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

void PrintMapLayerFigures(const std::string& report)
{
    // The benchmark keeps the user's data files and settings as they are.
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QSettings settings(QStringLiteral("Karvel"), QStringLiteral("Karvel"));
    const QVariant oldMode = settings.value(QStringLiteral("map/colourMode"));
    {
        Forms forms;
        MainDlg->resize(1000 + 521, 800 + 120);
        MainDlg->show();
        QCoreApplication::processEvents();
        bool opened = false;
        const double open = milliseconds([&] { opened = MainDlg->OpenReport(QString::fromStdString(report)); });
        if (!opened)
            return;
        auto* scrollBox = MainDlg->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
        auto* area = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
        MapLayers* layers = MainDlg->mapLayers();
        const ReportSession& session = forms.session();
        std::printf("\nmap layers: %zu dots, pane %d x %d, the report opened in %.0f ms\n",
                    session.layout().dots.size(), scrollBox->viewport()->width(), scrollBox->viewport()->height(),
                    open);
        auto shown = [&] { return QRect(-area->pos(), scrollBox->viewport()->size()) & area->rect(); };
        const struct {
            const char* name;
            ColourMode mode;
        } modes[] = {{"owner", ColourMode::Owner},
                     {"relation", ColourMode::Relation},
                     {"population", ColourMode::Population},
                     {"resources", ColourMode::Resources}};
        const double fit = area->fitZoom();
        for (const double zoom : {fit, 1.0, 8.0}) {
            area->setZoom(zoom);
            QCoreApplication::processEvents();
            for (const auto& mode : modes) {
                const double change = milliseconds([&] { layers->setColourMode(mode.mode); });
                const double first = milliseconds([&] { area->repaint(shown()); });
                std::vector<double> later;
                for (int i = 0; i < 11; ++i)
                    later.push_back(milliseconds([&] { area->repaint(shown()); }));
                std::printf("  zoom %5.3f, %-10s: switch %.2f ms, first paint %.2f ms, later %.2f ms\n", zoom,
                            mode.name, change, first, medianOf(later));
            }
        }
        layers->setColourMode(ColourMode::Owner);
        area->setZoom(1);
        QCoreApplication::processEvents();

        // Reach: the fastest own design, 20 turns around every own system.
        const Report& shownReport = session.report();
        std::string_view speed;
        double fastest = 0;
        for (const TShipType& type : shownReport.ShipTypes) {
            const std::optional<double> value = ParseDecimal(type.Speed);
            if (type.Owner == shownReport.RaceName && value && *value > fastest) {
                fastest = *value;
                speed = type.Speed;
            }
        }
        std::vector<std::size_t> own;
        for (std::size_t i = 0; i < shownReport.Systems.size(); ++i) {
            if (shownReport.Systems[i].Owner == shownReport.RaceName)
                own.push_back(i);
        }
        const MapLayout& layout = session.layout();
        std::size_t reached = 0;
        std::vector<double> reaches;
        for (int i = 0; i < 9; ++i)
            reaches.push_back(
                milliseconds([&] { reached = SystemsInReach(shownReport, layout, own, speed, 20).size(); }));
        std::printf("  reach of speed %.2f in 20 turns around %zu own systems: %.1f ms (median of %zu; %.1f to "
                    "%.1f), %zu systems\n",
                    fastest, own.size(), medianOf(reaches), reaches.size(),
                    *std::min_element(reaches.begin(), reaches.end()),
                    *std::max_element(reaches.begin(), reaches.end()), reached);

        // The whole map as PNG at 100 %.
        QTemporaryDir folder;
        const QString png = folder.filePath(QStringLiteral("map.png"));
        // Written on a worker: the time to the file written, and the
        // window's thread's share (taking what the map shows).
        std::vector<double> exports, starts;
        for (int i = 0; i < 5; ++i) {
            double started = 0;
            exports.push_back(milliseconds([&] {
                started = milliseconds([&] { layers->exportMap(png, true, false); });
                GridWork::instance().wait();
            }));
            starts.push_back(started);
        }
        const double exported = medianOf(exports);
        std::printf("  export of the whole map as PNG at 100 %% (%d x %d, %.1f MB): %.0f ms (median of %zu), %.2f of "
                    "the open; %.1f ms of it on the window's thread\n",
                    area->width(), area->height(), static_cast<double>(QFileInfo(png).size()) / 1e6, exported,
                    exports.size(), open > 0 ? exported / open : 0, medianOf(starts));
    }
    if (oldMode.isValid())
        settings.setValue(QStringLiteral("map/colourMode"), oldMode);
    else
        settings.remove(QStringLiteral("map/colourMode"));
    qputenv("XDG_DATA_HOME", oldData);
}

} // namespace karvel::bench
