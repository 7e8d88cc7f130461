// Plain-grid effects: the node's picture bends as one sheet. Amplitudes and ranges are points; waves,
// twirls and jumps count whole swings over the effect's duration; centres are in the node's own
// space, points. z is depth toward the viewer (a renderer with perspective shows it).
// Depends on action/GridAction.
#pragma once

#include "engine/action/GridAction.h"
#include "engine/base/Geometry.h"

namespace fl {

/// Every vertex jitters at random within +-range each frame (also in depth when shakeZ).
class Shaky3D : public Grid3DAction {
public:
    static Shaky3D* create(float duration, GridSize size, float range, bool shakeZ);
    bool init(float duration, GridSize size, float range, bool shakeZ);
    Shaky3D* clone() const override { return create(duration_, size_, range_, shakeZ_); }

protected:
    void apply(float t) override;

private:
    float range_ = 0;
    bool shakeZ_ = false;
};

/// Waves of depth run diagonally across the picture.
class Waves3D : public Grid3DAction {
public:
    static Waves3D* create(float duration, GridSize size, unsigned waves, float amplitude);
    bool init(float duration, GridSize size, unsigned waves, float amplitude);
    Waves3D* clone() const override { return create(duration_, size_, waves_, amplitude_); }

protected:
    void apply(float t) override;

private:
    unsigned waves_ = 0;
    float amplitude_ = 0;
};

/// The picture turns over about its vertical centre line; it ends mirrored.
class FlipX3D : public Grid3DAction {
public:
    static FlipX3D* create(float duration);
    bool init(float duration) { return initWithGrid(duration, {1, 1}); }
    FlipX3D* clone() const override { return create(duration_); }

protected:
    void apply(float t) override;
};

/// The picture turns over about its horizontal centre line; it ends upside down.
class FlipY3D : public Grid3DAction {
public:
    static FlipY3D* create(float duration);
    bool init(float duration) { return initWithGrid(duration, {1, 1}); }
    FlipY3D* clone() const override { return create(duration_); }

protected:
    void apply(float t) override;
};

/// Rings of depth spread from a centre, fading out toward the radius.
class Ripple3D : public Grid3DAction {
public:
    static Ripple3D* create(float duration, GridSize size, Vec2 centre, float radius, unsigned waves,
                            float amplitude);
    bool init(float duration, GridSize size, Vec2 centre, float radius, unsigned waves, float amplitude);
    Ripple3D* clone() const override { return create(duration_, size_, centre_, radius_, waves_, amplitude_); }

protected:
    void apply(float t) override;

private:
    Vec2 centre_;
    float radius_ = 0;
    unsigned waves_ = 0;
    float amplitude_ = 0;
};

/// The inside of the picture wobbles like liquid; its border stays put.
class Liquid : public Grid3DAction {
public:
    static Liquid* create(float duration, GridSize size, unsigned waves, float amplitude);
    bool init(float duration, GridSize size, unsigned waves, float amplitude);
    Liquid* clone() const override { return create(duration_, size_, waves_, amplitude_); }

protected:
    void apply(float t) override;

private:
    unsigned waves_ = 0;
    float amplitude_ = 0;
};

/// Flat waves: `horizontal` makes rows wave up and down, `vertical` makes columns wave sideways.
class Waves : public Grid3DAction {
public:
    static Waves* create(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal,
                         bool vertical);
    bool init(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal, bool vertical);
    Waves* clone() const override {
        return create(duration_, size_, waves_, amplitude_, horizontal_, vertical_);
    }

protected:
    void apply(float t) override;

private:
    unsigned waves_ = 0;
    float amplitude_ = 0;
    bool horizontal_ = true, vertical_ = true;
};

/// The picture twists about a centre, more the further out, swinging `twirls` times.
class Twirl : public Grid3DAction {
public:
    static Twirl* create(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude);
    bool init(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude);
    Twirl* clone() const override { return create(duration_, size_, centre_, twirls_, amplitude_); }

protected:
    void apply(float t) override;

private:
    Vec2 centre_;
    unsigned twirls_ = 0;
    float amplitude_ = 0;
};

/// A magnifying lens over a circle: the inside is pushed outward (enlarged) and bulges toward the
/// viewer. The lens stands still for the duration.
class Lens3D : public Grid3DAction {
public:
    static Lens3D* create(float duration, GridSize size, Vec2 centre, float radius);
    bool init(float duration, GridSize size, Vec2 centre, float radius);
    Lens3D* clone() const override { return create(duration_, size_, centre_, radius_); }
    /// Strength of the lens, 0 (none) to below 1 (0.7 by default).
    float lensEffect() const { return lensEffect_; }
    void setLensEffect(float e) { lensEffect_ = e; }

protected:
    void apply(float t) override;

private:
    Vec2 centre_;
    float radius_ = 0;
    float lensEffect_ = 0.7f;
};

} // namespace fl
