#pragma once
// The systems near a place of the map, nearest first, and the nearest one
// in a direction: for the map as a list and for travelling the map by keys.

#include "core/model/report.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace karvel {

/// A place in report coordinates.
struct ReportPoint {
    double x = 0, y = 0;
};

/// One of the eight sectors of 45 degrees around a place, north up (the
/// smaller report y), each centred on its direction.
enum class Compass { N, NE, E, SE, S, SW, W, NW };

/// The sector the step (dx, dy) from one place to another lies in; none for
/// no step. A step on the border of two sectors lies in the later one
/// clockwise from north.
std::optional<Compass> CompassOf(double dx, double dy);

/// The four arrows of the keyboard, north up.
enum class Heading { North, East, South, West };

/// Whether the step (dx, dy) lies within 45 degrees (both bounds included)
/// of the heading; never for no step.
bool WithinHeading(double dx, double dy, Heading heading);

/// A system near a place.
struct NearbySystem {
    std::size_t system = 0; ///< index into Report::Systems
    double distance = 0;    ///< report units, as SystemDistance gives it
    double dx = 0, dy = 0;  ///< the step from the place to the system
};

/// The places of a report's systems (their X and Y read as numbers, as
/// SystemDistance reads them) sorted into square cells, so that the systems
/// near a place are found without walking every one. Systems without a
/// place are left out.
class SystemPlaces {
public:
    SystemPlaces() = default;
    explicit SystemPlaces(const Report& report);

    /// The systems with a place.
    std::size_t size() const { return m_entries.size(); }
    /// A system's place; none without one.
    std::optional<ReportPoint> place(std::size_t system) const;

    /// The `count` systems nearest the place, but `except`, nearest first;
    /// equally near ones in list order.
    std::vector<NearbySystem> nearest(ReportPoint from, std::size_t count,
                                      std::optional<std::size_t> except = std::nullopt) const;

    /// The nearest system, but `except`, whose step from the place lies
    /// within 45 degrees of the heading (WithinHeading); among equally near
    /// ones, the later in list order. None when no system lies there.
    std::optional<NearbySystem> nearestToward(ReportPoint from, Heading heading,
                                              std::optional<std::size_t> except = std::nullopt) const;

private:
    /// Calls look(system) for the systems cell ring by cell ring around the
    /// place, and after each ring enough(outside) with the distance beyond
    /// which every system not yet looked at lies; stops when it says so or
    /// every cell was seen.
    template <class Look, class Enough>
    void walkRings(ReportPoint from, Look look, Enough enough) const;
    /// The column (or row) of a coordinate, clamped to the cells.
    int cellAt(double value, double origin, int cells) const;

    std::vector<double> m_x, m_y; ///< every system's place; NaN without one
    double m_left = 0, m_top = 0, m_cell = 1;
    int m_columns = 0, m_rows = 0;
    std::vector<std::uint32_t> m_start;   ///< first entry of each cell, and one past the last
    std::vector<std::uint32_t> m_entries; ///< systems, cell by cell, in list order within a cell
};

} // namespace karvel
