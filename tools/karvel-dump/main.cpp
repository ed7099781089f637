// karvel-dump: reads a turn report with the viewer's own reader and prints it
// as one JSON object, or one of its record lists as CSV.

#include "comparecommand.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/reader/reader.h"
#include "core/table/recordcsv.h"
#include "dumpjson.h"
#include "historycommand.h"

#ifdef KARVEL_HAVE_MAP_PNG
#include "session/mappicture.h"
#include <QSaveFile>
#include <QString>
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The record list names, "Empires, ShipTypes, ..., Fleets".
std::string listNames()
{
    std::string names;
    // The separator is chosen before the name is appended: names is empty only for the first one,
    // so "Empires" goes in bare and the next adds ", ShipTypes". The view is turned into a
    // std::string because a C string and a string_view cannot be joined with +.
    for (const std::string_view name : karvel::RecordListNames())
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// Built before main runs, with the list names taken from the same source isListName checks
// against, so the help text and the accepted names cannot drift apart.
const std::string Usage = "Usage: karvel-dump [--help] [--at X,Y]... [--map-png FILE] REPORT\n"
                          "       karvel-dump --csv LIST REPORT\n"
                          "       karvel-dump --compare OLD NEW\n"
                          "       karvel-dump --history PATH...\n"
                          "Reads REPORT as the Karvel viewer does and prints it as one JSON object.\n"
                          "  --at X,Y        also print which system the map names at pixel X,Y (repeatable)\n"
                          "  --map-png FILE  also write the star map picture to FILE as PNG (for a map that\n"
                          "                  cannot be drawn: no file, its message, and status 1)\n"
                          "  --csv LIST      print only the record list LIST, as CSV, instead; LIST is one of\n"
                          "                  "
    + listNames()
    + "\n"
      "  --help          print this text\n"
      "  --compare OLD NEW  print what changed from report OLD to report NEW instead\n"
      "  --history PATH...  print the turns of one game and race from the reports PATH (files, or\n"
      "                  folders of them) instead; --history comes first, every later argument is a PATH\n";

bool isListName(std::string_view name)
{
    // One reference serves both begin() and end(), which must come from the same container. The
    // match is exact, so "Fleets" is found and "fleets" is not.
    const auto& names = karvel::RecordListNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Prints the list as CSV on standard output.
void printCsv(const karvel::Report& report, const std::string& list)
{
    bool written = true;
    // The callback cannot stop the walk, so after the first short write the remaining pieces are
    // passed over and only the flag is kept.
    karvel::WriteRecordListCsv(report, list, [&](std::string_view piece) {
        if (written && std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size())
            written = false;
    });
    // stdout is buffered, so a full disk may show only when it is flushed; without this check the
    // loss would end in status 0.
    if (!written || std::fflush(stdout) != 0)
        throw karvel::Error(karvel::messages::CannotWriteOutput);
}

std::optional<std::int32_t> parseInt(std::string_view text)
{
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12a" stops at the 'a' and
    // "99999999999" is out of range, and both give nullopt. from_chars takes a leading '-' but
    // neither '+' nor blanks.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<karvel::MapPoint> parsePoint(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Only the first comma splits, so "120,-45" gives {120, -45}, while "1,2,3" leaves "2,3" for
    // y, which parseInt refuses. An empty half, as in "5,", is refused too.
    const auto x = parseInt(text.substr(0, comma));
    const auto y = parseInt(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return karvel::MapPoint{*x, *y};
}

// Status 2 marks a wrong command line, apart from the 1 that main returns when the work itself
// fails.
int usageError(const std::string& why)
{
    std::cerr << "karvel-dump: " << why << "\n" << Usage;
    return 2;
}

/// The message as the viewer's error box shows it: paths as given, report
/// texts as Latin-1, and "." at the end.
std::string errorText(const karvel::Error& error)
{
    return error.render([](std::string_view piece) { return std::string(piece); },
                        [&](const std::string& subject) {
                            // Only report texts are converted. A path that is already UTF-8 would
                            // be encoded twice: the two bytes of "é" would come out as four.
                            return error.subjectKind() == karvel::Error::Subject::ReportText
                                ? karvel::Latin1ToUtf8(subject)
                                : subject;
                        })
        + ".";
}

} // namespace

int main(int argc, char** argv)
{
    // A returned status ends the program; nullopt means the command line is not for that mode, and
    // the parsing goes on below.
    if (const std::optional<int> status = karvel::RunHistory(argc, argv, Usage, errorText))
        return *status;
    if (const std::optional<int> status = karvel::RunCompare(argc, argv, Usage, errorText))
        return *status;
    std::vector<karvel::MapPoint> points;
    bool withHits = false;
    std::optional<std::string> pngPath;
    std::optional<std::string> csvList;
    std::optional<std::string> reportPath;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            // Takes effect as soon as it is reached: a wrong argument before it still ends in a
            // usage error, one after it is not looked at.
            std::cout << Usage;
            return 0;
        }
        if (arg == "--at" || arg == "--map-png") {
            if (i + 1 >= argc)
                return usageError(arg + " needs a value");
            // The next argument is taken whatever it starts with, so "--at -5,10" works. A
            // repeated --at adds a point, whereas a repeated --map-png replaces the earlier path.
            const std::string value = argv[++i];
            if (arg == "--at") {
                const auto point = parsePoint(value);
                if (!point)
                    return usageError("--at expects X,Y as two integers, not '" + value + "'");
                points.push_back(*point);
                withHits = true;
            } else {
                pngPath = value;
            }
            continue;
        }
        if (arg == "--csv") {
            if (i + 1 >= argc)
                return usageError("--csv needs a LIST: one of " + listNames());
            if (csvList)
                return usageError("--csv may be given only once, with one LIST of " + listNames());
            csvList = argv[++i];
            if (!isListName(*csvList))
                return usageError("--csv does not know the list '" + *csvList + "'; LIST is one of " + listNames());
            continue;
        }
        // A lone "-" is not treated as an option and goes on to be taken as the REPORT.
        if (arg.size() > 1 && arg[0] == '-' && arg != "-")
            return usageError("unknown option " + arg);
        if (reportPath)
            return usageError("only one REPORT may be given");
        reportPath = arg;
    }
    if (!reportPath)
        return usageError("no REPORT given");
    // Checked after the loop, so the conflict is found in whichever order the options were given.
    if (csvList && (withHits || pngPath))
        return usageError("--csv prints one list and cannot go with --at or --map-png; LIST is one of " + listNames());

    try {
        karvel::Report report = karvel::ReadReportFile(*reportPath);
        if (csvList) {
            printCsv(report, *csvList);
            return 0;
        }
        const karvel::MapLayout layout = karvel::LayoutMap(report);
        // A map that cannot be drawn whole is no picture: no file is
        // written, and after the JSON the viewer's message says why.
        const bool noPicture = pngPath && layout.problem;
        // The picture comes before the JSON, so when it cannot be written the throw leaves
        // standard output empty.
        if (pngPath && !noPicture) {
#ifdef KARVEL_HAVE_MAP_PNG
            // Written under a temporary name and renamed once whole, so a
            // failed write leaves no file and an earlier one as it was.
            const QImage picture = karvel::PaintMap(layout);
            QSaveFile file(QString::fromLocal8Bit(pngPath->c_str()));
            // The order matters: commit() is what puts the file in place, and it is reached only
            // when opening and encoding have both succeeded.
            if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
                throw karvel::Error(karvel::messages::CannotWriteFile, *pngPath, karvel::Error::Subject::Path);
#else
            throw karvel::Error(karvel::messages::NoMapPicture, *pngPath, karvel::Error::Subject::Path);
#endif
        }
        karvel::JsonOutput out(stdout);
        karvel::JsonWriter json(out);
        karvel::WriteReportJson(json, report, layout, points, withHits);
        out.append('\n');
        // Flushed here rather than left to the destructor, which has no way to report a failed
        // write.
        if (!out.flush())
            throw karvel::Error(karvel::messages::CannotWriteOutput);
        // The JSON is already written in full by now, so this status 1 comes with a complete
        // report on standard output.
        if (noPicture) {
            std::cerr << errorText(*layout.problem) << "\n";
            return 1;
        }
    } catch (const karvel::Error& error) {
        std::cerr << errorText(error) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << ".\n";
        return 1;
    }
    return 0;
}
