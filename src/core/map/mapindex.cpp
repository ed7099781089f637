/*
 * Sorts the dots of a map into a grid that covers the picture and a margin of one cell, and
 * answers position queries from it. The constructor counts the dots of each cell, sums the counts
 * into start offsets and then files the dot indices, so neighbouring cells of a row form one
 * unbroken slice of the entries. The queries turn their rectangle into a range of cells, read one
 * slice per row and test each dot exactly, as cells only narrow the choice. A default-built index
 * has no columns, and cellRange then refuses every rectangle.
 */
#include "core/map/mapindex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvel {

namespace {

/// The cell of a coordinate, rounded towards minus infinity.
int cellOf(double at, int origin, int cellSide)
{
    return static_cast<int>(std::floor((at - origin) / cellSide));
}

double squared(double value)
{
    return value * value;
}

} // namespace

// The initialisers read members set before them, so m_cellSide, m_origin, m_end and m_columns must
// stay declared in that order. A side of 100 gives origin -16, end 116 and (132 + 15) / 16 = 9
// columns.
MapIndex::MapIndex(const MapLayout& layout, int side)
    : m_origin(-m_cellSide)
    , m_end(std::max(side, 1) + m_cellSide)
    , m_columns((m_end - m_origin + m_cellSide - 1) / m_cellSide)
{
    const std::size_t count = layout.dots.size();
    m_x.reserve(count);
    m_y.reserve(count);
    const auto cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_columns);
    // The largest value marks a dot outside the grid, which the filing pass below skips.
    std::vector<std::uint32_t> cellOfDot(count, std::numeric_limits<std::uint32_t>::max());
    m_start.assign(cells + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const MapDot& dot = layout.dots[i];
        // Stored before the range check, so that positions in m_x and m_y stay equal to indices in
        // the layout's list.
        m_x.push_back(dot.x);
        m_y.push_back(dot.y);
        if (dot.x < m_origin || dot.y < m_origin || dot.x >= m_end || dot.y >= m_end)
            continue;
        const int column = cellOf(dot.x, m_origin, m_cellSide);
        const int row = cellOf(dot.y, m_origin, m_cellSide);
        cellOfDot[i] = static_cast<std::uint32_t>(row * m_columns + column);
        // Counted one slot up, so that the running sum leaves each cell's start in its own slot:
        // counts 2, 0, 3 become 0, 2, 2, 5.
        ++m_start[cellOfDot[i] + 1];
    }
    for (std::size_t cell = 0; cell < cells; ++cell)
        m_start[cell + 1] += m_start[cell];
    m_entries.resize(m_start[cells]);
    // Write positions, advanced as cells fill, while m_start keeps the starts. Walking the dots in
    // ascending order gives list order within a cell.
    std::vector<std::uint32_t> next(m_start.begin(), m_start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (cellOfDot[i] != std::numeric_limits<std::uint32_t>::max())
            m_entries[next[cellOfDot[i]]++] = static_cast<std::uint32_t>(i);
    }
}

bool MapIndex::cellRange(double left, double top, double right, double bottom, int& column0, int& row0, int& column1,
                         int& row1) const
{
    if (m_columns == 0 || !(left <= right) || !(top <= bottom))
        return false;
    const double last = m_columns - 1;
    auto clampCell = [&](double at) {
        const double cell = std::floor((at - m_origin) / m_cellSide);
        // Clamped before the cast, since converting a double beyond int's range is undefined. One
        // cell of slack on either side keeps a miss visible: a rectangle left of the grid ends in
        // column -1, below column0 = 0, and the range comes out empty.
        return static_cast<int>(std::clamp(cell, -1.0, last + 1));
    };
    column0 = std::max(0, clampCell(left));
    row0 = std::max(0, clampCell(top));
    column1 = std::min(m_columns - 1, clampCell(right));
    row1 = std::min(m_columns - 1, clampCell(bottom));
    return column0 <= column1 && row0 <= row1;
}

void MapIndex::dotsIn(double left, double top, double right, double bottom, std::vector<std::uint32_t>& out) const
{
    int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
    if (!cellRange(left, top, right, bottom, column0, row0, column1, row1))
        return;
    auto inside = [&](std::size_t i) { return m_x[i] >= left && m_x[i] <= right && m_y[i] >= top && m_y[i] <= bottom; };
    // Only what this call appends is sorted at the end; earlier contents of out stay as they are.
    const std::size_t first = out.size();
    const auto covered = static_cast<std::size_t>(column1 - column0 + 1) * static_cast<std::size_t>(row1 - row0 + 1);
    std::size_t entries = 0;
    // Stops counting once a quarter of all entries is reached, as that settles the choice below.
    for (int row = row0; row <= row1 && entries * 4 < m_entries.size(); ++row)
        entries += m_start[static_cast<std::size_t>(row * m_columns + column1) + 1]
            - m_start[static_cast<std::size_t>(row * m_columns + column0)];
    if (entries * 4 >= m_entries.size() && covered > 64) {
        // Most of the map: one walk in list order costs less than sorting.
        for (std::size_t i = 0; i < m_x.size(); ++i) {
            // Repeats the constructor's range check, because m_x also holds dots that were never
            // indexed, and both ways must give the same result.
            if (inside(i) && m_x[i] >= m_origin && m_x[i] < m_end && m_y[i] >= m_origin && m_y[i] < m_end)
                out.push_back(static_cast<std::uint32_t>(i));
        }
        return;
    }
    for (int row = row0; row <= row1; ++row) {
        const std::size_t from = m_start[static_cast<std::size_t>(row * m_columns + column0)];
        const std::size_t to = m_start[static_cast<std::size_t>(row * m_columns + column1) + 1];
        for (std::size_t e = from; e < to; ++e) {
            if (inside(m_entries[e]))
                out.push_back(m_entries[e]);
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::optional<std::size_t> MapIndex::nearest(MapPointF point, double radius) const
{
    int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
    // A dot's centre lies half a pixel right of and below its pixel.
    if (!(radius >= 0)
        || !cellRange(point.x - 0.5 - radius, point.y - 0.5 - radius, point.x - 0.5 + radius, point.y - 0.5 + radius,
                      column0, row0, column1, row1))
        return std::nullopt;
    std::optional<std::size_t> best;
    double bestDistance = squared(radius);
    for (int row = row0; row <= row1; ++row) {
        const std::size_t from = m_start[static_cast<std::size_t>(row * m_columns + column0)];
        const std::size_t to = m_start[static_cast<std::size_t>(row * m_columns + column1) + 1];
        for (std::size_t e = from; e < to; ++e) {
            const std::uint32_t i = m_entries[e];
            const double distance = squared(m_x[i] + 0.5 - point.x) + squared(m_y[i] + 0.5 - point.y);
            // bestDistance starts at the squared radius, so a dot exactly on the radius is
            // accepted only through !best. Cells are not visited in list order, hence the explicit
            // index comparison for ties.
            if (distance < bestDistance || (distance == bestDistance && (!best || i > *best))) {
                best = i;
                bestDistance = distance;
            }
        }
    }
    return best;
}

bool MapIndex::standsApart(std::size_t dot, double apart) const
{
    if (dot >= m_x.size())
        return false;
    const double x = m_x[dot], y = m_y[dot];
    int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
    // No indexed dot can be near when the surroundings miss the grid.
    if (!cellRange(x - apart, y - apart, x + apart, y + apart, column0, row0, column1, row1))
        return true;
    const double limit = squared(apart);
    for (int row = row0; row <= row1; ++row) {
        const std::size_t from = m_start[static_cast<std::size_t>(row * m_columns + column0)];
        const std::size_t to = m_start[static_cast<std::size_t>(row * m_columns + column1) + 1];
        for (std::size_t e = from; e < to; ++e) {
            const std::uint32_t i = m_entries[e];
            if (i == dot)
                continue;
            const double distance = squared(m_x[i] - x) + squared(m_y[i] - y);
            // Of several dots on one pixel only the last can stand apart: with dots 4 and 9
            // together, 4 fails because of 9, while 9 ignores 4.
            if (distance == 0 ? i > dot : distance < limit)
                return false;
        }
    }
    return true;
}

} // namespace karvel
