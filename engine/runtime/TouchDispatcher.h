// TouchDispatcher: hands every touch event to the registered handlers. Targeted handlers (one touch
// at a time, by priority, lowest first; ties in registration order) run first: a handler that claims
// a touch at touch-down gets its moves and touch-up, and if it swallows, the touch goes no further.
// Set handlers (the layers) then get the touches nobody swallowed.
// One touch plays at a time, whatever the host: a finger that comes down while another is held
// takes over, and the held one is cancelled first (handlers hear touchCancelled / touchesCancelled
// for it at its last point, so a menu unselects without firing and a scene puts its tool down).
// Events of any other touch are dropped, so the handlers never see two fingers at once.
// Depends on runtime/Touch.
#pragma once

#include "engine/runtime/Touch.h"

#include <vector>

namespace fl {

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    /// Return true to claim the touch.
    virtual bool touchBegan(Touch* touch) { return false; }
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const std::vector<Touch*>& touches) {}
    virtual void touchesMoved(const std::vector<Touch*>& touches) {}
    virtual void touchesEnded(const std::vector<Touch*>& touches) {}
    virtual void touchesCancelled(const std::vector<Touch*>& touches) {}
};

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* d, int priority);
    void removeDelegate(const void* d);
    /// Every handler leaves, and the playing touch is forgotten.
    void removeAll();
    bool isRegistered(const void* d) const;
    /// False while a transition runs: events are dropped.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool dispatchEvents() const { return enabled_; }
    /// One event: the touches that changed in this phase.
    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    /// The touch that plays now (null when no finger is down).
    Touch* playingTouch() const { return playing_; }

private:
    struct Targeted {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned order;
        std::vector<Touch*> claimed;
        bool removed = false;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        int priority;
        unsigned order;
        bool removed = false;
    };
    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    std::vector<Targeted> pendingTargeted_; // registered during an event
    std::vector<Standard> pendingStandard_;
    unsigned counter_ = 0;
    bool enabled_ = true;
    int dispatching_ = 0;
    Touch* playing_ = nullptr; // retained while it plays
    void compact();
    void deliver(Phase phase, const std::vector<Touch*>& touches);
    void setPlaying(Touch* t);
};

} // namespace fl
