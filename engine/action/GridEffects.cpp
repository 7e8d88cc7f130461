// Plain-grid effects.
#include "engine/action/GridEffects.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {
// Bends the shared vertices of a plain grid, one formula for each effect. init() stores the
// parameters and ends in initWithGrid(); apply() then runs on every update and starts from the
// original vertices, not from the last frame's, so displacements don't pile up. The wave effects
// turn t into a phase that makes whole turns over the duration, and add a term for the vertex's
// place so that neighbours move out of step.
constexpr float kTwoPi = 2 * kPi;

// The cast forwards each argument as std::forward would, keeping lvalues and rvalues apart.
template <class T, class... A> T* make(A&&... args) { return createAutoreleased<T>(static_cast<A&&>(args)...); }
} // namespace

// --- Shaky3D -------------------------------------------------------------------------------------
Shaky3D* Shaky3D::create(float duration, GridSize size, float range, bool shakeZ) {
    return make<Shaky3D>(duration, size, range, shakeZ);
}
bool Shaky3D::init(float duration, GridSize size, float range, bool shakeZ) {
    range_ = range;
    shakeZ_ = shakeZ;
    return initWithGrid(duration, size);
}
// Ignores t: each call draws new offsets, separate for each axis, so a vertex strays within a
// square of side 2 * range_, not a circle. The last random shape remains at the end.
// amplitudeRate_ has no effect here.
void Shaky3D::apply(float) {
    for (int j = 0; j <= size_.rows; ++j)
        for (int i = 0; i <= size_.columns; ++i) {
            Vec3 v = originalVertex(i, j);
            v.x += range_ * Random::minusOneToOne();
            v.y += range_ * Random::minusOneToOne();
            if (shakeZ_) v.z += range_ * Random::minusOneToOne();
            vertex(i, j) = v;
        }
}

// --- Waves3D -------------------------------------------------------------------------------------
Waves3D* Waves3D::create(float duration, GridSize size, unsigned waves, float amplitude) {
    return make<Waves3D>(duration, size, waves, amplitude);
}
bool Waves3D::init(float duration, GridSize size, unsigned waves, float amplitude) {
    waves_ = waves;
    amplitude_ = amplitude;
    return initWithGrid(duration, size);
}
void Waves3D::apply(float t) {
    // Whole turns: with waves_ = 3, t = 0.5 gives 3 pi and t = 1 gives 6 pi, the same shape as at
    // the start.
    const float phase = t * kTwoPi * float(waves_);
    for (int j = 0; j <= size_.rows; ++j)
        for (int i = 0; i <= size_.columns; ++i) {
            Vec3 v = originalVertex(i, j);
            // The factor 0.01 sets a wavelength of about 628 units of x + y. The sheet is bent
            // from the first frame: at t = 0 a vertex with x + y = 157 already has nearly the full
            // amplitude.
            v.z += std::sin(phase + (v.x + v.y) * 0.01f) * amplitude_ * amplitudeRate_;
            vertex(i, j) = v;
        }
}

// --- FlipX3D / FlipY3D ---------------------------------------------------------------------------
FlipX3D* FlipX3D::create(float duration) { return make<FlipX3D>(duration); }
void FlipX3D::apply(float t) {
    // The sheet turns half a turn about x = w/2: its left edge swings to the right and back in depth.
    const float angle = kPi * std::clamp(t, 0.0f, 1.0f);
    // At width 100 and t = 0.5 both edges meet at x = 50, the left at z = 50 and the right at z =
    // -50; at t = 1 the left edge is at x = 100.
    const float half = grid_->size().width / 2, c = std::cos(angle), s = std::sin(angle);
    // The fixed bounds rely on the 1 x 1 grid that init() asks for: the four vertices are the
    // sheet's corners.
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 1; ++i) {
            Vec3 v = originalVertex(i, j);
            float side = i == 0 ? -1.0f : 1.0f;
            v.x = half + side * half * c;
            v.z = -side * half * s;
            vertex(i, j) = v;
        }
}

FlipY3D* FlipY3D::create(float duration) { return make<FlipY3D>(duration); }
// The same turn as FlipX3D with y in place of x: at height 60 the bottom edge goes from y = 0
// through 30 to 60.
void FlipY3D::apply(float t) {
    const float angle = kPi * std::clamp(t, 0.0f, 1.0f);
    const float half = grid_->size().height / 2, c = std::cos(angle), s = std::sin(angle);
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 1; ++i) {
            Vec3 v = originalVertex(i, j);
            float side = j == 0 ? -1.0f : 1.0f;
            v.y = half + side * half * c;
            v.z = -side * half * s;
            vertex(i, j) = v;
        }
}

// --- Ripple3D ------------------------------------------------------------------------------------
Ripple3D* Ripple3D::create(float duration, GridSize size, Vec2 centre, float radius, unsigned waves,
                           float amplitude) {
    return make<Ripple3D>(duration, size, centre, radius, waves, amplitude);
}
bool Ripple3D::init(float duration, GridSize size, Vec2 centre, float radius, unsigned waves, float amplitude) {
    centre_ = centre;
    radius_ = radius;
    waves_ = waves;
    amplitude_ = amplitude;
    return initWithGrid(duration, size);
}
void Ripple3D::apply(float t) {
    const float phase = t * kTwoPi * float(waves_);
    for (int j = 0; j <= size_.rows; ++j)
        for (int i = 0; i <= size_.columns; ++i) {
            Vec3 v = originalVertex(i, j);
            float r = Vec2(v.x, v.y).distance(centre_);
            // The strict test also guards the division below: r is never negative, so a radius of
            // 0 or less lets no vertex in.
            if (r < radius_) {
                // Falls from 1 at the centre to 0 at the rim and is squared below: halfway out a
                // quarter of the amplitude is left, and the rim joins the flat part without a
                // step.
                float fall = (radius_ - r) / radius_;
                v.z += std::sin(phase + r * 0.1f) * amplitude_ * amplitudeRate_ * fall * fall;
            }
            // Vertices outside the circle are written too, which flattens them on a grid taken
            // over from another effect.
            vertex(i, j) = v;
        }
}

// --- Liquid --------------------------------------------------------------------------------------
Liquid* Liquid::create(float duration, GridSize size, unsigned waves, float amplitude) {
    return make<Liquid>(duration, size, waves, amplitude);
}
bool Liquid::init(float duration, GridSize size, unsigned waves, float amplitude) {
    waves_ = waves;
    amplitude_ = amplitude;
    return initWithGrid(duration, size);
}
void Liquid::apply(float t) {
    const float phase = t * kTwoPi * float(waves_);
    const float a = amplitude_ * amplitudeRate_;
    // The loops leave out the first and last row and column, so the border keeps whatever position
    // the grid had. A grid with a single row or column has no inner vertices, and nothing moves.
    for (int j = 1; j < size_.rows; ++j)
        for (int i = 1; i < size_.columns; ++i) {
            Vec3 v = originalVertex(i, j);
            // Each axis is shifted by a sine of its own coordinate, so the sheet stretches and
            // squeezes; in Waves the shift follows the other coordinate.
            v.x += std::sin(phase + v.x * 0.01f) * a;
            v.y += std::sin(phase + v.y * 0.01f) * a;
            vertex(i, j) = v;
        }
}

// --- Waves ---------------------------------------------------------------------------------------
Waves* Waves::create(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal,
                     bool vertical) {
    return make<Waves>(duration, size, waves, amplitude, horizontal, vertical);
}
bool Waves::init(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal, bool vertical) {
    waves_ = waves;
    amplitude_ = amplitude;
    horizontal_ = horizontal;
    vertical_ = vertical;
    return initWithGrid(duration, size);
}
void Waves::apply(float t) {
    const float phase = t * kTwoPi * float(waves_);
    const float a = amplitude_ * amplitudeRate_;
    for (int j = 0; j <= size_.rows; ++j)
        for (int i = 0; i <= size_.columns; ++i) {
            // Both sines read the untouched copy o; reading v would feed the sideways shift into
            // the vertical one when both flags are set. With neither set, the vertex goes back to
            // its original place.
            Vec3 o = originalVertex(i, j), v = o;
            if (vertical_) v.x = o.x + std::sin(phase + o.y * 0.01f) * a;
            if (horizontal_) v.y = o.y + std::sin(phase + o.x * 0.01f) * a;
            vertex(i, j) = v;
        }
}

// --- Twirl ---------------------------------------------------------------------------------------
Twirl* Twirl::create(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude) {
    return make<Twirl>(duration, size, centre, twirls, amplitude);
}
bool Twirl::init(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude) {
    centre_ = centre;
    twirls_ = twirls;
    amplitude_ = amplitude;
    return initWithGrid(duration, size);
}
void Twirl::apply(float t) {
    // The turn of a vertex grows with its distance from the middle of the grid (in cells) and swings
    // as cos(pi/2 + 2 pi twirls t): none at the start, back to none after every half twirl.
    const float swing = std::cos(kPi / 2 + t * kTwoPi * float(twirls_)) * 0.1f * amplitude_ * amplitudeRate_;
    for (int j = 0; j <= size_.rows; ++j)
        for (int i = 0; i <= size_.columns; ++i) {
            Vec3 v = originalVertex(i, j);
            // Distance is counted from the middle of the grid, while the turn below is about
            // centre_; the two differ when the centre is off the middle. Dividing by 2.0f keeps
            // the half cell of odd counts.
            float cells = Vec2(i - size_.columns / 2.0f, j - size_.rows / 2.0f).length();
            float a = cells * swing, c = std::cos(a), s = std::sin(a);
            float dx = v.x - centre_.x, dy = v.y - centre_.y;
            // A positive angle turns clockwise with y up. dx and dy were taken beforehand, so
            // overwriting v.x doesn't disturb the line for v.y.
            v.x = centre_.x + dx * c + dy * s;
            v.y = centre_.y - dx * s + dy * c;
            vertex(i, j) = v;
        }
}

// --- Lens3D --------------------------------------------------------------------------------------
Lens3D* Lens3D::create(float duration, GridSize size, Vec2 centre, float radius) {
    return make<Lens3D>(duration, size, centre, radius);
}
bool Lens3D::init(float duration, GridSize size, Vec2 centre, float radius) {
    centre_ = centre;
    radius_ = radius;
    return initWithGrid(duration, size);
}
// Ignores t but reads lensEffect_ on each call, so a strength set during the run shows at the next
// update.
void Lens3D::apply(float) {
    // Inside the circle a vertex at the fraction f of the radius moves out to f^(1/(1 + e)), which
    // enlarges the middle, and lifts by e r (1 - f^2) / 2.
    const float e = std::clamp(lensEffect_, 0.0f, 0.99f);
    // Strength 0 gives power 1, which leaves the sheet flat; a higher strength lowers the power
    // and pushes vertices further out.
    const float power = 1 / (1 + e);
    for (int j = 0; j <= size_.rows; ++j)
        for (int i = 0; i <= size_.columns; ++i) {
            Vec3 v = originalVertex(i, j);
            float dx = v.x - centre_.x, dy = v.y - centre_.y;
            float r = std::sqrt(dx * dx + dy * dy);
            if (radius_ > 0 && r < radius_) {
                float f = r / radius_;
                // At the very centre f is 0 and the ratio would be 0 / 0, a NaN; that vertex is
                // lifted but not moved sideways.
                if (r > 0) {
                    // With e = 0.7 and radius 100, a vertex 25 from the centre has k of about 1.77
                    // and moves out to about 44. Toward the rim k nears 1, so the lens joins its
                    // surroundings without a gap.
                    float k = std::pow(f, power) / f;
                    v.x = centre_.x + dx * k;
                    v.y = centre_.y + dy * k;
                }
                // The lift is 35 at the centre for the same numbers and drops to 0 at the rim.
                v.z += e * radius_ * (1 - f * f) / 2;
            }
            vertex(i, j) = v;
        }
}

} // namespace fl
