// Position units: scenes write design points of the 1024 x 768 canvas and place a node meant for
// (x, y) at (POSX * x, POSY * y). With the design resolution fixed at start-up the window reads as
// 1024 x 768, so both are 1, but they are computed from the window size each time.
#pragma once

namespace screen_units {
/// Window width / 1024 (the width multiplied by 0.0009765625).
float posX();
/// Window height / 768.
float posY();
/// (POSX + POSY) / 2: the uniform scale of ordinary sprites.
float designScale();
} // namespace screen_units

#define POSX (::screen_units::posX())
#define POSY (::screen_units::posY())
#define DESIGN_SCALE (::screen_units::designScale())

/// POSX and POSY as calls, for the scenes' tables and sums.
inline float sx() {
    return POSX;
}
inline float sy() {
    return POSY;
}
