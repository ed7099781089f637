#pragma once
// Everything read from one turn report: the record lists and the report-wide
// values. The reader fills a fresh Report; the viewer only reads it.

#include "core/model/records.h"
#include "core/model/reportoptions.h"
#include "core/model/reporttext.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// The first of the players table's columns that Report::StatusTitles names.
inline constexpr int FirstStatusColumn = 6;

/// One read report. At construction every text is empty, every number 0,
/// every flag off and every list empty: no report is loaded. A report owns
/// every text its records refer to; it can be moved (the texts stay where
/// they are) but not copied.
struct Report {
    Report() = default;
    Report(Report&&) noexcept = default;
    Report& operator=(Report&&) noexcept = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    /// A copy of text kept by the report, for a record made by hand.
    TextRef keep(std::string_view text) { return Text.keep(text); }

    ReportText Text;              ///< the lines the reader scanned
    bool TextIsUtf8 = false;      ///< the whole text is valid UTF-8 (for display only)
    std::uint64_t Generation = 0; ///< changes with each report read; 0 for none
    /// The Generation of the report that was opened first of those that
    /// reloaded the same file since: what a view keeps over a reload (a
    /// grid's sort and filter) lasts as long as this does.
    std::uint64_t Lineage = 0;

    TextRef GameName;
    TextRef RaceName;
    TextRef TurnNumber;
    double MapSize = 0.0;
    std::int32_t MapCenter = 0;
    std::int32_t FirstLine = 0;
    std::int32_t LineCount = 0;
    std::int32_t HeaderEnd = 0;
    std::int32_t PlayersStart = 0;
    std::int32_t YourSystemsStart = 0;
    std::int32_t UnknownSystemsStart = 0;
    std::int32_t YourShipTypesStart = 0;
    TReportOptions ReportOptions{};
    /// Words 6 to 10 of the "Status of Players" title row (the line after
    /// its heading), the captions of the empires' Column6 to Column10; empty
    /// where the row has no such word or the report no such table.
    std::array<TextRef, 5> StatusTitles{};

    std::vector<TEmpire> Empires;
    std::vector<TShipType> ShipTypes;
    std::vector<TSystem> Systems;
    std::vector<TProduct> Products;
    std::vector<TRoute> Routes;
    std::vector<TGroup> Groups;
    std::vector<TFleet> Fleets;
};

/// The names of the empire fields that Report::StatusTitles gives captions:
/// Column6 to Column10.
inline const std::array<TextRef, 5> StatusFieldNames{"Column6", "Column7", "Column8", "Column9", "Column10"};

/// The caption of an empire field as the Status group shows it: for Column6
/// to Column10 the players table's own title of that column, where the
/// report's title row has one; every other field, and a column without a
/// title, by its field name.
inline TextRef EmpireFieldCaption(const Report& report, TextRef field)
{
    for (std::size_t i = 0; i < StatusFieldNames.size(); ++i) {
        if (field == StatusFieldNames[i])
            return report.StatusTitles[i].empty() ? field : report.StatusTitles[i];
    }
    return field;
}

/// The caption of each of the five status columns (an empire's Column6 to
/// Column10) as the viewer names them, by EmpireFieldCaption: the word of
/// the players table's title row, or "Column6" and so on where the row has
/// none.
inline std::array<std::string_view, 5> StatusColumnTitles(const Report& report)
{
    std::array<std::string_view, 5> titles{};
    for (std::size_t i = 0; i < titles.size(); ++i)
        titles[i] = EmpireFieldCaption(report, StatusFieldNames[i]).view();
    return titles;
}

} // namespace karvel
