// The synthetic report generator: the same seed gives the same bytes, another
// seed other bytes, the size asked for is about the size written, the reader
// finds in the report what the generator says it wrote, and successive turns
// of one game change as a game does.

#include "core/compare/reportchanges.h"
#include "core/reader/reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the Python report generator as a separate process and checks the files it leaves behind.
// Generate starts the generator and returns the report's path. ReadAll compares such reports byte
// by byte, and Summary reads the counts from the side file that Generate placed next to the
// report, so it needs a path that came from Generate. The later tests load the reports through the
// reader and hold them against those counts, or against each other with CompareReports. The tests
// work in m_dir, a folder made anew for each test and removed after it.
const std::string kGenerator = KARVEL_MAKE_REPORT;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so two missing files would compare equal; the seed tests therefore first
// assert that the text is not empty.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MakeReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name in the path keeps tests apart when several processes run them at
        // once. Removing the folder first clears what an aborted run left, so no old report can
        // pass for a new one.
        m_dir = fs::path(::testing::TempDir()) / (std::string("makereport_") + test->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    void TearDown() override { fs::remove_all(m_dir); }

    /// Runs the generator into the named file; its summary goes to name + ".summary".
    fs::path Generate(const std::string& name, int seed, const std::string& sizeMb)
    {
        const fs::path out = m_dir / name;
        // The summary arrives on standard error, so the shell's "2>" puts it in the side file,
        // together with any error text of a failed run. The single quotes keep paths with spaces
        // in one piece.
        const std::string command = "python3 '" + kGenerator + "' --seed " + std::to_string(seed) + " --size-mb "
            + sizeMb + " --output '" + out.string() + "' --summary 2> '" + out.string() + ".summary'";
        const int status = std::system(command.c_str());
        // The ASSERT macros need a function returning void, so a failed run is only recorded here.
        // The path is returned all the same and the caller goes on.
        EXPECT_EQ(status, 0) << command;
        return out;
    }

    /// The "key: count" lines the generator printed for a report.
    static std::map<std::string, long> Summary(const fs::path& report)
    {
        std::map<std::string, long> counts;
        std::istringstream lines(ReadAll(report.string() + ".summary"));
        std::string line;
        while (std::getline(lines, line)) {
            // For "groups: 12" colon is 6: the key is the first six characters and the number
            // starts at 8, after the colon and the space. Lines without ": " are skipped, but text
            // that is no number after it makes std::stol throw.
            const auto colon = line.find(": ");
            if (colon != std::string::npos)
                counts[line.substr(0, colon)] = std::stol(line.substr(colon + 2));
        }
        return counts;
    }

    fs::path m_dir;
};

TEST_F(MakeReportTest, SameSeedGivesTheSameBytes)
{
    const std::string first = ReadAll(Generate("first.txt", 1, "1"));
    const std::string second = ReadAll(Generate("second.txt", 1, "1"));
    ASSERT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both reports of
    // about a megabyte.
    EXPECT_TRUE(first == second) << "two runs with seed 1 wrote different reports";
}

TEST_F(MakeReportTest, OtherSeedGivesAnotherReport)
{
    const std::string one = ReadAll(Generate("one.txt", 1, "1"));
    const std::string two = ReadAll(Generate("two.txt", 2, "1"));
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    EXPECT_FALSE(one == two) << "seeds 1 and 2 wrote the same report";
}

TEST_F(MakeReportTest, WritesAboutTheSizeAskedFor)
{
    // The size is kept as text because it goes into the command line unchanged. The expected bytes
    // count a megabyte as 1,000,000, so "0.25" must give more than 212,500 and fewer than 287,500
    // bytes.
    static const struct {
        const char* sizeMb;
        double bytes;
    } cases[] = {{"1", 1e6}, {"0.25", 0.25e6}, {"3", 3e6}};
    for (const auto& c : cases) {
        const auto size = static_cast<double>(fs::file_size(Generate(std::string("size") + c.sizeMb, 5, c.sizeMb)));
        EXPECT_GT(size, 0.85 * c.bytes) << "--size-mb " << c.sizeMb;
        EXPECT_LT(size, 1.15 * c.bytes) << "--size-mb " << c.sizeMb;
    }
}

TEST_F(MakeReportTest, ReaderFindsWhatTheGeneratorWrote)
{
    const fs::path path = Generate("read.txt", 3, "1");
    auto counts = Summary(path);
    // The nine keys are those looked up below. The check comes first because operator[] gives 0
    // for a missing key instead of failing.
    ASSERT_EQ(counts.size(), 9u) << "unexpected summary";

    const karvel::Report report = karvel::ReadReportFile(path.string());
    EXPECT_FALSE(report.RaceName.empty());
    EXPECT_FALSE(report.GameName.empty());
    EXPECT_GT(report.MapSize, 0.0);
    EXPECT_TRUE(report.ReportOptions[karvel::ShowOpts]) << "the generator always shows its options";

    // The reader lists two empires more than the generator counts as races: 5 races must give 7
    // entries.
    EXPECT_EQ(static_cast<long>(report.Empires.size()), counts["races"] + 2);
    EXPECT_EQ(static_cast<long>(report.ShipTypes.size()), counts["ship types"]);
    // Systems come under two separate counts in the summary, and the reader puts both kinds in one
    // list.
    EXPECT_EQ(static_cast<long>(report.Systems.size()), counts["unknown systems"] + counts["system blocks"]);
    EXPECT_EQ(static_cast<long>(report.Products.size()), counts["products"]);
    EXPECT_EQ(static_cast<long>(report.Routes.size()), counts["routes"]);
    EXPECT_EQ(static_cast<long>(report.Groups.size()), counts["groups"]);
    EXPECT_EQ(static_cast<long>(report.Fleets.size()), counts["fleets"]);

    long own = 0;
    long unknown = 0;
    for (const auto& system : report.Systems) {
        // Each comparison adds 0 or 1, so the sums count the matching systems.
        own += system.Owner == report.RaceName;
        unknown += system.Owner == "Unknown";
    }
    EXPECT_EQ(own, counts["own systems"]);
    EXPECT_EQ(unknown, counts["unknown systems"]);

    long members = 0;
    for (const auto& group : report.Groups)
        members += group.Fleet != "---";
    // Groups outside a fleet carry "---". The bounds hold for the total: 10 fleets allow 10 to 40
    // member groups.
    EXPECT_GE(members, counts["fleets"]) << "every fleet has one to four members";
    EXPECT_LE(members, 4 * counts["fleets"]) << "every fleet has one to four members";
}

TEST_F(MakeReportTest, TurnsOfOneGame)
{
    const fs::path prefix = m_dir / "game-";
    // Called directly because Generate asks for one output file, while this run takes a prefix and
    // writes game-1.txt to game-3.txt.
    const std::string command =
        "python3 '" + kGenerator + "' --seed 4 --size-mb 0.3 --turns 3 --out-prefix '" + prefix.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Seed and size must equal those of the command above, or the comparison with the first turn
    // means nothing.
    const fs::path single = Generate("single.txt", 4, "0.3");
    EXPECT_TRUE(ReadAll(single) == ReadAll(m_dir / "game-1.txt")) << "the first turn is the single report";
    EXPECT_FALSE(fs::exists(m_dir / "game-4.txt"));

    std::vector<karvel::Report> turns;
    for (int k = 1; k <= 3; ++k)
        turns.push_back(karvel::ReadReportFile((m_dir / ("game-" + std::to_string(k) + ".txt")).string()));
    for (std::size_t k = 1; k < turns.size(); ++k) {
        EXPECT_EQ(turns[k].GameName, turns[0].GameName);
        EXPECT_EQ(turns[k].RaceName, turns[0].RaceName);
        // The first turn's number need not be 1; only the step counts. If turns[0] is turn 20,
        // turns[2] must be turn 22.
        EXPECT_EQ(std::stoi(std::string(turns[k].TurnNumber)), std::stoi(std::string(turns[0].TurnNumber)) + int(k));
    }

    // What the next turn brings, as the comparison sees it.
    const karvel::ReportChanges changes = karvel::CompareReports(turns[0], turns[1]);
    std::map<std::string, int> seen;
    for (const karvel::ItemChange& system : changes.Systems) {
        for (const karvel::FieldChange& field : changes.Systems.fields(system)) {
            const std::string name(field.Field.view());
            // The test for "Unknown" comes first, so a system just discovered is not counted as a
            // change of owner too.
            if (name == "Owner" && *field.Old == "Unknown")
                ++seen["unknown system now known"];
            else if (name == "Owner")
                ++seen["owner changed"];
            // Delta is text and may be absent. A leading minus means the value fell; anything else
            // counts as growth.
            if (name == "Population" && field.Delta && field.Delta->view()[0] != '-')
                ++seen["population grew"];
            if (name == "Industry" && field.Delta && field.Delta->view()[0] != '-')
                ++seen["industry grew"];
        }
    }
    for (const karvel::ItemChange& empire : changes.Empires) {
        if (empire.Kind == karvel::Change::Vanished)
            ++seen["empire dropped out"];
        for (const karvel::FieldChange& field : changes.Empires.fields(empire)) {
            const std::string name(field.Field.view());
            if ((name == "Drive" || name == "Weapons" || name == "Shields" || name == "Cargo") && field.Delta
                && field.Delta->view()[0] != '-')
                ++seen["technology rose"];
        }
    }
    for (const karvel::ItemChange& type : changes.ShipTypes)
        seen[type.Kind == karvel::Change::Appeared ? "new ship type" : "ship type changed or gone"]++;
    // Old 0 and New 5 is an arrival, 5 and 0 a departure, 5 and 3 a change.
    for (const karvel::ForceChange& force : changes.Forces)
        ++seen[force.Old == 0 ? "ships arrived" : force.New == 0 ? "ships left" : "ships changed"];
    for (const char* what :
         {"unknown system now known", "owner changed", "population grew", "industry grew", "empire dropped out",
          "technology rose", "new ship type", "ships arrived", "ships left", "ships changed"})
        EXPECT_GT(seen[what], 0) << what;
    EXPECT_EQ(seen["empire dropped out"], 1);
}

} // namespace
