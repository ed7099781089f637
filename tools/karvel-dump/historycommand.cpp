/*
 * Collects report files from the command line, hands them to a TurnArchive in one go and prints
 * the archive as JSON on standard output. Folders are expanded first, while a list of places
 * records the order in which skipped paths are to be reported. Those messages wait until the
 * archive is updated, since the outcome of a file is read from it. Skipped paths leave the exit
 * status at 0 as long as some turn stands; with none standing it is 1 and no JSON is written.
 */
#include "historycommand.h"

#include "core/history/historymessages.h"
#include "core/history/reportfiles.h"
#include "core/history/turnarchive.h"
#include "core/messages.h"
#include "dumpjson.h"
#include "historyjson.h"

#include <cstdio>
#include <iostream>
#include <vector>

namespace karvel {

namespace {

constexpr std::string_view HistoryOption = "--history";

int usageError(const std::string& why, std::string_view usage)
{
    std::cerr << "karvel-dump: " << why << "\n" << usage;
    return 2;
}

/// A message with "%1" and "%2" filled in one pass.
std::string fillTwo(std::string_view message, const std::string& first, const std::string& second)
{
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Inserted text is not scanned again, so a name containing "%2" survives: "%1, %2" with
        // "a%2" and "b" gives "a%2, b". A "%" before another character, or at the end, is copied
        // as it is.
        if (message[i] == '%' && i + 1 < message.size() && (message[i + 1] == '1' || message[i + 1] == '2')) {
            text += message[i + 1] == '1' ? first : second;
            ++i;
        } else {
            text += message[i];
        }
    }
    return text;
}

/// Why a file does not stand: paths as given, report texts as the dump
/// writes them, the reader's messages as karvel-dump prints them without
/// their final ".".
std::string reasonOf(const TurnArchive& archive, const ArchiveFile& file, std::string (*errorText)(const Error& error))
{
    const auto reportText = [&](TextId id) { return Latin1ToUtf8(archive.text(id).view()); };
    switch (file.Outcome) {
    case FileOutcome::Unreadable:
    case FileOutcome::Refused: {
        // Problem is dereferenced unchecked, so these two outcomes must carry an error. The cases
        // below that quote the report rely on Summary in the same way.
        std::string message = errorText(*file.Problem);
        if (message.ends_with('.'))
            message.pop_back();
        return message;
    }
    case FileOutcome::NoReportHeader:
        return std::string(messages::NoReportHeader);
    case FileOutcome::TurnNotANumber:
        return FillTemplate(
            messages::TurnIsNoNumber, [](std::string_view piece) { return std::string(piece); },
            [&] { return reportText(file.Summary->TurnNumber); });
    case FileOutcome::OtherGameOrRace:
        return fillTwo(messages::OtherGameOrRace, reportText(file.Summary->GameName),
                       reportText(file.Summary->RaceName));
    case FileOutcome::SameTurn:
        // StandsInstead is an index into the archive's own file list, and names the file that
        // holds this turn.
        return fillTwo(messages::TurnAlsoIn, reportText(file.Summary->TurnNumber),
                       archive.files()[file.StandsInstead].Path);
    case FileOutcome::Stands:
    case FileOutcome::NotRead:
        break;
    }
    return {};
}

/// One line of standard error in its place: a folder that cannot be listed,
/// or a file of the archive's list.
struct Place {
    std::string Folder; ///< empty for a file
    std::size_t File = 0;
};

} // namespace

std::optional<int> RunHistory(int argc, char** argv, std::string_view usage,
                              std::string (*errorText)(const Error& error))
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.front() != HistoryOption) {
        // A misplaced --history has to be caught here, because nullopt tells the caller that this
        // command was not asked for.
        for (const std::string& arg : args) {
            if (arg == HistoryOption)
                return usageError("--history must be the first argument; every argument after it is a PATH", usage);
        }
        return std::nullopt;
    }
    if (args.size() < 2)
        return usageError("--history needs a PATH: a report file or a folder of them", usage);

    try {
        // Every argument after --history is a PATH, whatever it looks like.
        std::vector<std::string> files;
        std::vector<Place> places;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& path = args[i];
            if (!IsFolder(path)) {
                // The size is read before the push, so it is the index this file is about to get.
                // A file followed by a folder of two gives 0, 1 and 2.
                places.push_back({{}, files.size()});
                files.push_back(path);
                continue;
            }
            // No value means the folder could not be listed, and its path is kept for a message.
            // An empty folder adds neither a file nor a message.
            const std::optional<std::vector<std::string>> inside = FolderFiles(path);
            if (!inside) {
                places.push_back({path, 0});
                continue;
            }
            for (const std::string& file : *inside) {
                places.push_back({{}, files.size()});
                files.push_back(file);
            }
        }

        TurnArchive archive;
        archive.update(files);
        for (const Place& place : places) {
            if (!place.Folder.empty()) {
                std::cerr << "karvel-dump: skipped " << place.Folder << ": "
                          << FillTemplate(
                                 messages::CannotOpenFolder, [](std::string_view piece) { return std::string(piece); },
                                 [&] { return place.Folder; })
                          << "\n";
                continue;
            }
            // This relies on archive.files() having one entry per path, in the order passed to
            // update.
            const ArchiveFile& file = archive.files()[place.File];
            if (file.Outcome != FileOutcome::Stands)
                std::cerr << "karvel-dump: skipped " << file.Path << ": " << reasonOf(archive, file, errorText) << "\n";
        }
        if (archive.turns().empty()) {
            std::cerr << "karvel-dump: " << messages::NoReportStands << "\n";
            return 1;
        }
        std::cerr << std::flush;
        JsonOutput out(stdout);
        JsonWriter json(out);
        WriteHistoryJson(json, archive);
        out.append('\n');
        // A write that failed earlier, when a full buffer was emptied, shows up here too, because
        // the output remembers the failure. Throwing leads to the handler below and status 1.
        if (!out.flush())
            throw Error(messages::CannotWriteOutput);
    } catch (const Error& error) {
        std::cerr << errorText(error) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << ".\n";
        return 1;
    }
    return 0;
}

} // namespace karvel
