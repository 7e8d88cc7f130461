// Repeat / RepeatForever.
#include "engine/action/Repeat.h"

#include "engine/base/Log.h"

#include <cmath>

namespace fl {

// Runs an inner action round after round. Repeat has a fixed length: step() and update() both lead
// to advance(), which maps the outer time onto rounds and starts, updates and stops the inner
// action for each. RepeatForever instead hands frame time to the inner action's own step() and
// restarts it when it is done. Both retain the inner action and keep their progress in members, so
// startWithTarget() has to come before any stepping, and stop() also ends a round in progress.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::write("action: Repeat: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    inner_->retain();
    times_ = times;
    initWithDuration(action->duration() * float(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    // A restart in the middle of a round ends the inner action before the base class takes the new
    // target.
    if (running_) inner_->stop();
    ActionInterval::startWithTarget(target);
    round_ = 0;
    running_ = false;
}

void Repeat::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    bool final = isDone();
    // The closing step passes the exact duration instead of the overshoot, and the flag makes
    // advance() finish all remaining rounds, even if one frame covers several.
    advance(final ? double(duration_) : elapsed_, final);
}

void Repeat::update(float t) { advance(double(t) * duration_, t == 1.0f); }

void Repeat::advance(double time, bool final) {
    const unsigned run = startCount();
    // The inner action may stop or restart this repeat from inside a call. Either one makes the
    // loop return, so it does not change round_ and running_ of the new run.
    auto gone = [&] { return stopped() || startCount() != run; };
    const double d = inner_->duration();
    while (round_ < times_) {
        if (!running_) {
            running_ = true;
            inner_->startWithTarget(target_);
            if (gone()) return;
        }
        bool last = round_ + 1 == times_;
        double end = d * (round_ + 1);
        // With d = 2, three rounds and time = 4.5, the first two rounds end at 2 and 4, and the
        // third gets (4.5 - 4) / 2 = 0.25. The last round waits for the final flag, so a time
        // beyond the end reaches it as a fraction above 1. A round of no length finishes here,
        // which keeps the division below away from zero.
        bool finishes = final || d <= 0 || (!last && time >= end - kActionTimeEpsilon);
        if (!finishes) {
            inner_->update(float((time - d * round_) / d));
            return;
        }
        inner_->update(1.0f);
        if (gone()) return;
        running_ = false;
        inner_->stop();
        ++round_;
    }
}

void Repeat::stop() {
    if (running_) inner_->stop();
    running_ = false;
    ActionInterval::stop();
}

// The inner action is copied because it holds the state of one run and cannot serve two repeats at
// once.
Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        Log::write("action: RepeatForever: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    inner_->retain();
    initWithDuration(action->duration());
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    // A non-null target stands for a round in progress here and in stop().
    if (inner_->target()) inner_->stop();
    ActionInterval::startWithTarget(target);
    rounds_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const unsigned run = startCount();
    auto gone = [&] { return stopped() || startCount() != run; };
    inner_->step(dt);
    if (gone()) return;
    // A long frame can end several short rounds; past a bound the rest of the time is folded away so
    // that a huge step cannot stall the frame.
    constexpr int kMaxRoundsPerStep = 1000;
    for (int i = 0; inner_->isDone(); ++i) {
        // Time past the end of a round goes to the next one: a 0.5 s round that has reached 0.7 s
        // leaves 0.2 s. It is read before the inner action is stopped and started again.
        double excess = double(inner_->elapsed()) - double(inner_->duration());
        inner_->stop();
        ++rounds_;
        inner_->startWithTarget(target_);
        double d = inner_->duration();
        if (d <= kActionTimeEpsilon) return; // a round of no time: one round per frame
        bool folded = i >= kMaxRoundsPerStep;
        if (folded) excess = std::fmod(excess, d);
        inner_->step(float(excess));
        if (gone() || folded) return;
    }
}

void RepeatForever::stop() {
    if (inner_->target()) inner_->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

} // namespace fl
