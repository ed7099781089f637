/*
 * Measures what the map's colour modes, the last-known owners, the reach search and the PNG export
 * cost on a real report, and prints the figures. PrintMapLayerFigures puts the report into a
 * temporary folder, opens it in the main window, and only then writes an earlier turn made by
 * EarlierTurn beside it, as that text is built from the opened report. The history then reads both
 * turns, which gives the last-known layer something to show. The paints, the reach and the export
 * follow on the same window, and the export is set against the opening time measured at the start.
 * Once the figures are printed, the saved map settings are put back.
 */
#include "maplayersbench.h"

#include "core/history/lastsightings.h"
#include "core/map/mapreach.h"
#include "core/reader/numbers.h"
#include "mainwindow/forms.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/tmaindlg.h"
#include "session/gamehistory.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"
#include "widgets/maparea.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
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

// Sorts a copy and takes the value at half the count: the 6th smallest of 11, the 3rd of 5, and 0
// for none.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// A turn three before the report's, of its game and race, that sees every
/// system the report knows only by position as owned by "Belvik".
std::string EarlierTurn(const Report& report)
{
    // Turn 12 gives an earlier turn 9. A turn number that cannot be read counts as 4, which gives
    // turn 1.
    const double turn = ParseDecimal(report.TurnNumber).value_or(4);
    std::string text = "  Rizad Vantor game " + std::string(report.GameName) + " report for "
        + std::string(report.RaceName) + ", turn " + std::to_string(std::lround(turn) - 3)
        + "\n\nSize: " + std::to_string(report.MapSize) + "\n\nStatus of Players\n"
        + "Name Drive Weapons Shields Cargo Population Industry Planets Relation Votes\n"
          "---- ----- ------- ------- ----- ---------- -------- ------- -------- -----\n"
        + std::string(report.RaceName) + " 1.00 1.00 1.00 1.00 1.00 1.00 1 - 1.00\n"
        + "Belvik 1.00 1.00 1.00 1.00 1.00 1.00 1 war 1.00\n\n";
    // Each system with the owner "Unknown" gets a full report under Belvik, with its name and
    // coordinates copied as they stand so that it can be matched with the same system in the later
    // turn.
    for (const TSystem& system : report.Systems) {
        if (std::string_view(system.Owner) != "Unknown")
            continue;
        text += "Full Report on System " + std::string(system.Name) + " (Belvik)\n\n"
            + "Name ID X Y Size Pop Ind Res Prod Col Cap Mat\n---- -- - - ---- --- --- --- ---- --- --- ---\n"
            + std::string(system.Name) + " 1 " + std::string(system.X) + " " + std::string(system.Y)
            + " 10.00 120.50 1.00 1.00 - 0.00 0.00 0.00\n\n";
    }
    return text;
}

} // namespace

void PrintMapLayerFigures(const std::string& report)
{
    // The benchmark keeps the user's data files and settings as they are.
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Set before Forms is built, so that a data path taken from this variable while the window
    // starts lies in the temporary folder.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QSettings settings(QStringLiteral("Karvel"), QStringLiteral("Karvel"));
    // Both values are read before the window or the modes below can change them. An invalid value
    // means that the key was not there, which decides between writing and removing it at the end.
    const QVariant oldMode = settings.value(QStringLiteral("map/colourMode"));
    const QVariant oldLastKnown = settings.value(QStringLiteral("map/lastKnown"));
    {
        // The report is the later of two turns in a folder of their own; the
        // earlier one is written once the report is open.
        QTemporaryDir turns;
        // A hard link spares copying the report; where one cannot be made, for example across file
        // systems, the file is copied. The folder is declared before Forms and so outlives it,
        // since locals are destroyed in reverse order.
        const std::filesystem::path shownPath = turns.filePath(QStringLiteral("turn-2.txt")).toStdString();
        std::error_code linked;
        std::filesystem::create_hard_link(report, shownPath, linked);
        if (linked)
            std::filesystem::copy_file(report, shownPath);
        Forms forms;
        // Following is off while the report opens, so that the opening time is without the
        // history's work and the history does not start before the earlier turn is written.
        forms.controller().history()->setFollowing(false);
        // The 521 and 120 are room for what surrounds the pane; the size the pane really got is
        // printed below.
        MainDlg->resize(1000 + 521, 800 + 120);
        MainDlg->show();
        QCoreApplication::processEvents();
        bool opened = false;
        const double open = milliseconds([&] { opened = MainDlg->OpenReport(QString::fromStdString(shownPath)); });
        if (!opened)
            return;
        {
            // The block closes the file, and with it flushes the text, before the history is told
            // to follow.
            QFile earlier(turns.filePath(QStringLiteral("turn-1.txt")));
            if (earlier.open(QIODevice::WriteOnly))
                earlier.write(QByteArray::fromStdString(EarlierTurn(forms.session().report())));
        }
        // The game's two turns read before the figures are taken.
        GameHistory* history = forms.controller().history();
        history->setFollowing(true);
        // The time runs until the history is no longer building and has an archive. Events are
        // processed meanwhile so that queued work can go on, and the wait gives up after 300,000
        // ms, or five minutes.
        const double built = milliseconds([&] {
            history->follow();
            QElapsedTimer waited;
            waited.start();
            while ((history->isBuilding() || !history->archive()) && waited.elapsed() < 300000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        });
        QAction* lastKnown = MainDlg->findChild<QAction*>(QStringLiteral("ViewLastKnown"));
        // Off from the start, so that the first owner row is painted without last-known owners.
        lastKnown->setChecked(false);
        auto* scrollBox = MainDlg->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
        auto* area = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
        MapLayers* layers = MainDlg->mapLayers();
        const ReportSession& session = forms.session();
        std::printf("\nmap layers: %zu dots, pane %d x %d, the report opened in %.0f ms\n",
                    session.layout().dots.size(), scrollBox->viewport()->width(), scrollBox->viewport()->height(),
                    open);
        // Both stay 0, and are printed so, when the history has no archive or no shown turn, as
        // may be the case after the wait ran out.
        std::size_t seen = 0;
        double found = 0;
        if (const TurnArchive* archive = history->archive(); archive && history->shownTurn()) {
            std::vector<double> times;
            for (int i = 0; i < 5; ++i)
                times.push_back(milliseconds(
                    [&] { seen = FindLastSightings(session.report(), *archive, *history->shownTurn()).size(); }));
            found = medianOf(times);
        }
        std::printf("  the game's two turns read in %.0f ms: %zu systems last seen in the earlier one, found in "
                    "%.2f ms\n",
                    built, seen, found);
        // The area's position is negative when scrolled, so negating it gives the visible corner;
        // the intersection cuts off pane space beyond the map.
        auto shown = [&] { return QRect(-area->pos(), scrollBox->viewport()->size()) & area->rect(); };
        // The first two rows differ only in the last-known action; each row sets both the mode and
        // the action, so nothing carries over from the row before.
        const struct {
            const char* name;
            ColourMode mode;
            bool lastKnown;
        } modes[] = {{"owner", ColourMode::Owner, false},         {"last known", ColourMode::Owner, true},
                     {"relation", ColourMode::Relation, false},   {"population", ColourMode::Population, false},
                     {"resources", ColourMode::Resources, false}, {"last seen", ColourMode::LastSeen, false}};
        const double fit = area->fitZoom();
        for (const double zoom : {fit, 1.0, 8.0}) {
            // The zoom change and its events stay outside the clocks, so the first paint below
            // measures the new colours and not the zoom.
            area->setZoom(zoom);
            QCoreApplication::processEvents();
            for (const auto& mode : modes) {
                // No events are processed between the switch and the first repaint, so a paint
                // that the switch merely queues is not counted in the switch.
                const double change = milliseconds([&] {
                    layers->setColourMode(mode.mode);
                    lastKnown->setChecked(mode.lastKnown);
                });
                const double first = milliseconds([&] { area->repaint(shown()); });
                std::vector<double> later;
                for (int i = 0; i < 11; ++i)
                    later.push_back(milliseconds([&] { area->repaint(shown()); }));
                std::printf("  zoom %5.3f, %-10s: switch %.2f ms, first paint %.2f ms, later %.2f ms\n", zoom,
                            mode.name, change, first, medianOf(later));
            }
        }
        // The loop ends on the last-seen mode at 8x; the reach and the export start from plain
        // owner colours at 100 %.
        layers->setColourMode(ColourMode::Owner);
        lastKnown->setChecked(false);
        area->setZoom(1);
        QCoreApplication::processEvents();

        // Reach: the fastest own design, 20 turns around every own system.
        const Report& shownReport = session.report();
        // A view of the ship type's own text, so the session's report must stay unchanged while it
        // is used.
        std::string_view speed;
        double fastest = 0;
        for (const TShipType& type : shownReport.ShipTypes) {
            const std::optional<double> value = ParseDecimal(type.Speed);
            // Types of other races and speeds that are not numbers are passed over. Of equal
            // speeds the first stays: 12.5, 20, 20 picks the second type.
            if (type.Owner == shownReport.RaceName && value && *value > fastest) {
                fastest = *value;
                speed = type.Speed;
            }
        }
        // Holds positions in the report's Systems, not copies of the systems.
        std::vector<std::size_t> own;
        for (std::size_t i = 0; i < shownReport.Systems.size(); ++i) {
            if (shownReport.Systems[i].Owner == shownReport.RaceName)
                own.push_back(i);
        }
        const MapLayout& layout = session.layout();
        std::size_t reached = 0;
        const double reach =
            milliseconds([&] { reached = SystemsInReach(shownReport, layout, own, speed, 20).size(); });
        std::printf("  reach of speed %.2f in 20 turns around %zu own systems: %.1f ms, %zu systems\n", fastest,
                    own.size(), reach, reached);

        // The whole map as PNG at 100 %.
        QTemporaryDir folder;
        // The picture goes into a temporary folder and is removed with it at the end of the block.
        const QString png = folder.filePath(QStringLiteral("map.png"));
        const double exported = milliseconds([&] { layers->exportMap(png, true, false); });
        // An export of 300 ms after an opening of 600 ms prints 0.50; an opening time of 0 prints
        // 0 instead of dividing by it.
        std::printf("  export of the whole map as PNG at 100 %%: %.0f ms, %.2f of the open\n", exported,
                    open > 0 ? exported / open : 0);
    }
    // Forms is destroyed by now, at the end of the block above, so settings it writes while
    // closing cannot replace the restored ones.
    if (oldMode.isValid())
        settings.setValue(QStringLiteral("map/colourMode"), oldMode);
    else
        settings.remove(QStringLiteral("map/colourMode"));
    if (oldLastKnown.isValid())
        settings.setValue(QStringLiteral("map/lastKnown"), oldLastKnown);
    else
        settings.remove(QStringLiteral("map/lastKnown"));
    qputenv("XDG_DATA_HOME", oldData);
}

} // namespace karvel::bench
