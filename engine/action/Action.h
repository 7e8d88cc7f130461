// Action: something a node does over time. The action manager steps every running action once per
// frame; an action is done when isDone() says so and is then stopped and dropped. Timed actions map
// their elapsed time to a fraction t in [0, 1] and set the node's state for t in update().
// Composite actions (sequence, spawn, repeat, easings) drive their parts through update(t) and must
// expect a part to stop the whole thing: a call-function part may stop the node's actions, remove the
// node or start new actions. Depends on base and scene/Node.
#pragma once

#include "engine/base/Ref.h"

namespace fl {

class Node;

/// Time slack of the action clock, seconds: an action whose elapsed time is this close to its
/// duration is done. It absorbs float rounding (60 steps of 1/60.f make a whole second, a 0.1 s frame
/// of an animation ends after 6 such steps) and is far below any frame.
constexpr float kActionTimeEpsilon = 1e-5f;

class Action : public Ref {
public:
    /// Begins on the node; called by Node::runAction before the first step.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// One frame of dt seconds.
    virtual void step(float dt) {}
    /// Sets the target's state for the fraction t of the action (0 start, 1 end). Easings may pass
    /// values a little outside [0, 1] (overshoot).
    virtual void update(float t) {}
    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;
    /// The opposite action, where one exists (else a clone).
    virtual Action* reverse() const { return clone(); }

    Node* target() const { return target_; }
    Node* originalTarget() const { return originalTarget_; }
    void setTarget(Node* t) { target_ = t; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    /// Bumped by every startWithTarget: composites compare it around calls into their parts to see
    /// whether a callback stopped or restarted them.
    unsigned startCount() const { return starts_; }

protected:
    /// True once the action was stopped (its target is gone).
    bool stopped() const { return target_ == nullptr; }
    /// True when the target is being destroyed (its last owner let go): stop() must not touch it then.
    bool targetDying() const;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
    unsigned starts_ = 0;
};

/// An action with a duration in seconds (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return clone(); }

protected:
    float duration_ = 0;
};

/// A timed action: steps elapsed time and calls update(elapsed / duration), clamped to [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= double(duration_) - kActionTimeEpsilon; }
    void step(float dt) override;
    /// Seconds since the start (may pass the duration by the excess of the last step).
    float elapsed() const { return float(elapsed_); }
    /// The fraction of the duration reached, clamped to [0, 1]; exactly 1 once done.
    float progress() const;
    /// An empty timed action (waits for its duration).
    static ActionInterval* create(float d);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override { return clone(); }

protected:
    double elapsed_ = 0; // double: long actions add thousands of frame steps
    bool firstTick_ = true;
};

/// An action that does its work at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1); }
};

} // namespace fl
