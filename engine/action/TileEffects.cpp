// Tiled-grid effects.
#include "engine/action/TileEffects.h"

#include "engine/base/Random.h"
#include "engine/runtime/Director.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fl {

namespace {
// Computes, for each frame, where the tiles of a gridded node stand. Each effect's create leads to
// an init that stores its settings and the grid size, and its apply then takes tiles from
// originalTile, displaces the corners and writes them back with setTile, or calls shrinkTile.
// Since the displacement is worked out from the original tile, offsets do not pile up from frame
// to frame. The shuffled and switched-off effects need startWithTarget before apply, because the
// tile order is drawn there.
constexpr float kTwoPi = 2 * kPi;

template <class T, class... A> T* make(A&&... args) { return createAutoreleased<T>(static_cast<A&&>(args)...); }

/// A permutation of 0..n-1 from the effect's own stream (splitmix64), so that a seed means the same
/// order on every machine and the game's random sequence is not touched.
std::vector<int> seededOrder(int n, uint32_t seed) {
    // Zero asks for a drawn seed; setting its lowest bit keeps that one from being zero.
    if (seed == 0) seed = Random::nextEffect() | 1u;
    uint64_t state = seed;
    auto next = [&state]() {
        // The state is captured by reference, so each call moves the stream on by one fixed
        // increment before mixing the bits.
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates shuffle from the back: place k is swapped with one of 0..k, itself included,
    // and is then settled. With n of 0 or 1 the loop does not run.
    for (int k = n - 1; k > 0; --k) std::swap(order[k], order[next() % uint64_t(k + 1)]);
    return order;
}
} // namespace

// --- ShakyTiles3D --------------------------------------------------------------------------------
ShakyTiles3D* ShakyTiles3D::create(float duration, GridSize size, float range, bool shakeZ) {
    return make<ShakyTiles3D>(duration, size, range, shakeZ);
}
bool ShakyTiles3D::init(float duration, GridSize size, float range, bool shakeZ) {
    range_ = range;
    shakeZ_ = shakeZ;
    return initWithGrid(duration, size);
}
void ShakyTiles3D::apply(float) {
    for (int j = 0; j < size_.rows; ++j)
        for (int i = 0; i < size_.columns; ++i) {
            TileQuad q = originalTile(i, j);
            // One offset is drawn per tile and shared by its four corners, so the tile moves
            // without changing shape.
            float dx = range_ * Random::minusOneToOne(), dy = range_ * Random::minusOneToOne();
            float dz = shakeZ_ ? range_ * Random::minusOneToOne() : 0;
            for (Vec3& c : q.corner) {
                c.x += dx;
                c.y += dy;
                c.z += dz;
            }
            setTile(i, j, q);
        }
}

// --- ShatteredTiles3D ----------------------------------------------------------------------------
ShatteredTiles3D* ShatteredTiles3D::create(float duration, GridSize size, float range, bool shatterZ) {
    return make<ShatteredTiles3D>(duration, size, range, shatterZ);
}
bool ShatteredTiles3D::init(float duration, GridSize size, float range, bool shatterZ) {
    range_ = range;
    shatterZ_ = shatterZ;
    return initWithGrid(duration, size);
}
void ShatteredTiles3D::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    // Cleared at each start, so that a replayed action shatters the picture anew.
    done_ = false;
}
void ShatteredTiles3D::apply(float) {
    // Later frames leave the grid alone; drawing again would turn the fixed shards into a jitter.
    if (done_) return;
    done_ = true;
    for (int j = 0; j < size_.rows; ++j)
        for (int i = 0; i < size_.columns; ++i) {
            TileQuad q = originalTile(i, j);
            for (Vec3& c : q.corner) {
                // Drawn separately for each corner, unlike in ShakyTiles3D, so tiles are distorted
                // and neighbours come apart.
                c.x += range_ * Random::minusOneToOne();
                c.y += range_ * Random::minusOneToOne();
                if (shatterZ_) c.z += range_ * Random::minusOneToOne();
            }
            setTile(i, j, q);
        }
}

// --- ShuffleTiles --------------------------------------------------------------------------------
ShuffleTiles* ShuffleTiles::create(float duration, GridSize size, uint32_t seed) {
    return make<ShuffleTiles>(duration, size, seed);
}
bool ShuffleTiles::init(float duration, GridSize size, uint32_t seed) {
    seed_ = seed;
    return initWithGrid(duration, size);
}
void ShuffleTiles::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    // Drawn anew at each start: a nonzero seed repeats the same order, while zero takes another
    // seed.
    order_ = seededOrder(size_.columns * size_.rows, seed_);
}
void ShuffleTiles::apply(float t) {
    for (int j = 0; j < size_.rows; ++j)
        for (int i = 0; i < size_.columns; ++i) {
            int dest = order_[static_cast<std::size_t>(j * size_.columns + i)];
            // Splits the row-major index into column and row: with 4 columns, dest 6 is column 2,
            // row 1.
            TileQuad from = originalTile(i, j), to = originalTile(dest % size_.columns, dest / size_.columns);
            // The way between the two first corners serves all four corners. At t = 0.5 the tile
            // is halfway, at t = 1 it stands on its destination.
            float dx = (to.corner[0].x - from.corner[0].x) * t, dy = (to.corner[0].y - from.corner[0].y) * t;
            for (Vec3& c : from.corner) {
                c.x += dx;
                c.y += dy;
            }
            setTile(i, j, from);
        }
}

// --- Fade-out tiles ------------------------------------------------------------------------------
float FadeOutTiles::tileFraction(int i, int j, float t) const {
    // A front of width w in sweep units runs from before the first tile (t = 0: all whole) to past the
    // last (t = 1: all gone).
    constexpr float w = 0.3f;
    float k = sweepKey(i, j);
    // With w = 0.3, a tile of key 0 starts shrinking at t = 0 and is gone at about 0.23 (0.3 /
    // 1.3). A tile of key 1 stays whole until about 0.77 (1 / 1.3) and is gone at 1. The clamp
    // holds tiles the front has not reached at 1 and those it has passed at 0.
    return std::clamp((k + w - t * (1 + w)) / w, 0.0f, 1.0f);
}
void FadeOutTiles::apply(float t) {
    for (int j = 0; j < size_.rows; ++j)
        for (int i = 0; i < size_.columns; ++i) shrinkTile(i, j, tileFraction(i, j, t));
}

namespace {
float diagonal(int i, int j, GridSize s) {
    // The largest i + j in the grid: 5 for 4 columns and 3 rows, so tile (3, 2) gets key 1. A
    // single tile has span 0 and gets key 0 instead of a division by zero.
    int span = s.columns + s.rows - 2;
    return span > 0 ? float(i + j) / float(span) : 0.0f;
}
// A grid with one row gets key 0, which also avoids dividing by zero.
float upward(int j, GridSize s) { return s.rows > 1 ? float(j) / float(s.rows - 1) : 0.0f; }
} // namespace

FadeOutTRTiles* FadeOutTRTiles::create(float duration, GridSize size) { return make<FadeOutTRTiles>(duration, size); }
float FadeOutTRTiles::sweepKey(int i, int j) const { return diagonal(i, j, size_); }

FadeOutBLTiles* FadeOutBLTiles::create(float duration, GridSize size) { return make<FadeOutBLTiles>(duration, size); }
// Mirroring the key reverses the sweep: the far corner of the diagonal, at 1, becomes 0 and goes
// first.
float FadeOutBLTiles::sweepKey(int i, int j) const { return 1 - diagonal(i, j, size_); }

FadeOutUpTiles* FadeOutUpTiles::create(float duration, GridSize size) { return make<FadeOutUpTiles>(duration, size); }
float FadeOutUpTiles::sweepKey(int, int j) const { return upward(j, size_); }

FadeOutDownTiles* FadeOutDownTiles::create(float duration, GridSize size) {
    return make<FadeOutDownTiles>(duration, size);
}
float FadeOutDownTiles::sweepKey(int, int j) const { return 1 - upward(j, size_); }

// --- TurnOffTiles --------------------------------------------------------------------------------
TurnOffTiles* TurnOffTiles::create(float duration, GridSize size, uint32_t seed) {
    return make<TurnOffTiles>(duration, size, seed);
}
bool TurnOffTiles::init(float duration, GridSize size, uint32_t seed) {
    seed_ = seed;
    return initWithGrid(duration, size);
}
void TurnOffTiles::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    order_ = seededOrder(size_.columns * size_.rows, seed_);
}
void TurnOffTiles::apply(float t) {
    const int n = int(order_.size());
    // How many tiles are off by now: 10 tiles at t = 0.3 give 3. The small addend keeps a product
    // rounded to just below a whole number from losing a tile, and the outer clamp keeps the count
    // within the order.
    int off = std::clamp(int(std::floor(std::clamp(t, 0.0f, 1.0f) * float(n) + 1e-4f)), 0, n);
    for (int k = 0; k < n; ++k) {
        int tileIndex = order_[static_cast<std::size_t>(k)];
        // Tiles still on are written as well, so if t runs backwards they come back whole.
        shrinkTile(tileIndex % size_.columns, tileIndex / size_.columns, k < off ? 0.0f : 1.0f);
    }
}

// --- WavesTiles3D --------------------------------------------------------------------------------
WavesTiles3D* WavesTiles3D::create(float duration, GridSize size, unsigned waves, float amplitude) {
    return make<WavesTiles3D>(duration, size, waves, amplitude);
}
bool WavesTiles3D::init(float duration, GridSize size, unsigned waves, float amplitude) {
    waves_ = waves;
    amplitude_ = amplitude;
    return initWithGrid(duration, size);
}
void WavesTiles3D::apply(float t) {
    // One full sine turn per wave over the duration.
    const float phase = t * kTwoPi * float(waves_);
    for (int j = 0; j < size_.rows; ++j)
        for (int i = 0; i < size_.columns; ++i) {
            TileQuad q = originalTile(i, j);
            // The first corner's place shifts the phase by 0.01 radian per point, so the pattern
            // repeats about every 628 points of x + y. One height for all four corners keeps the
            // tile flat.
            float z = std::sin(phase + (q.corner[0].x + q.corner[0].y) * 0.01f) * amplitude_ * amplitudeRate_;
            for (Vec3& c : q.corner) c.z += z;
            setTile(i, j, q);
        }
}

// --- JumpTiles3D ---------------------------------------------------------------------------------
JumpTiles3D* JumpTiles3D::create(float duration, GridSize size, unsigned jumps, float amplitude) {
    return make<JumpTiles3D>(duration, size, jumps, amplitude);
}
bool JumpTiles3D::init(float duration, GridSize size, unsigned jumps, float amplitude) {
    jumps_ = jumps;
    amplitude_ = amplitude;
    return initWithGrid(duration, size);
}
void JumpTiles3D::apply(float t) {
    // Whole jumps end where they began: at t = 1 the tiles lie flat again.
    const float z = t >= 1.0f ? 0.0f : std::sin(t * kTwoPi * float(jumps_)) * amplitude_ * amplitudeRate_;
    for (int j = 0; j < size_.rows; ++j)
        for (int i = 0; i < size_.columns; ++i) {
            TileQuad q = originalTile(i, j);
            // A checkerboard: tiles that share an edge differ by one in i + j and so get opposite
            // signs.
            float dz = (i + j) % 2 == 0 ? z : -z;
            for (Vec3& c : q.corner) c.z += dz;
            setTile(i, j, q);
        }
}

// --- SplitRows / SplitCols -----------------------------------------------------------------------
SplitRows* SplitRows::create(float duration, int rows) { return make<SplitRows>(duration, rows); }
void SplitRows::apply(float t) {
    // At t = 1 each row has moved by a full window width.
    const float dist = Director::instance().winSize().width * t;
    for (int j = 0; j < size_.rows; ++j) {
        TileQuad q = originalTile(0, j);
        // Row 0 and the other even rows go right, odd rows left.
        float dx = j % 2 == 0 ? dist : -dist;
        for (Vec3& c : q.corner) c.x += dx;
        setTile(0, j, q);
    }
}

SplitCols* SplitCols::create(float duration, int columns) { return make<SplitCols>(duration, columns); }
void SplitCols::apply(float t) {
    // Columns travel the window's height, since they move vertically.
    const float dist = Director::instance().winSize().height * t;
    for (int i = 0; i < size_.columns; ++i) {
        TileQuad q = originalTile(i, 0);
        // Even columns go up, odd ones down.
        float dy = i % 2 == 0 ? dist : -dist;
        for (Vec3& c : q.corner) c.y += dy;
        setTile(i, 0, q);
    }
}

} // namespace fl
