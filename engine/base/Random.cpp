// Random: a PCG32 generator behind a process-wide seed.
#include "engine/base/Random.h"

namespace fl {
namespace {
uint64_t g_state = 0x853c49e6748fea9bULL;
const uint64_t kInc = 0xda3e39cb94b95bdbULL;
} // namespace

void Random::seed(uint64_t seed) {
    g_state = 0;
    next();
    g_state += seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = g_state;
    g_state = old * 6364136223846793005ULL + kInc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

double Random::fraction() { return next() / 4294967296.0; }

float Random::minusOneToOne() { return static_cast<float>(fraction() * 2.0 - 1.0); }

} // namespace fl

extern "C" uint32_t arc4random(void) noexcept { return fl::Random::next(); }
