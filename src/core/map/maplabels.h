#pragma once
// Where the names of systems go on the zoomed map: beside their dots, no
// two overlapping and none over another dot.

#include <cstddef>
#include <optional>
#include <vector>

namespace karvel {

/// A rectangle in screen pixels; its right and bottom edges are not part of
/// it, so boxes that only touch do not overlap.
struct LabelBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const LabelBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

/// A name that wants a place: its dot (an index the caller chooses), the
/// dot's centre on the screen, the size of its text box and how far from
/// the centre the box keeps (half the dot and a gap).
struct LabelCandidate {
    std::size_t dot = 0;
    double x = 0, y = 0;
    double width = 0, height = 0;
    double gap = 0;
};

/// A name that got a place.
struct PlacedLabel {
    std::size_t dot = 0;
    LabelBox box;
};

/// Places the names in the order given: each takes the first of the places
/// right of its dot, left of it, above it and below it whose box lies inside
/// the bounds (the map's edges), when given, and overlaps no name placed
/// before it and no obstacle (the dots' boxes); a name that finds no such
/// place is left out. So a name too long for the room right of its dot is
/// drawn left of it, never cut at the edge.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& candidates,
                                     const std::vector<LabelBox>& obstacles,
                                     const std::optional<LabelBox>& bounds = std::nullopt);

} // namespace karvel
