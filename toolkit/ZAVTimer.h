// ZAVTimer: the node timers as the game names them, over the node's own scheduling (the director's
// scheduler). Selectors are member functions of the node taking the elapsed seconds. Timers of a
// node that is not in a running scene wait until it joins one.
// Depends on engine/scene/Node.
#pragma once

#include "engine/scene/Node.h"

class ZAVTimer {
public:
    ZAVTimer() = delete;

    /// Calls the selector every frame.
    static void ZAVSchedule(fl::Node* node, fl::SEL_SCHEDULE selector) { node->schedule(selector); }
    /// Every `interval` seconds.
    static void ZAVSchedule(fl::Node* node, fl::SEL_SCHEDULE selector, float interval) {
        node->schedule(selector, interval);
    }
    /// First after `delay` seconds, then every `interval` seconds, `repeat` more times after the first.
    static void ZAVSchedule(fl::Node* node, fl::SEL_SCHEDULE selector, float interval, unsigned repeat,
                            float delay) {
        node->schedule(selector, interval, repeat, delay);
    }
    /// Once, after `delay` seconds.
    static void ZAVScheduleOnce(fl::Node* node, fl::SEL_SCHEDULE selector, float delay) {
        node->scheduleOnce(selector, delay);
    }
    static void ZAVUnschedule(fl::Node* node, fl::SEL_SCHEDULE selector) { node->unschedule(selector); }
    /// Cancels every timer of the node (and its per-frame update).
    static void ZAVUnscheduleAllSelectors(fl::Node* node) { node->unscheduleAllSelectors(); }
    /// Pauses / resumes the node's timers and running actions.
    static void ZAVPauseSchedulerAndActions(fl::Node* node) { node->pauseSchedulerAndActions(); }
    static void ZAVResumeSchedulerAndActions(fl::Node* node) { node->resumeSchedulerAndActions(); }
    /// Starts / stops the node's per-frame update(dt).
    static void ZAVScheduleUpdate(fl::Node* node) { node->scheduleUpdate(); }
    static void ZAVUnscheduleUpdate(fl::Node* node) { node->unscheduleUpdate(); }
    /// Calls the node's update(dt) once, now.
    static void ZAVUpdate(fl::Node* node, float dt) { node->update(dt); }
};
