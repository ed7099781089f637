#pragma once
// The star map's maths, free of any toolkit: picture size, centre, scaling of
// report coordinates to pixels, dot colours and the hit test.

#include "core/error.h"
#include "core/model/report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// An RGB colour.
struct MapColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const MapColour&, const MapColour&) = default;
};

inline constexpr MapColour OwnColour{0, 128, 0};         ///< the reporting race
inline constexpr MapColour UnknownColour{192, 192, 192}; ///< owner "Unknown"
inline constexpr MapColour UninhabitedColour{0, 0, 255}; ///< owner "Uninhabited"
inline constexpr MapColour OtherColour{255, 0, 0};       ///< any other owner

/// Pixels per report unit on both axes.
inline constexpr int MapScale = 5;
/// Largest picture side that is drawn.
inline constexpr std::int64_t MaxMapSide = 8192;

/// Picture side for a map size: 5 x T + 25, T the size cut towards zero;
/// no value when that does not fit a signed 32-bit integer.
std::optional<std::int32_t> MapSide(double mapSize);

/// Half the side, rounded to the nearest integer, an exact half to even.
std::int32_t MapCenterFor(std::int32_t side);

/// Result of converting one coordinate text to a pixel.
struct MapCoordResult {
    std::optional<std::int32_t> pixel; ///< set when the text converts
    /// When not converted, why, as a message template whose subject is the
    /// text (messages::NotAFloat or messages::CoordinateTooFarOut); else empty.
    std::string_view problem;
};

/// Pixel of a coordinate text: the nearest integer to 5 x value (half to
/// even) plus mapCenter; no pixel when the text is no number or the pixel
/// does not fit a signed 32-bit integer.
MapCoordResult MapCoord(std::string_view text, std::int32_t mapCenter);

/// True when the text's pixel lies within 5 pixels of pixel (both bounds
/// count); a text without a pixel is never near.
bool NearCoord(std::string_view text, std::int32_t pixel, std::int32_t mapCenter);

/// The dot colour for a system owner.
MapColour DotColour(const Report& report, const TSystem& system);

/// One system's place on the map.
struct MapDot {
    /// Index into Report::Systems (a report within the size limit has far
    /// fewer than 2^32 systems).
    std::uint32_t system = 0;
    std::int32_t x = 0, y = 0;
    MapColour colour;
};

/// Everything a drawing of the report needs, computed once per drawing.
struct MapLayout {
    std::optional<std::int32_t> side; ///< picture side; none when it does not fit
    std::int32_t center = 0;          ///< MapCenter (0 when side has none)
    std::vector<MapDot> dots;         ///< systems whose coordinates convert, in list order
    /// Why the map cannot be shown whole: a side that cannot be drawn (too
    /// large to count, below 1 pixel, above MaxMapSide), else the first
    /// coordinate that did not convert. None when the map is drawn whole.
    std::optional<Error> problem;
};

/// Lays out the report's map: side, centre, one dot per system whose two
/// coordinates convert, and the problem that keeps it from being drawn
/// whole, if any.
MapLayout LayoutMap(const Report& report);
/// The same on up to that many threads, this one among them: a long list of
/// systems is laid out in parts side by side, joined in list order.
MapLayout LayoutMap(const Report& report, unsigned threads);

/// The index into layout.dots of the last dot in list order whose pixel
/// lies within 5 pixels of (x, y) on both axes and whose system the report
/// holds; none when there is no such dot.
std::optional<std::size_t> DotAtPoint(const Report& report, const MapLayout& layout, std::int32_t x, std::int32_t y);

/// The name of the last system in list order whose pixel lies within 5
/// pixels of (x, y) on both axes (the system of DotAtPoint), or the empty text.
std::string SystemAtPoint(const Report& report, const MapLayout& layout, std::int32_t x, std::int32_t y);

} // namespace karvel
