/*
 * Measures what an archive of 30 successive turns costs in time and memory, and how quickly the
 * window moves through those turns. Archive figures are taken in child processes started from this
 * same program, so that each build begins with a young heap; the children print "name value"
 * lines, which the parent reads back through a pipe and reduces to medians. The window figures are
 * taken in the calling process by driving its event loop. Both parts share the generated files,
 * and the limits in the printed text are only shown beside the results, not enforced.
 */
#include "historybench.h"

#include "core/history/readsplit.h"
#include "core/history/turnarchive.h"
#include "core/reader/reader.h"
#include "dialogs/thistorydlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/gamehistory.h"
#include "session/reportcontroller.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace karvel::bench {

namespace {

// The turns the archive is built from; one more file is generated for the adding test. Some
// printed texts say "31st turn" literally, so they must change along with this number.
constexpr int Turns = 30;
// The size asked of the generator for each turn. It is part of the file names, so another value
// leads to new files instead of reusing the old ones.
constexpr int Megabytes = 10;

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes the values by copy, so sorting leaves the caller's order alone. With an even count the two
// middle values are averaged: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// A line "VmHWM: N kB" or "VmRSS: N kB" of /proc/self/status, in KiB.
long statusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The key must stand at the start of the line and include its colon. stol then skips the
        // blanks before the number and stops at " kB".
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    }
    return -1;
}

/// The turns, made once and kept in dir.
std::vector<std::string> generateTurns(const std::string& generator, const fs::path& dir)
{
    const std::string prefix = (dir / ("bench-history-" + std::to_string(Megabytes) + "mb-")).string();
    std::vector<std::string> files;
    bool all = true;
    for (int k = 1; k <= Turns + 1; ++k) {
        files.push_back(prefix + std::to_string(k) + ".txt");
        // One missing file makes the whole series be generated again, because the turns follow one
        // another and come from a single generator run. Files are reused on their names alone: the
        // seed is not part of the name, so a changed seed takes effect only once the old files are
        // deleted.
        all = all && fs::exists(files.back());
    }
    if (!all) {
        const std::string command = "python3 '" + generator + "' --seed 7 --size-mb " + std::to_string(Megabytes)
            + " --turns " + std::to_string(Turns + 1) + " --out-prefix '" + prefix + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot generate " + prefix + "1.txt and the turns after it");
    }
    return files;
}

/// Read the file whole and cut it at its line feeds: the baseline.
double baseline(const std::string& path)
{
    // The buffer and the views live outside the timed work, so releasing them is not counted. The
    // views point into the buffer, which must not change size once cutting begins.
    std::string bytes;
    std::vector<std::string_view> lines;
    const double time = seconds([&] {
        std::ifstream in(path, std::ios::binary);
        in.seekg(0, std::ios::end);
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // For "ab\ncd" the first feed is at 2, giving "ab" and a new start of 3; no feed follows,
        // so the end is 5, "cd" is added and start becomes 6, which ends the loop. A feed at the
        // very end of the file adds no empty last line.
        for (std::size_t start = 0; start < bytes.size();) {
            const void* lf = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
            const std::size_t end =
                lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
            lines.emplace_back(bytes.data() + start, end - start);
            start = end + 1;
        }
    });
    if (lines.empty())
        std::abort();
    return time;
}

/// Runs a child and reads its "name value" lines.
std::map<std::string, double> runChild(const std::string& command)
{
    std::fflush(stdout);
    std::map<std::string, double> figures;
    if (FILE* child = ::popen(command.c_str(), "r")) {
        char name[64];
        double value = 0;
        // The width 63 leaves room for the terminating zero in name. Reading goes on until the
        // output ends or a line does not fit the pattern, so names must not contain blanks.
        while (std::fscanf(child, "%63s %lf", name, &value) == 2)
            figures[name] = value;
        // A child that fails may already have printed some figures. They are dropped, so an empty
        // map is the one sign of failure that medianFigures looks for.
        if (::pclose(child) != 0)
            figures.clear();
    }
    return figures;
}

/// The medians of each figure over several runs of a child; none when a
/// run failed.
std::map<std::string, double> medianFigures(const std::vector<std::map<std::string, double>>& runs)
{
    std::map<std::string, std::vector<double>> all;
    for (const auto& run : runs) {
        // One failed run discards the whole series instead of giving a median over fewer runs.
        if (run.empty())
            return {};
        for (const auto& [name, value] : run)
            all[name].push_back(value);
    }
    std::map<std::string, double> figures;
    // Each figure gets its own median, so the build time and the peak reported together may come
    // from different runs.
    for (const auto& [name, values] : all)
        figures[name] = median(values);
    return figures;
}

} // namespace

// Returns 2 when there are too few files, 1 when the archive does not hold or read what was
// expected, and 0 on success. Any result but 0 makes the parent drop this run.
int RunHistoryChild(int argc, char** argv)
{
    // argv[1] is the --history-child switch itself, so the optional --fresh or the first file
    // comes at index 2.
    int first = 2;
    // This has to come before the large allocations. Setting the threshold also stops glibc from
    // raising it by itself, so blocks of 128 KiB and more keep being mapped separately and are
    // unmapped when freed.
    if (first < argc && std::string(argv[first]) == "--fresh") {
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        ++first;
    }
    std::vector<std::string> files(argv + first, argv + argc);
    // At least one file is needed to build from and one to add.
    if (files.size() < 2)
        return 2;
    const std::string added = files.back();
    files.pop_back();
    std::vector<std::string> more = files;
    more.push_back(added);

    const unsigned processors = UsableProcessors();
    std::uint64_t largest = 0, total = 0;
    for (const std::string& file : files) {
        largest = std::max<std::uint64_t>(largest, std::filesystem::file_size(file));
        total += std::filesystem::file_size(file);
    }
    // Worked out here only to be printed; the archive is not given it. The file to be added is
    // already out of the list, so it counts neither in the largest size nor in the total.
    const ReadSplit split = SplitReading(processors, files.size(), largest, total);
    const long start = statusKiB("VmRSS:");
    TurnArchive archive;
    const double build = seconds([&] { archive.update(files); });
    // The high-water mark never falls by itself, so it is read straight after the build. Read
    // later, it would also cover the adding and the reader opens below.
    const long peak = statusKiB("VmHWM:");
    const long built = statusKiB("VmRSS:");
    if (archive.turns().size() != files.size())
        return 1;

    // The 31st turn added, then left out again (which forgets it), and one
    // reader open of it, in turns, a few times.
    std::vector<double> adds, opens;
    for (int i = 0; i < 7; ++i) {
        adds.push_back(seconds([&] { archive.update(more); }));
        // Exactly one file may have been read. Otherwise the time would be that of a wider rebuild
        // and not of adding a turn.
        if (archive.turns().size() != more.size() || archive.filesRead() != 1)
            return 1;
        // Not timed: it takes the archive back to the first files, so that the next round has a
        // turn to add again.
        archive.update(files);
        std::optional<Report> report;
        // The report is declared outside the timed work, so the time ends with the filled model
        // and leaves out its release at the end of the round.
        opens.push_back(seconds([&] { report.emplace(ReadReportFile(added)); }));
    }
    std::printf("processors %u\nfiles_at_once %u\nthreads_per_file %u\n", processors, split.FilesAtOnce,
                split.ThreadsPerFile);
    // The names are a contract with PrintHistoryFigures, which looks them up with at() and would
    // throw if one were renamed only here. The memory figures are differences from the resident
    // size before the archive existed.
    std::printf("build %.6f\npeak_kib %ld\nkept_kib %ld\narchive_bytes %zu\n", build, peak - start, built - start,
                archive.memoryUsed());
    std::printf("add %.6f\nopen %.6f\n", median(adds), median(opens));
    return 0;
}

void PrintHistoryFigures(const std::string& generator, const fs::path& dir, int repetitions, const std::string& self)
{
    const std::vector<std::string> files = generateTurns(generator, dir);
    const std::vector<std::string> built(files.begin(), files.begin() + Turns);
    std::uintmax_t bytes = 0, largest = 0;
    for (const std::string& file : built) {
        bytes += fs::file_size(file);
        largest = std::max(largest, fs::file_size(file));
    }
    // Sizes are in decimal megabytes. The children's KiB are multiplied by 1024 and divided by 1e6
    // to match: 78125 KiB is 80.0 MB, or 8.00 times a largest file of 10 MB.
    const double mb = static_cast<double>(bytes) / 1e6;
    const double largestMb = static_cast<double>(largest) / 1e6;

    // The baselines and the buildings take turns, so that a machine that
    // grows busier or quieter weighs on both alike.
    std::string arguments;
    // All 31 files are passed on; the child itself splits off the last one as the turn to add.
    for (const std::string& file : files)
        arguments += " '" + file + "'";
    const std::string child = "'" + self + "' --history-child";
    std::vector<double> sums;
    std::vector<std::map<std::string, double>> allRuns, twoRuns, freshRuns;
    for (int i = 0; i < repetitions; ++i) {
        // One round's baseline is the sum over the 30 files, and the median is then taken over
        // those sums.
        double sum = 0;
        for (const std::string& file : built)
            sum += baseline(file);
        sums.push_back(sum);
        allRuns.push_back(runChild(child + arguments));
        // The affinity set by taskset is inherited by the child, which keeps its threads on those
        // two processors.
        twoRuns.push_back(runChild("taskset -c 0,1 " + child + arguments));
        if (i < 3)
            freshRuns.push_back(runChild(child + " --fresh" + arguments));
    }
    const double base = median(sums);
    const auto all = medianFigures(allRuns);
    const auto two = medianFigures(twoRuns);
    const auto fresh = medianFigures(freshRuns);
    std::printf("\nthe turn archive: %d successive turns of about %d MB (%s to %s), %.1f MB in all, the largest "
                "%.1f MB\n",
                Turns, Megabytes, fs::path(built.front()).filename().c_str(), fs::path(built.back()).filename().c_str(),
                mb, largestMb);
    std::printf("  baselines of the %d files one after another (read and cut at line feeds, fresh memory): %.3f s\n",
                Turns, base);
    // This check must stay ahead of the lookups below, since at() throws on an empty map.
    if (all.empty() || two.empty() || fresh.empty()) {
        std::printf("  the archive's figures: not measured (a child process failed)\n");
        return;
    }
    const auto building = [&](const std::map<std::string, double>& figures, const char* how, double most) {
        const double build = figures.at("build");
        std::printf("  building the archive, %s: %.0f processors, %.0f files at once x %.0f thread each: %.3f s, "
                    "%.2f x the baselines (at most %.1f)\n",
                    how, figures.at("processors"), figures.at("files_at_once"), figures.at("threads_per_file"), build,
                    build / base, most);
    };
    building(all, "every processor", 0.5);
    building(two, "limited to 2 (taskset -c 0,1)", 1.1);
    // Pointers to the two maps are used so that the address can tell which label to print.
    for (const auto* figures : {&all, &fresh}) {
        const double peak = figures->at("peak_kib") * 1024.0 / 1e6;
        std::printf("  peak while building, %s: %.1f MB beyond the start, %.2f x the largest file (at most 8)\n",
                    figures == &all ? "as karvel-dump runs" : "with freed blocks given back at once", peak,
                    peak / largestMb);
    }
    // Taken from the --fresh runs, where large freed blocks have gone back to the kernel. In the
    // ordinary runs the resident size also includes free memory that the allocator holds on to.
    const double kept = fresh.at("kept_kib") * 1024.0 / 1e6;
    const double own = fresh.at("archive_bytes") / 1e6;
    std::printf("  resident memory the archive keeps once built: %.1f MB, %.3f x the %d files (at most 0.05); "
                "its own count of its bytes %.1f MB, %.3f x\n",
                kept, kept / mb, Turns, own, own / mb);
    std::printf("    (as karvel-dump runs, the process holds %.1f MB more than at the start once built: free memory "
                "the allocator keeps for the next reads)\n",
                all.at("kept_kib") * 1024.0 / 1e6);
    const double add = all.at("add");
    const double open = all.at("open");
    std::printf("  adding a 31st turn (%.1f MB): %.4f s, %.2f x one reader open of that turn (%.4f s; at most 1.5)\n",
                static_cast<double>(fs::file_size(files.back())) / 1e6, add, add / open, open);
    std::fflush(stdout);
}

void PrintTurnViewerFigures(const std::string& generator, const fs::path& dir, int repetitions)
{
    const std::vector<std::string> files = generateTurns(generator, dir);
    // A folder of the 30 turns alone, so that the archive holds them only.
    const fs::path folder = dir / "bench-turns-folder";
    fs::create_directories(folder);
    std::vector<std::string> turns;
    for (int k = 0; k < Turns; ++k) {
        const fs::path link = folder / fs::path(files[static_cast<std::size_t>(k)]).filename();
        // Links from an earlier run are kept, because create_symlink throws when the name already
        // exists.
        if (!fs::exists(link))
            fs::create_symlink(files[static_cast<std::size_t>(k)], link);
        turns.push_back(link.string());
    }
    karvel::Forms forms;
    karvel::MainDlg->show();
    QCoreApplication::processEvents();
    karvel::GameHistory* history = forms.controller().history();
    if (!karvel::MainDlg->OpenReport(QString::fromStdString(turns.front())))
        std::abort();
    // The archive is built while events are handled. Waiting for it keeps that work out of the
    // steps timed below and makes the count of turns final before it is checked.
    while (history->isBuilding())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (history->turns().size() != turns.size())
        std::abort();

    // Next turn, again and again: the longest gap between two events the
    // window handles, and the whole step, against one reader open.
    auto* next = karvel::MainDlg->findChild<QAction*>(QStringLiteral("TurnNext"));
    std::vector<double> gaps, steps, opens;
    // Each round goes one turn further, so with the first turn open, five rounds lead from index 0
    // to index 5.
    for (int i = 0; i < std::max(repetitions, 5); ++i) {
        const std::size_t shown = *history->shownTurn();
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticker;
        // A timer of interval 0 fires whenever the event loop comes round, so the time between two
        // firings shows how long the window's thread was held. Firings at 2, 5 and 45 ms give a
        // longest gap of 40 ms.
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        // The clock starts before the ticker and the trigger, so the first gap, counted from 0,
        // includes the work trigger() does before any event is handled.
        clock.start();
        ticker.start();
        next->trigger();
        while (karvel::MainDlg->isOpening())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double step = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // The step's time is already taken. This last round lets the ticker fire again, so that a
        // long stretch at the end of the opening still counts as a gap.
        QCoreApplication::processEvents();
        ticker.stop();
        // shownTurn() gives an optional, and an empty one is unequal to any number, so showing no
        // turn aborts as well.
        if (history->shownTurn() != shown + 1)
            std::abort();
        gaps.push_back(static_cast<double>(longest) / 1e6);
        steps.push_back(step);
        // Reads the very turn the window has just gone to, so both times concern the same file.
        opens.push_back(seconds([&] { (void)karvel::ReadReportFile(turns[shown + 1]); }));
    }
    const double step = median(steps);
    const double open = median(opens);
    std::printf("\nthe game's turns in the main window, over the %d turns of about %d MB:\n", Turns, Megabytes);
    std::printf("  going to the next turn: %.3f s, %.2f x one reader open of that turn (%.3f s; at most 1.3); "
                "longest step on the window's thread %.1f ms (at most 50)\n",
                step, step / open, open, median(gaps));

    // The history window: opened, then one metric after another.
    QElapsedTimer clock;
    clock.start();
    karvel::HistoryDlg->show();
    // show() alone leaves events waiting; handling them here brings that work into the measured
    // time.
    QCoreApplication::processEvents();
    const double opened = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    auto* metric = karvel::HistoryDlg->findChild<QComboBox*>(QStringLiteral("HistoryMetric"));
    std::vector<double> switches;
    for (int i = 1; i <= std::max(repetitions, 5); ++i) {
        clock.restart();
        // Setting a combo box to the index it already has signals no change, so the index moves on
        // each round: with 4 metrics it runs 1, 2, 3, 0, 1. The box must already hold its metrics,
        // as the remainder needs a count above zero.
        metric->setCurrentIndex(i % metric->count());
        QCoreApplication::processEvents();
        switches.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("  the history window opened on %zu turns: %.1f ms on the window's thread (at most 100); a metric "
                "switch %.1f ms (at most 50)\n",
                history->turns().size(), opened, median(switches));
    std::fflush(stdout);
}

} // namespace karvel::bench
