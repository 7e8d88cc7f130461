// Action: something a node does over time. The action manager steps every running action once per
// frame; an action is done when isDone() says so and is then stopped and dropped. Timed actions map
// their elapsed time to a fraction t in [0, 1] and set the node's state for t in update().
// Depends on base and scene/Node.
#pragma once

#include "engine/base/Ref.h"

namespace fl {

class Node;

class Action : public Ref {
public:
    /// Begins on the node; called by Node::runAction before the first step.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// One frame of dt seconds.
    virtual void step(float dt) {}
    /// Sets the target's state for the fraction t of the action (0 start, 1 end).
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

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

/// An action with a duration in seconds (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

/// A timed action: steps elapsed time and calls update(elapsed / duration), clamped to [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override;
    float elapsed() const { return elapsed_; }
    /// An empty timed action (waits for its duration).
    static ActionInterval* create(float d);
    Action* clone() const override;

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

/// An action that does its work at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1); }
};

} // namespace fl
