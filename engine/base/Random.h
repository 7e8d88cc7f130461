// The seedable stand-in for arc4random: every random choice of the engine and the game goes
// through it, so the same seed and the same input give the same run. The engine's visual effects
// (particle variances, shaking tiles and grids, tile orders of transitions) draw from a second stream
// of the same seed, so how many particles a description emits never changes the game's own choices.
// Depends on nothing.
#pragma once

#include <cstdint>

namespace fl {

class Random {
public:
    /// Restarts both streams from a seed.
    static void seed(uint64_t seed);
    /// The next 32-bit value, uniform over [0, 2^32).
    static uint32_t next();
    /// A uniform fraction in [0, 1): next() / 2^32.
    static double fraction();
    /// The next 32-bit value of the effects stream.
    static uint32_t nextEffect();
    /// Uniform in [-1, 1] from the effects stream, as particle variances use it.
    static float minusOneToOne();
};

} // namespace fl

/// The game's arc4random(), drawing from fl::Random. It has the C library's signature, so this
/// definition stands in for the C library's own wherever the engine is linked.
extern "C" uint32_t arc4random(void) noexcept;
