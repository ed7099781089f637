#pragma once
// The reader's routines, one step of a reading each: line and word access,
// the header and the options block, the section parsers and the dispatch.
// Each works on one Report. ReadReportText and ReadReportFile (reader.h) run
// them in order; the tests call them one by one.

#include "core/model/report.h"

#include <cstdint>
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

/// The "Status of Players" rows, then the pseudo-empires "Uninhabited" and
/// "Unknown"; sets PlayersStart.
void ParsePlayers(Report& report);
/// The reporting race's own ship types from YourShipTypesStart on.
void ParseOwnShipTypes(Report& report);
/// Every other race's ship types, in the order of Empires.
void ParseOtherShipTypes(Report& report);
/// The systems known only by position.
void ParseUnknownSystems(Report& report);
/// The system of the block whose heading is headingLine.
void ParseSystem(Report& report, std::int32_t headingLine);
/// Whether a "Your Systems" row's first word is name.
bool IsOwnSystem(const Report& report, std::string_view name);
/// One production entry from its first row.
void ParseProduction(Report& report, std::int32_t firstDataLine);
/// One routes entry from its first row.
void ParseRoute(Report& report, std::int32_t firstDataLine);
/// Every group table whose heading lies from firstLine to lastLine.
void ParseGroups(Report& report, std::int32_t firstLine, std::int32_t lastLine);
/// Every fleet whose line lies from firstLine (the block heading) to lastLine,
/// with its member groups.
void ParseFleets(Report& report, std::int32_t firstLine, std::int32_t lastLine);

/// Runs every section parser in report order, then walks the system blocks.
void ParseReport(Report& report);

} // namespace karvel
