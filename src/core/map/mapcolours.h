#pragma once
// The map's colours in each colour mode: by owner (the plain map), by the
// player's relation to the owner, or by a figure of the system on the
// viridis scale, or by how long ago each system was last seen; on white or on
// the dark map, with the owner colours that players with a colour-vision
// deficiency tell apart; and the systems known only by position drawn as an
// earlier turn saw them.

#include "core/map/starmap.h"
#include "core/model/report.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// The player's relation to an empire.
enum class Relation { None, Ally, Neutral, Enemy };

/// What the dots' colours tell.
enum class ColourMode { Owner, Relation, Population, Industry, Resources, LastSeen };

/// Entry `entry` (0 to 255, clamped) of the viridis scale, from dark
/// violet through blue and green to yellow.
MapColour Viridis(int entry);

/// The viridis entry of a value on a scale from lowest to highest: linear,
/// rounded to the nearest; 128 when lowest equals highest.
int ScaleEntry(double value, double lowest, double highest);

/// The colour of a system without the figure shown.
inline constexpr MapColour NoNumberColour{128, 128, 128};

/// The colours of one look of the map.
struct MapPalette {
    MapColour background{255, 255, 255};
    MapColour text{0, 0, 0}; ///< names beside the dots
    MapColour own = OwnColour, other = OtherColour, uninhabited = UninhabitedColour, unknown = UnknownColour;
    /// Others' systems in the relation mode.
    MapColour ally{230, 170, 0}, neutral{150, 80, 200}, enemy{200, 0, 0}, none{140, 90, 40};
};

/// The palette of the plain map (white), or of the dark map; with safe
/// colours, owner colours apart under the common colour-vision deficiencies.
MapPalette PaletteFor(bool dark, bool safe);

/// The groups of dots the legend counts, in its order.
/// LastKnown: systems known only by position, drawn as an earlier turn saw
/// them (and so not counted as Unknown).
enum class DotGroup : std::size_t { Own, Ally, Neutral, Enemy, Other, Uninhabited, Unknown, LastKnown };
inline constexpr std::size_t DotGroups = 8;

/// How an earlier turn saw a system that the shown turn knows only by
/// position (its Owner is "Unknown").
struct LastSighting {
    std::uint32_t system = 0; ///< index into the shown report's Systems
    std::string turn;         ///< the TurnNumber of the turn that saw it
    std::string owner;        ///< its Owner there, an owner other than "Unknown"
    std::string population;   ///< its Population there
    /// Turns since: the shown turn's number less that turn's (above 0).
    double age = 0;
};
/// The sightings of a report's systems, ascending by system, each once.
using LastSightings = std::vector<LastSighting>;

/// A last-known owner's colour: the owner's colour blended toward white by
/// min(0.7, 0.15 x age), the age counted at least 1; never pure white, and
/// never one of the plain map's four colours nor the palette's (owner and
/// relation colours).
MapColour LastKnownColour(MapColour owner, double age, const MapPalette& palette);

/// A system last seen uninhabited: pale blue.
inline constexpr MapColour LastUninhabitedColour{150, 190, 255};

/// The colours of a layout's dots in a mode.
struct DotColouring {
    ColourMode mode = ColourMode::Owner;
    MapPalette palette;
    std::vector<MapColour> dots; ///< one per dot of the layout
    /// The dots of each group (owner mode: allies, neutral and enemies
    /// count as Other).
    std::array<std::size_t, DotGroups> groups{};
    /// The figure modes: the lowest and highest figure shown (none without
    /// any), and the dots without a figure.
    std::optional<double> lowest, highest;
    std::size_t withoutNumber = 0;
    /// The owner and relation modes: the systems known only by position are
    /// drawn as last seen (DotGroup::LastKnown).
    bool lastKnown = false;
};

/// The player's relation to an owner (its name's bytes).
using RelationOf = std::function<Relation(std::string_view owner)>;

/// Colours every dot of the layout in the mode with the palette. In the
/// owner and relation modes uninhabited and unknown systems take the
/// palette's uninhabited and unknown colours and the reporting race's its
/// own; the relation mode colours others by relationOf. A figure mode reads
/// the figure as a number and places it on viridis from the lowest to the
/// highest figure of the layout; a system without one is NoNumberColour.
///
/// With sightings, the owner and relation modes draw a system whose Owner is
/// "Unknown" and that has a sighting in the colour the mode gives its owner
/// there (own, other or its relation's), as LastKnownColour makes it, or
/// LastUninhabitedColour for one seen uninhabited. The LastSeen mode is a
/// figure mode whose figure is the age of the last sighting: 0 for a system
/// whose Owner is not "Unknown", the sighting's age for one that has one;
/// the others have no figure. It needs sightings (none: no system has one).
DotColouring ColourDots(const Report& report, const MapLayout& layout, ColourMode mode, const MapPalette& palette,
                        const RelationOf& relationOf, const LastSightings* sightings = nullptr);

} // namespace karvel
