// A reading shared out among threads reads exactly what one thread reads:
// every fixture, the fuzzing seeds and generated reports, read at 1, 2, 3
// and 8 threads, in pieces as the viewer cuts them and in many small ones,
// give the same dump byte for byte, or the same message.
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/reader/reader.h"
#include "core/reader/sharing.h"
#include "core/reader/taskteam.h"
#include "dumpjson.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using karvel::reader::Sharing;

namespace {

/// What karvel-dump prints for a file, or the message of the error.
struct Outcome {
    std::string dump;
    bool utf8 = false;
    bool operator==(const Outcome&) const = default;
};

Outcome readAs(const std::string& path, const Sharing& sharing, karvel::reader::TaskTeam* team = nullptr)
{
    try {
        const karvel::Report report =
            team ? karvel::reader::ReadFile(path, {}, sharing, *team) : karvel::reader::ReadFile(path, {}, sharing);
        return {karvel::ReportJson(report, karvel::LayoutMap(report), {}, false), report.TextIsUtf8};
    } catch (const karvel::Error& error) {
        return {std::string("error: ") + error.what(), false};
    }
}

/// One piece, one thread: the reading as it always was.
Sharing whole()
{
    Sharing sharing;
    sharing.minimumPiece = std::numeric_limits<std::size_t>::max();
    return sharing;
}

/// The sharing the viewer uses on that many threads.
Sharing asTheViewer(unsigned threads)
{
    karvel::ReadControl control;
    control.threads = threads;
    return karvel::reader::SharingFor(control);
}

/// Many small pieces of the file and of the text, however small it is: the
/// text cut at 4 x threads + 1 places, most of them inside a line; on three
/// threads the cut takes the narrowest steps.
Sharing smallPieces(unsigned threads, std::size_t size)
{
    Sharing sharing;
    sharing.threads = threads;
    sharing.minimumPiece = 1;
    sharing.widest = threads != 3;
    const std::size_t pieces = 4 * threads + 2;
    for (std::size_t k = 1; k < pieces; ++k)
        sharing.cuts.push_back(size * k / pieces + k % 3);
    return sharing;
}

class SharedReadingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = fs::temp_directory_path() / ("karvel-shared-" + std::to_string(::getpid()));
        fs::create_directories(s_dir);
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    /// Reads each file at 1, 2, 3 and 8 threads, as the viewer shares it out
    /// and in small pieces, against one thread reading it in one piece. With
    /// `keepTeams`, each number of threads reads every file on one team (its
    /// threads started once), else each reading starts its own.
    static void expectTheSameEverywhere(const std::vector<fs::path>& files, bool keepTeams = false)
    {
        ASSERT_FALSE(files.empty());
        const std::vector<unsigned> counts{1, 2, 3, 8};
        std::vector<std::unique_ptr<karvel::reader::TaskTeam>> teams;
        for (const unsigned threads : counts)
            teams.push_back(keepTeams ? std::make_unique<karvel::reader::TaskTeam>(threads, nullptr) : nullptr);
        for (const fs::path& file : files) {
            const std::string path = file.string();
            const std::size_t size = fs::file_size(file);
            const Outcome expected = readAs(path, whole());
            for (std::size_t k = 0; k < counts.size(); ++k) {
                const unsigned threads = counts[k];
                EXPECT_TRUE(readAs(path, asTheViewer(threads), teams[k].get()) == expected)
                    << path << " at " << threads << " threads";
                EXPECT_TRUE(readAs(path, smallPieces(threads, size), teams[k].get()) == expected)
                    << path << " in small pieces at " << threads << " threads";
            }
        }
    }

    static std::vector<fs::path> filesUnder(const fs::path& folder)
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    static fs::path s_dir;
};

fs::path SharedReadingTest::s_dir;

TEST_F(SharedReadingTest, FixturesAndTheSample)
{
    std::vector<fs::path> files = filesUnder(KARVEL_TEST_DATA);
    for (const fs::path& sample : filesUnder(KARVEL_EXAMPLES))
        files.push_back(sample);
    expectTheSameEverywhere(files);
}

TEST_F(SharedReadingTest, FuzzingSeeds)
{
    // The corpus the fuzz targets keep, unpacked, and the inputs of earlier
    // findings.
    const fs::path fuzz = fs::path(KARVEL_SOURCE_DIR) / "fuzz";
    std::vector<fs::path> files = filesUnder(fuzz / "regressions");
    for (const auto& entry : fs::directory_iterator(fuzz / "corpus")) {
        const fs::path into = s_dir / entry.path().stem().stem();
        fs::create_directories(into);
        const std::string command = "tar -xJf '" + entry.path().string() + "' -C '" + into.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        for (const fs::path& file : filesUnder(into))
            files.push_back(file);
    }
    std::printf("[ info ] %zu seeds\n", files.size());
    expectTheSameEverywhere(files, true);
}

TEST_F(SharedReadingTest, GeneratedReportsOfOneAndTenMegabytes)
{
    std::vector<fs::path> files;
    for (const char* megabytes : {"1", "10"}) {
        const fs::path path = s_dir / (std::string("generated-") + megabytes + ".txt");
        const std::string command = "python3 '" KARVEL_MAKE_REPORT "' --seed 7 --size-mb " + std::string(megabytes)
            + " --output '" + path.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        files.push_back(path);
    }
    expectTheSameEverywhere(files);
}

/// Eight blocks whose group headings run on into each other, and a last
/// block with a table of `extra` rows: each extra row raises the bound by
/// one more row than it reads.
std::string runOnTables(int extra)
{
    std::string text = "Rizad Vantor game G , for Zorgs, turn 1\nSize: 40\n";
    for (int block = 0; block < 8; ++block) {
        text += "Full Report on System A" + std::to_string(block) + "\n\n\n\nA 1 2 3\n\n";
        for (int line = 0; line < 40; ++line)
            text += "Krell groups at A\n";
        text += "\n";
    }
    text += "Full Report on System Z\n\n\n\nZ 1 2 3\n\nKrell groups at Z\n\n\n";
    for (int row = 0; row < extra; ++row)
        text += "5 Dart\n";
    return text + "\n";
}

TEST_F(SharedReadingTest, TheRunOnBoundAtItsEdge)
{
    // The fewest extra rows with which the tables stay within the bound:
    // one row fewer and the text is refused, with the message one thread
    // gives.
    const auto outcome = [](const std::string& text, const Sharing& sharing) -> std::string {
        try {
            (void)karvel::reader::ReadText(text, {}, sharing);
            return {};
        } catch (const karvel::Error& error) {
            return error.what();
        }
    };
    ASSERT_FALSE(outcome(runOnTables(0), whole()).empty());
    int edge = 0;
    while (!outcome(runOnTables(edge), whole()).empty())
        ++edge;
    for (const unsigned threads : {2U, 3U, 8U}) {
        for (const int extra : {edge - 1, edge}) {
            const std::string text = runOnTables(extra);
            EXPECT_EQ(outcome(text, smallPieces(threads, text.size())), outcome(text, whole()))
                << extra << " extra rows at " << threads << " threads";
        }
    }

    // Blocks whose rows are each a group table's heading: the tables end at
    // an empty line, or the last runs on to the end of the text, and the
    // refusal says which, however the blocks are shared out.
    std::string headings = "Rizad Vantor game G , for Zorgs, turn 1\nSize: 10\n";
    for (int block = 0; block < 8; ++block) {
        headings += "Full Report on System H" + std::to_string(block) + "\n\n\n\nH 1 0 0\n";
        for (int i = 0; i < (block == 7 ? 150 : 20); ++i)
            headings += "Q groups at H\n";
        if (block < 7)
            headings += "\n";
    }
    const std::string ended = headings + "\nFull Report on System B\n";
    const std::string runningOn = headings;
    for (const std::string& text : {ended, runningOn}) {
        const std::string expected = outcome(text, whole());
        ASSERT_FALSE(expected.empty());
        for (const unsigned threads : {2U, 3U, 8U})
            EXPECT_EQ(outcome(text, smallPieces(threads, text.size())), expected) << threads << " threads";
    }
    EXPECT_NE(outcome(ended, whole()), outcome(runningOn, whole()));
}

} // namespace
