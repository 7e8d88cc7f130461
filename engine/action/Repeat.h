// Repeat / RepeatForever: one action run again and again. Each round restarts the action from the
// node's state at that moment (so a relative move repeated three times goes three times as far).
// Repeat runs exactly `times` rounds; RepeatForever never ends and carries the excess time of the
// frame that ends a round into the next round. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

namespace fl {

class Repeat : public ActionInterval {
public:
    /// `times` rounds of the action (0: none; the repeat then lasts no time).
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* innerAction() const { return inner_; }
    unsigned times() const { return times_; }

private:
    void advance(double time, bool final);
    FiniteTimeAction* inner_ = nullptr; // retained
    unsigned times_ = 1;
    unsigned round_ = 0;   // rounds finished
    bool running_ = false; // the inner action has started its round
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* innerAction() const { return inner_; }
    /// Rounds finished since the start.
    unsigned long rounds() const { return rounds_; }

private:
    ActionInterval* inner_ = nullptr; // retained
    unsigned long rounds_ = 0;
};

} // namespace fl
