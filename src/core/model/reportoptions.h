#pragma once
// The 28 option switches a report may print in its header, in storage order.

#include <array>
#include <cstddef>
#include <string_view>

namespace karvel {

/// Positions of the option flags in storage order.
enum OptionFlag : std::size_t {
    FullReport,
    Forecast,
    LongForecasts,
    MapPrinting,
    Production,
    TechProduction,
    SmartMap,
    UnknownListing,
    BattleSummary,
    LongBattle,
    BattleMass,
    BombSummary,
    Techs,
    SortGroups,
    SortPlanets,
    TechPlus,
    AutoUnload,
    UpgradeCost,
    FullType,
    ShortInt,
    ShowOpts,
    UnsafeMax,
    UnsafeBreak,
    ShowFrom,
    SysMass,
    twocol,
    Cartesian,
    Pedantic,
    OptionFlagCount
};

/// A flag's name and the exact header line text that switches it on.
struct OptionInfo {
    std::string_view name;
    std::string_view lineText;
};

/// Name and line text of every flag, indexed by OptionFlag.
extern const std::array<OptionInfo, OptionFlagCount> OptionTable;

/// The 28 flags of one report; all off until the reader sets them.
using TReportOptions = std::array<bool, OptionFlagCount>;

} // namespace karvel
