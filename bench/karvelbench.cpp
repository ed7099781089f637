// karvel-bench: how fast Karvel opens and shows big reports.
//
// For generated reports of the sizes asked for (default 1, 10 and 100 MB) it
// prints the median of several repetitions of: the baseline (read the file and
// cut it into lines), the reader's open (file to filled model), their ratio
// and seconds per MB; the peak resident memory of one open of the largest
// report, measured in a child process of its own; and, with the widgets
// offscreen, the main window's OpenReport end to end, FillGroupGrid for the
// empire with the most groups, DrawMap, one SystemAtPoint and
// FillSystemSelector on a fresh selector.

#include "core/map/starmap.h"
#include "core/model/reporttext.h"
#include "core/reader/reader.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/mapdrawing.h"
#include "widgets/presentationhelpers.h"
#include "widgets/reportsession.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QApplication>

#include <malloc.h>

#include <algorithm>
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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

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

/// Resident memory, in KiB, of a child process that opens the report: before
/// the open and at its peak.
std::pair<long, long> memoryOfOpen(const std::string& self, const std::string& report)
{
    const std::string command = "'" + self + "' --open-only '" + report + "'";
    FILE* child = ::popen(command.c_str(), "r");
    long before = -1, peak = -1;
    if (child) {
        if (std::fscanf(child, "%ld %ld", &before, &peak) != 2)
            before = peak = -1;
        ::pclose(child);
    }
    return {before, peak};
}

std::string generate(const std::string& generator, const fs::path& dir, int megabytes)
{
    const fs::path path = dir / ("bench-" + std::to_string(megabytes) + "mb.txt");
    if (!fs::exists(path)) {
        const std::string command = "python3 '" + generator + "' --seed 7 --size-mb " + std::to_string(megabytes)
            + " --output '" + path.string() + "'";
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

struct Options {
    std::vector<int> sizes{1, 10, 100};
    int repetitions = 5;
    fs::path reportDir = fs::temp_directory_path() / "karvel-bench";
    std::string generator;
};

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

    std::printf("karvel-bench: median of %d repetitions (3 at 100 MB and above)\n\n", options.repetitions);
    std::printf("%8s %10s %10s %8s %10s %10s %12s %8s\n", "size MB", "baseline s", "open s", "ratio", "s/MB base",
                "s/MB open", "OpenReport s", "ratio");
    std::map<int, double> openPerMb;
    std::string largest;
    double largestOpen = 0;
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
    }
    if (openPerMb.count(10) && openPerMb.count(100))
        std::printf("\nseconds per MB of an open at 100 MB / at 10 MB: %.2f\n", openPerMb[100] / openPerMb[10]);

    // The largest report: memory, and the widgets' share.
    const double mb = static_cast<double>(fs::file_size(largest)) / 1e6;
    const auto [before, peak] = memoryOfOpen(self, largest);
    std::printf("\nlargest report: %s (%.1f MB)\n", largest.c_str(), mb);
    std::printf("peak resident memory of an open (child process): %.1f MB, %.2f x the file;\n"
                "  %.1f MB of it were resident before the open, so the open itself took %.1f MB, %.2f x the file\n",
                peak / 1024.0, peak * 1024.0 / (mb * 1e6), before / 1024.0, (peak - before) / 1024.0,
                (peak - before) * 1024.0 / (mb * 1e6));

    karvel::Report report = karvel::ReadReportFile(largest);
    report.Generation = 1; // a read report, so a fresh selector fills from it
    const double open = largestOpen;
    const std::string empire = busiestEmpire(report);
    const int reps = options.repetitions;

    const double fillGroupsFresh = medianOf(reps, [&] {
        karvel::StringGrid fresh(18, 1);
        karvel::FillGroupGrid(&fresh, QStringLiteral("Empire"), empire, report);
    });
    karvel::StringGrid grid(18, 1);
    const double fillGroups =
        medianOf(reps, [&] { karvel::FillGroupGrid(&grid, QStringLiteral("Empire"), empire, report); });
    karvel::MapArea area;
    karvel::MapLayout layout;
    const double draw = medianOf(reps, [&] {
        try {
            layout = karvel::DrawMap(&area, report);
        } catch (const std::exception&) {
        }
    });
    const std::int32_t probe = layout.dots.empty() ? layout.center : layout.dots[layout.dots.size() / 2].x;
    const std::int32_t probeY = layout.dots.empty() ? layout.center : layout.dots[layout.dots.size() / 2].y;
    std::string hit;
    const double atPoint =
        medianOf(std::max(reps, 21), [&] { hit = karvel::SystemAtPoint(report, layout, probe, probeY); });
    const double fillSystems = medianOf(reps, [&] {
        karvel::Selector selector;
        karvel::FillSystemSelector(&selector, report);
    });

    std::printf("reader open (from the table): %.3f s\n", open);
    std::printf("FillGroupGrid for %s (%d rows): %.4f s, %.4f of the open; on a fresh grid %.4f s, %.4f\n",
                empire.c_str(), grid.rowCount() - 1, fillGroups, fillGroups / open, fillGroupsFresh,
                fillGroupsFresh / open);
    std::printf("DrawMap (%zu dots, side %d): %.4f s, %.4f of the open\n", layout.dots.size(),
                layout.side ? *layout.side : 0, draw, draw / open);
    std::printf("SystemAtPoint (%d,%d -> '%s'): %.6f s, %.5f of the open\n", probe, probeY, hit.c_str(), atPoint,
                atPoint / open);
    std::printf("FillSystemSelector on a fresh selector (%zu systems): %.4f s, %.4f of the open\n",
                report.Systems.size(), fillSystems, fillSystems / open);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = fs::canonical("/proc/self/exe").string();
    if (argc == 3 && std::string(argv[1]) == "--open-only") {
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        const long before = statusKiB("VmRSS:");
        const karvel::Report report = karvel::ReadReportFile(argv[2]);
        std::printf("%ld %ld\n", before, statusKiB("VmHWM:"));
        return report.LineCount > 0 ? 0 : 1;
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
        } else {
            std::cerr << "Usage: karvel-bench [--sizes 1,10,100] [--repetitions N] [--reports DIR]\n"
                         "Generated reports are kept in DIR (default: the temporary folder's karvel-bench).\n";
            return 2;
        }
    }
    try {
        return run(options, self, argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "karvel-bench: " << e.what() << "\n";
        return 1;
    }
}
