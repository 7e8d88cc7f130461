// ProgressTimer: the shown polygon and its drawing.
#include "engine/scene/ProgressTimer.h"

#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {
float clamp01(float v) {
    return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
}
constexpr float kTwoPi = 6.28318530717958647692f;
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer() {
    anchor_ = {0.5f, 0.5f};
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = {clamp01(rate.x), clamp01(rate.y)};
}

void ProgressTimer::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    if (sprite_) sprite_->setOpacity(o);
}

void ProgressTimer::setColor(Color3B c) {
    Node::setColor(c);
    if (sprite_) sprite_->setColor(c);
}

std::vector<Vec2> ProgressTimer::visiblePolygon() const {
    const float fraction = percentage_ / 100.0f;
    if (type_ == Type::Bar) {
        // Each axis shows rate * fraction + (1 - rate) of its length, placed so the midpoint stays.
        float w = rate_.x * fraction + (1 - rate_.x);
        float h = rate_.y * fraction + (1 - rate_.y);
        if (w <= 0 || h <= 0) return {};
        float x0 = midpoint_.x * (1 - w), y0 = midpoint_.y * (1 - h);
        return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    }
    if (fraction <= 0) return {};
    if (fraction >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return radialPolygon(fraction);
}

std::vector<Vec2> ProgressTimer::radialPolygon(float fraction) const {
    const Vec2 c = midpoint_;
    const float sign = reverse_ ? -1.0f : 1.0f;
    // Angle of a direction, measured from straight up in the sweep's sense, in [0, 2 pi).
    auto angleOf = [&](Vec2 p) {
        float a = std::atan2(sign * (p.x - c.x), p.y - c.y);
        return a < 0 ? a + kTwoPi : a;
    };
    // Where the ray at angle a leaves the unit square.
    auto edgeAt = [&](float a) {
        Vec2 d(sign * std::sin(a), std::cos(a));
        float t = 1e9f;
        if (d.x > 1e-7f) t = std::min(t, (1 - c.x) / d.x);
        if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-7f) t = std::min(t, (1 - c.y) / d.y);
        if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
        return Vec2(c.x + d.x * t, c.y + d.y * t);
    };
    const float sweep = fraction * kTwoPi;
    struct Corner {
        float angle;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (Vec2 p : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        if (p.x == c.x && p.y == c.y) continue; // the centre on a corner
        corners.push_back({angleOf(p), p});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    std::vector<Vec2> polygon{c, edgeAt(0)};
    for (const Corner& k : corners)
        if (k.angle > 0 && k.angle < sweep) polygon.push_back(k.p);
    polygon.push_back(edgeAt(sweep));
    return polygon;
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    if (!sprite_) return;
    const Texture* texture = sprite_->texture();
    if (!texture || texture->empty()) return;
    std::vector<Vec2> polygon = visiblePolygon();
    if (polygon.size() < 3) return;
    const Rect r = sprite_->textureRect();
    const float tw = float(texture->width()), th = float(texture->height());
    // The picture shows in its own sprite's tint and opacity (the timer's setters pass theirs on to
    // the sprite), so a timer that swaps sprites shows each at the opacity it was made with.
    const Color3B tint = sprite_->color();
    const uint8_t alpha = static_cast<uint8_t>(sprite_->opacity() * parentOpacity / 255);
    const Color4B colour{tint.r, tint.g, tint.b, alpha};
    std::vector<DrawVertex> vertices;
    for (Vec2 f : polygon) {
        Vec2 p = world.apply({f.x * contentSize_.width, f.y * contentSize_.height});
        float u = (r.minX() + f.x * r.size.width) / tw;
        float v = (r.minY() + (1 - f.y) * r.size.height) / th;
        vertices.push_back({p.x, p.y, u, v, colour});
    }
    std::vector<uint32_t> indices;
    if (type_ == Type::Bar || percentage_ >= 100) {
        // A rectangle (corners bottom-left, bottom-right, top-right, top-left): split along the same
        // diagonal and in the same corner order as a sprite's quad. SDL's software renderer draws a
        // rectangle split the other way wrongly when it is turned by a right angle (a vertical bar).
        indices = {0, 1, 3, 3, 1, 2};
    } else {
        for (uint32_t i = 1; i + 1 < vertices.size(); ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
    }
    list.addTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size(),
                      sprite_->blendFunc());
}

} // namespace fl
