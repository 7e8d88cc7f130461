// ZAVGridEffects: builders of the engine's grid and tile effects (the picture bends or breaks into
// tiles instead of the node moving). The grid is given as two integers, columns and rows; a centre
// as two floats x and y in the node's own space; every other argument keeps the engine's order.
// Each builder returns a new autoreleased action without running it. Depends on engine/action.
#pragma once

#include "engine/action/GridEffects.h"
#include "engine/action/TileEffects.h"

#include <cstdint>

// Wraps the engine's grid and tile effects in one small class per effect, each with a single
// static function that hands its arguments to the engine's create function. The classes hold no
// data and their constructors are deleted, so they serve only as names to call through. Where an
// effect takes a grid, the two integers are packed as columns first, then rows; a centre is packed
// as x, then y. No argument is checked or adjusted here, so range rules are left to the engine.
class ZAVShaky3D {
public:
    ZAVShaky3D() = delete;
    static fl::Shaky3D* applyShaky3D(float duration, int columns, int rows, float range, bool shakeZ) {
        // Both grid values are plain integers, so swapping them still compiles: 16 and 12 mean 16
        // columns by 12 rows, not the reverse.
        return fl::Shaky3D::create(duration, {columns, rows}, range, shakeZ);
    }
};

class ZAVWaves3D {
public:
    ZAVWaves3D() = delete;
    // The wave count is unsigned, so a negative int passed here converts to a huge count: -1
    // becomes 4294967295 where unsigned has 32 bits.
    static fl::Waves3D* applyWaves3D(float duration, int columns, int rows, unsigned waves, float amplitude) {
        return fl::Waves3D::create(duration, {columns, rows}, waves, amplitude);
    }
};

class ZAVFlipX3D {
public:
    ZAVFlipX3D() = delete;
    // There is no grid to choose for this effect; the duration is the only argument passed on.
    static fl::FlipX3D* applyFlipX3D(float duration) { return fl::FlipX3D::create(duration); }
};

class ZAVFlipY3D {
public:
    ZAVFlipY3D() = delete;
    static fl::FlipY3D* applyFlipY3D(float duration) { return fl::FlipY3D::create(duration); }
};

class ZAVRipple3D {
public:
    ZAVRipple3D() = delete;
    static fl::Ripple3D* applyRipple3D(float duration, int columns, int rows, float centreX, float centreY,
                                       float radius, unsigned waves, float amplitude) {
        // Radius, waves and amplitude are all numbers that convert into each other, so a mix-up
        // compiles silently: a radius of 120.5 given in the place of waves would arrive as 120.
        return fl::Ripple3D::create(duration, {columns, rows}, {centreX, centreY}, radius, waves, amplitude);
    }
};

class ZAVLiquid {
public:
    ZAVLiquid() = delete;
    static fl::Liquid* applyLiquid(float duration, int columns, int rows, unsigned waves, float amplitude) {
        return fl::Liquid::create(duration, {columns, rows}, waves, amplitude);
    }
};

class ZAVWaves {
public:
    ZAVWaves() = delete;
    // The two flags sit side by side and have the same type; horizontal comes first, here and in
    // the engine call.
    static fl::Waves* applyWaves(float duration, int columns, int rows, unsigned waves, float amplitude,
                                 bool horizontal, bool vertical) {
        return fl::Waves::create(duration, {columns, rows}, waves, amplitude, horizontal, vertical);
    }
};

class ZAVTwirl {
public:
    ZAVTwirl() = delete;
    static fl::Twirl* applyTwirl(float duration, int columns, int rows, float centreX, float centreY,
                                 unsigned twirls, float amplitude) {
        // Twirls is a whole number: a float argument of 2.5 loses its fraction on the way in and
        // arrives as 2.
        return fl::Twirl::create(duration, {columns, rows}, {centreX, centreY}, twirls, amplitude);
    }
};

class ZAVShakyTiles3D {
public:
    ZAVShakyTiles3D() = delete;
    // The parameters match those of applyShaky3D, but the action returned is of the engine's tile
    // type, so the two are not interchangeable through their return types.
    static fl::ShakyTiles3D* applyShakyTiles3D(float duration, int columns, int rows, float range,
                                               bool shakeZ) {
        return fl::ShakyTiles3D::create(duration, {columns, rows}, range, shakeZ);
    }
};

class ZAVShatteredTiles3D {
public:
    ZAVShatteredTiles3D() = delete;
    static fl::ShatteredTiles3D* applyShatteredTiles3D(float duration, int columns, int rows, float range,
                                                       bool shatterZ) {
        return fl::ShatteredTiles3D::create(duration, {columns, rows}, range, shatterZ);
    }
};

class ZAVShuffleTiles {
public:
    ZAVShuffleTiles() = delete;
    /// The same seed shuffles the same way (0 draws a seed from the game's random numbers).
    static fl::ShuffleTiles* applyShuffleTiles(float duration, int columns, int rows, uint32_t seed) {
        // The seed goes through unchanged, zero included. Pass a fixed nonzero seed when the same
        // shuffle has to be repeated.
        return fl::ShuffleTiles::create(duration, {columns, rows}, seed);
    }
};

class ZAVFadeOutTRTiles {
public:
    ZAVFadeOutTRTiles() = delete;
    // This and the three fade-out builders after it take the same arguments and differ only in the
    // engine class they create.
    static fl::FadeOutTRTiles* applyFadeOutTRTiles(float duration, int columns, int rows) {
        return fl::FadeOutTRTiles::create(duration, {columns, rows});
    }
};

class ZAVFadeOutBLTiles {
public:
    ZAVFadeOutBLTiles() = delete;
    static fl::FadeOutBLTiles* applyFadeOutBLTiles(float duration, int columns, int rows) {
        return fl::FadeOutBLTiles::create(duration, {columns, rows});
    }
};

class ZAVFadeOutUpTiles {
public:
    ZAVFadeOutUpTiles() = delete;
    static fl::FadeOutUpTiles* applyFadeOutUpTiles(float duration, int columns, int rows) {
        return fl::FadeOutUpTiles::create(duration, {columns, rows});
    }
};

class ZAVFadeOutDownTiles {
public:
    ZAVFadeOutDownTiles() = delete;
    static fl::FadeOutDownTiles* applyFadeOutDownTiles(float duration, int columns, int rows) {
        return fl::FadeOutDownTiles::create(duration, {columns, rows});
    }
};

class ZAVTurnOffTiles {
public:
    ZAVTurnOffTiles() = delete;
    static fl::TurnOffTiles* applyTurnOffTiles(float duration, int columns, int rows) {
        return fl::TurnOffTiles::create(duration, {columns, rows});
    }
};

class ZAVWavesTiles3D {
public:
    ZAVWavesTiles3D() = delete;
    static fl::WavesTiles3D* applyWavesTiles3D(float duration, int columns, int rows, unsigned waves,
                                               float amplitude) {
        return fl::WavesTiles3D::create(duration, {columns, rows}, waves, amplitude);
    }
};

class ZAVJumpTiles3D {
public:
    ZAVJumpTiles3D() = delete;
    // Jumps is a count and amplitude a float, in that order, just as waves and amplitude are
    // ordered in the wave builders.
    static fl::JumpTiles3D* applyJumpTiles3D(float duration, int columns, int rows, unsigned jumps,
                                             float amplitude) {
        return fl::JumpTiles3D::create(duration, {columns, rows}, jumps, amplitude);
    }
};

class ZAVSplitRows {
public:
    ZAVSplitRows() = delete;
    // One plain integer replaces the grid pair here: it counts rows, while applySplitCols below
    // counts columns.
    static fl::SplitRows* applySplitRows(float duration, int rows) {
        return fl::SplitRows::create(duration, rows);
    }
};

class ZAVSplitCols {
public:
    ZAVSplitCols() = delete;
    static fl::SplitCols* applySplitCols(float duration, int columns) {
        return fl::SplitCols::create(duration, columns);
    }
};

class ZAVLens3D {
public:
    ZAVLens3D() = delete;
    static fl::Lens3D* applyLens3D(float duration, int columns, int rows, float centreX, float centreY,
                                   float radius) {
        // The centre travels as one braced pair, so a call with 8, 6, 240, 160 and 100 after the
        // duration gives an 8 by 6 grid, centre (240, 160) and radius 100.
        return fl::Lens3D::create(duration, {columns, rows}, {centreX, centreY}, radius);
    }
};
