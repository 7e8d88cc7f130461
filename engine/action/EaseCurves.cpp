// Easing curves.
#include "engine/action/EaseCurves.h"

#include <cmath>

namespace fl::ease {

namespace {
// Maps a time fraction to an eased fraction with functions that keep no state. They go through
// ends(), which passes 0 and 1 straight through, so an action starts and finishes exactly. The
// in-out curves fit one shape into each half of the time and meet at 0.5. Back and elastic curves
// go outside 0 to 1 on the way.
constexpr float kPiF = 3.14159265358979323846f;
// Endpoints exactly, whatever the rounding of the formula.
template <class F> float ends(float t, F&& f) {
    // Without this, exponentialIn(0) would give 2^-10, about 0.001, instead of 0.
    if (t == 0.0f || t == 1.0f) return t;
    return f(t);
}
} // namespace

float powerIn(float t, float rate) {
    return ends(t, [&](float x) { return std::pow(x, rate); });
}

float powerOut(float t, float rate) {
    // Rate 0 would divide by zero, so it uses exponent 1. With rate 2, t = 0.25 gives 0.5.
    return ends(t, [&](float x) { return std::pow(x, rate != 0 ? 1 / rate : 1.0f); });
}

float powerInOut(float t, float rate) {
    return ends(t, [&](float x) {
        // Doubling makes each half run over a full unit: with rate 2, t = 0.25 becomes 0.5 and
        // gives 0.125.
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate);
        return 1.0f - 0.5f * std::pow(2 - x, rate);
    });
}

float sineIn(float t) {
    return ends(t, [](float x) { return 1 - std::cos(x * kPiF / 2); });
}
float sineOut(float t) {
    return ends(t, [](float x) { return std::sin(x * kPiF / 2); });
}
float sineInOut(float t) {
    return ends(t, [](float x) { return 0.5f * (1 - std::cos(x * kPiF)); });
}

float exponentialIn(float t) {
    return ends(t, [](float x) { return std::pow(2.0f, 10 * (x - 1)); });
}
float exponentialOut(float t) {
    return ends(t, [](float x) { return 1 - std::pow(2.0f, -10 * x); });
}
float exponentialInOut(float t) {
    return ends(t, [](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(2.0f, 10 * (x - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (x - 1)));
    });
}

float backIn(float t) {
    const float s = kBackOvershoot;
    // The result is negative while x is below s / (s + 1), which is the draw back; for s = 1.70158
    // that lasts until about x = 0.63.
    return ends(t, [s](float x) { return x * x * ((s + 1) * x - s); });
}
float backOut(float t) {
    const float s = kBackOvershoot;
    return ends(t, [s](float x) {
        // Shifting x to the range -1 to 0 turns backIn() around: the result equals 1 - backIn(1 -
        // t).
        x -= 1;
        return x * x * ((s + 1) * x + s) + 1;
    });
}
float backInOut(float t) {
    const float s = kBackInOutOvershoot;
    return ends(t, [s](float x) {
        x *= 2;
        if (x < 1) return 0.5f * (x * x * ((s + 1) * x - s));
        x -= 2;
        return 0.5f * (x * x * ((s + 1) * x + s) + 2);
    });
}

float elasticIn(float t, float period) {
    if (period <= 0) period = kElasticPeriod;
    return ends(t, [period](float x) {
        // The quarter-period shift puts the sine at -1 where the power term is 1, so the curve
        // runs into exactly 1 at its end. elasticOut() uses the same shift to begin at 0.
        float s = period / 4;
        x -= 1;
        return -std::pow(2.0f, 10 * x) * std::sin((x - s) * 2 * kPiF / period);
    });
}
float elasticOut(float t, float period) {
    if (period <= 0) period = kElasticPeriod;
    return ends(t, [period](float x) {
        float s = period / 4;
        return std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * kPiF / period) + 1;
    });
}
float elasticInOut(float t, float period) {
    if (period <= 0) period = kElasticInOutPeriod;
    return ends(t, [period](float x) {
        float s = period / 4;
        // Time now runs from -1 to 1, so the swing grows up to the middle and fades after it; both
        // branches give 0.5 at x = 0.
        x = 2 * x - 1;
        if (x < 0) return -0.5f * std::pow(2.0f, 10 * x) * std::sin((x - s) * 2 * kPiF / period);
        return 0.5f * std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * kPiF / period) + 1;
    });
}

float bounceOut(float t) {
    return ends(t, [](float x) {
        // 7.5625 is 2.75 squared, so this first arc reaches 1 at x = 1 / 2.75. The later arcs are
        // the same parabola, centred in their span and raised so that they touch 1 at both edges:
        // 0.25 + 0.75, 0.0625 + 0.9375 and 0.015625 + 0.984375.
        if (x < 1 / 2.75f) return 7.5625f * x * x;
        if (x < 2 / 2.75f) {
            x -= 1.5f / 2.75f;
            return 7.5625f * x * x + 0.75f;
        }
        if (x < 2.5f / 2.75f) {
            x -= 2.25f / 2.75f;
            return 7.5625f * x * x + 0.9375f;
        }
        x -= 2.625f / 2.75f;
        return 7.5625f * x * x + 0.984375f;
    });
}
float bounceIn(float t) {
    // Flips both time and value, so the small bounces come first.
    return ends(t, [](float x) { return 1 - bounceOut(1 - x); });
}
float bounceInOut(float t) {
    return ends(t, [](float x) {
        // At t = 0.25 this takes bounceOut(0.5) = 0.765625 and gives about 0.117.
        if (x < 0.5f) return 0.5f * (1 - bounceOut(1 - 2 * x));
        return 0.5f * bounceOut(2 * x - 1) + 0.5f;
    });
}

} // namespace fl::ease
