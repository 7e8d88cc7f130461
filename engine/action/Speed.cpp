// Speed.
#include "engine/action/Speed.h"

#include "engine/base/Log.h"

namespace fl {

// Drives one inner action with a scaled clock: start, stop and the done test are passed on to it,
// and it is retained for the wrapper's lifetime.
Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        Log::write("action: Speed: no action to run");
        return nullptr;
    }
    return createAutoreleased<Speed>(action, speed);
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

bool Speed::init(ActionInterval* action, float speed) {
    inner_ = action;
    inner_->retain();
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    // An inner action that has no target is not told to stop.
    if (inner_->target()) inner_->stop();
    Action::stop();
}

// At speed 2 a frame of 0.02 s advances the inner action by 0.04 s; a changed speed counts from
// the next step.
void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }
Speed* Speed::reverse() const { return create(inner_->reverse(), speed_); }

} // namespace fl
