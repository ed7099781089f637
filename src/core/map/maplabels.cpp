/*
 * Gives names their places in a single greedy pass. The obstacles go into a grid of taken boxes
 * first, and each box chosen for a name joins them, so earlier candidates take precedence and a
 * placed name is never moved. The grid hashes its cells, which lets boxes lie anywhere on the
 * screen, negative coordinates included.
 */
#include "core/map/maplabels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace karvel {

namespace {

/// Boxes sorted into square cells of the screen, for the overlap tests.
class BoxGrid {
public:
    // Files the box under each cell it touches, so a box from 60 to 130 across is listed in
    // columns 0, 1 and 2. Two overlapping boxes therefore share at least one cell, which
    // overlapsAny relies on.
    void add(const LabelBox& box)
    {
        const auto id = static_cast<std::uint32_t>(m_boxes.size());
        m_boxes.push_back(box);
        forCells(box, [&](long long key) {
            m_cells[key].push_back(id);
            return true;
        });
    }

    bool overlapsAny(const LabelBox& box) const
    {
        bool found = false;
        forCells(box, [&](long long key) {
            const auto cell = m_cells.find(key);
            if (cell == m_cells.end())
                return true;
            for (const std::uint32_t id : cell->second) {
                if (m_boxes[id].overlaps(box)) {
                    found = true;
                    // Ends the walk in forCells, since one overlap is enough.
                    return false;
                }
            }
            return true;
        });
        return found;
    }

private:
    static constexpr double CellSide = 64;

    /// Calls visit with each cell the box covers until it returns false.
    template <typename Visit>
    static void forCells(const LabelBox& box, Visit visit)
    {
        const auto first = [](double at) { return static_cast<long long>(std::floor(at / CellSide)); };
        const long long column0 = first(box.left), column1 = first(box.right);
        const long long row0 = first(box.top), row1 = first(box.bottom);
        for (long long row = row0; row <= row1; ++row) {
            for (long long column = column0; column <= column1; ++column) {
                // Row and column share one key, multiplied rather than shifted because rows can be
                // negative. Should two cells ever share a key, that only costs extra tests, as
                // overlaps decides.
                if (!visit(row * (1LL << 32) + column))
                    return;
            }
        }
    }

    std::vector<LabelBox> m_boxes;
    std::unordered_map<long long, std::vector<std::uint32_t>> m_cells;
};

// The size limit bounds the number of cells forCells walks for a box. An obstacle that fails this
// blocks nothing; a place that fails it is passed over.
bool finite(const LabelBox& box)
{
    return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) && std::isfinite(box.bottom)
        && box.right - box.left < 1e6 && box.bottom - box.top < 1e6;
}

} // namespace

std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& candidates,
                                     const std::vector<LabelBox>& obstacles, const std::optional<LabelBox>& bounds)
{
    auto inside = [&bounds](const LabelBox& box) {
        return !bounds
            || (box.left >= bounds->left && box.top >= bounds->top && box.right <= bounds->right
                && box.bottom <= bounds->bottom);
    };
    BoxGrid taken;
    for (const LabelBox& obstacle : obstacles) {
        if (finite(obstacle))
            taken.add(obstacle);
    }
    std::vector<PlacedLabel> placed;
    for (const LabelCandidate& c : candidates) {
        const double halfHeight = c.height / 2;
        const double halfWidth = c.width / 2;
        // The order is the order of preference. For a dot at (100, 50), a 40 by 10 text and a gap
        // of 6, the right box spans 106 to 146 and the left one 54 to 94, both 45 to 55 down.
        const std::array<LabelBox, 4> places{
            LabelBox{c.x + c.gap, c.y - halfHeight, c.x + c.gap + c.width, c.y + halfHeight}, // right
            LabelBox{c.x - c.gap - c.width, c.y - halfHeight, c.x - c.gap, c.y + halfHeight}, // left
            LabelBox{c.x - halfWidth, c.y - c.gap - c.height, c.x + halfWidth, c.y - c.gap},  // above
            LabelBox{c.x - halfWidth, c.y + c.gap, c.x + halfWidth, c.y + c.gap + c.height},  // below
        };
        for (const LabelBox& place : places) {
            if (!finite(place) || !inside(place) || taken.overlapsAny(place))
                continue;
            taken.add(place);
            // The dot goes along because names without a place leave no entry, so positions here
            // need not match those of the candidates.
            placed.push_back(PlacedLabel{c.dot, place});
            break;
        }
    }
    return placed;
}

} // namespace karvel
