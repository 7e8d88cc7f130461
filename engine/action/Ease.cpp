// ActionEase and the power easings.
#include "engine/action/Ease.h"

#include "engine/base/Log.h"

namespace fl {

namespace detail {
// Runs a timed action on bent time: start and stop are forwarded to inner_, and update() hands it
// ease(t) in place of t. The create() functions log and return null when there is nothing to wrap.
// The wrapper owns one reference to inner_ from init() to its destructor, and clone() and
// reverse() wrap a new inner action.
bool easeArgumentOk(const void* action, const char* name) {
    if (action) return true;
    Log::write("action: %s: no action to ease", name);
    return false;
}
} // namespace detail

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    initWithDuration(action->duration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped only while it has a target, so one that is not running is left
    // alone.
    if (inner_->target()) inner_->stop();
    ActionInterval::stop();
}

// The back curves leave the range 0 to 1, so the inner action must accept such values; Animate,
// for one, clamps them.
void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRateAction::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::init(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!detail::easeArgumentOk(action, "EaseIn")) return nullptr;
    return createAutoreleased<EaseIn>(action, rate);
}
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// A rate of 2 becomes 0.5, so the reversed action follows the square root of t. Rate 0 has no
// inverse and falls back to 1, a straight line.
EaseIn* EaseIn::reverse() const { return create(inner_->reverse(), rate_ != 0 ? 1 / rate_ : 1); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!detail::easeArgumentOk(action, "EaseOut")) return nullptr;
    return createAutoreleased<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
EaseOut* EaseOut::reverse() const { return create(inner_->reverse(), rate_ != 0 ? 1 / rate_ : 1); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!detail::easeArgumentOk(action, "EaseInOut")) return nullptr;
    return createAutoreleased<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
EaseInOut* EaseInOut::reverse() const { return create(inner_->reverse(), rate_); }

} // namespace fl
