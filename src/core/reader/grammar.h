#pragma once
// The turn report's grammar as the reader relies on it: the anchor texts,
// where a section's rows start, which word of a line holds what, and the
// placeholders written where the report gives no value.

#include <cstdint>
#include <string_view>

namespace karvel::grammar {

// ---- Sections -------------------------------------------------------------

/// A section's first row stands this many lines below its anchor line; the
/// lines between (titles and dashes) are not read.
inline constexpr std::int32_t RowsBelowAnchor = 3;

/// The first row of the section whose anchor line FindLine gave.
constexpr std::int32_t SectionStart(std::int32_t anchorLine)
{
    return anchorLine + RowsBelowAnchor;
}

/// Whether a section start belongs to a found anchor. FindLine gives 0 both
/// for no match and for a match on line 0, so either start is no section.
constexpr bool IsSection(std::int32_t start)
{
    return start > RowsBelowAnchor;
}

// ---- Anchors ---------------------------------------------------------------

inline constexpr std::string_view HeaderAnchor = "Rizad Vantor game";
inline constexpr std::string_view SizeAnchor = "Size:";
inline constexpr std::string_view PlayersAnchor = "Status of Players";
inline constexpr std::string_view YourShipTypesAnchor = "Your Ship Types";
/// Another race's ship type table: the race's name, then this.
inline constexpr std::string_view ShipTypesSuffix = " Ship Types";
inline constexpr std::string_view YourSystemsAnchor = "Your Systems";
inline constexpr std::string_view UnknownSystemsAnchor = "Unknown Systems";
inline constexpr std::string_view BlockAnchor = "Full Report on System";
inline constexpr std::string_view ProductionAnchor = "Ship in Production";
inline constexpr std::string_view RoutesAnchor = "Routes";
inline constexpr std::string_view FleetAnchor = "Fleet";

// ---- The header line and the size line -------------------------------------

inline constexpr int GameNameWord = 4;
/// The race name is this word without its last character.
inline constexpr int RaceNameWord = 7;
inline constexpr int TurnNumberWord = 9;
inline constexpr int SizeWord = 2;

// ---- A system block ----------------------------------------------------------

/// The system's data row stands this many lines below the block's heading.
inline constexpr std::int32_t SystemRowBelowHeading = 4;
/// The heading's word that names another race's owner, in brackets.
inline constexpr int HeadingOwnerWord = 6;
/// The heading's word that names the system (the fleets' location).
inline constexpr int HeadingSystemWord = 5;
/// A production entry's ninth column stands this many lines below its row.
inline constexpr std::int32_t ProductionColumn9Below = 4;

// ---- Group tables: "<owner> groups at <system>" -----------------------------

inline constexpr int GroupOwnerWord = 1;
inline constexpr int GroupsWord = 2;
inline constexpr int AtWord = 3;
inline constexpr int GroupLocationWord = 4;
inline constexpr std::string_view Groups = "groups";
inline constexpr std::string_view At = "at";
/// The first heading word of the reporting race's own group tables.
inline constexpr std::string_view Your = "Your";

// ---- Fleets: "Fleet <name> (speed <speed> <w> <mass>" ------------------------

inline constexpr int FleetWord = 1;
inline constexpr int FleetNameWord = 2;
inline constexpr int FleetSpeedTagWord = 3;
inline constexpr int FleetSpeedWord = 4;
inline constexpr int FleetMassWord = 6;
inline constexpr std::string_view Fleet = "Fleet";
inline constexpr std::string_view SpeedTag = "(speed";

// ---- Placeholders -------------------------------------------------------------

// String literals, so that record fields can refer to them.

/// Group fields the report does not give.
inline constexpr char NoValue[] = "---";
inline constexpr char Uninhabited[] = "Uninhabited";
inline constexpr char Unknown[] = "Unknown";
/// The pseudo-empires' technology levels.
inline constexpr char NoTech[] = "0";

} // namespace karvel::grammar
