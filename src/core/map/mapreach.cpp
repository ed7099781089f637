#include "core/map/mapreach.h"

#include "core/map/mapdistance.h"
#include "core/reader/numbers.h"
#include "core/reader/reader.h"
#include "core/reader/taskteam.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace karvel {

namespace {

/// The dots a task of the reach takes at a time.
constexpr std::size_t ReachPiece = 2048;

struct Place {
    double x = 0, y = 0;
};

std::optional<Place> placeOf(const TSystem& system)
{
    const std::optional<double> x = ParseDecimal(system.X), y = ParseDecimal(system.Y);
    if (!x || !y)
        return std::nullopt;
    return Place{*x, *y};
}

/// The centres sorted into square cells, for the nearest centre of a place.
class CentreGrid {
public:
    CentreGrid(std::vector<std::pair<std::size_t, Place>> centres)
        : m_centres(std::move(centres))
    {
        m_left = m_top = std::numeric_limits<double>::infinity();
        double right = -m_left, bottom = -m_top;
        for (const auto& [system, at] : m_centres) {
            m_left = std::min(m_left, at.x);
            m_top = std::min(m_top, at.y);
            right = std::max(right, at.x);
            bottom = std::max(bottom, at.y);
        }
        const double width = std::max(right - m_left, 1e-9), height = std::max(bottom - m_top, 1e-9);
        // A few centres a cell, and at most 1024 cells a side.
        m_cell = std::max(
            {std::sqrt(width * height / static_cast<double>(m_centres.size())) * 2, width / 1024, height / 1024, 1e-6});
        m_columns = static_cast<int>(width / m_cell) + 1;
        m_rows = static_cast<int>(height / m_cell) + 1;
        m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
        for (std::size_t i = 0; i < m_centres.size(); ++i)
            m_cells[cellOf(m_centres[i].second)].push_back(static_cast<std::uint32_t>(i));
    }

    /// The nearest centre to the place no further than most (the distance
    /// as SystemDistance gives it, from the centre), the earlier centre
    /// among equally near ones.
    std::optional<std::pair<std::size_t, double>> nearest(const Place& at, double most) const
    {
        const int column = std::clamp(static_cast<int>(std::floor((at.x - m_left) / m_cell)), 0, m_columns - 1);
        const int row = std::clamp(static_cast<int>(std::floor((at.y - m_top) / m_cell)), 0, m_rows - 1);
        double best = std::numeric_limits<double>::infinity();
        double bestSquare = best;
        std::size_t bestCentre = 0;
        for (int ring = 0;; ++ring) {
            const int c0 = column - ring, c1 = column + ring, r0 = row - ring, r1 = row + ring;
            for (int r = std::max(r0, 0); r <= std::min(r1, m_rows - 1); ++r) {
                for (int c = std::max(c0, 0); c <= std::min(c1, m_columns - 1); ++c) {
                    if (r != r0 && r != r1 && c != c0 && c != c1)
                        continue; // inside: an earlier ring's
                    for (const std::uint32_t i : m_cells[static_cast<std::size_t>(r) * m_columns + c]) {
                        const auto& [system, from] = m_centres[i];
                        const double dx = at.x - from.x, dy = at.y - from.y;
                        // The square is a few units in the last place off the
                        // distance's; a centre clearly further than the best
                        // is passed over without the costly exact distance.
                        if (dx * dx + dy * dy > bestSquare)
                            continue;
                        const double distance = std::hypot(dx, dy);
                        if (distance < best || (distance == best && system < bestCentre)) {
                            best = distance;
                            bestCentre = system;
                            bestSquare = best * best * (1 + 1e-9) + 1e-300;
                        }
                    }
                }
            }
            if (c0 <= 0 && r0 <= 0 && c1 >= m_columns - 1 && r1 >= m_rows - 1)
                break; // every cell seen
            // Any centre not seen yet lies outside the square of cells seen.
            const double left = m_left + c0 * m_cell, right = m_left + (c1 + 1) * m_cell;
            const double top = m_top + r0 * m_cell, bottom = m_top + (r1 + 1) * m_cell;
            const double outside = std::min({at.x - left, right - at.x, at.y - top, bottom - at.y});
            if (outside > 0 && (best <= outside || outside > most))
                break;
        }
        if (!(best <= most) || !std::isfinite(best) || best > 1e100)
            return std::nullopt;
        return std::pair{bestCentre, best};
    }

private:
    std::size_t cellOf(const Place& at) const
    {
        const int column = std::clamp(static_cast<int>((at.x - m_left) / m_cell), 0, m_columns - 1);
        const int row = std::clamp(static_cast<int>((at.y - m_top) / m_cell), 0, m_rows - 1);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
    }

    std::vector<std::pair<std::size_t, Place>> m_centres;
    double m_left = 0, m_top = 0, m_cell = 1;
    int m_columns = 1, m_rows = 1;
    std::vector<std::vector<std::uint32_t>> m_cells;
};

} // namespace

std::optional<double> ReachDistance(std::string_view speed, int turns)
{
    const std::optional<double> perTurn = ParseDecimal(speed);
    if (!perTurn || !(*perTurn > 0) || turns < 0)
        return std::nullopt;
    return *perTurn * turns;
}

std::vector<ReachedSystem> SystemsInReach(const Report& report, const MapLayout& layout,
                                          const std::vector<std::size_t>& centres, std::string_view speed, int turns)
{
    std::vector<ReachedSystem> reached;
    const std::optional<double> reach = ReachDistance(speed, turns);
    if (!reach)
        return reached;
    const double perTurn = *ParseDecimal(speed); // a number above 0, as ReachDistance found
    std::vector<bool> isCentre(report.Systems.size(), false);
    std::vector<std::pair<std::size_t, Place>> places;
    for (const std::size_t centre : centres) {
        if (centre >= report.Systems.size() || isCentre[centre])
            continue;
        isCentre[centre] = true;
        if (const std::optional<Place> at = placeOf(report.Systems[centre]))
            places.emplace_back(centre, *at);
    }
    if (places.empty())
        return reached;
    const CentreGrid grid(std::move(places));
    // A distance a hundredth over the reach still rounds into it.
    const double most = *reach + 0.01;
    // The dots in pieces side by side, each piece's systems in the layout's
    // order, the pieces joined in their order: the same list on any number
    // of threads.
    const std::vector<MapDot>& dots = layout.dots;
    const std::size_t pieces = (dots.size() + ReachPiece - 1) / ReachPiece;
    std::vector<std::vector<ReachedSystem>> found(pieces);
    auto piece = [&](std::size_t p) {
        const std::size_t end = std::min(dots.size(), (p + 1) * ReachPiece);
        for (std::size_t d = p * ReachPiece; d < end; ++d) {
            const MapDot& dot = dots[d];
            if (dot.system >= report.Systems.size() || isCentre[dot.system])
                continue;
            const std::optional<Place> at = placeOf(report.Systems[dot.system]);
            if (!at)
                continue;
            const auto nearest = grid.nearest(*at, most);
            if (!nearest)
                continue;
            const std::optional<double> needed = TurnsNeeded(DistanceText(nearest->second), perTurn);
            if (!needed || *needed > turns)
                continue;
            found[p].push_back(ReachedSystem{dot.system, nearest->first, nearest->second, *needed});
        }
    };
    if (pieces > 1) {
        reader::TaskTeam team(std::min<unsigned>(ReaderThreads(), static_cast<unsigned>(pieces)), nullptr);
        team.run(pieces, piece);
    } else if (pieces == 1) {
        piece(0);
    }
    std::size_t total = 0;
    for (const std::vector<ReachedSystem>& part : found)
        total += part.size();
    reached.reserve(total);
    for (const std::vector<ReachedSystem>& part : found)
        reached.insert(reached.end(), part.begin(), part.end());
    return reached;
}

} // namespace karvel
