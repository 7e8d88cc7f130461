// Spawn.
#include "engine/action/Spawn.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace fl {

// Runs several finite actions side by side on one target. All the create variants end in init,
// which retains the parts and takes the longest duration as the spawn's own. Both step and update
// turn their clock into seconds for advance, which starts waiting parts, feeds each running one
// its own progress and stops it when its time is up. The entries of state_ match actions_ by index
// and decide which parts advance and stop may touch.
Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
    va_list rest;
    va_start(rest, first);
    Spawn* s = createWithVariableList(first, rest);
    va_end(rest);
    return s;
}

Spawn* Spawn::createWithVariableList(FiniteTimeAction* first, va_list rest) {
    std::vector<FiniteTimeAction*> list;
    // With a null first the variable arguments are never read, and the spawn is made from an empty
    // list.
    if (first) {
        list.push_back(first);
        while (FiniteTimeAction* a = va_arg(rest, FiniteTimeAction*)) list.push_back(a);
    }
    return create(list);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            Log::write("action: Spawn: a null action was left out");
            continue;
        }
        a->retain();
        actions_.push_back(a);
        longest = std::max(longest, a->duration());
    }
    // Sized from actions_ rather than from the argument, because null entries were left out and
    // the two vectors must stay the same length.
    state_.assign(actions_.size(), 0);
    initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (state_[i] == 1) actions_[i]->stop(); // restarted while running
    ActionInterval::startWithTarget(target);
    std::fill(state_.begin(), state_.end(), 0);
}

void Spawn::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    bool final = isDone();
    // The last step passes the exact duration, so an overshoot of the clock never reaches the
    // parts.
    advance(final ? double(duration_) : elapsed_, final);
}

void Spawn::update(float t) { advance(double(t) * duration_, t == 1.0f); }

void Spawn::advance(double time, bool final) {
    const unsigned run = startCount();
    // A call into a part may stop or restart this spawn, which resets state_; the loops must then
    // leave without writing to it.
    auto gone = [&] { return stopped() || startCount() != run; };
    // Start every part first, so that all of them measure the node as it was when the spawn began.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (state_[i] != 0) continue;
        state_[i] = 1;
        actions_[i]->startWithTarget(target_);
        if (gone()) return;
    }
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (state_[i] != 1) continue;
        FiniteTimeAction* a = actions_[i];
        float d = a->duration();
        // Parts as long as the spawn may run past their end under an easing; they finish with it.
        bool longest = d >= duration_;
        // A part with no duration finishes here, before the division below. In a 3 s spawn at 1.5
        // s, a 1 s part gets its final update and a 3 s part gets 0.5.
        bool finishes = final || d <= 0 || (!longest && time >= d - kActionTimeEpsilon);
        if (!finishes) {
            a->update(float(time / d));
            if (gone()) return;
            continue;
        }
        a->update(1.0f);
        if (gone()) return;
        // Marked finished before the call, so that a stop of the spawn from inside it does not
        // stop the part twice.
        state_[i] = 2;
        a->stop();
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (state_[i] == 1) actions_[i]->stop();
    std::fill(state_.begin(), state_.end(), 0);
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->reverse());
    return create(copies);
}

} // namespace fl
