// Reading report files: what cannot be read says so and names the file;
// a file that changes while it is read is never read as a mix. All of it
// holds on one thread and on several, the file read in many pieces.
#include "core/error.h"
#include "core/reader/reader.h"
#include "core/reader/sharing.h"

#include "support/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace karvel;
namespace fs = std::filesystem;

namespace {

/// Read on the number of threads of the test's parameter: on more than
/// one, in pieces of 64 bytes, so that even small files are read side by
/// side.
class ReadReportFileTest : public ::testing::TestWithParam<unsigned> {
protected:
    static reader::Sharing sharing()
    {
        reader::Sharing sharing;
        sharing.threads = GetParam();
        if (sharing.threads > 1)
            sharing.minimumPiece = 64;
        return sharing;
    }
    static Report read(const std::string& path, const ReadControl& control = {})
    {
        return reader::ReadFile(path, control, sharing());
    }

    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("karvel-read-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string errorOf(const std::string& path)
    {
        try {
            read(path);
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    }

    fs::path m_dir;
};

TEST_P(ReadReportFileTest, ReadsAFile)
{
    const Report r = read(write("ok.txt", "x\nSize: 25\nFull Report on System A\n\n\n\nA 1 2 3\n"));
    EXPECT_EQ(r.MapSize, 25.0);
    ASSERT_EQ(r.Systems.size(), 1u);
    EXPECT_EQ(r.Systems[0].X, "2");
}

TEST_P(ReadReportFileTest, WhatCannotBeOpened)
{
    const std::string missing = (m_dir / "missing.txt").string();
    EXPECT_EQ(errorOf(missing), "Cannot open file " + missing);
    EXPECT_EQ(errorOf(m_dir.string()), "Cannot open file " + m_dir.string()) << "a directory";
    const std::string link = (m_dir / "broken").string();
    fs::create_symlink(m_dir / "nowhere", link);
    EXPECT_EQ(errorOf(link), "Cannot open file " + link);
    if (::geteuid() != 0) {
        const std::string locked = write("locked.txt", "Size: 10\n");
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(errorOf(locked), "Cannot open file " + locked);
    }
}

TEST_P(ReadReportFileTest, NamedPipeWithoutWriterReadsAsEmptyAndDoesNotWait)
{
    const std::string fifo = (m_dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(errorOf(fifo), "No \"Size:\" line found; this does not look like a turn report");
}

TEST_P(ReadReportFileTest, FileOverTheLimitIsRefusedUnread)
{
    const std::string big = write("big.txt", "Size: 10\n");
    fs::resize_file(big, MaxReportFileSize + 1); // sparse: nothing is written
    const std::string message = errorOf(big);
    EXPECT_NE(message.find(big), std::string::npos) << message;
    EXPECT_NE(message.find("1 GiB"), std::string::npos) << message;
}

TEST_P(ReadReportFileTest, ErrorKeepsTheSubjectApart)
{
    try {
        read(write("bad.txt", "x\nSize: 8\xE9.0\n"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.subjectKind(), Error::Subject::ReportText);
        EXPECT_EQ(e.subject(), "8\xE9.0");
        EXPECT_EQ(e.render([](std::string_view piece) { return std::string(piece); },
                           [](const std::string&) { return std::string("<w>"); }),
                  "'<w>' is not a valid floating point value");
    }
}

/// A small report of the given turn with `systems` system blocks.
std::string turnText(int turn, int systems)
{
    std::string text = "Rizad Vantor game G , for R, turn " + std::to_string(turn) + "\nSize: 40\n";
    for (int k = 0; k < systems; ++k)
        text += "Full Report on System S" + std::to_string(k) + "\n\n\n\nS" + std::to_string(k) + " 1 2 3\n";
    return text;
}

TEST_P(ReadReportFileTest, AFileThatChangesWhileItIsReadIsReadAgainOrRefused)
{
    // The file is changed as the reading starts (after the reader has
    // looked at it), or midway, once some of its pieces were read (on one
    // thread, once they all were), in the first reading only or in every
    // one.
    enum class Change { Append, Truncate, RenameOver };
    struct Case {
        Change change;
        bool everyReading;
        const char* expected; // the turn read whole, or the message
        bool midway = false;
    };
    for (const Case& c :
         {Case{Change::Append, false, "13"}, Case{Change::Truncate, false, "13"}, Case{Change::RenameOver, false, "13"},
          Case{Change::Append, true, nullptr}, Case{Change::RenameOver, true, nullptr},
          Case{Change::Append, false, "13", true}, Case{Change::Truncate, false, "13", true},
          Case{Change::RenameOver, false, "13", true}, Case{Change::Truncate, true, nullptr, true}}) {
        const std::string path = write("changing.txt", turnText(12, 50));
        int readings = 0;
        bool changed = false;
        ReadControl control;
        control.progress = [&](double share) {
            if (share == 0.0) {
                ++readings;
                changed = false;
            }
            const bool now = c.midway ? share > 0.0 && share <= 0.5 : share == 0.0;
            if (!now || changed || (readings > 1 && !c.everyReading))
                return;
            changed = true;
            const std::string next = turnText(13, 60 + readings);
            switch (c.change) {
            case Change::Append:
                std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
                std::ofstream(path, std::ios::binary) << next;
                break;
            case Change::Truncate:
                ASSERT_EQ(::truncate(path.c_str(), 10), 0);
                std::ofstream(path, std::ios::binary) << next;
                break;
            case Change::RenameOver:
                std::ofstream(path + ".new", std::ios::binary) << next;
                ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
                break;
            }
        };
        const std::string label = "change " + std::to_string(static_cast<int>(c.change))
            + (c.everyReading ? " always" : " once") + (c.midway ? " midway" : " at the start");
        if (c.expected) {
            const Report report = read(path, control);
            EXPECT_EQ(report.TurnNumber, c.expected) << label;
            EXPECT_EQ(report.Text.bytes(), turnText(13, 61)) << label << ": the new version, whole";
            EXPECT_EQ(readings, 2) << label;
        } else {
            try {
                read(path, control);
                ADD_FAILURE() << label << ": read";
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), "The file " + path + " changed while it was read; try again") << label;
            }
            EXPECT_EQ(readings, 2) << label << ": read twice, then refused";
        }
    }
}

TEST_P(ReadReportFileTest, AWriterRewritingTheFileNeverGivesAMix)
{
    // Versions of different sizes saved over each other, and truncations,
    // while the file is read again and again: each reading gives the file
    // as it was on the disk at one moment (a version whole, or the start of
    // one while it was being written), or an error; never bytes of two
    // versions.
    const std::vector<std::string> versions{turnText(12, 400), turnText(13, 900), turnText(14, 150)};
    const std::string path = write("rewritten.txt", versions[0]);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // As a program saves a file: emptied, then written in two pieces;
        // now and then cut short.
        for (unsigned k = 0; !done; ++k) {
            const std::string& version = versions[k % versions.size()];
            if (k % 5 == 4) {
                (void)::truncate(path.c_str(), static_cast<off_t>(version.size() / 3));
                continue;
            }
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(version.data(), static_cast<std::streamsize>(version.size() / 2));
            out.flush();
            out.write(version.data() + version.size() / 2,
                      static_cast<std::streamsize>(version.size() - version.size() / 2));
        }
    });
    int whole = 0;
    int refused = 0;
    for (int reading = 0; reading < 300; ++reading) {
        try {
            const Report report = read(path);
            const std::string_view bytes = report.Text.bytes();
            const bool isAVersion = std::find(versions.begin(), versions.end(), bytes) != versions.end();
            // A truncated version is a version of the file too, as it was
            // on the disk, as long as it is the start of one version.
            const bool isAStart = std::any_of(versions.begin(), versions.end(),
                                              [&](const std::string& v) { return v.starts_with(bytes); });
            EXPECT_TRUE(isAVersion || isAStart)
                << "reading " << reading << ": " << bytes.size() << " bytes of no version";
            whole += isAVersion;
        } catch (const Error&) {
            ++refused;
        }
    }
    done = true;
    writer.join();
    std::printf("[ info ] of 300 readings during rewrites: %d gave a version whole, %d gave an error (changed while "
                "read, or cut short)\n",
                whole, refused);
}

TEST_P(ReadReportFileTest, RunningOutOfMemorySaysSoAndKeepsTheEarlierReport)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "AddressSanitizer and ThreadSanitizer reserve more address space than any limit allows";
#else
    // Many short lines: the file fits in the memory left, its line table
    // does not.
    std::string big;
    big.reserve(48u << 20);
    big += turnText(20, 3);
    while (big.size() < (48u << 20))
        big += "a b\n";
    const std::string bigPath = write("big.txt", big);
    big.clear();
    big.shrink_to_fit();
    const std::string smallPath = write("small.txt", turnText(12, 30));

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result;
        try {
            const Report earlier = read(smallPath);
            // The limit is on the memory the process writes to (its data):
            // address space reserved and not used (the helper threads'
            // memory arenas of earlier readings) does not count.
            std::ifstream status("/proc/self/status");
            rlim_t dataKiB = 0;
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("VmData:", 0) == 0)
                    dataKiB = std::stoul(line.substr(7));
            }
            const rlim_t limit = dataKiB * 1024 + (64u << 20);
            const struct rlimit cap {
                limit, limit
            };
            ::setrlimit(RLIMIT_DATA, &cap);
            try {
                const Report later = read(bigPath);
                result = "read";
            } catch (const Error& e) {
                result = e.what();
            }
            result += earlier.Systems.size() == 30 && earlier.TurnNumber == "12" && earlier.Systems[29].Name == "S29"
                ? "|earlier whole"
                : "|earlier damaged";
        } catch (...) {
            result = "other error";
        }
        (void)::write(pipeFds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char piece[512];
    for (ssize_t got; (got = ::read(pipeFds[0], piece, sizeof piece)) > 0;)
        result.append(piece, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(result, "Not enough memory to read " + bigPath + "|earlier whole");
#endif
}

INSTANTIATE_TEST_SUITE_P(Threads, ReadReportFileTest, ::testing::Values(1U, 4U),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return std::to_string(info.param) + "Threads";
                         });

} // namespace

namespace {

TEST(ReadControl, ProgressGoesUpToTheEndAndCancelStopsTheReading)
{
    std::string text = "Rizad Vantor game G , for R, turn 3\nSize: 40\n";
    for (int k = 0; k < 20000; ++k)
        text += "Full Report on System S" + std::to_string(k) + "\n\n\n\nS" + std::to_string(k) + " 1 2 3\n";
    for (const unsigned threads : {1U, 4U}) {
        std::vector<double> shares;
        karvel::ReadControl control;
        control.threads = threads;
        control.progress = [&shares](double share) { shares.push_back(share); };
        const karvel::Report report = karvel::ReadReportText(text, control);
        EXPECT_EQ(report.Systems.size(), 20000u);
        ASSERT_GE(shares.size(), 3u);
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end())) << threads << " threads";
        EXPECT_GT(shares.front(), 0.0);
        EXPECT_EQ(shares.back(), 1.0);

        // Stopped before it begins, and halfway through.
        std::atomic<bool> cancel{true};
        control.progress = {};
        control.cancel = &cancel;
        EXPECT_THROW(karvel::ReadReportText(text, control), karvel::ReadCancelled) << threads << " threads";
        cancel = false;
        control.progress = [&cancel](double share) {
            if (share >= 0.6)
                cancel = true;
        };
        EXPECT_THROW(karvel::ReadReportText(text, control), karvel::ReadCancelled) << threads << " threads";
    }
}

TEST(ReaderThreads, TheCpusOfTheProcessAtMostEightOrWhatTheEnvironmentSays)
{
    ::unsetenv("KARVEL_READER_THREADS");
    const unsigned cpus = karvel::ReaderThreads();
    cpu_set_t set;
    ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(cpus, std::min(static_cast<unsigned>(CPU_COUNT(&set)), 8U));
    static const struct {
        const char* value;
        unsigned threads; // 0: ignored
    } cases[] = {{"1", 1},   {"3", 3},  {"12", 12}, {"64", 64}, {"0", 0},    {"65", 0},
                 {"100", 0}, {"-2", 0}, {"4x", 0},  {" 4", 0},  {"four", 0}, {"", 0}};
    for (const auto& c : cases) {
        ::setenv("KARVEL_READER_THREADS", c.value, 1);
        EXPECT_EQ(karvel::ReaderThreads(), c.threads ? c.threads : cpus) << "'" << c.value << "'";
    }
    ::unsetenv("KARVEL_READER_THREADS");
}

} // namespace
