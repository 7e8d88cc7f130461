// Scheduler.
#include "engine/runtime/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace fl {

// Calls node updates and timers once per frame from update(), updates first. Entries hold plain
// Node pointers, so a node must be unscheduled before it dies. While update() walks the lists,
// removal only marks an entry and compact() erases it afterwards, which keeps indices steady. A
// pause belongs to the target and silences its update and its timers alike. Scheduling an update
// twice changes nothing, not even the pause state.
void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (auto& u : updates_)
        if (u.target == target && !u.removed) return;
    updates_.push_back({target});
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    if (!updating_) compact();
}

void Scheduler::schedule(Node* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    for (auto& t : timers_) {
        if (t.target == target && t.selector == selector && !t.removed) {
            // Still pending: keep the elapsed time, take the new settings.
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            return;
        }
    }
    // A positive delay replaces the interval for the first call only. Interval 1, delay 0.5 and
    // repeat 2 fire at 0.5, 1.5 and 2.5 s, then the timer is gone.
    timers_.push_back({target, selector, interval, delay, 0.0f, repeat, 0, delay > 0});
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(Node* target, SEL_SCHEDULE selector) {
    for (auto& t : timers_)
        if (t.target == target && t.selector == selector) t.removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.removed = true;
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    // Forgets the pause as well, or a later node at the same address would start out paused.
    paused_.erase(std::remove(paused_.begin(), paused_.end(), target), paused_.end());
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, SEL_SCHEDULE selector) const {
    // A timer in its last call is already marked, so it counts as not scheduled, and scheduling it
    // again from that call makes a fresh timer.
    for (const auto& t : timers_)
        if (t.target == target && t.selector == selector && !t.removed) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target) {
    if (!isTargetPaused(target)) paused_.push_back(target);
}

void Scheduler::resumeTarget(Node* target) {
    paused_.erase(std::remove(paused_.begin(), paused_.end(), target), paused_.end());
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return std::find(paused_.begin(), paused_.end(), target) != paused_.end();
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Work on indices: callbacks may schedule (appending) or unschedule (marking) while we walk.
    std::size_t updates = updates_.size();
    for (std::size_t i = 0; i < updates; ++i) {
        // A copy, because the callback may append to updates_ and move its storage.
        Update u = updates_[i];
        if (u.removed || isTargetPaused(u.target)) continue;
        u.target->update(dt);
    }
    std::size_t timers = timers_.size();
    for (std::size_t i = 0; i < timers; ++i) {
        if (timers_[i].removed || isTargetPaused(timers_[i].target)) continue;
        timers_[i].elapsed += dt;
        // A timer may fire more than once in a long frame; each call gets its own interval as dt.
        for (int guard = 0; guard < 1000 && !timers_[i].removed; ++guard) {
            // Fetched again on each round and not used after the callback, which may schedule a
            // timer and make the vector reallocate.
            Timer& t = timers_[i];
            float due = t.useDelay ? t.delay : t.interval;
            if (t.elapsed < due - 1e-4f) break; // a tenth of a millisecond of float drift
            // An every-frame timer receives all the time since its last call. Others receive
            // exactly what was due: with interval 0.5 and a 1.2 s frame, two calls get 0.5 each
            // and 0.2 stays in elapsed.
            float passed = (t.interval <= 0 && !t.useDelay) ? t.elapsed : due;
            t.elapsed -= passed;
            if (t.interval <= 0 && !t.useDelay) t.elapsed = 0;
            t.useDelay = false;
            ++t.fired;
            // The first call is not counted as a repeat, so repeat 0 means one call and repeat 2
            // means three.
            bool last = t.repeat != Node::kRepeatForever && t.fired > t.repeat;
            // Marked before the callback, so the timer already counts as finished inside it.
            if (last) t.removed = true;
            Node* target = t.target;
            SEL_SCHEDULE sel = t.selector;
            (target->*sel)(passed);
            // Reads through the index because t may dangle by now. Without this break a delayed
            // timer with interval 0 would fire again in the same frame on its leftover time.
            if (timers_[i].interval <= 0) break; // every-frame timers fire once a frame
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    // Erasing shifts indices, so this must not run while update() is walking the lists.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.removed; }),
                   updates_.end());
}

void Scheduler::removeAll() {
    timers_.clear();
    updates_.clear();
    paused_.clear();
}

} // namespace fl
