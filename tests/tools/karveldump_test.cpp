// karvel-dump as a player's script sees it: JSON on standard output, the
// error box's message on standard error, and the exit status.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct DumpRun {
    int status = -1;
    std::string out, err;
};

DumpRun dump(const std::string& args)
{
    const fs::path errFile = fs::temp_directory_path() / ("karvel-dump-err-" + std::to_string(::getpid()));
    const std::string command = std::string(KARVEL_DUMP) + " " + args + " 2>" + errFile.string();
    DumpRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errStream(errFile);
    run.err.assign(std::istreambuf_iterator<char>(errStream), {});
    fs::remove(errFile);
    return run;
}

std::string writeTemp(const std::string& name, const std::string& text)
{
    const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string Sample = std::string(KARVEL_EXAMPLES) + "/sample-turn.txt";

TEST(KarvelDump, SampleAsJsonWithKeysInOrder)
{
    const DumpRun run = dump(Sample);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
              std::vector<std::string>(
                  {"GameName",           "RaceName",      "TurnNumber",   "MapSize",          "FirstLine",
                   "LineCount",          "HeaderEnd",     "PlayersStart", "YourSystemsStart", "UnknownSystemsStart",
                   "YourShipTypesStart", "ReportOptions", "Empires",      "ShipTypes",        "Systems",
                   "Products",           "Routes",        "Groups",       "Fleets",           "Map"}));
    EXPECT_EQ(j["ReportOptions"].size(), 28u);
    EXPECT_EQ(j["ReportOptions"].begin().key(), "FullReport");
    EXPECT_TRUE(j["ReportOptions"]["ShowOpts"].get<bool>());
    EXPECT_FALSE(j["Systems"].empty());
    EXPECT_FALSE(j["Groups"].empty());
    const auto& fleet = j["Fleets"].at(0);
    std::vector<std::string> fleetKeys;
    for (const auto& item : fleet.items())
        fleetKeys.push_back(item.key());
    EXPECT_EQ(fleetKeys, std::vector<std::string>({"Location", "Name", "Speed", "Mass"}));
    const auto& group = j["Groups"].at(0);
    EXPECT_EQ(group.begin().key(), "Ident");
    EXPECT_EQ(group.size(), 18u);
    EXPECT_EQ(j["Map"]["Dots"].size(), j["Systems"].size()) << "every sample coordinate converts";
    EXPECT_FALSE(j["Map"].contains("Hits"));
}

TEST(KarvelDump, MapHitsAndPicture)
{
#ifndef KARVEL_HAVE_MAP_PNG
    GTEST_SKIP() << "built without the map picture";
#endif
    const std::string report = writeTemp("map.txt",
                                         "Rizad Vantor game G , for Me, turn 1\nSize: 100\n"
                                         "Unknown Systems\n\n\nFar 1 2\n\n"
                                         "Full Report on System Home\n\n\n\nHome 1 0 0\n"
                                         "Full Report on System Odd (Xy)\n\n\n\nOdd 2 1,5 0\n");
    const std::string png = fs::temp_directory_path() / (std::to_string(::getpid()) + "-map.png");
    const DumpRun run = dump("--at 262,262 --at 266,267 --at 0,0 --map-png " + png + " " + report);
    ASSERT_EQ(run.status, 0) << run.err << " (a coordinate that is no number is no error for the tool)";
    const auto m = nlohmann::ordered_json::parse(run.out)["Map"];
    EXPECT_EQ(m["Width"], 525);
    EXPECT_EQ(m["Height"], 525);
    EXPECT_EQ(m["MapCenter"], 262);
    ASSERT_EQ(m["Dots"].size(), 2u) << "Odd has no dot";
    EXPECT_EQ(m["Dots"][0], nlohmann::ordered_json::parse(R"({"System":"Far","X":267,"Y":272,"Colour":"#c0c0c0"})"));
    EXPECT_EQ(m["Dots"][1]["Colour"], "#0000ff");
    ASSERT_EQ(m["Hits"].size(), 3u);
    EXPECT_EQ(m["Hits"][0]["System"], "Home");
    EXPECT_EQ(m["Hits"][1]["System"], "Home") << "the last system within 5 pixels wins";
    EXPECT_EQ(m["Hits"][2], nlohmann::ordered_json::parse(R"({"X":0,"Y":0,"System":""})"));
    EXPECT_TRUE(fs::exists(png));
    EXPECT_GT(fs::file_size(png), 0u);
    fs::remove(png);
    fs::remove(report);

    const std::string huge = writeTemp("huge.txt", "Size: 1e300\nFull Report on System A\n\n\n\nA 1 0 0\n");
    const DumpRun big = dump(huge);
    ASSERT_EQ(big.status, 0) << big.err;
    const auto hm = nlohmann::ordered_json::parse(big.out)["Map"];
    EXPECT_TRUE(hm["Width"].is_null());
    EXPECT_TRUE(hm["MapCenter"].is_null());
    EXPECT_TRUE(hm["Dots"].empty());
    fs::remove(huge);
}

TEST(KarvelDump, TextsAreLatin1AsUtf8)
{
    const std::string report = writeTemp("latin.txt", "Rizad Vantor game G\xE9 , for R\xFF!, turn 1\nSize: 10\n");
    const DumpRun run = dump(report);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(j["GameName"], "G\xC3\xA9");
    EXPECT_EQ(j["RaceName"], "R\xC3\xBF!");
    fs::remove(report);
}

TEST(KarvelDump, ErrorsAndUsage)
{
    const DumpRun missing = dump("/nonexistent/report.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Cannot open file /nonexistent/report.txt.\n");

    const std::string bad = writeTemp("bad.txt", "x\nSize: 8\xE9\n");
    const DumpRun badSize = dump(bad);
    EXPECT_EQ(badSize.status, 1);
    EXPECT_EQ(badSize.out, "");
    EXPECT_EQ(badSize.err, "'8\xC3\xA9' is not a valid floating point value.\n");
    fs::remove(bad);

    const DumpRun unwritable = dump("--map-png /nonexistent/dir/map.png " + Sample);
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "");
#ifdef KARVEL_HAVE_MAP_PNG
    EXPECT_EQ(unwritable.err, "Cannot write file /nonexistent/dir/map.png.\n");
#endif

    for (const char* args : {"", "--at 1 x", "--bogus x", "a b", "--map-png"}) {
        const DumpRun usage = dump(args);
        EXPECT_EQ(usage.status, 2) << args;
        EXPECT_NE(usage.err.find("Usage: karvel-dump"), std::string::npos) << args;
    }
    const DumpRun help = dump("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: karvel-dump"), std::string::npos);
}

} // namespace
