// Scheduler: per-frame updates and interval timers of the nodes, driven by the director's time.
// A timer fires when its accumulated time reaches its delay (first call) or interval (later calls);
// the excess carries over, so timers keep their rhythm whatever the frame rate. Scheduling a
// selector that is still pending keeps its elapsed time and takes the new interval, repeat and delay.
// Depends on base.
#pragma once

#include "engine/base/Selector.h"

#include <vector>

namespace fl {

class Node;

class Scheduler {
public:
    /// Every frame: target->update(dt), in the order updates were scheduled.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    /// interval 0 fires every frame; repeat = number of calls after the first (Node::kRepeatForever).
    void schedule(Node* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, SEL_SCHEDULE selector);
    /// Timers and the update of the target.
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, SEL_SCHEDULE selector) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Advances every timer and update by dt seconds.
    void update(float dt);
    void removeAll();
    /// Multiplies every dt (1 = real time).
    void setTimeScale(float s) { timeScale_ = s; }

private:
    struct Timer {
        Node* target;
        SEL_SCHEDULE selector;
        float interval, delay, elapsed;
        unsigned repeat, fired;
        bool useDelay;
        bool removed = false;
    };
    struct Update {
        Node* target;
        bool removed = false;
    };
    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    std::vector<Node*> paused_;
    bool updating_ = false;
    float timeScale_ = 1;
    void compact();
};

} // namespace fl
