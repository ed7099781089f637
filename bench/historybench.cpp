#include "historybench.h"

#include "core/history/readsplit.h"
#include "core/history/turnarchive.h"
#include "core/reader/reader.h"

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

constexpr int Turns = 30;
constexpr int Megabytes = 10;

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    std::string bytes;
    std::vector<std::string_view> lines;
    const double time = seconds([&] {
        std::ifstream in(path, std::ios::binary);
        in.seekg(0, std::ios::end);
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
        while (std::fscanf(child, "%63s %lf", name, &value) == 2)
            figures[name] = value;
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
        if (run.empty())
            return {};
        for (const auto& [name, value] : run)
            all[name].push_back(value);
    }
    std::map<std::string, double> figures;
    for (const auto& [name, values] : all)
        figures[name] = median(values);
    return figures;
}

} // namespace

int RunHistoryChild(int argc, char** argv)
{
    int first = 2;
    if (first < argc && std::string(argv[first]) == "--fresh") {
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        ++first;
    }
    std::vector<std::string> files(argv + first, argv + argc);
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
    const ReadSplit split = SplitReading(processors, files.size(), largest, total);
    const long start = statusKiB("VmRSS:");
    TurnArchive archive;
    const double build = seconds([&] { archive.update(files); });
    const long peak = statusKiB("VmHWM:");
    const long built = statusKiB("VmRSS:");
    if (archive.turns().size() != files.size())
        return 1;

    // The 31st turn added, then left out again (which forgets it), and one
    // reader open of it, in turns, a few times.
    std::vector<double> adds, opens;
    for (int i = 0; i < 7; ++i) {
        adds.push_back(seconds([&] { archive.update(more); }));
        if (archive.turns().size() != more.size() || archive.filesRead() != 1)
            return 1;
        archive.update(files);
        std::optional<Report> report;
        opens.push_back(seconds([&] { report.emplace(ReadReportFile(added)); }));
    }
    std::printf("processors %u\nfiles_at_once %u\nthreads_per_file %u\n", processors, split.FilesAtOnce,
                split.ThreadsPerFile);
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
    const double mb = static_cast<double>(bytes) / 1e6;
    const double largestMb = static_cast<double>(largest) / 1e6;

    // The baselines and the buildings take turns, so that a machine that
    // grows busier or quieter weighs on both alike.
    std::string arguments;
    for (const std::string& file : files)
        arguments += " '" + file + "'";
    const std::string child = "'" + self + "' --history-child";
    std::vector<double> sums;
    std::vector<std::map<std::string, double>> allRuns, twoRuns, freshRuns;
    for (int i = 0; i < repetitions; ++i) {
        double sum = 0;
        for (const std::string& file : built)
            sum += baseline(file);
        sums.push_back(sum);
        allRuns.push_back(runChild(child + arguments));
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
    for (const auto* figures : {&all, &fresh}) {
        const double peak = figures->at("peak_kib") * 1024.0 / 1e6;
        std::printf("  peak while building, %s: %.1f MB beyond the start, %.2f x the largest file (at most 8)\n",
                    figures == &all ? "as karvel-dump runs" : "with freed blocks given back at once", peak,
                    peak / largestMb);
    }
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

} // namespace karvel::bench
