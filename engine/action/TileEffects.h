// Tiled-grid effects: the node's picture cut into tiles that move, shrink, fade or vanish on their own.
// Seeded effects (ShuffleTiles, TurnOffTiles) draw their order from a stream of their own seeded at
// the start, so the same seed gives the same order and the game's arc4random sequence is left alone;
// a seed of 0 takes one from fl::Random when the effect starts. The fading effects shrink each tile
// about its centre and lower its opacity by the same fraction.
// Depends on action/GridAction.
#pragma once

#include "engine/action/GridAction.h"

#include <cstdint>
#include <vector>

namespace fl {

/// Every tile jitters at random within +-range each frame (also in depth when shakeZ).
class ShakyTiles3D : public TiledGrid3DAction {
public:
    static ShakyTiles3D* create(float duration, GridSize size, float range, bool shakeZ);
    bool init(float duration, GridSize size, float range, bool shakeZ);
    ShakyTiles3D* clone() const override { return create(duration_, size_, range_, shakeZ_); }

protected:
    void apply(float t) override;

private:
    float range_ = 0;
    bool shakeZ_ = false;
};

/// The picture shatters once, at the first frame: every tile corner moves at random within +-range
/// (also in depth when shatterZ) and stays there.
class ShatteredTiles3D : public TiledGrid3DAction {
public:
    static ShatteredTiles3D* create(float duration, GridSize size, float range, bool shatterZ);
    bool init(float duration, GridSize size, float range, bool shatterZ);
    void startWithTarget(Node* target) override;
    ShatteredTiles3D* clone() const override { return create(duration_, size_, range_, shatterZ_); }

protected:
    void apply(float t) override;

private:
    float range_ = 0;
    bool shatterZ_ = false;
    bool done_ = false;
};

/// Tiles slide to shuffled places and stay there.
class ShuffleTiles : public TiledGrid3DAction {
public:
    static ShuffleTiles* create(float duration, GridSize size, uint32_t seed);
    bool init(float duration, GridSize size, uint32_t seed);
    void startWithTarget(Node* target) override;
    ShuffleTiles* clone() const override { return create(duration_, size_, seed_); }
    /// Tile k (row-major, k = j * columns + i) goes to the place of tile order()[k].
    const std::vector<int>& order() const { return order_; }

protected:
    void apply(float t) override;

private:
    uint32_t seed_ = 0;
    std::vector<int> order_;
};

/// Tiles fade out as a front sweeps across the picture; at the end every tile is gone.
class FadeOutTiles : public TiledGrid3DAction {
public:
    bool init(float duration, GridSize size) { return initWithGrid(duration, size); }
    /// What is left of tile (i, j) at t: 1 whole, 0 gone.
    float tileFraction(int i, int j, float t) const;

protected:
    void apply(float t) override;
    /// Where the tile stands along the sweep: 0 goes first, 1 last.
    virtual float sweepKey(int i, int j) const = 0;
};

/// Fades toward the top-right corner (bottom-left tiles go first).
class FadeOutTRTiles : public FadeOutTiles {
public:
    static FadeOutTRTiles* create(float duration, GridSize size);
    FadeOutTRTiles* clone() const override { return create(duration_, size_); }

protected:
    float sweepKey(int i, int j) const override;
};

/// Fades toward the bottom-left corner (top-right tiles go first).
class FadeOutBLTiles : public FadeOutTiles {
public:
    static FadeOutBLTiles* create(float duration, GridSize size);
    FadeOutBLTiles* clone() const override { return create(duration_, size_); }

protected:
    float sweepKey(int i, int j) const override;
};

/// Fades upward (the bottom row goes first).
class FadeOutUpTiles : public FadeOutTiles {
public:
    static FadeOutUpTiles* create(float duration, GridSize size);
    FadeOutUpTiles* clone() const override { return create(duration_, size_); }

protected:
    float sweepKey(int i, int j) const override;
};

/// Fades downward (the top row goes first).
class FadeOutDownTiles : public FadeOutTiles {
public:
    static FadeOutDownTiles* create(float duration, GridSize size);
    FadeOutDownTiles* clone() const override { return create(duration_, size_); }

protected:
    float sweepKey(int i, int j) const override;
};

/// Tiles switch off one by one in a random order; at the end none is left.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static TurnOffTiles* create(float duration, GridSize size, uint32_t seed = 0);
    bool init(float duration, GridSize size, uint32_t seed);
    void startWithTarget(Node* target) override;
    TurnOffTiles* clone() const override { return create(duration_, size_, seed_); }
    /// The tiles (row-major index) in the order they switch off.
    const std::vector<int>& order() const { return order_; }

protected:
    void apply(float t) override;

private:
    uint32_t seed_ = 0;
    std::vector<int> order_;
};

/// Waves of depth run across the tiles (each tile moves as a whole).
class WavesTiles3D : public TiledGrid3DAction {
public:
    static WavesTiles3D* create(float duration, GridSize size, unsigned waves, float amplitude);
    bool init(float duration, GridSize size, unsigned waves, float amplitude);
    WavesTiles3D* clone() const override { return create(duration_, size_, waves_, amplitude_); }

protected:
    void apply(float t) override;

private:
    unsigned waves_ = 0;
    float amplitude_ = 0;
};

/// Tiles jump toward and away from the viewer, neighbours in opposite phase; `jumps` whole jumps.
class JumpTiles3D : public TiledGrid3DAction {
public:
    static JumpTiles3D* create(float duration, GridSize size, unsigned jumps, float amplitude);
    bool init(float duration, GridSize size, unsigned jumps, float amplitude);
    JumpTiles3D* clone() const override { return create(duration_, size_, jumps_, amplitude_); }

protected:
    void apply(float t) override;

private:
    unsigned jumps_ = 0;
    float amplitude_ = 0;
};

/// The picture splits into rows that slide out of the window, alternately right and left.
class SplitRows : public TiledGrid3DAction {
public:
    static SplitRows* create(float duration, int rows);
    bool init(float duration, int rows) { return initWithGrid(duration, {1, rows}); }
    SplitRows* clone() const override { return create(duration_, size_.rows); }

protected:
    void apply(float t) override;
};

/// The picture splits into columns that slide out of the window, alternately up and down.
class SplitCols : public TiledGrid3DAction {
public:
    static SplitCols* create(float duration, int columns);
    bool init(float duration, int columns) { return initWithGrid(duration, {columns, 1}); }
    SplitCols* clone() const override { return create(duration_, size_.columns); }

protected:
    void apply(float t) override;
};

} // namespace fl
