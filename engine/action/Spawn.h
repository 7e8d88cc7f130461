// Spawn: finite actions at the same time, all starting together; the spawn lasts as long as its
// longest part and a shorter part simply holds its end state until then (as if padded with a delay).
// Instant parts fire once, in the first step. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

#include <cstdarg>
#include <vector>

namespace fl {

class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    /// Null entries are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// The actions up to the first null pointer.
    static Spawn* create(FiniteTimeAction* first, ...);
    /// `first`, then the actions of `rest` up to the first null pointer.
    static Spawn* createWithVariableList(FiniteTimeAction* first, va_list rest);
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    /// Every part reversed, still together.
    Spawn* reverse() const override;
    const std::vector<FiniteTimeAction*>& actions() const { return actions_; }

private:
    void advance(double time, bool final);
    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<unsigned char> state_;       // 0 waiting, 1 running, 2 finished
};

} // namespace fl
