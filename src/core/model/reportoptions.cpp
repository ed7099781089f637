/*
 * Holds the one definition of the table that ties each option flag's position to its name and its
 * header line; the extern declaration in the included header gives this const array external
 * linkage.
 */
#include "core/model/reportoptions.h"

namespace karvel {

// Rows must stand in enum order, since nothing ties a row to its flag but its position: SmartMap
// is 6, so the seventh row is its own. A swapped row still compiles, and a missing one leaves
// empty texts at the end. The runs of blanks belong to the line texts.
const std::array<OptionInfo, OptionFlagCount> OptionTable = {{
    {"FullReport", "Full reports (F) on"},     {"Forecast", "Forecast         on"},
    {"LongForecasts", "Long forecasts    on"}, {"MapPrinting", "Map printing     on"},
    {"Production", "Production       on"},     {"TechProduction", "TechProd         on"},
    {"SmartMap", "Smartmap         on"},       {"UnknownListing", "Unknown          on"},
    {"BattleSummary", "Battlesum        on"},  {"LongBattle", "Longbattle       on"},
    {"BattleMass", "Battlemass       on"},     {"BombSummary", "Bombsum          on"},
    {"Techs", "Techs            on"},          {"SortGroups", "Sortgroups       on"},
    {"SortPlanets", "Sortplanets      on"},    {"TechPlus", "Techplus         on"},
    {"AutoUnload", "Autounload       on"},     {"UpgradeCost", "Upgradecost      on"},
    {"FullType", "FullType         on"},       {"ShortInt", "Shortint         on"},
    {"ShowOpts", "Showopts         on"},       {"UnsafeMax", "Unsafemax        on"},
    {"UnsafeBreak", "Unsafebreak      on"},    {"ShowFrom", "Showfrom         on"},
    {"SysMass", "Sysmass          on"},        {"twocol", "twocol           on"},
    {"Cartesian", "Cartesian        on"},      {"Pedantic", "Pedantic         on"},
}};

} // namespace karvel
