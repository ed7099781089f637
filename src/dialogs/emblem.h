#pragma once
// The application's emblem, drawn in code.

#include <QImage>

namespace karvel {

/// Width and height of the emblem in pixels.
inline constexpr int EmblemWidth = 65;
inline constexpr int EmblemHeight = 57;

/// A 65 x 57 true-colour picture: a star with a tilted orbit and a small
/// planet on it, on black.
QImage KarvelEmblem();

} // namespace karvel
