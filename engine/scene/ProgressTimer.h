// ProgressTimer: shows part of a sprite's picture by a percentage, either as a bar growing from a
// midpoint along the axes its change rate names, or as a radial sweep clockwise from twelve o'clock
// around the midpoint. The node takes the sprite's content size and draws the sprite's picture
// itself (the sprite is kept, not added as a child). Depends on scene/Node, scene/Sprite, render.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace fl {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    /// A radial timer at 0 % showing the sprite (retained); null sprite: an empty timer.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    /// The picture shown; the content size follows it.
    void setSprite(Sprite* sprite);
    Sprite* sprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type type() const { return type_; }
    /// 0 to 100, clamped.
    virtual void setPercentage(float percentage);
    float percentage() const { return percentage_; }
    /// Fractions of the content size, clamped to 0-1. Radial: the centre of the sweep. Bar: the
    /// point the bar grows from (0 grows from the left / bottom edge, 1 from the right / top).
    void setMidpoint(Vec2 midpoint);
    Vec2 midpoint() const { return midpoint_; }
    /// Bar: how much each axis follows the percentage (1: grows with it, 0: always whole).
    void setBarChangeRate(Vec2 rate);
    Vec2 barChangeRate() const { return rate_; }
    /// Radial: sweep counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    /// The shown part as a polygon in fractions of the content size (x right, y up), in order
    /// around its edge; empty when nothing shows.
    std::vector<Vec2> visiblePolygon() const;

    void setOpacity(uint8_t o) override;
    void setColor(Color3B c) override;
    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;

private:
    std::vector<Vec2> radialPolygon(float fraction) const;
    Sprite* sprite_ = nullptr; // retained
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    bool reverse_ = false;
};

} // namespace fl
