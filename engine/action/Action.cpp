// Base actions.
#include "engine/action/Action.h"

#include <algorithm>

namespace fl {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = d;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first step already counts its dt: an action of d seconds started at time T is done at T + d.
    firstTick_ = false;
    elapsed_ += dt;
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(t);
}

ActionInterval* ActionInterval::create(float d) {
    auto* a = new ActionInterval();
    a->initWithDuration(d);
    a->autorelease();
    return a;
}

Action* ActionInterval::clone() const { return create(duration_); }

} // namespace fl
