/*
 * Compares two report files for a command line that contains --compare, and writes the changes as
 * JSON to standard output. The arguments are first searched for the option; without it the result
 * is empty and nothing is read or printed, so the caller can carry on. Otherwise the result is an
 * exit status: 0 for success or help, 1 when reading, comparing or writing fails, 2 for wrong
 * usage. Notices and errors go to standard error, which keeps the JSON output parseable.
 */
#include "comparecommand.h"

#include "comparejson.h"
#include "core/compare/reportchanges.h"
#include "core/messages.h"
#include "core/reader/reader.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

namespace karvel {

namespace {

constexpr std::string_view CompareOption = "--compare";

int usageError(const std::string& why, std::string_view usage)
{
    std::cerr << "karvel-dump: " << why << "\n" << usage;
    return 2;
}

} // namespace

std::optional<int> RunCompare(int argc, char** argv, std::string_view usage,
                              std::string (*errorText)(const Error& error))
{
    // Leaves out the program's name; argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool compare = false;
    for (const std::string& arg : args)
        compare = compare || arg == CompareOption;
    if (!compare)
        return std::nullopt;

    // OLD and NEW are the two arguments after --compare, whatever they look
    // like; nothing else may be given but --help.
    std::vector<std::string> reports;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            std::cout << usage;
            return 0;
        }
        if (arg == CompareOption) {
            if (!reports.empty())
                return usageError("--compare may be given only once", usage);
            // Both names must follow: with "--compare a" the size is 2 and 0 + 2 >= 2 is refused.
            if (i + 2 >= args.size())
                return usageError("--compare needs OLD and NEW", usage);
            reports = {args[i + 1], args[i + 2]};
            // Steps over OLD and NEW, so a report named "--help" is taken as a file.
            i += 2;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-')
            return usageError("--compare cannot be combined with " + arg, usage);
        return usageError("--compare takes no REPORT besides OLD and NEW", usage);
    }

    try {
        // The changes copy what they hold of the older report, which then
        // goes, as the viewer's comparison does.
        std::optional<Report> oldReport(ReadReportFile(reports[0]));
        const Report newReport = ReadReportFile(reports[1]);
        const ReportChanges changes = CompareReports(*oldReport, newReport, CopiedTexts::Old);
        // Only the old report may go here; newReport stays alive until the JSON is written.
        oldReport.reset();
        std::cerr << DifferentReportsNotice(changes) << std::flush;
        JsonOutput out(stdout);
        JsonWriter json(out);
        WriteChangesJson(json, changes);
        out.append('\n');
        // Checked so that a failed write ends with status 1, not 0.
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
