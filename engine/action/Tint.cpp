// TintTo / TintBy.
#include "engine/action/Tint.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {
// Changes a node's colour over time, either to a fixed colour or by signed amounts. Both actions
// record the node's colour at the start, and update computes each frame from that record through
// channel, so rounding does not build up. The helper rounds to the nearest value and clamps to
// 0-255, so a t outside 0-1 cannot wrap a channel.
uint8_t channel(float from, float delta, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}
} // namespace

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createAutoreleased<TintTo>(duration, Color3B{r, g, b});
}

bool TintTo::init(float duration, Color3B to) {
    initWithDuration(duration);
    to_ = to;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The difference is taken in float and may be negative: from 200 to 100 at t = 0.5 gives 150.
    target_->setColor({channel(from_.r, float(to_.r) - from_.r, t), channel(from_.g, float(to_.g) - from_.g, t),
                       channel(from_.b, float(to_.b) - from_.b, t)});
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    initWithDuration(duration);
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->color();
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor({channel(from_.r, dr_, t), channel(from_.g, dg_, t), channel(from_.b, db_, t)});
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
TintBy* TintBy::reverse() const {
    // Clamping can keep this from restoring the colour: 200 plus 100 stops at 255, and minus 100
    // then gives 155.
    return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

} // namespace fl
