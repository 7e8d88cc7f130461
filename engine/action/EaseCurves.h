// Easing curves: maps of the fraction t of an action (0 start, 1 end) to the eased fraction. Each
// gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic curves leave [0, 1] in between.
// Depends on nothing.
#pragma once

namespace fl::ease {

constexpr float kBackOvershoot = 1.70158f;               // back curves
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f; // back in-out
constexpr float kElasticPeriod = 0.3f;                   // elastic in and out
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;       // elastic in-out

/// t^rate.
float powerIn(float t, float rate);
/// t^(1/rate).
float powerOut(float t, float rate);
/// First half (2t)^rate / 2, second half 1 - (2 - 2t)^rate / 2.
float powerInOut(float t, float rate);

float sineIn(float t);    // 1 - cos(t pi/2)
float sineOut(float t);   // sin(t pi/2)
float sineInOut(float t); // (1 - cos(t pi)) / 2

float exponentialIn(float t);    // 2^(10 (t - 1))
float exponentialOut(float t);   // 1 - 2^(-10 t)
float exponentialInOut(float t); // halves of the two above

float backIn(float t);    // t^2 ((s + 1) t - s), s = 1.70158
float backOut(float t);   // u^2 ((s + 1) u + s) + 1 with u = t - 1
float backInOut(float t); // halves with s = 1.70158 * 1.525

/// -2^(10 (t - 1)) sin((t - 1 - p/4) 2pi / p).
float elasticIn(float t, float period = kElasticPeriod);
/// 2^(-10 t) sin((t - p/4) 2pi / p) + 1.
float elasticOut(float t, float period = kElasticPeriod);
/// Halves of the two above over the doubled time.
float elasticInOut(float t, float period = kElasticInOutPeriod);

/// Four falling arcs of decreasing height (7.5625 t^2 pieces at 1/2.75, 2/2.75, 2.5/2.75).
float bounceOut(float t);
float bounceIn(float t);    // 1 - bounceOut(1 - t)
float bounceInOut(float t); // halves of the two above

} // namespace fl::ease
