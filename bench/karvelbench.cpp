// karvel-bench: how fast Karvel opens and shows big reports, and what it costs.
//
// For generated reports of the sizes asked for (default 1, 10 and 100 MB) it
// prints the median of several repetitions of: the baseline (read the file
// and cut it at its line feeds), the reader's open (file to filled model),
// their ratio and seconds per MB, and the main window's OpenReport. Then, for
// the largest report: the open on 1, 2, 4 and 8 threads against the
// baseline, with the open's own peak memory on each; the peak memory of one
// open and of a second open while one is open (child processes),
// karvel-dump's time and peak memory, the
// comparison of two successive turns (its time against one open, and its
// memory beyond the two models in a child process), a user's open through
// the main window (the longest gap between two events the window handles,
// and the whole open), and the widgets' parts (group grid, map, hit test,
// selector, 200,000-row grid and selector). Then the turn archive of 30
// successive turns of about 10 MB, and going from turn to turn and the
// history window over them in the main window (historybench.h). Last, how
// the reading grows with unusual shapes of report at two sizes 4x apart, and
// the slowest dump of a set of small inputs built to cost much.

#include "core/compare/reportchanges.h"
#include "core/map/starmap.h"
#include "core/reader/reader.h"
#include "dumpjson.h"
#include "historybench.h"
#include "mainwindow/forms.h"
#include "mainwindow/karvelapplication.h"
#include "mainwindow/tmaindlg.h"
#include "mapbench.h"
#include "maplayersbench.h"
#include "session/displaytext.h"
#include "session/gamehistory.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/gridwork.h"
#include "widgets/maparea.h"
#include "widgets/mapdrawing.h"
#include "widgets/presentationhelpers.h"
#include "widgets/recordgrid.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTimer>

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// Reads a window's accessible tree as an assistive tool does when the
/// window opens: every object's name, description, role and state; a table
/// or list by its row and column counts, its column titles and the cells of
/// its first rows (a tool reads the rest as the user moves), never all its
/// cells. Returns how many objects were read.
std::size_t walkAccessibleTree(QAccessibleInterface* object)
{
    if (!object)
        return 0;
    std::size_t count = 1;
    volatile qsizetype length = object->text(QAccessible::Name).size() + object->text(QAccessible::Description).size()
        + object->text(QAccessible::Value).size();
    (void)length;
    (void)object->role();
    (void)object->state();
    if (QAccessibleTableInterface* table = object->tableInterface()) {
        const int columns = table->columnCount();
        const int rows = std::min(table->rowCount(), 30);
        for (int column = 0; column < columns; ++column)
            (void)table->columnDescription(column);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (QAccessibleInterface* cell = table->cellAt(row, column)) {
                    (void)cell->text(QAccessible::Name);
                    ++count;
                }
            }
        }
        return count;
    }
    const int children = object->childCount();
    for (int i = 0; i < children; ++i)
        count += walkAccessibleTree(object->child(i));
    return count;
}

double seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianOf(int repetitions, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
        times.push_back(seconds(work));
    return median(times);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    in.seekg(0, std::ios::end);
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

/// A line "VmHWM: N kB" or "VmRSS: N kB" of /proc/self/status, in KiB.
long statusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    }
    return -1;
}

/// Runs a command in a child process; its wall time and peak resident
/// memory (KiB), or a negative time when it failed.
std::pair<double, long> runChild(const std::vector<std::string>& args, const char* output)
{
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::FILE* out = std::freopen(output, "w", stdout);
        (void)out;
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage { };
    ::wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    return {wall, usage.ru_maxrss};
}

/// Resident memory, in KiB, of a child process that opens the reports one
/// after another, holding each (as the viewer holds its report while it
/// reads the next): before the first open, at its peak after the first and
/// at its peak after the last.
std::vector<long> memoryOfOpens(const std::string& self, const std::vector<std::string>& reports)
{
    std::string command = "'" + self + "' --open-only";
    for (const std::string& report : reports)
        command += " '" + report + "'";
    std::fflush(stdout);
    FILE* child = ::popen(command.c_str(), "r");
    std::vector<long> figures;
    if (child) {
        for (long value = 0; std::fscanf(child, "%ld", &value) == 1;)
            figures.push_back(value);
        ::pclose(child);
    }
    return figures;
}

std::string generate(const std::string& generator, const fs::path& dir, int megabytes, int seed = 7)
{
    const fs::path path =
        dir / ("bench-" + std::to_string(megabytes) + "mb" + (seed == 7 ? "" : "-s" + std::to_string(seed)) + ".txt");
    if (!fs::exists(path)) {
        const std::string command = "python3 '" + generator + "' --seed " + std::to_string(seed) + " --size-mb "
            + std::to_string(megabytes) + " --output '" + path.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot generate " + path.string());
    }
    return path.string();
}

/// The owner with the most groups.
std::string busiestEmpire(const karvel::Report& report)
{
    std::map<std::string, std::size_t> counts;
    for (const karvel::TGroup& g : report.Groups)
        ++counts[std::string(g.Owner)];
    std::string best;
    std::size_t most = 0;
    for (const auto& [owner, count] : counts) {
        if (count > most) {
            most = count;
            best = owner;
        }
    }
    return best;
}

// ---- Unusual shapes ------------------------------------------------------------

std::string header(const std::string& players)
{
    return "  Rizad Vantor game Shapes report for Zorgs, turn 9\n\nSize: 4000.0\n\nStatus of Players\nName D W S C\n"
           "---- - - - -\nZorgs 1 1 1 1\n"
        + players + "\n";
}

/// n empires, each with a ship type table of two designs.
std::string empiresWithShipTypes(int n)
{
    std::string players, tables;
    for (int i = 0; i < n; ++i) {
        const std::string name = "Race" + std::to_string(i);
        players += name + " 1.00 1.00 1.00 1.00\n";
        tables += name + " Ship Types\nName D A W S C\n---- - - - - -\nScout" + std::to_string(i)
            + " 1 0 0 0 0\nHauler 2 0 0 0 5\n\n";
    }
    return header(players) + tables + "Full Report on System Home (Zorgs)\n\n\n\nHome 1 0 0\n";
}

/// n system blocks, each with another race's group table of three groups.
std::string blocksWithGroupTables(int n)
{
    std::string text = header("Krell 1 1 1 1\n");
    for (int i = 0; i < n; ++i) {
        const std::string name = "S" + std::to_string(i);
        text += "Full Report on System " + name + " (Krell)\n\nName ID X Y\n---- -- - -\n" + name + " "
            + std::to_string(i) + " " + std::to_string(i % 700 - 350) + ".00 " + std::to_string(i / 700 - 30)
            + ".00 10 5 5 1 - 0 0 0\n\nKrell groups at " + name + "\n\n\n";
        for (int g = 0; g < 3; ++g)
            text += "5 Dart 2.00 0 0.00 1.00 - 0.00 15.00 20.00 " + name + " Home\n";
        text += "\n";
    }
    return text;
}

/// The same n blocks with their lines ended by CR alone.
std::string blocksEndedByCr(int n)
{
    std::string text = blocksWithGroupTables(n);
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

/// n own systems listed, each with a block and a fleet of two groups.
std::string ownSystemsWithFleets(int n)
{
    std::string own = "Your Systems\nName\n----\n";
    std::string blocks;
    for (int i = 0; i < n; ++i) {
        const std::string name = "Own" + std::to_string(i);
        own += name + " 1 2 3\n";
        blocks += "Full Report on System " + name + " (Zorgs)\n\n\n\n" + name + " " + std::to_string(i)
            + " 1.00 2.00 10 5 5 1 - 0 0 0\n\nFleet F" + std::to_string(i) + " (speed 12.00 w5 75.00\n\n\n"
            + "1 2 Hawk 1.5 1 1.2 0 - 0 18 12 0 " + name + " Home 9\n2 1 Mule 1.5 1 1.2 0 - 0 18 12 0 " + name
            + " Home 9\n\n";
    }
    return header("") + own + "\n" + blocks;
}

// ---- Small inputs that cost much ---------------------------------------------------

/// Inputs of at most 64 KB built to make the reader and the dump work hard.
std::vector<std::pair<std::string, std::string>> costlySmallInputs()
{
    std::vector<std::pair<std::string, std::string>> inputs;
    const std::size_t limit = 64 * 1024;
    auto cut = [limit](std::string text) {
        text.resize(std::min(text.size(), limit));
        return text;
    };
    {
        // Group headings with no empty line: every table runs on to the end.
        std::string text = header("") + "Full Report on System A\n\n\n\nA 1 0 0\n";
        while (text.size() < limit)
            text += "Zorgs groups at A\n";
        inputs.emplace_back("group tables that run on", cut(text));
    }
    {
        // Ship type tables that run on, each race's anchor found again in
        // every table line.
        std::string players, tables;
        for (int i = 0; i < 400; ++i)
            players += "R" + std::to_string(i) + " 1 1 1 1\n";
        for (int i = 0; i < 400; ++i)
            tables += "R" + std::to_string(i) + " Ship Types\nx\nx\n";
        std::string text = header(players) + tables;
        while (text.size() < limit - 40)
            text += "Row 1 2 3 4 5\n";
        inputs.emplace_back("ship type tables that run on", cut(text + "Full Report on System A\n"));
    }
    {
        // Empires whose names end each other, each reading the same long table.
        std::string players;
        std::string name;
        for (int i = 0; i < 300; ++i) {
            name += "a";
            players += name + " 1 1 1 1\n";
        }
        std::string text = header(players) + name + " Ship Types\n\n\n";
        while (text.size() < limit - 40)
            text += "D 1 2 3 4 5 6 7 8 9 10\n";
        inputs.emplace_back("names that end each other", cut(text + "\nFull Report on System A\n"));
    }
    {
        // Short lines of words only, all blocks.
        std::string text = header("");
        for (int i = 0; text.size() < limit; ++i)
            text += "Full Report on System S" + std::to_string(i) + " (K)\n";
        inputs.emplace_back("blocks without bodies", cut(text));
    }
    return inputs;
}

// ---- The reader's threads --------------------------------------------------------

/// The CPUs this process may run on.
unsigned cpusOfProcess()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return std::thread::hardware_concurrency();
    return static_cast<unsigned>(CPU_COUNT(&set));
}

/// Runs work with KARVEL_READER_THREADS set to threads, the variable put
/// back as it was afterwards.
template <typename Work>
auto withReaderThreads(unsigned threads, Work work)
{
    const char* before = std::getenv("KARVEL_READER_THREADS");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("KARVEL_READER_THREADS", std::to_string(threads).c_str(), 1);
    auto result = work();
    if (kept)
        ::setenv("KARVEL_READER_THREADS", kept->c_str(), 1);
    else
        ::unsetenv("KARVEL_READER_THREADS");
    return result;
}

/// The reader's open of the largest report on 1, 2, 4 and 8 threads, the
/// counts alternating from repetition to repetition: each as a multiple of
/// the baseline and of one thread, and the open's own peak memory (a child
/// process each).
/// Prints a row per thread count; returns the median open on one thread.
double benchThreads(const std::string& self, const std::string& largest, double baseline, int repetitions)
{
    const unsigned cpus = cpusOfProcess();
    const double mb = static_cast<double>(fs::file_size(largest)) / 1e6;
    const double fileKiB = mb * 1e6 / 1024.0;
    const std::vector<unsigned> counts{1, 2, 4, 8};
    std::printf("\nthe reader's threads: this process may run on %u CPUs; the reader uses %u unless told "
                "(KARVEL_READER_THREADS)\n",
                cpus, karvel::ReaderThreads());
    std::printf("open of %s (%.1f MB) on each number of threads, median of %d, against the baseline above (%.3f s)\n",
                fs::path(largest).filename().c_str(), mb, repetitions, baseline);
    std::map<unsigned, std::vector<double>> times;
    for (int i = 0; i < repetitions; ++i) {
        for (const unsigned threads : counts) {
            karvel::ReadControl control;
            control.threads = threads;
            std::optional<karvel::Report> report;
            times[threads].push_back(seconds([&] { report.emplace(karvel::ReadReportFile(largest, control)); }));
        }
    }
    const double one = median(times[1]);
    std::printf("%8s %8s %11s %13s %15s %8s  %s\n", "threads", "open s", "x baseline", "x one thread", "own peak MB",
                "x file", "held to");
    for (const unsigned threads : counts) {
        const double open = median(times[threads]);
        const std::vector<long> memory = withReaderThreads(threads, [&] { return memoryOfOpens(self, {largest}); });
        const double peak = memory.size() == 2 ? static_cast<double>(memory[1] - memory[0]) : -1;
        std::string held;
        if (threads > cpus)
            held = "above the CPU count: shown, not held";
        else if (threads == std::min(4U, cpus))
            held = "<= 0.45 x baseline";
        else if (threads == 2)
            held = "<= 0.75 x baseline";
        else if (threads == 1)
            held = "no slower than the reader before";
        if (threads <= cpus)
            held += held.empty() ? "<= 1.6 x file" : ", <= 1.6 x file";
        std::printf("%8u %8.3f %11.3f %13.3f %15.1f %8.2f  %s\n", threads, open, open / baseline, open / one,
                    peak / 1024.0, peak / fileKiB, held.c_str());
    }
    std::fflush(stdout);
    return one;
}

struct Options {
    std::vector<int> sizes{1, 10, 100};
    int repetitions = 5;
    fs::path reportDir = fs::temp_directory_path() / "karvel-bench";
    std::string generator;
    bool historyOnly = false;
};

// ---- Comparing two turns ------------------------------------------------------------

/// Two successive turns of one game at that size, made by make-report
/// --turns 2 and kept beside the other reports.
std::pair<std::string, std::string> generateTurns(const std::string& generator, const fs::path& dir, int megabytes)
{
    const std::string prefix = (dir / ("bench-turns-" + std::to_string(megabytes) + "mb-")).string();
    const std::string oldPath = prefix + "1.txt";
    const std::string newPath = prefix + "2.txt";
    if (!fs::exists(oldPath) || !fs::exists(newPath)) {
        const std::string command = "python3 '" + generator + "' --seed 7 --size-mb " + std::to_string(megabytes)
            + " --turns 2 --out-prefix '" + prefix + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot generate " + prefix + "1.txt and 2.txt");
    }
    return {oldPath, newPath};
}

/// Runs work that start begins and that goes on while running() says so,
/// handling the window's events meanwhile. Returns the longest step
/// between two events on the window's thread (ms) and the whole (s).
std::pair<double, double> longestStep(const std::function<bool()>& start, const std::function<bool()>& running)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    if (!start())
        std::abort();
    while (running())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double whole = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    QCoreApplication::processEvents();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return {static_cast<double>(longest) / 1e6, whole};
}

/// In a child process: opens both reports, forgets the peak of the opens,
/// and prints the resident memory (KiB) before the comparison and at its
/// peak while the result is held.
int compareOnly(const std::string& oldPath, const std::string& newPath)
{
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const karvel::Report oldReport = karvel::ReadReportFile(oldPath);
    const karvel::Report newReport = karvel::ReadReportFile(newPath);
    if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush))
        return 1; // the peak cannot be reset here
    std::printf("%ld\n", statusKiB("VmRSS:"));
    const karvel::ReportChanges changes = karvel::CompareReports(oldReport, newReport, karvel::CopiedTexts::Old);
    std::printf("%ld\n", statusKiB("VmHWM:"));
    return changes.Systems.empty() ? 1 : 0;
}

/// In a child process, as the viewer runs: the main window with a user's
/// open of the report, then the Empire, System, Ship Type and Groups
/// windows shown, then a second of the event loop with nothing more to do.
/// Prints the resident memory (KiB) then and its peak.
int wholeApplicationOnly(const std::string& path, int argc, char** argv)
{
    karvel::ApplyMemorySettings(); // as the viewer starts
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    karvel::SetErrorSink([](const QString& message) { std::cerr << "error box: " << message.toStdString() << "\n"; });
    karvel::Forms forms;
    // The figures of one report: the folder's other reports are not read.
    forms.controller().history()->setFollowing(false);
    karvel::MainDlg->show();
    QCoreApplication::processEvents();
    if (!karvel::MainDlg->BeginOpenReport(QString::fromStdString(path)))
        return 1;
    while (karvel::MainDlg->isOpening())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (void (karvel::TMainDlg::*show)() :
         {&karvel::TMainDlg::ReportEmpiresClick, &karvel::TMainDlg::ReportSystemsClick,
          &karvel::TMainDlg::ReportShipTypesClick, &karvel::TMainDlg::ReportsGroupsClick}) {
        (karvel::MainDlg->*show)();
        QCoreApplication::processEvents();
    }
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("%ld\n%ld\n", statusKiB("VmRSS:"), statusKiB("VmHWM:"));
    return forms.session().hasReport() ? 0 : 1;
}

/// In a child process, as the viewer runs: the main window with a user's
/// open of the newer turn and the Empire, System, Ship Type and Groups
/// windows, idle for a second; then a user's comparison with the older
/// turn, shown, and idle for a second more. Prints the resident memory (KiB)
/// before the comparison, after it, its peak, and the longest step on the
/// window's thread during it (microseconds).
int compareApplicationOnly(const std::string& newPath, const std::string& oldPath, int argc, char** argv)
{
    karvel::ApplyMemorySettings(); // as the viewer starts
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    karvel::SetErrorSink([](const QString& message) { std::cerr << "error box: " << message.toStdString() << "\n"; });
    karvel::SetQuestionSink([](const QString&) { return true; });
    karvel::Forms forms;
    // As the other figures of one report: the folder's other reports are
    // not read in the background, unless KARVEL_BENCH_FOLLOW is set (then
    // the archive of the bench's folder is built beside the comparison, as
    // the viewer does).
    if (!qEnvironmentVariableIsSet("KARVEL_BENCH_FOLLOW"))
        forms.controller().history()->setFollowing(false);
    karvel::MainDlg->show();
    QCoreApplication::processEvents();
    if (!karvel::MainDlg->BeginOpenReport(QString::fromStdString(newPath)))
        return 1;
    while (karvel::MainDlg->isOpening())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (void (karvel::TMainDlg::*show)() :
         {&karvel::TMainDlg::ReportEmpiresClick, &karvel::TMainDlg::ReportSystemsClick,
          &karvel::TMainDlg::ReportShipTypesClick, &karvel::TMainDlg::ReportsGroupsClick}) {
        (karvel::MainDlg->*show)();
        QCoreApplication::processEvents();
    }
    const auto idle = [] {
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle();
    const long before = statusKiB("VmRSS:");
    if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush))
        return 1; // the peak cannot be reset here
    const auto [step, whole] =
        longestStep([&] { return karvel::MainDlg->BeginCompare(QString::fromStdString(oldPath)); },
                    [] { return karvel::MainDlg->isOpening(); });
    (void)whole;
    idle();
    std::printf("%ld\n%ld\n%ld\n%ld\n", before, statusKiB("VmRSS:"), statusKiB("VmHWM:"),
                static_cast<long>(step * 1000));
    return karvel::MainDlg->comparedPath().isEmpty() ? 1 : 0;
}

/// The comparison of two successive turns at the largest size: its time
/// against one reader open of the newer turn, what it found, and the memory
/// it takes beyond the two models.
void benchCompare(const Options& options, const std::string& self)
{
    const int megabytes = options.sizes.back();
    const auto [oldPath, newPath] = generateTurns(options.generator, options.reportDir, megabytes);
    const int reps = megabytes >= 100 ? std::min(options.repetitions, 3) : options.repetitions;
    std::optional<karvel::Report> newReport;
    std::vector<double> opens;
    for (int i = 0; i < reps; ++i) {
        newReport.reset();
        opens.push_back(seconds([&] { newReport.emplace(karvel::ReadReportFile(newPath)); }));
    }
    const double open = median(opens);
    std::vector<double> singleOpens;
    karvel::ReadControl single;
    single.threads = 1;
    for (int i = 0; i < reps; ++i) {
        newReport.reset();
        singleOpens.push_back(seconds([&] { newReport.emplace(karvel::ReadReportFile(newPath, single)); }));
    }
    const double singleOpen = median(singleOpens);
    const karvel::Report oldReport = karvel::ReadReportFile(oldPath);
    std::vector<double> times;
    std::size_t fields = 0;
    std::optional<karvel::ReportChanges> changes;
    for (int i = 0; i < std::max(reps, 5); ++i) {
        changes.reset();
        // As the viewer and karvel-dump compare: the older report's texts copied.
        times.push_back(
            seconds([&] { changes.emplace(karvel::CompareReports(oldReport, *newReport, karvel::CopiedTexts::Old)); }));
    }
    for (const karvel::ChangeList* list : {&changes->Systems, &changes->Empires, &changes->ShipTypes})
        for (const karvel::ItemChange& item : *list)
            fields += static_cast<std::size_t>(std::popcount(item.Listed));
    const double compare = median(times);
    const double oldMb = static_cast<double>(fs::file_size(oldPath)) / 1e6;
    const double newMb = static_cast<double>(fs::file_size(newPath)) / 1e6;
    std::printf("\ncomparing two turns: %s (%.1f MB) with %s (%.1f MB)\n", fs::path(oldPath).filename().c_str(), oldMb,
                fs::path(newPath).filename().c_str(), newMb);
    std::printf("  %zu systems, %zu empires, %zu ship types (%zu fields) and %zu forces differ\n",
                changes->Systems.size(), changes->Empires.size(), changes->ShipTypes.size(), fields,
                changes->Forces.size());
    std::printf("  CompareReports: %.3f s, %.3f x one reader open of the newer turn (%.3f s), %.3f x one on a "
                "single thread (%.3f s)\n",
                compare, compare / open, open, compare / singleOpen, singleOpen);
    changes.reset();

    std::fflush(stdout);
    const std::string command = "'" + self + "' --compare-only '" + oldPath + "' '" + newPath + "'";
    std::vector<long> figures;
    if (FILE* child = ::popen(command.c_str(), "r")) {
        for (long value = 0; std::fscanf(child, "%ld", &value) == 1;)
            figures.push_back(value);
        ::pclose(child);
    }
    if (figures.size() == 2) {
        const double beyond = static_cast<double>(figures[1] - figures[0]) / 1024.0;
        std::printf("  memory beyond the two models at the comparison's peak (child process): %.1f MB, %.3f x "
                    "one file (the newer turn)\n",
                    beyond, beyond * 1024.0 * 1024.0 / (newMb * 1e6));
    } else {
        std::printf("  memory of the comparison: not measured (the child could not reset its peak)\n");
    }
    std::fflush(stdout);

    const std::string viewer = "'" + self + "' --compare-application '" + newPath + "' '" + oldPath + "'";
    std::vector<long> app;
    if (FILE* child = ::popen(viewer.c_str(), "r")) {
        for (long value = 0; std::fscanf(child, "%ld", &value) == 1;)
            app.push_back(value);
        ::pclose(child);
    }
    const double fileKiB = newMb * 1e6 / 1024.0;
    if (app.size() == 4) {
        std::printf("  a user's comparison in the viewer, with the newer turn and its Empire, System, Ship Type and "
                    "Groups windows open (child process):\n"
                    "    once shown and the older turn let go (idle for 1 s): %.1f MB more than before, %.3f x one "
                    "file; peak %.1f MB more, %.2f x one file\n"
                    "    longest step on the window's thread during the comparison %.1f ms\n",
                    (app[1] - app[0]) / 1024.0, (app[1] - app[0]) / fileKiB, (app[2] - app[0]) / 1024.0,
                    (app[2] - app[0]) / fileKiB, app[3] / 1000.0);
    } else {
        std::printf("  a user's comparison in the viewer: not measured\n");
    }
    std::fflush(stdout);
}

int run(const Options& options, const std::string& self, int argc, char** argv)
{
    // Every large block comes fresh from the kernel, as it does for a
    // viewer's opening, for the baseline and the open alike: glibc would
    // otherwise raise its mapping threshold after the first free and hand
    // the baseline's buffer back warm at every repetition.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    fs::create_directories(options.reportDir);
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    karvel::SetErrorSink([](const QString& message) { std::cerr << "error box: " << message.toStdString() << "\n"; });

    std::printf("karvel-bench: median of %d repetitions (3 at 100 MB and above); the reader on %u threads, of %u "
                "CPUs this process may run on\n\n",
                options.repetitions, karvel::ReaderThreads(), cpusOfProcess());
    std::printf("%8s %10s %10s %8s %10s %10s %12s %8s\n", "size MB", "baseline s", "open s", "ratio", "s/MB base",
                "s/MB open", "OpenReport s", "ratio");
    std::map<int, double> openPerMb;
    std::string largest;
    double largestOpen = 0;
    double largestBaseline = 0;
    for (int megabytes : options.sizes) {
        const std::string path = generate(options.generator, options.reportDir, megabytes);
        const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
        const int reps = megabytes >= 100 ? std::min(options.repetitions, 3) : options.repetitions;

        // The limit: read the file whole and cut it at its line feeds.
        std::vector<double> baselineTimes;
        for (int i = 0; i < reps; ++i) {
            std::string bytes;
            std::vector<std::string_view> lines;
            baselineTimes.push_back(seconds([&] {
                bytes = readFile(path);
                for (std::size_t start = 0; start < bytes.size();) {
                    const void* lf = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
                    const std::size_t end =
                        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
                    lines.emplace_back(bytes.data() + start, end - start);
                    start = end + 1;
                }
            }));
            if (lines.empty())
                std::abort();
        }
        const double baseline = median(baselineTimes);
        // The open ends with the filled model; releasing it is not part of it.
        std::vector<double> openTimes;
        for (int i = 0; i < reps; ++i) {
            std::optional<karvel::Report> report;
            openTimes.push_back(seconds([&] { report.emplace(karvel::ReadReportFile(path)); }));
            if (report->LineCount == 0)
                std::abort();
        }
        const double open = median(openTimes);
        double endToEnd = 0;
        {
            karvel::Forms forms;
            forms.controller().history()->setFollowing(false);
            // The figures of one report: the folder's other reports are not read.
            forms.controller().history()->setFollowing(false);
            endToEnd = medianOf(reps, [&] {
                if (!karvel::MainDlg->OpenReport(QString::fromStdString(path)))
                    std::abort();
            });
        }
        openPerMb[megabytes] = open / mb;
        std::printf("%8.1f %10.3f %10.3f %8.2f %10.4f %10.4f %12.3f %8.2f\n", mb, baseline, open, open / baseline,
                    baseline / mb, open / mb, endToEnd, endToEnd / open);
        std::fflush(stdout);
        largest = path;
        largestOpen = open;
        largestBaseline = baseline;
    }
    if (openPerMb.count(10) && openPerMb.count(100))
        std::printf("\nseconds per MB of an open at 100 MB / at 10 MB: %.2f\n", openPerMb[100] / openPerMb[10]);
    const double singleThreadOpen = benchThreads(self, largest, largestBaseline, options.repetitions);

    // ---- Memory --------------------------------------------------------------------
    const double mb = static_cast<double>(fs::file_size(largest)) / 1e6;
    const double fileKiB = mb * 1e6 / 1024.0;
    const std::vector<long> one = memoryOfOpens(self, {largest});
    std::printf("\nlargest report: %s (%.1f MB)\n", largest.c_str(), mb);
    if (one.size() == 2) {
        std::printf("peak resident memory of an open (child process): %.1f MB, %.2f x the file;\n"
                    "  %.1f MB of it were resident before the open, so the open itself took %.1f MB, %.2f x the "
                    "file\n",
                    one[1] / 1024.0, one[1] / fileKiB, one[0] / 1024.0, (one[1] - one[0]) / 1024.0,
                    (one[1] - one[0]) / fileKiB);
    }
    const int largestMb = options.sizes.back();
    const std::string second = generate(options.generator, options.reportDir, largestMb, 8);
    const std::vector<long> two = memoryOfOpens(self, {largest, second});
    if (two.size() == 3) {
        std::printf("a second report opened while one is open: peak %.1f MB beyond the start, %.2f x one file\n",
                    (two[2] - two[0]) / 1024.0, (two[2] - two[0]) / fileKiB);
    }

    {
        const std::string command = "'" + self + "' --whole-application '" + largest + "'";
        std::fflush(stdout);
        std::vector<long> figures;
        if (FILE* child = ::popen(command.c_str(), "r")) {
            for (long value = 0; std::fscanf(child, "%ld", &value) == 1;)
                figures.push_back(value);
            ::pclose(child);
        }
        if (figures.size() == 2)
            std::printf("whole application with the Empire, System, Ship Type and Groups windows: %.2f x the file "
                        "(%.1f MB resident once idle for 1 s); peak %.2f x the file (%.1f MB)\n",
                        figures[0] / fileKiB, figures[0] / 1024.0, figures[1] / fileKiB, figures[1] / 1024.0);
        else
            std::printf("whole application with the Empire, System, Ship Type and Groups windows: not measured\n");
    }

    // ---- karvel-dump -------------------------------------------------------------------
    std::vector<double> dumpTimes;
    long dumpPeak = 0;
    for (int i = 0; i < 3; ++i) {
        const auto [wall, peak] = runChild({KARVEL_DUMP, largest}, "/dev/null");
        dumpTimes.push_back(wall);
        dumpPeak = std::max(dumpPeak, peak);
    }
    const double dump = median(dumpTimes);
    std::printf("karvel-dump > /dev/null: %.3f s, %.2f x the reader's open; peak memory %.1f MB, %.2f x the file\n",
                dump, dump / largestOpen, dumpPeak / 1024.0, dumpPeak / fileKiB);

    benchCompare(options, self);
    karvel::bench::PrintHistoryFigures(options.generator, options.reportDir, options.repetitions, self);
    karvel::bench::PrintTurnViewerFigures(options.generator, options.reportDir, options.repetitions);

    // ---- A user's open through the main window ---------------------------------------
    {
        karvel::Forms forms;
        // The figures of one report: the folder's other reports are not read.
        forms.controller().history()->setFollowing(false);
        karvel::MainDlg->show();
        QCoreApplication::processEvents();
        std::vector<double> gaps, wholes, hovers;
        for (int i = 0; i < 3; ++i) {
            const auto [gap, whole] =
                longestStep([&] { return karvel::MainDlg->BeginOpenReport(QString::fromStdString(largest)); },
                            [] { return karvel::MainDlg->isOpening(); });
            gaps.push_back(gap);
            wholes.push_back(whole);
            // The first hover after the open: the tooltip of the pointer
            // resting in the middle of the map.
            auto* map = karvel::MainDlg->findChild<karvel::MapArea*>(QStringLiteral("MapArea"));
            hovers.push_back(seconds([&] { (void)map->toolTipAt(map->rect().center()); }) * 1e3);
        }
        const double whole = median(wholes);
        std::printf("a user's open through the main window: longest gap between two events %.1f ms; the whole open "
                    "%.3f s, %.2f x the reader's open\n",
                    median(gaps), whole, whole / largestOpen);
        std::printf("the first hover after that open (the tooltip in the middle of the map): %.2f ms\n",
                    median(hovers));
        // An assistive tool reads the main window's tree with the report shown.
        std::size_t objects = 0;
        const double firstWalk =
            seconds([&] { objects = walkAccessibleTree(QAccessible::queryAccessibleInterface(karvel::MainDlg)); })
            * 1e3;
        std::vector<double> walks;
        for (int i = 0; i < 5; ++i)
            walks.push_back(seconds([&] { walkAccessibleTree(QAccessible::queryAccessibleInterface(karvel::MainDlg)); })
                            * 1e3);
        std::printf("the main window's accessible tree read through QAccessible (%zu objects): first %.1f ms, later "
                    "%.1f ms (at most 200)\n",
                    objects, firstWalk, median(walks));
    }

    // ---- From process start to the first painted map -----------------------------------
    {
        const fs::path settings = options.reportDir / "viewer-settings";
        fs::create_directories(settings);
        std::vector<double> firsts;
        for (int i = 0; i < 3; ++i) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
            const std::string command = "XDG_CONFIG_HOME='" + settings.string()
                + "' QT_QPA_PLATFORM=offscreen KARVEL_FIRST_MAP_CLOCK=" + std::to_string(ns) + " '" KARVEL_VIEWER "' '"
                + largest + "' 2>/dev/null";
            double first = 0;
            if (FILE* child = ::popen(command.c_str(), "r")) {
                if (std::fscanf(child, "first map painted after %lf s", &first) != 1)
                    first = 0;
                ::pclose(child);
            }
            if (first > 0)
                firsts.push_back(first);
        }
        if (!firsts.empty()) {
            const double first = median(firsts);
            std::printf("from process start (karvel REPORT, offscreen) to the first painted map: %.3f s, %.2f x the "
                        "reader's open (%.3f s), %.2f x the reader's open on a single thread (%.3f s)\n",
                        first, first / largestOpen, largestOpen, first / singleThreadOpen, singleThreadOpen);
        } else {
            std::printf("from process start to the first painted map: not measured\n");
        }
    }

    // ---- The widgets' parts ---------------------------------------------------------------
    karvel::Report report = karvel::ReadReportFile(largest);
    report.Generation = 1; // a read report, so a fresh selector fills from it
    // The grids read the records of the report, which this function keeps.
    const std::shared_ptr<const karvel::Report> shared(std::shared_ptr<const karvel::Report>(), &report);
    const karvel::NameIndex names(report);
    const int groupColumns = static_cast<int>(karvel::GroupColumns.size());
    const double open = largestOpen;
    const std::string empire = busiestEmpire(report);
    const int reps = options.repetitions;

    const double fillGroupsFresh = medianOf(reps, [&] {
        karvel::StringGrid fresh(groupColumns, 1);
        karvel::FillGroupGrid(&fresh, QStringLiteral("Empire"), empire, shared, names);
    });
    karvel::StringGrid grid(groupColumns, 1);
    const double fillGroups =
        medianOf(reps, [&] { karvel::FillGroupGrid(&grid, QStringLiteral("Empire"), empire, shared, names); });
    karvel::MapArea area;
    karvel::MapLayout layout;
    const double draw = medianOf(reps, [&] { layout = karvel::DrawMap(&area, report); });
    const std::int32_t probe = layout.dots.empty() ? layout.center : layout.dots[layout.dots.size() / 2].x;
    const std::int32_t probeY = layout.dots.empty() ? layout.center : layout.dots[layout.dots.size() / 2].y;
    std::string hit;
    const double atPoint =
        medianOf(std::max(reps, 21), [&] { hit = karvel::SystemAtPoint(report, layout, probe, probeY); });
    const double fillSystems = medianOf(reps, [&] {
        karvel::Selector selector;
        karvel::FillSystemSelector(&selector, report);
    });
    const double prepare = medianOf(3,
                                    [&] {
                                        karvel::Report copy = karvel::ReadReportFile(largest);
                                        (void)karvel::PrepareReport(std::move(copy));
                                    })
        - open;

    std::printf("\nreader open (from the table): %.3f s\n", open);
    std::printf("FillGroupGrid for %s (%d rows): %.4f s, %.4f of the open; on a fresh grid %.4f s, %.4f\n",
                empire.c_str(), grid.rowCount() - 1, fillGroups, fillGroups / open, fillGroupsFresh,
                fillGroupsFresh / open);
    std::printf("DrawMap (%zu dots, side %d): %.4f s, %.4f of the open\n", layout.dots.size(),
                layout.side ? *layout.side : 0, draw, draw / open);
    std::printf("SystemAtPoint (%d,%d -> '%s'): %.6f s, %.5f of the open\n", probe, probeY, hit.c_str(), atPoint,
                atPoint / open);
    std::printf("FillSystemSelector on a fresh selector (%zu systems): %.4f s, %.4f of the open\n",
                report.Systems.size(), fillSystems, fillSystems / open);
    std::printf("PrepareReport (map picture and sorted selector entries, off the window's thread): %.4f s\n", prepare);

    {
        // 200,000 rows and entries of made-up texts.
        constexpr int Rows = 200000;
        std::vector<std::string> texts;
        texts.reserve(Rows * 18);
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < 18; ++column)
                texts.push_back("c" + std::to_string(column) + "r" + std::to_string(row));
        karvel::StringGrid big(18, 1);
        big.resize(600, 400);
        big.show();
        const double filled = seconds([&] { big.setBodyTexts(texts); });
        const double scrolled = seconds([&] {
            big.scrollToBottom();
            QCoreApplication::processEvents();
            big.verticalScrollBar()->setValue(big.verticalScrollBar()->maximum() / 2);
            QCoreApplication::processEvents();
        });
        std::vector<std::string> names;
        for (int i = 0; i < Rows; ++i)
            names.push_back((i % 3 ? "sys" : "Sys") + std::to_string((i * 7919) % Rows));
        const std::vector<std::string_view> views(names.begin(), names.end());
        karvel::Selector selector;
        const double sorted = seconds([&] { selector.addEntries(views, false); });
        selector.show();
        const double popup = seconds([&] {
            selector.showPopup();
            QCoreApplication::processEvents();
            selector.hidePopup();
        });
        std::printf("StringGrid of %d rows x 18: filled in %.4f s, scrolled in %.4f s; Selector of %d entries: "
                    "sorted in %.4f s, popup shown in %.4f s\n",
                    Rows, filled, scrolled, Rows, sorted, popup);
    }

    karvel::bench::PrintMapExplorerFigures(largest);
    karvel::bench::PrintMapLayerFigures(largest);
    {
        // Every group of the largest report in one grid, as the groups window
        // shows it: sorting by a column (each median of the repetitions),
        // filtering as a player types the busiest empire's name and deletes
        // it again (each keystroke once, the first one folding the texts),
        // and a refill with the sort and the filter set.
        karvel::StringGrid all(groupColumns, 1);
        karvel::SetGroupGridHeaders(&all);
        all.resize(700, 400);
        all.show();
        const auto fillAll = [&] {
            karvel::FillRecordGrid(&all, shared, report.Groups, karvel::GroupColumns,
                                   [](const karvel::TGroup&) { return true; });
        };
        fillAll();
        QCoreApplication::processEvents();
        const double unsortedBytes = static_cast<double>(all.rowBytes()) / std::max(1, all.rowCount() - 1);
        std::printf("\ngrid of every group (%d rows x %d): sort by a column, median of %d (seconds)\n",
                    all.rowCount() - 1, groupColumns, reps);
        double slowestSort = 0;
        for (const int column : {0, 2, 3, 4, 12, 16}) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                std::vector<double> times;
                for (int i = 0; i < reps; ++i) {
                    all.setSort(-1, Qt::AscendingOrder);
                    times.push_back(seconds([&] { all.setSort(column, order); }));
                }
                const double sorted = median(times);
                slowestSort = std::max(slowestSort, sorted);
                std::printf("  %-20s %-10s %.4f\n",
                            karvel::DisplayText(all.cell(column, 0), false).toStdString().c_str(),
                            order == Qt::AscendingOrder ? "ascending" : "descending", sorted);
            }
        }
        std::printf("  the slowest sort: %.4f s\n", slowestSort);
        std::printf("  memory the grid keeps beyond the records (model and proxy): %.2f bytes a row in report "
                    "order, %.2f sorted\n",
                    unsortedBytes, static_cast<double>(all.rowBytes()) / std::max(1, all.rowCount() - 1));

        const QString name = QString::fromStdString(empire).toLower();
        // The folded texts are made afresh for other rows: a fill of one
        // empire's groups, then of all of them again.
        const auto otherRows = [&] {
            all.setFilterText({});
            karvel::FillRecordGrid(&all, shared, report.Groups, karvel::GroupColumns,
                                   [&](const karvel::TGroup& group) { return group.Owner == empire; });
            fillAll();
        };
        std::vector<double> atOnce, prepared;
        for (int i = 0; i < std::max(reps, 5); ++i) {
            otherRows();
            atOnce.push_back(seconds([&] { all.setFilterText(name.left(1)); }));
            otherRows();
            all.prepareFilter(); // as the box gets the focus
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            prepared.push_back(seconds([&] { all.setFilterText(name.left(1)); }));
        }
        all.setFilterText({});
        std::printf("the first keystroke into the box, median of %zu: typed at once %.4f s (the texts folded "
                    "then); typed after the box had the focus 0.3 s %.4f s\n",
                    atOnce.size(), median(atOnce), median(prepared));
        QString typed;
        std::vector<std::pair<QString, double>> keystrokes;
        const auto key = [&](const QString& text) {
            const double time = seconds([&] { all.setFilterText(text); });
            keystrokes.emplace_back(text, time);
        };
        for (const QChar c : name) {
            typed += c;
            key(typed);
        }
        while (!typed.isEmpty()) {
            typed.chop(1);
            key(typed);
        }
        double slowestKey = 0;
        std::printf("filter keystrokes while sorted by Destination (rows shown after each):\n");
        for (const auto& [text, time] : keystrokes) {
            slowestKey = std::max(slowestKey, time);
            all.setFilterText(text);
            std::printf("  %-12s %7d rows %.4f s\n", ("'" + text.toStdString() + "'").c_str(), all.shownRowCount(),
                        time);
        }
        std::printf("  the slowest keystroke: %.4f s\n", slowestKey);

        all.setFilterText(name.left(3));
        const double refillSame = medianOf(reps, fillAll);
        std::printf("refill with sort and filter set: same rows %.4f s\n", refillSame);
        const auto perRow = [&](std::size_t bytes) {
            return static_cast<double>(bytes) / std::max(1, all.rowCount() - 1);
        };
        std::printf("memory the grid keeps beyond the records (model and proxy): %.2f bytes a row sorted and "
                    "filtered; the filter's folded texts %.1f MB (%.1f bytes a row)\n",
                    perRow(all.rowBytes()), all.filterBytes() / 1e6, perRow(all.filterBytes()));
        all.selectAll();
        std::size_t copied = 0;
        const double copy = seconds([&] { copied = static_cast<std::size_t>(all.selectionText().size()); });
        all.setFilterText({});
        std::size_t exported = 0;
        const double csv = seconds([&] { exported = all.shownAsCsv().size(); });
        std::printf("copy of the filtered rows (%zu characters) %.4f s; CSV of every row (%zu bytes) %.4f s\n", copied,
                    copy, exported, csv);

        // The user's copy and export of every row: written on a worker while
        // the window's thread goes on (its longest step between two events).
        all.selectAll();
        karvel::GridWork& work = karvel::GridWork::instance();
        const fs::path exportPath = options.reportDir / "bench-export.csv";
        for (const bool exporting : {false, true}) {
            std::vector<double> steps, wholes;
            for (int i = 0; i < 3; ++i) {
                const auto [step, whole] = longestStep(
                    [&] {
                        if (exporting)
                            return work.exportCsv(all.shownLines(), QString::fromStdString(exportPath.string()), &all);
                        return all.copySelection();
                    },
                    [&] { return work.busy(); });
                steps.push_back(step);
                wholes.push_back(whole);
            }
            std::printf("%s on the worker: %.4f s; longest step on the window's thread %.1f ms\n",
                        exporting ? "the user's export of every group as CSV" : "the user's copy of every group",
                        median(wholes), median(steps));
        }
        fs::remove(exportPath);
    }

    // ---- Unusual shapes, at two sizes 4x apart --------------------------------------------
    // A third size, 4x the large one, shows how the time grows once both
    // sizes lie beyond the processor's caches.
    std::printf("\nunusual shapes: the reader's open at sizes 4x apart (median of 3)\n");
    std::printf("%-52s %7s %9s %9s %7s %9s %7s\n", "shape", "small", "small s", "large s", "growth", "16x s", "growth");
    struct Shape {
        const char* name;
        int small;
        std::function<std::string(int)> make;
    };
    const Shape shapes[] = {
        {"empires, each with a ship type table", 20000, empiresWithShipTypes},
        {"system blocks, each with another race's group table", 10000, blocksWithGroupTables},
        {"own systems, each with a block and a fleet", 10000, ownSystemsWithFleets},
        {"the group table blocks, lines ended by CR alone", 10000, blocksEndedByCr},
    };
    for (const Shape& shape : shapes) {
        const std::string small = shape.make(shape.small);
        const std::string large = shape.make(4 * shape.small);
        const double smallTime = medianOf(3, [&] { (void)karvel::ReadReportText(small); });
        const double largeTime = medianOf(3, [&] { (void)karvel::ReadReportText(large); });
        const std::string larger = shape.make(16 * shape.small);
        const double largerTime = medianOf(3, [&] { (void)karvel::ReadReportText(larger); });
        std::printf("%-52s %7d %9.4f %9.4f %7.2f %9.4f %7.2f\n", shape.name, shape.small, smallTime, largeTime,
                    largeTime / smallTime, largerTime, largerTime / largeTime);
    }

    // ---- Small inputs that cost much --------------------------------------------------------
    std::printf("\nkarvel-dump's work on inputs of at most 64 KB (read, map, JSON; median of 5)\n");
    double slowest = 0;
    for (const auto& [name, text] : costlySmallInputs()) {
        std::size_t jsonSize = 0;
        std::string outcome = "read";
        const double time = medianOf(5, [&] {
            try {
                const karvel::Report small = karvel::ReadReportText(text);
                jsonSize = karvel::ReportJson(small, karvel::LayoutMap(small), {}, false).size();
            } catch (const karvel::Error&) {
                outcome = "refused";
                jsonSize = 0;
            }
        });
        slowest = std::max(slowest, time);
        std::printf("  %-34s %6zu bytes: %-7s %9zu bytes of JSON in %.4f s\n", name.c_str(), text.size(),
                    outcome.c_str(), jsonSize, time);
    }
    std::printf("  the slowest: %.4f s\n", slowest);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = fs::canonical("/proc/self/exe").string();
    if (argc >= 3 && std::string(argv[1]) == "--open-only") {
        // Prints the resident memory before the opens, then the peak after each.
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        std::printf("%ld\n", statusKiB("VmRSS:"));
        std::vector<karvel::Report> held;
        for (int i = 2; i < argc; ++i) {
            karvel::Report report = karvel::ReadReportFile(argv[i]);
            std::printf("%ld\n", statusKiB("VmHWM:"));
            if (report.LineCount == 0)
                return 1;
            held.push_back(std::move(report));
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--compare-only")
        return compareOnly(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--compare-application")
        return compareApplicationOnly(argv[2], argv[3], argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--whole-application")
        return wholeApplicationOnly(argv[2], argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--history-child")
        return karvel::bench::RunHistoryChild(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--map-layers-only") {
        karvel::ApplyMemorySettings();
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        QApplication app(argc, argv);
        karvel::SetErrorSink(
            [](const QString& message) { std::cerr << "error box: " << message.toStdString() << "\n"; });
        karvel::bench::PrintMapLayerFigures(argv[2]);
        return 0;
    }
    Options options;
    options.generator = (fs::path(KARVEL_SOURCE_DIR) / "tools" / "make-report").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sizes" && i + 1 < argc) {
            options.sizes.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');)
                options.sizes.push_back(std::stoi(item));
        } else if (arg == "--repetitions" && i + 1 < argc) {
            options.repetitions = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--reports" && i + 1 < argc) {
            options.reportDir = argv[++i];
        } else if (arg == "--history-only") {
            options.historyOnly = true;
        } else {
            std::cerr << "Usage: karvel-bench [--sizes 1,10,100] [--repetitions N] [--reports DIR] [--history-only]\n"
                         "       karvel-bench --map-layers-only REPORT\n"
                         "Generated reports are kept in DIR (default: the temporary folder's karvel-bench).\n"
                         "--history-only prints the turn archive's figures alone; --map-layers-only the map\n"
                         "layers' figures of that report alone.\n";
            return 2;
        }
    }
    try {
        if (options.historyOnly) {
            // The baselines on fresh memory, as in the whole run.
            ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
            fs::create_directories(options.reportDir);
            karvel::bench::PrintHistoryFigures(options.generator, options.reportDir, options.repetitions, self);
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
            QApplication app(argc, argv);
            karvel::bench::PrintTurnViewerFigures(options.generator, options.reportDir, options.repetitions);
            return 0;
        }
        return run(options, self, argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "karvel-bench: " << e.what() << "\n";
        return 1;
    }
}
