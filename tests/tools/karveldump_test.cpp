// karvel-dump as a player's script sees it: JSON on standard output, the
// error box's message on standard error, and the exit status.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// What one run of karvel-dump left behind: its exit status and the complete bytes of standard
// output and standard error. The status stays -1 when the pipe could not be opened or the program
// did not exit normally, a value that no real exit status (0 to 255) can equal.
struct DumpRun {
    int status = -1;
    std::string out, err;
};

// Runs the program through the shell, so args is split at spaces and one string can hold several
// options. A path containing a space or a shell character would have to be quoted by the caller.
DumpRun dump(const std::string& args)
{
    // popen hands over standard output only, so standard error goes through a file. The process id
    // in its name keeps test programs running side by side apart; within one program the runs
    // follow each other and each removes the file again.
    const fs::path errFile = fs::temp_directory_path() / ("karvel-dump-err-" + std::to_string(::getpid()));
    const std::string command = std::string(KARVEL_DUMP) + " " + args + " 2>" + errFile.string();
    DumpRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[65536];
    std::size_t got;
    // Reads to the end of the output before pclose: a program still writing a long JSON text would
    // otherwise block on a full pipe or be cut off. The length is passed to append because the
    // output is taken as bytes, not as a C string.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code. An exit with 2 has to be unpacked to 2, and a
    // death by signal becomes -1, so it cannot pass for one of the statuses the tests expect.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errStream(errFile);
    run.err.assign(std::istreambuf_iterator<char>(errStream), {});
    fs::remove(errFile);
    return run;
}

// Puts a report into the temporary folder and returns its path. The same name used twice in one
// process gives the same path and overwrites the file, and the caller removes it when done.
std::string writeTemp(const std::string& name, const std::string& text)
{
    const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    // Binary mode keeps bytes such as \xE9 and the line ends as given. The stream is a temporary
    // that closes at the end of this statement, so the file is complete before a dump reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string Sample = std::string(KARVEL_EXAMPLES) + "/sample-turn.txt";

TEST(KarvelDump, SampleAsJsonWithKeysInOrder)
{
    const DumpRun run = dump(Sample);
    ASSERT_EQ(run.status, 0) << run.err;
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, and the comparison of key order below would then say nothing about the program's
    // output.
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
    // at throws for an index that is not there, which fails the test with a message, while [] on a
    // constant array does not check.
    const auto& fleet = j["Fleets"].at(0);
    std::vector<std::string> fleetKeys;
    for (const auto& item : fleet.items())
        fleetKeys.push_back(item.key());
    EXPECT_EQ(fleetKeys, std::vector<std::string>({"Location", "Name", "Speed", "Mass"}));
    const auto& group = j["Groups"].at(0);
    EXPECT_EQ(group.begin().key(), "Ident");
    EXPECT_EQ(group.size(), 18u);
    EXPECT_EQ(j["Map"]["Dots"].size(), j["Systems"].size()) << "every sample coordinate converts";
    // The Hits key exists only when at least one --at was given; a script can tell "not asked"
    // from "asked and nothing found", which is an entry with an empty System.
    EXPECT_FALSE(j["Map"].contains("Hits"));
}

TEST(KarvelDump, MapHitsAndPicture)
{
    // Home lies at 0 0 and Far at 1 2, near enough for one point to hit both. Odd has the
    // coordinate 1,5 with a comma, which does not convert.
    const std::string report = writeTemp("map.txt",
                                         "Rizad Vantor game G , for Me, turn 1\nSize: 100\n"
                                         "Unknown Systems\n\n\nFar 1 2\n\n"
                                         "Full Report on System Home\n\n\n\nHome 1 0 0\n"
                                         "Full Report on System Odd (Xy)\n\n\n\nOdd 2 1,5 0\n");
    const DumpRun run = dump("--at 262,262 --at 266,267 --at 0,0 " + report);
    ASSERT_EQ(run.status, 0) << run.err << " (without --map-png a coordinate that is no number is no error)";
    EXPECT_EQ(run.err, "");
    const auto m = nlohmann::ordered_json::parse(run.out)["Map"];
    // The expected sizes follow 5 pixels per unit of map size plus 25: 5 * 100 + 25 = 525, with
    // the centre at 525 / 2 = 262 in whole numbers.
    EXPECT_EQ(m["Width"], 525);
    EXPECT_EQ(m["Height"], 525);
    EXPECT_EQ(m["MapCenter"], 262);
    ASSERT_EQ(m["Dots"].size(), 2u) << "Odd has no dot";
    // Far at 1 2 lands at 262 + 5 * 1 = 267 and 262 + 5 * 2 = 272. It comes first because the dots
    // follow the order of the systems in the report.
    EXPECT_EQ(m["Dots"][0], nlohmann::ordered_json::parse(R"({"System":"Far","X":267,"Y":272,"Colour":"#c0c0c0"})"));
    EXPECT_EQ(m["Dots"][1]["Colour"], "#0000ff");
    ASSERT_EQ(m["Hits"].size(), 3u);
    EXPECT_EQ(m["Hits"][0]["System"], "Home");
    // The point 266,267 is 1 and 5 pixels from Far (267,272) and 4 and 5 from Home (262,262). Both
    // count as hit, so the 5 pixels apply to each axis by itself: the straight distance to Home is
    // about 6.4.
    EXPECT_EQ(m["Hits"][1]["System"], "Home") << "the last system within 5 pixels wins";
    EXPECT_EQ(m["Hits"][2], nlohmann::ordered_json::parse(R"({"X":0,"Y":0,"System":""})"));
    fs::remove(report);

    // A size of 1e300 is a valid number, so the report still reads and the status is 0, but no
    // pixel count can hold the width. The map's numbers are then null and the system, though its
    // coordinates are fine, gets no dot.
    const std::string huge = writeTemp("huge.txt", "Size: 1e300\nFull Report on System A\n\n\n\nA 1 0 0\n");
    const DumpRun big = dump(huge);
    ASSERT_EQ(big.status, 0) << big.err;
    const auto hm = nlohmann::ordered_json::parse(big.out)["Map"];
    EXPECT_TRUE(hm["Width"].is_null());
    EXPECT_TRUE(hm["MapCenter"].is_null());
    EXPECT_TRUE(hm["Dots"].empty());
    fs::remove(huge);
}

/// The width and height a PNG file's header gives; none for a file that is no PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const std::string& path)
{
    // Reads just the first 24 bytes: the 8 byte signature, the length and name of the first chunk,
    // then width and height at offsets 16 and 20. A shorter file fails the read and gives none, as
    // a wrong signature does.
    std::ifstream in(path, std::ios::binary);
    // Unsigned, so that a byte of 0x80 or more does not turn negative when it is widened in word.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)
        || std::string(reinterpret_cast<char*>(head), 8) != "\x89PNG\r\n\x1a\n")
        return std::nullopt;
    // Puts four bytes together with the highest first, whatever the byte order of the machine: 00
    // 00 02 0D gives 2 * 256 + 13 = 525.
    const auto word = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8
            | std::uint32_t(head[at + 3]);
    };
    return std::pair{word(16), word(20)};
}

TEST(KarvelDump, MapPngOfAMapThatCanBeDrawn)
{
#ifndef KARVEL_HAVE_MAP_PNG
    // GTEST_SKIP returns from the test here, so in such a build the rest is compiled but not run.
    GTEST_SKIP() << "built without the map picture";
#endif
    const std::string png = fs::temp_directory_path() / (std::to_string(::getpid()) + "-map.png");
    const DumpRun run = dump("--map-png " + png + " " + Sample);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto m = nlohmann::ordered_json::parse(run.out)["Map"];
    const auto size = pngSize(png);
    ASSERT_TRUE(size) << "a PNG file is written";
    // The picture and the JSON have to agree on the size, since a script uses the JSON's dot
    // positions as pixels in the picture.
    EXPECT_EQ(size->first, m["Width"].get<std::uint32_t>());
    EXPECT_EQ(size->second, m["Height"].get<std::uint32_t>());
    // Written again over the earlier file.
    std::ofstream(png, std::ios::binary | std::ios::trunc) << "earlier";
    // The text "earlier" is no PNG, so the check after this run passes only if the program really
    // replaced the file's content.
    EXPECT_EQ(dump("--map-png " + png + " " + Sample).status, 0);
    EXPECT_TRUE(pngSize(png));
    fs::remove(png);
}

TEST(KarvelDump, MapPngOfAMapThatCannotBeDrawnWritesNoFileAndFails)
{
    // A map that cannot be drawn whole: the JSON all the same, no file, the
    // viewer's message on standard error and status 1.
    static const struct {
        const char* name;
        // The size decides the first three cases by 5 * size + 25: 99999 gives 500020 pixels, over
        // the limit of 8192, and -10 gives -25, which is no picture at all. The other cases use
        // 100, which can be drawn, so that the coordinate alone is at fault.
        std::string size;
        // Becomes the first coordinate of the system Odd. 1e308 does convert to a number, but 5
        // times that is beyond the largest double (about 1.8e308), hence a message of its own.
        std::string coordinate;
        // The whole of standard error, line end included. Names and values from a Latin-1 report
        // appear in it as UTF-8: the byte E9 comes out as C3 A9.
        std::string message;
    } cases[] = {
        {"too wide", "99999", "1.5",
         "The map of size 99999 cannot be drawn: its picture would be 500020 pixels wide, more than 8192.\n"},
        {"too large to count", "1e300", "1.5",
         "The map of size 1e+300 cannot be drawn: its picture would be too large.\n"},
        {"no pixels", "-10", "1.5", "The map of size -10 cannot be drawn: its picture would have no pixels.\n"},
        {"a coordinate that is no number", "100", "1,5", "'1,5' is not a valid floating point value.\n"},
        {"a Latin-1 coordinate", "100", "1\xE9", "'1\xC3\xA9' is not a valid floating point value.\n"},
        {"a coordinate too far out", "100", "1e308",
         "Invalid floating point operation: the coordinate '1e308' lies too far out to be drawn.\n"},
    };
    const std::string png = fs::temp_directory_path() / (std::to_string(::getpid()) + "-never.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = writeTemp("undrawable.txt",
                                             "Rizad Vantor game G , for Me, turn 1\nSize: " + c.size
                                                 + "\nFull Report on System Home\n\n\n\nHome 1 0 0\n"
                                                   "Full Report on System Odd\n\n\n\nOdd 2 "
                                                 + c.coordinate + " 0\n");
        // Each round ends with the text "earlier" at this path, so it must go before the next
        // round can check that no file appears.
        fs::remove(png);
        // The --at shows that hits are still worked out and printed when the picture is refused.
        const DumpRun run = dump("--at 1,1 --map-png " + png + " " + report);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_FALSE(fs::exists(png)) << "no file is written";
        const auto j = nlohmann::ordered_json::parse(run.out);
        EXPECT_EQ(j["Systems"].size(), 2u) << "the JSON is printed all the same";
        EXPECT_EQ(j["Map"]["Hits"].size(), 1u);

        // An earlier file at the path stays as it was.
        std::ofstream(png, std::ios::binary) << "earlier";
        // The same call with a file already in place: a refused picture must not empty or delete
        // it, so the refusal has to come before the file is opened for writing.
        EXPECT_EQ(dump("--map-png " + png + " " + report).status, 1);
        std::ifstream earlier(png, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");

        // Without --map-png the same map is no error.
        const DumpRun plain = dump(report);
        // The fault lies in the picture asked for, not in the report, so the same report without
        // --map-png is a full success.
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(plain.err, "");
        fs::remove(report);
    }
    fs::remove(png);
}

TEST(KarvelDump, TextsAreLatin1AsUtf8)
{
    // A lone E9 or FF byte is not valid UTF-8, so the report is taken as Latin-1 and each such
    // byte becomes two: E9 gives C3 A9 and FF gives C3 BF.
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

    // A size that is no number stops the reading itself, so nothing at all is printed. That
    // differs from a map that cannot be drawn, where the report was read and its JSON appears
    // beside the error.
    const std::string bad = writeTemp("bad.txt", "x\nSize: 8\xE9\n");
    const DumpRun badSize = dump(bad);
    EXPECT_EQ(badSize.status, 1);
    EXPECT_EQ(badSize.out, "");
    EXPECT_EQ(badSize.err, "'8\xC3\xA9' is not a valid floating point value.\n");
    fs::remove(bad);

    // The report is fine and only the picture's folder is missing, yet standard output must stay
    // empty. Status and output are checked in either build, the message just in one that can draw.
    const DumpRun unwritable = dump("--map-png /nonexistent/dir/map.png " + Sample);
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "");
#ifdef KARVEL_HAVE_MAP_PNG
    EXPECT_EQ(unwritable.err, "Cannot write file /nonexistent/dir/map.png.\n");
#endif

    // In turn: no report, an --at value that is not a pair, an unknown option, two reports, and an
    // option without its value. Status 2 sets a wrong command line apart from a report that fails
    // to read, which gives 1.
    for (const char* args : {"", "--at 1 x", "--bogus x", "a b", "--map-png"}) {
        const DumpRun usage = dump(args);
        EXPECT_EQ(usage.status, 2) << args;
        EXPECT_NE(usage.err.find("Usage: karvel-dump"), std::string::npos) << args;
    }
    // Help that was asked for goes to standard output with status 0; the same text after a usage
    // error goes to standard error.
    const DumpRun help = dump("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: karvel-dump"), std::string::npos);
}

// ---- --compare --------------------------------------------------------------------

const std::string Turn16 = std::string(KARVEL_TEST_DATA) + "/compare/turn16.txt";
const std::string Turn17 = std::string(KARVEL_TEST_DATA) + "/compare/turn17.txt";

// The file's bytes unchanged. A file that cannot be opened gives an empty string, so callers check
// the content they rely on.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(KarvelDumpCompare, TwoTurnsAsJson)
{
    // Velka grows and builds something else; Belvik's drive rises and its
    // relation changes; Kyrrhïc (a Latin-1 name) drops out; Belvik shows a
    // new design; Vellani's two groups at Velka make as many ships as its
    // one group there now (left out), Belvik's sums change, at Corva
    // Vellani's ships arrive and Belvik's 2.5 leave.
    const DumpRun run = dump("--compare " + Turn16 + " " + Turn17);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Old and New keep the report's own spelling (1040.5 beside 1000.00), while Delta is the
    // difference with two decimals: 1040.5 - 1000.00 = 40.50. Delta is null for texts that are no
    // numbers and for a record that one of the turns lacks. Forces hold numbers, with 0 for a side
    // that has no ships there.
    const char* const expected = R"({
      "Old": {"GameName": "Quintaris", "RaceName": "Vellani", "TurnNumber": "16"},
      "New": {"GameName": "Quintaris", "RaceName": "Vellani", "TurnNumber": "17"},
      "Systems": [
        {"Key": {"Name": "Velka"}, "Change": "Changed", "Fields": [
          {"Field": "Population", "Old": "1000.00", "New": "1040.5", "Delta": "40.50"},
          {"Field": "Producing", "Old": "Drake", "New": "Lancer", "Delta": null}]}],
      "Empires": [
        {"Key": {"Name": "Belvik"}, "Change": "Changed", "Fields": [
          {"Field": "Drive", "Old": "1.80", "New": "1.95", "Delta": "0.15"},
          {"Field": "Column9", "Old": "war", "New": "peace", "Delta": null}]},
        {"Key": {"Name": "Kyrrh\u00efc"}, "Change": "Vanished", "Fields": [
          {"Field": "Drive", "Old": "1.30", "New": null, "Delta": null},
          {"Field": "Weapons", "Old": "1.10", "New": null, "Delta": null},
          {"Field": "Shields", "Old": "1.00", "New": null, "Delta": null},
          {"Field": "Cargo", "Old": "1.00", "New": null, "Delta": null},
          {"Field": "Column6", "Old": "1180.25", "New": null, "Delta": null},
          {"Field": "Column7", "Old": "990.40", "New": null, "Delta": null},
          {"Field": "Column8", "Old": "1", "New": null, "Delta": null},
          {"Field": "Column9", "Old": "peace", "New": null, "Delta": null},
          {"Field": "Column10", "Old": "1.55", "New": null, "Delta": null}]}],
      "ShipTypes": [
        {"Key": {"Owner": "Belvik", "Name": "Skiff"}, "Change": "Appeared", "Fields": [
          {"Field": "DriveMass", "Old": null, "New": "1.00", "Delta": null},
          {"Field": "Attacks", "Old": null, "New": "1", "Delta": null},
          {"Field": "WeaponSize", "Old": null, "New": "1.00", "Delta": null},
          {"Field": "ShieldMass", "Old": null, "New": "0.00", "Delta": null},
          {"Field": "CargoMass", "Old": null, "New": "0.00", "Delta": null},
          {"Field": "ShipMass", "Old": null, "New": "", "Delta": null},
          {"Field": "Speed", "Old": null, "New": "", "Delta": null},
          {"Field": "EffShield", "Old": null, "New": "", "Delta": null},
          {"Field": "BuiltToDate", "Old": null, "New": "", "Delta": null},
          {"Field": "Existing", "Old": null, "New": "", "Delta": null}]}],
      "Forces": [
        {"Location": "Velka", "Owner": "Belvik", "Old": 4, "New": 5},
        {"Location": "Corva", "Owner": "Vellani", "Old": 0, "New": 7},
        {"Location": "Corva", "Owner": "Belvik", "Old": 2.5, "New": 0}]
    })";
    // Byte for byte the layout of the dump (nlohmann::json's dump(2)).
    EXPECT_EQ(run.out, nlohmann::ordered_json::parse(expected).dump(2) + "\n");

    // A turn compared with itself has no differences, but the four lists must still be there, as
    // empty arrays.
    const DumpRun same = dump("--compare " + Turn17 + " " + Turn17);
    ASSERT_EQ(same.status, 0) << same.err;
    const auto j = nlohmann::ordered_json::parse(same.out);
    for (const char* list : {"Systems", "Empires", "ShipTypes", "Forces"})
        EXPECT_TRUE(j[list].empty()) << list;
}

TEST(KarvelDumpCompare, SumsAndDifferencesTooLargeForADoubleAreNull)
{
    // Builds a report with one system and one foreign group list; population is the last field of
    // Home's row and ships holds the group rows.
    const auto report = [](const std::string& name, const std::string& population, const std::string& ships) {
        return writeTemp(name,
                         "Rizad Vantor game G , for Me, turn 1\nSize: 100\n"
                         "Full Report on System Home\n\n\n\nHome 1 0 0 10 "
                             + population + "\n\nKlingons groups at Home\n\n\n" + ships + "\n");
    };
    // Each value fits a double by itself, but the results do not: the population rises by 1e308 -
    // (-1e308) = 2e308, and two groups of 1e308 ships also add up to 2e308, past the limit of
    // about 1.8e308. JSON has no infinity, so both become null.
    const std::string older = report("large-old.txt", "-1e308", "1e308 Bird\n1e308 Bird\n");
    const std::string newer = report("large-new.txt", "1e308", "5 Bird\n");
    const DumpRun run = dump("--compare " + older + " " + newer);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(j["Systems"], nlohmann::ordered_json::parse(R"([{"Key": {"Name": "Home"}, "Change": "Changed", "Fields": [
        {"Field": "Population", "Old": "-1e308", "New": "1e308", "Delta": null}]}])"));
    // Just the sum that overflowed is null; the newer turn's 5 is still given, and the change is
    // not dropped from the list.
    EXPECT_EQ(j["Forces"], nlohmann::ordered_json::parse(R"([{"Location": "Home", "Owner": "Klingons", "Old": null,
        "New": 5}])"));
    fs::remove(older);
    fs::remove(newer);
}

TEST(KarvelDumpCompare, ReportsOfDifferentGamesOrRacesAreComparedAfterANotice)
{
    const std::string turn17 = readAll(Turn17);
    const std::string header = "Rizad Vantor game Quintaris report for Vellani, turn 17";
    // Must stop the test when the header is missing: withHeader passes the position to replace,
    // which throws for npos.
    ASSERT_NE(turn17.find(header), std::string::npos);
    const auto withHeader = [&](const std::string& name, const std::string& line) {
        std::string text = turn17;
        text.replace(text.find(header), header.size(), line);
        return writeTemp(name, text);
    };
    // The first row puts the original header back, as the case without a notice. The second also
    // goes back to turn 3 against turn 16, and the order of the turns draws no notice. When both
    // game and race differ, the game's line comes first.
    static const struct {
        const char* header;
        const char* err;
    } cases[] = {
        {"Rizad Vantor game Quintaris report for Vellani, turn 17", ""},
        {"Rizad Vantor game Ostr\xE1 report for Vellani, turn 3",
         "karvel-dump: the reports are of different games ('Quintaris' and 'Ostr\xC3\xA1')\n"},
        {"Rizad Vantor game Quintaris report for Belvik, turn 17",
         "karvel-dump: the reports are of different races ('Vellani' and 'Belvik')\n"},
        {"Rizad Vantor game Ostra report for Belvik, turn 17",
         "karvel-dump: the reports are of different games ('Quintaris' and 'Ostra')\n"
         "karvel-dump: the reports are of different races ('Vellani' and 'Belvik')\n"},
    };
    for (const auto& c : cases) {
        const std::string other = withHeader("other.txt", c.header);
        const DumpRun run = dump("--compare " + Turn16 + " " + other);
        EXPECT_EQ(run.status, 0) << c.header;
        EXPECT_EQ(run.err, c.err) << c.header;
        const auto j = nlohmann::ordered_json::parse(run.out);
        // Just the header line was exchanged, so the one changed system of the two turns is found
        // whatever the notice says.
        EXPECT_EQ(j["Systems"].size(), 1u) << "compared all the same: " << c.header;
        fs::remove(other);
    }
}

TEST(KarvelDumpCompare, UsageAndReadErrors)
{
    // The files a and b need not exist: status 2 instead of 1 shows that the command line is
    // judged before a report is opened. Both orders of the combined options are tried, since each
    // option has to notice the other.
    for (const std::string args :
         {"--compare", "--compare a", "--compare a b c", "x --compare a b", "--compare a b --at 1,1",
          "--at 1,1 --compare a b", "--compare a b --map-png m.png", "--compare a b --csv Systems",
          "--csv Systems --compare a b", "--compare a b --compare c d"}) {
        const DumpRun usage = dump(args);
        EXPECT_EQ(usage.status, 2) << args;
        EXPECT_EQ(usage.out, "") << args;
        // rfind with position 0 looks at the start only, so this says that the message begins with
        // the program's name.
        EXPECT_EQ(usage.err.rfind("karvel-dump: ", 0), 0u) << args;
        EXPECT_NE(usage.err.find("Usage: karvel-dump"), std::string::npos) << args;
    }
    const DumpRun combined = dump("--compare a b --at 1,1");
    // The first line alone is compared, as the usage text follows it.
    EXPECT_EQ(combined.err.substr(0, combined.err.find('\n')), "karvel-dump: --compare cannot be combined with --at");

    // The message of the first report that cannot be read.
    const std::string bad = writeTemp("bad-compare.txt", "x\nSize: 8\xE9\n");
    // In the first row both files are missing and the old one is named. In the third the old
    // report is malformed and the new one missing, and the old one's fault still wins, so the
    // first report is read before the second is missed.
    static const struct {
        std::string args;
        std::string err;
    } failures[] = {
        {"--compare /nonexistent/old.txt /nonexistent/new.txt", "Cannot open file /nonexistent/old.txt.\n"},
        {"--compare " + Turn16 + " /nonexistent/new.txt", "Cannot open file /nonexistent/new.txt.\n"},
        {"--compare " + bad + " /nonexistent/new.txt", "'8\xC3\xA9' is not a valid floating point value.\n"},
    };
    for (const auto& f : failures) {
        const DumpRun run = dump(f.args);
        EXPECT_EQ(run.status, 1) << f.args;
        EXPECT_EQ(run.out, "") << f.args;
        EXPECT_EQ(run.err, f.err) << f.args;
    }
    fs::remove(bad);

    const DumpRun help = dump("--help");
    EXPECT_NE(help.out.find("--compare OLD NEW"), std::string::npos);
}

/// The fields of CSV lines (quoted fields with doubled quotes, CRLF ends).
std::vector<std::vector<std::string>> parseCsv(const std::string& text, bool& crlfEverywhere)
{
    // Starts with one empty line so that lines.back() is valid from the first field on.
    std::vector<std::vector<std::string>> lines(1);
    std::string field;
    bool quoted = false;
    // True to begin with only if the text ends in CRLF, so an empty text gives false; the loop
    // then clears it at a bare line feed outside quotes.
    crlfEverywhere = !text.empty() && text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Within quotes commas and line ends belong to the field: a,"b,c" gives the two fields a
        // and b,c.
        if (quoted) {
            // A doubled quote stands for one quote and must be tested before the closing one. The
            // ++i steps over the second, so "a""b" gives a"b.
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
            // A line end closes the last field, which has no comma after it, so two commas give
            // three fields, empty ones included.
            lines.back().push_back(field);
            field.clear();
            lines.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    // The final line end has already opened another line, which holds nothing.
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
        // Each list is fetched by a run of its own and held against the single JSON run above, so
        // the two outputs check each other and no expected values need to be kept here.
        const DumpRun run = dump(std::string("--csv ") + list + " " + Sample);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
        bool crlf = false;
        const auto lines = parseCsv(run.out, crlf);
        EXPECT_TRUE(crlf) << "CRLF after every line";
        const auto& records = j[list];
        ASSERT_EQ(lines.size(), 1 + records.size());
        // Without a record there would be no keys to compare the title line with, and at(0) would
        // throw.
        ASSERT_FALSE(records.empty());
        std::vector<std::string> keys;
        for (const auto& item : records.at(0).items())
            keys.push_back(item.key());
        EXPECT_EQ(lines[0], keys) << "the dump's field names as titles";
        for (std::size_t r = 0; r < records.size(); ++r) {
            std::vector<std::string> values;
            // get throws for a value that is not a string, so this also requires that the lists
            // hold texts, which CSV can repeat character for character.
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
        // The search goes on behind the inserted name. The name =Belvik contains Belvik itself, so
        // searching from the same place again would find it for ever.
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
        // The line end before and the comma after make this match a whole first field below the
        // title line. With =Belvik the field gets a leading apostrophe, which keeps a spreadsheet
        // from taking the name for a formula.
        EXPECT_NE(run.out.find("\r\n" + shown + ","), std::string::npos) << run.out;
        fs::remove(report);
    }
}

TEST(KarvelDump, CsvUsageErrorsNameTheLists)
{
    const std::string names = "Empires, ShipTypes, Systems, Products, Routes, Groups, Fleets";
    // The name groups is refused, so list names are matched with their capitals. The bare literals
    // are wrapped in std::string because all elements of the braced list must have one type.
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
    // The combination with --map-png must be refused before a picture is written.
    EXPECT_FALSE(fs::exists("/tmp/never.png"));
    // With a correct command line the missing report is an ordinary read error: status 1 and the
    // same message as without --csv.
    const DumpRun missing = dump("--csv Groups /nonexistent/report.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Cannot open file /nonexistent/report.txt.\n");
}

} // namespace
