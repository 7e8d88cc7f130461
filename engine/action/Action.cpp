// Base actions: targets and the clock of timed actions.
#include "engine/action/Action.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace fl {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++starts_;
}

void Action::stop() { target_ = nullptr; }

bool Action::targetDying() const { return !target_ || target_->referenceCount() <= 0; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(d, 0.0f);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

float ActionInterval::progress() const {
    if (isDone() || duration_ <= 0) return 1.0f;
    return std::clamp(float(elapsed_ / duration_), 0.0f, 1.0f);
}

void ActionInterval::step(float dt) {
    // The first step already counts its dt: an action of d seconds started at time T is done at T + d.
    firstTick_ = false;
    elapsed_ += dt;
    update(progress());
}

ActionInterval* ActionInterval::create(float d) {
    auto* a = new ActionInterval();
    a->initWithDuration(d);
    a->autorelease();
    return a;
}

ActionInterval* ActionInterval::clone() const { return create(duration_); }

} // namespace fl
