// Random: a PCG32 generator behind a process-wide seed.
#include "engine/base/Random.h"

namespace fl {
namespace {
// Two 64-bit states advance through one shared step function, each with its own odd increment, so
// drawing effect values never moves the sequence that next(), fraction() and arc4random() read.
const uint64_t kInc = 0xda3e39cb94b95bdbULL;       // the game's stream
const uint64_t kEffectInc = 0x5851f42d4c957f2dULL; // the effects stream (any odd increment)
uint64_t g_state = 0x853c49e6748fea9bULL;
uint64_t g_effectState = 0x2545f4914f6cdd1dULL;

uint32_t step(uint64_t& state, uint64_t inc) {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot, 0 to 31; the mask turns a shift of 32 into 0 when rot is 0, since
    // shifting a 32-bit value by 32 is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

void seedStream(uint64_t& state, uint64_t inc, uint64_t seed) {
    state = 0;
    step(state, inc);
    // The first step from state 0 leaves inc here; the second mixes the seed in.
    state += seed;
    step(state, inc);
}
} // namespace

void Random::seed(uint64_t seed) {
    seedStream(g_state, kInc, seed);
    seedStream(g_effectState, kEffectInc, seed);
}

uint32_t Random::next() { return step(g_state, kInc); }

uint32_t Random::nextEffect() { return step(g_effectState, kEffectInc); }

double Random::fraction() { return next() / 4294967296.0; }

float Random::minusOneToOne() { return static_cast<float>(nextEffect() / 4294967296.0 * 2.0 - 1.0); }

} // namespace fl

extern "C" uint32_t arc4random(void) noexcept { return fl::Random::next(); }
