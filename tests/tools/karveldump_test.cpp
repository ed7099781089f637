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

/// The fields of CSV lines (quoted fields with doubled quotes, CRLF ends).
std::vector<std::vector<std::string>> parseCsv(const std::string& text, bool& crlfEverywhere)
{
    std::vector<std::vector<std::string>> lines(1);
    std::string field;
    bool quoted = false;
    crlfEverywhere = !text.empty() && text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            lines.back().push_back(field);
            field.clear();
        } else if (c == '\n') {
            if (i == 0 || text[i - 1] != '\r')
                crlfEverywhere = false;
            lines.back().push_back(field);
            field.clear();
            lines.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    lines.pop_back(); // after the last line end
    return lines;
}

TEST(KarvelDump, CsvOfEachListHoldsWhatTheJsonHolds)
{
    const DumpRun json = dump(Sample);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto j = nlohmann::ordered_json::parse(json.out);
    for (const char* list : {"Empires", "ShipTypes", "Systems", "Products", "Routes", "Groups", "Fleets"}) {
        SCOPED_TRACE(list);
        const DumpRun run = dump(std::string("--csv ") + list + " " + Sample);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
        bool crlf = false;
        const auto lines = parseCsv(run.out, crlf);
        EXPECT_TRUE(crlf) << "CRLF after every line";
        const auto& records = j[list];
        ASSERT_EQ(lines.size(), 1 + records.size());
        ASSERT_FALSE(records.empty());
        std::vector<std::string> keys;
        for (const auto& item : records.at(0).items())
            keys.push_back(item.key());
        EXPECT_EQ(lines[0], keys) << "the dump's field names as titles";
        for (std::size_t r = 0; r < records.size(); ++r) {
            std::vector<std::string> values;
            for (const auto& item : records.at(r).items())
                values.push_back(item.value().get<std::string>());
            EXPECT_EQ(lines[r + 1], values) << "record " << r;
        }
    }
}

TEST(KarvelDump, CsvShowsNamesAsTheViewerDoes)
{
    std::ifstream in(Sample, std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), {});
    const auto renamed = [&](const std::string& name) {
        std::string text = sample;
        for (std::size_t at = text.find("Belvik"); at != std::string::npos; at = text.find("Belvik", at + name.size()))
            text.replace(at, 6, name);
        return text;
    };
    // One Latin-1 byte makes the report Latin-1; a UTF-8 name leaves it UTF-8.
    for (const auto& [name, shown] : {std::pair<std::string, std::string>{"B\xE9lvik", "B\xC3\xA9lvik"},
                                      {"B\xC3\xA9lvik", "B\xC3\xA9lvik"},
                                      {"=Belvik", "'=Belvik"}}) {
        const std::string report = writeTemp("named.txt", renamed(name));
        const DumpRun run = dump("--csv Empires " + report);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\r\n" + shown + ","), std::string::npos) << run.out;
        fs::remove(report);
    }
}

TEST(KarvelDump, CsvUsageErrorsNameTheLists)
{
    const std::string names = "Empires, ShipTypes, Systems, Products, Routes, Groups, Fleets";
    for (const std::string& args :
         {"--csv Nope " + Sample, "--csv groups " + Sample, std::string("--csv"), "--csv Groups --at 1,2 " + Sample,
          "--at 1,2 --csv Groups " + Sample, "--csv Groups --map-png /tmp/never.png " + Sample,
          "--csv Groups --csv Fleets " + Sample, std::string("--csv Groups")}) {
        SCOPED_TRACE(args);
        const DumpRun run = dump(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(names), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists("/tmp/never.png"));
    const DumpRun missing = dump("--csv Groups /nonexistent/report.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Cannot open file /nonexistent/report.txt.\n");
}

} // namespace
