#pragma once
// The report reader: line and word access, the header, the options block and
// the section parsers, each working on one Report.

#include "core/model/report.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace karvel {

// ---- Text access ---------------------------------------------------------

/// The text of a line, untrimmed; empty for an index at or past the line count.
std::string_view LineText(const Report& report, std::int32_t line);

/// The first line from `from` to `to` inclusive that contains text, or 0 when
/// none does (a match on line 0 also gives 0). An empty text matches nothing.
std::int32_t FindLine(const Report& report, std::string_view text, std::int32_t from, std::int32_t to);

/// The n-th blank-separated word of the trimmed line, counted from 1; empty
/// for n below 1, beyond the last word, or a line outside the text.
std::string_view GetWord(const Report& report, std::int32_t line, int n);

// ---- Loading and header ---------------------------------------------------

/// Reads the header area, header values, option flags and map size.
/// Throws Error when the size is missing or no number.
void LoadReport(Report& report);

/// Switches on the option flags the header area names (gate: ShowOpts).
void ParseOptions(Report& report);

/// Makes the six record lists other than Empires new and empty.
void CreateLists(Report& report);

/// Sets YourSystemsStart, YourShipTypesStart and UnknownSystemsStart.
void FindSectionStarts(Report& report);

// ---- Section parsers ------------------------------------------------------

void ParsePlayers(Report& report);
void ParseOwnShipTypes(Report& report);
void ParseOtherShipTypes(Report& report);
void ParseUnknownSystems(Report& report);
void ParseSystem(Report& report, std::int32_t headingLine);
bool IsOwnSystem(const Report& report, std::string_view name);
void ParseProduction(Report& report, std::int32_t firstDataLine);
void ParseRoute(Report& report, std::int32_t firstDataLine);
void ParseGroups(Report& report, std::int32_t firstLine, std::int32_t lastLine);
void ParseFleets(Report& report, std::int32_t firstLine, std::int32_t lastLine);

/// Runs every section parser in report order, then walks the system blocks.
void ParseReport(Report& report);

// ---- Entry points ---------------------------------------------------------

/// Reads a report from its bytes into a fresh model (byte-order marks
/// handled as the file reader does). Throws Error on a bad size, and
/// when tables that run on into each other would read far more rows than
/// the text has lines (a message about the file, its path left empty).
Report ReadReportText(std::string bytes);

/// Reads the file at path into a fresh model. Throws Error with
/// "Cannot open file %s" when it cannot be read, and when it is too large;
/// a message about the file as a whole names its path.
Report ReadReportFile(const std::string& path);

/// Files larger than this are refused before they are read.
inline constexpr std::uint64_t MaxReportFileSize = std::uint64_t(1) << 30;

} // namespace karvel
