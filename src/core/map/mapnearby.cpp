/*
 * Finds the systems nearest to a place, overall or in one direction, without measuring every one.
 * SystemPlaces copies the readable coordinates out of the report and sorts the systems into cells
 * sized by their spread and number. Both searches then run through walkRings, which hands them
 * systems in growing square rings and asks after each ring whether anything unseen could still
 * matter. The direction helpers work on plain steps and need no index.
 */
#include "core/map/mapnearby.h"

#include "core/reader/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace karvel {

namespace {

/// Beyond this a distance is too large to count (as SystemDistance says).
constexpr double LargestDistance = 1e100;

// Infinity stands for a distance too large to count; both searches drop such systems.
double distanceOf(double dx, double dy)
{
    const double distance = std::hypot(dx, dy);
    return std::isfinite(distance) && distance <= LargestDistance ? distance : std::numeric_limits<double>::infinity();
}

} // namespace

std::optional<Compass> CompassOf(double dx, double dy)
{
    if ((dx == 0 && dy == 0) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    // Degrees clockwise from north, north being the smaller y.
    double bearing = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    if (bearing < 0)
        bearing += 360;
    // Half a sector is added so that each sector is centred on its direction, and the remainder
    // wraps the last half back to north. A step of (1, 0) has bearing 90, and 112.5 / 45 gives 2,
    // E; a bearing of 350 gives 8, which becomes 0, N. The cast needs Compass to stay in clockwise
    // order from N.
    const int sector = static_cast<int>(std::floor((bearing + 22.5) / 45)) % 8;
    return static_cast<Compass>(sector);
}

bool WithinHeading(double dx, double dy, Heading heading)
{
    if (dx == 0 && dy == 0)
        return false;
    // A diagonal step satisfies two headings: (3, -3) counts as both North and East.
    switch (heading) {
    case Heading::North:
        return -dy >= std::abs(dx);
    case Heading::East:
        return dx >= std::abs(dy);
    case Heading::South:
        return dy >= std::abs(dx);
    case Heading::West:
        return -dx >= std::abs(dy);
    }
    return false;
}

SystemPlaces::SystemPlaces(const Report& report)
{
    const std::size_t count = report.Systems.size();
    // NaN marks a system without a place. The arrays keep one slot per system, so an index means
    // the same here as in Report::Systems.
    m_x.assign(count, std::numeric_limits<double>::quiet_NaN());
    m_y.assign(count, std::numeric_limits<double>::quiet_NaN());
    // The extent starts inside out, so that the first place sets all four sides.
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TSystem& system = report.Systems[i];
        const std::optional<double> x = ParseDecimal(system.X), y = ParseDecimal(system.Y);
        if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
            continue;
        m_x[i] = *x;
        m_y[i] = *y;
        left = std::min(left, *x);
        top = std::min(top, *y);
        right = std::max(right, *x);
        bottom = std::max(bottom, *y);
        ++placed;
    }
    // Leaves m_entries empty, which walkRings checks before it touches the cells.
    if (placed == 0)
        return;
    m_left = left;
    m_top = top;
    const double width = right - left, height = bottom - top;
    // About four systems a cell, at most 2048 cells a side; the side a
    // number that keeps the cells' arithmetic finite.
    const double side = std::sqrt(std::max(width, 1e-9) * std::max(height, 1e-9) / static_cast<double>(placed)) * 2;
    // The other terms guard odd layouts. Systems strung out along one line have almost no area, so
    // the area alone would give tiny cells and far too many of them; the lower limit keeps the
    // divisor above zero when all share one place.
    m_cell = std::max({side, width / 2048, height / 2048, 1e-6});
    if (!std::isfinite(m_cell))
        m_cell = std::numeric_limits<double>::max();
    // Counted in doubles, so that a part too large to count takes the last cell.
    auto cellsAcross = [this](double length) {
        const double across = length / m_cell;
        // The extra cell takes the system on the far edge: a width of exactly two cells needs
        // three columns.
        return across >= 0 && across < 2048 ? static_cast<int>(across) + 1 : 2049;
    };
    m_columns = cellsAcross(width);
    m_rows = cellsAcross(height);
    // Used by both the counting and the filing pass; they must agree on each system's cell, or
    // entries would run into the next cell's slice.
    auto cellOf = [&](std::size_t i) {
        const int column = cellAt(m_x[i], m_left, m_columns);
        const int row = cellAt(m_y[i], m_top, m_rows);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    };
    const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    m_start.assign(cells + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isnan(m_x[i]))
            ++m_start[cellOf(i) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        m_start[c + 1] += m_start[c];
    m_entries.resize(placed);
    // Write positions per cell, so that m_start itself stays unchanged for the searches.
    std::vector<std::uint32_t> next(m_start.begin(), m_start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isnan(m_x[i]))
            m_entries[next[cellOf(i)]++] = static_cast<std::uint32_t>(i);
    }
}

int SystemPlaces::cellAt(double value, double origin, int cells) const
{
    // A place searched from may lie outside the systems' extent, and then the nearest edge cell is
    // the start.
    const double at = std::floor((value - origin) / m_cell);
    // Also NaN (a place too far out to count) takes the last cell.
    return at < 0 ? 0 : at < cells ? static_cast<int>(at) : cells - 1;
}

std::optional<ReportPoint> SystemPlaces::place(std::size_t system) const
{
    if (system >= m_x.size() || std::isnan(m_x[system]))
        return std::nullopt;
    return ReportPoint{m_x[system], m_y[system]};
}

template <class Look, class Enough>
void SystemPlaces::walkRings(ReportPoint from, Look look, Enough enough) const
{
    if (m_entries.empty() || !std::isfinite(from.x) || !std::isfinite(from.y))
        return;
    const int column = cellAt(from.x, m_left, m_columns);
    const int row = cellAt(from.y, m_top, m_rows);
    const double infinity = std::numeric_limits<double>::infinity();
    // Ring 0 is the starting cell and ring n the border of a square 2n + 1 cells wide. With cells
    // of 40 from 0 and a place at x = 50, ring 0 covers 40 to 80, so unseen systems are at least
    // 10 away on the left and 30 on the right. A side without cells beyond it counts as infinitely
    // far.
    for (int ring = 0;; ++ring) {
        const int c0 = column - ring, c1 = column + ring, r0 = row - ring, r1 = row + ring;
        for (int r = std::max(r0, 0); r <= std::min(r1, m_rows - 1); ++r) {
            const bool edgeRow = r == r0 || r == r1;
            for (int c = std::max(c0, 0); c <= std::min(c1, m_columns - 1); ++c) {
                if (!edgeRow && c != c0 && c != c1) {
                    // Jumps over the inside of the ring; the loop's own step then lands on its
                    // right edge. With c0 = 2 and c1 = 6 in ten columns, c goes from 3 to 5 and on
                    // to 6. If the right edge lies off the grid, the row ends instead.
                    c = std::max(c, std::min(c1, m_columns) - 1); // inside: an earlier ring's
                    continue;
                }
                const std::size_t cell =
                    static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(c);
                for (std::uint32_t e = m_start[cell]; e < m_start[cell + 1]; ++e)
                    look(static_cast<std::size_t>(m_entries[e]));
            }
        }
        if (c0 <= 0 && r0 <= 0 && c1 >= m_columns - 1 && r1 >= m_rows - 1)
            return; // every cell seen
        // Any system not seen yet lies beyond one of the sides of the
        // square of cells seen that still has cells beyond it.
        const double outside = std::min({c0 > 0 ? from.x - (m_left + c0 * m_cell) : infinity,
                                         c1 < m_columns - 1 ? m_left + (c1 + 1) * m_cell - from.x : infinity,
                                         r0 > 0 ? from.y - (m_top + r0 * m_cell) : infinity,
                                         r1 < m_rows - 1 ? m_top + (r1 + 1) * m_cell - from.y : infinity});
        // A little nearer, for a place rounded into the next cell.
        if (enough(outside - m_cell * 1e-9))
            return;
    }
}

std::vector<NearbySystem> SystemPlaces::nearest(ReportPoint from, std::size_t count,
                                                std::optional<std::size_t> except) const
{
    std::vector<NearbySystem> found;
    if (count == 0)
        return found;
    auto before = [](const NearbySystem& a, const NearbySystem& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.system < b.system);
    };
    walkRings(
        from,
        [&](std::size_t system) {
            // An empty except equals no index, so nothing is left out then.
            if (system == except)
                return;
            const double dx = m_x[system] - from.x, dy = m_y[system] - from.y;
            const double distance = distanceOf(dx, dy);
            if (std::isfinite(distance))
                found.push_back(NearbySystem{system, distance, dx, dy});
        },
        [&](double outside) {
            // Too few found so far means going on, if need be until every cell is seen.
            if (found.size() < count)
                return false;
            // Keep the nearest `count`; done once the last of them lies
            // nearer than anything not yet seen.
            std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count - 1), found.end(),
                             before);
            // What is dropped here cannot come back into the result, since count systems already
            // rank before it and later rings only add more.
            found.resize(count);
            const double last = std::max_element(found.begin(), found.end(), before)->distance;
            // Strictly nearer, because an unseen system at the same distance could have a lower
            // index and would then rank first.
            return last < outside;
        });
    // Needed in any case: the walk can end with every cell seen, which leaves found unsorted and
    // possibly longer than count.
    std::sort(found.begin(), found.end(), before);
    if (found.size() > count)
        found.resize(count);
    return found;
}

std::optional<NearbySystem> SystemPlaces::nearestToward(ReportPoint from, Heading heading,
                                                        std::optional<std::size_t> except) const
{
    std::optional<NearbySystem> best;
    // The rings are walked in full although only a quarter of the directions counts. While best is
    // empty the walk goes on, and on equal distance it continues too, so that a later system in
    // the list can still take over.
    walkRings(
        from,
        [&](std::size_t system) {
            if (system == except)
                return;
            const double dx = m_x[system] - from.x, dy = m_y[system] - from.y;
            // Also passes over a system at the very place searched from, as it has no step.
            if (!WithinHeading(dx, dy, heading))
                return;
            const double distance = distanceOf(dx, dy);
            if (!std::isfinite(distance))
                return;
            if (!best || distance < best->distance || (distance == best->distance && system > best->system))
                best = NearbySystem{system, distance, dx, dy};
        },
        [&](double outside) { return best && best->distance < outside; });
    return best;
}

} // namespace karvel
