// libFuzzer target over the turn archive: the input is cut at its form feeds
// into up to six turn files of one game and race (each given the header line
// of that game and race, a turn number picked by its first byte and a size
// line). Each file alone makes an archive whose JSON must agree with that
// file's dump, worked out here from the dump's JSON; and the files in
// another order must give the same archive but for which file of a turn
// stands: the archive of the files that stood, in the other order, is the
// same JSON. Then one file is rewritten between two updates and one cut
// short during an update: the update after them must be the archive a fresh
// reading of the files gives.
#include "core/history/turnarchive.h"
#include "core/reader/numbers.h"
#include "core/reader/reader.h"
#include "dumpjson.h"
#include "historyjson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

void expect(bool condition)
{
    if (!condition)
        __builtin_trap();
}

constexpr std::size_t MostFiles = 6;
const char* const TurnTexts[] = {"1", "2", "3", "4", "02", "2.0", "-0", "0", "1e0", "x", ""};

/// A folder of the process's own for the turn files.
const std::string& folder()
{
    static const std::string path = [] {
        char name[] = "/tmp/karvel-fuzz-history-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made)
            std::abort();
        // The turn files and the folder go at the end.
        static const std::string made_path = made;
        std::atexit([] {
            for (std::size_t i = 0; i < MostFiles; ++i)
                ::unlink((made_path + "/t" + std::to_string(i) + ".txt").c_str());
            ::rmdir(made_path.c_str());
        });
        return std::string(made);
    }();
    return path;
}

/// The files' paths, written: each piece of the input as a turn.
std::vector<std::string> writeTurns(std::string_view input)
{
    std::vector<std::string> pieces;
    for (std::size_t from = 0; pieces.size() < MostFiles;) {
        const std::size_t cut = input.find('\f', from);
        pieces.emplace_back(input.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
        if (cut == std::string_view::npos)
            break;
        from = cut + 1;
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const char* turn = TurnTexts[piece.empty() ? 0 : static_cast<unsigned char>(piece[0]) % std::size(TurnTexts)];
        const std::string heading = "  Rizad Vantor game Fuzzia report for Fuzzer, turn " + std::string(turn) + "\n";
        // The heading on the first two lines: the reader takes it from one
        // or the other whatever follows; the block at the end keeps the size
        // line within the header area.
        const std::string text = heading + heading + "Size: 10.00\n" + (piece.empty() ? piece : piece.substr(1))
            + "\nFull Report on System Zz\n\n\n\nZz 1 0 0\n";
        paths.push_back(folder() + "/t" + std::to_string(i) + ".txt");
        std::ofstream(paths.back(), std::ios::binary | std::ios::trunc) << text;
    }
    return paths;
}

/// The JSON text of a report text, as the dump writes it: each byte one
/// Latin-1 character.
std::string latin1(std::string_view bytes)
{
    return karvel::Latin1ToUtf8(bytes);
}

/// A JSON text of the dump, back to its bytes.
std::string bytesOf(const Json& text)
{
    std::string bytes;
    const std::string& utf8 = text.get_ref<const std::string&>();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80)
            bytes += static_cast<char>(lead);
        else
            bytes += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    }
    return bytes;
}

/// "%.*f" as C writes it, without the minus of a zero.
Json sumText(double sum, int decimals)
{
    if (!std::isfinite(sum))
        return nullptr;
    std::vector<char> room(400);
    std::snprintf(room.data(), room.size(), "%.*f", decimals, sum);
    std::string text = room.data();
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

int decimalsOf(const std::string& text)
{
    const std::size_t point = text.find('.');
    int decimals = 0;
    for (std::size_t i = point == std::string::npos ? text.size() : point + 1;
         i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++decimals;
    return std::min(decimals, 6);
}

/// Records keyed by some members: the keys in the order of their first
/// records, each with its last record.
std::vector<Json> lastOfEach(const Json& records, const std::vector<const char*>& key)
{
    std::vector<Json> entries;
    std::map<std::vector<std::string>, std::size_t> places;
    for (const Json& record : records) {
        std::vector<std::string> k;
        for (const char* member : key)
            k.push_back(record[member]);
        const auto [at, added] = places.try_emplace(k, entries.size());
        if (added)
            entries.push_back(record);
        else
            entries[at->second] = record;
    }
    return entries;
}

/// The history of one turn, worked out from the dump of its file.
Json expectedHistory(const Json& dump, const std::string& path)
{
    const Json turn = dump["TurnNumber"];
    Json history = Json::object();
    history["Game"] = dump["GameName"];
    history["Race"] = dump["RaceName"];
    history["Turns"] = Json::array({Json{{"TurnNumber", turn}, {"File", latin1(path)}}});

    // The last record of each system name, in list order of those records.
    std::map<std::string, std::size_t> lastSystem;
    for (std::size_t i = 0; i < dump["Systems"].size(); ++i)
        lastSystem[dump["Systems"][i]["Name"]] = i;
    history["Empires"] = Json::array();
    for (const Json& empire : lastOfEach(dump["Empires"], {"Name"})) {
        Json fields = Json::object();
        for (const char* field :
             {"Drive", "Weapons", "Shields", "Cargo", "Column6", "Column7", "Column8", "Column9", "Column10"})
            fields[field] = Json::array({empire[field]});
        std::int64_t systems = 0;
        double population = 0, industry = 0;
        int populationDecimals = 0, industryDecimals = 0;
        for (std::size_t i = 0; i < dump["Systems"].size(); ++i) {
            const Json& system = dump["Systems"][i];
            if (lastSystem[system["Name"]] != i || system["Owner"] != empire["Name"])
                continue;
            ++systems;
            const std::string pop = bytesOf(system["Population"]);
            const std::string ind = bytesOf(system["Industry"]);
            if (const auto value = karvel::ParseDecimal(pop)) {
                population += *value;
                populationDecimals = std::max(populationDecimals, decimalsOf(pop));
            }
            if (const auto value = karvel::ParseDecimal(ind)) {
                industry += *value;
                industryDecimals = std::max(industryDecimals, decimalsOf(ind));
            }
        }
        history["Empires"].push_back(
            {{"Name", empire["Name"]},
             {"Fields", fields},
             {"Totals",
              {{"Systems", Json::array({systems})},
               {"Population", Json::array({systems ? sumText(population, populationDecimals) : Json("0")})},
               {"Industry", Json::array({systems ? sumText(industry, industryDecimals) : Json("0")})}}}});
    }
    history["Systems"] = Json::array();
    for (const Json& system : lastOfEach(dump["Systems"], {"Name"})) {
        Json fields = Json::object();
        for (const char* field : {"Owner", "Population", "Industry", "Resources", "Size", "X", "Y"})
            fields[field] = Json::array({system[field]});
        history["Systems"].push_back({{"Name", system["Name"]},
                                      {"Fields", fields},
                                      {"LastSeen", Json::array({system["Owner"] != "Unknown" ? turn : Json()})}});
    }
    history["ShipTypes"] = Json::array();
    for (const Json& type : lastOfEach(dump["ShipTypes"], {"Owner", "Name"}))
        history["ShipTypes"].push_back(
            {{"Owner", type["Owner"]}, {"Name", type["Name"]}, {"First", turn}, {"Last", turn}, {"Turns", 1}});
    history["Forces"] = Json::array();
    std::map<std::pair<std::string, std::string>, std::size_t> forces;
    std::vector<double> sums;
    for (const Json& group : dump["Groups"]) {
        const auto [at, added] = forces.try_emplace({group["Location"], group["Owner"]}, sums.size());
        if (added) {
            sums.push_back(0);
            history["Forces"].push_back({{"Location", group["Location"]}, {"Owner", group["Owner"]}});
        }
        sums[at->second] += karvel::ParseDecimal(bytesOf(group["Ships"])).value_or(0.0);
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const double sum = sums[i];
        history["Forces"][i]["Ships"] =
            Json::array({!std::isfinite(sum)                                     ? Json()
                             : std::trunc(sum) == sum && std::fabs(sum) < 9.2e18 ? Json(static_cast<std::int64_t>(sum))
                                                                                 : Json(sum)});
    }
    return history;
}

std::string historyOf(const std::vector<std::string>& files, karvel::TurnArchive& archive, unsigned processors)
{
    karvel::ArchiveOptions options;
    options.processors = processors;
    expect(archive.update(files, options));
    return archive.turns().empty() ? std::string() : karvel::HistoryJson(archive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> files = writeTurns(input);
    const unsigned processors = size > 0 && (data[size - 1] & 1) ? 2 : 1;

    // Each file alone agrees with its dump.
    for (const std::string& file : files) {
        karvel::TurnArchive alone;
        const std::string history = historyOf({file}, alone, processors);
        const karvel::ArchiveFile& outcome = alone.files().front();
        karvel::Report report;
        try {
            report = karvel::ReadReportFile(file);
        } catch (const karvel::Error&) {
            expect(outcome.Outcome == karvel::FileOutcome::Refused && history.empty());
            continue;
        }
        if (!karvel::ParseDecimal(report.TurnNumber)) {
            expect(outcome.Outcome == karvel::FileOutcome::TurnNotANumber && history.empty());
            continue;
        }
        expect(outcome.Outcome == karvel::FileOutcome::Stands);
        const Json dump = Json::parse(karvel::ReportJson(report, karvel::LayoutMap(report), {}, false));
        expect(Json::parse(history) == expectedHistory(dump, file));
    }

    // Another order: the same turns stand, and the archive of the files that
    // stood, in that order, is the same.
    std::vector<std::string> reordered(files.rbegin(), files.rend());
    if (size > 1)
        std::rotate(reordered.begin(), reordered.begin() + data[0] % reordered.size(), reordered.end());
    karvel::TurnArchive first, second, standing;
    const std::string history = historyOf(files, first, processors);
    const std::string other = historyOf(reordered, second, 3 - processors);
    expect(first.turns().size() == second.turns().size());
    std::vector<std::string> stood;
    for (const std::string& file : reordered) {
        for (const karvel::ArchiveTurn& turn : first.turns())
            if (first.files()[turn.File].Path == file && std::find(stood.begin(), stood.end(), file) == stood.end())
                stood.push_back(file);
    }
    expect(historyOf(stood, standing, processors) == history);
    const auto duplicateOrStanding = [](karvel::FileOutcome o) {
        return o == karvel::FileOutcome::Stands || o == karvel::FileOutcome::SameTurn;
    };
    for (const karvel::ArchiveFile& a : first.files()) {
        for (const karvel::ArchiveFile& b : second.files()) {
            if (a.Path == b.Path)
                expect(a.Outcome == b.Outcome || (duplicateOrStanding(a.Outcome) && duplicateOrStanding(b.Outcome)));
        }
    }
    // Without files of equal turns the order changes nothing at all.
    bool duplicates = false;
    for (const karvel::ArchiveFile& file : first.files())
        duplicates = duplicates || file.Outcome == karvel::FileOutcome::SameTurn;
    expect(duplicates || other == history);

    // A turn file rewritten with another's text and one cut short, the first
    // between two updates, the second in the middle of one (at its first
    // progress): whatever the update under way took in, the next one is the
    // archive of the files as they are now, as a fresh one reads them.
    if (size > 2) {
        const auto textOf = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        const std::string& rewritten = files[data[1] % files.size()];
        const std::string& cut = files[data[2] % files.size()];
        const std::string text = textOf(files[(data[1] + 1) % files.size()]) + "\n";
        std::ofstream(rewritten, std::ios::binary | std::ios::trunc) << text;
        const std::size_t keep = textOf(cut).size() * data[size - 1] / 256;
        karvel::ArchiveOptions options;
        options.processors = processors;
        bool changed = false;
        options.progress = [&](double) {
            if (!changed) {
                changed = true;
                ::truncate(cut.c_str(), static_cast<off_t>(keep));
            }
        };
        expect(first.update(files, options));
        karvel::TurnArchive fresh;
        const std::string now = historyOf(files, fresh, 3 - processors);
        expect(historyOf(files, first, processors) == now);
    }
    return 0;
}
