// JumpBy / JumpTo.
#include "engine/action/Jump.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace fl {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    jumps_ = std::max(jumps, 0);
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = previous_ = target->position();
    landing_ = start_ + delta_;
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Jumps stack with other moves like moves do: what others moved since the last step carries over.
    Vec2 moved = target_->position() - previous_;
    start_ = start_ + moved;
    landing_ = landing_ + moved;
    if (t == 1.0f) { // every hop lands: exactly on the end point
        previous_ = landing_;
        target_->setPosition(landing_);
        return;
    }
    // Each hop is the parabola 4 h f (1 - f) over its own fraction f.
    float hops = t * float(jumps_);
    float f = hops - std::floor(hops);
    float lift = height_ * 4 * f * (1 - f);
    previous_ = start_ + delta_ * t + Vec2(0, lift);
    target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo();
    a->init(duration, Vec2(), height, jumps);
    a->end_ = position;
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
    landing_ = end_;
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

} // namespace fl
