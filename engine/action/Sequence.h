// Sequence: finite actions one after the other. Each part starts only when the one before it ends
// (so a move measures its distance from where the last part left the node); the excess time of a
// frame flows into the next part; instant parts fire exactly once, in the frame their time is
// reached; a sequence of instants alone finishes in one step. A part may stop or restart the
// sequence, or remove its node, from inside its callback: the sequence then does nothing more.
// Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

#include <cstdarg>
#include <vector>

namespace fl {

class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    /// Null entries are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// The actions up to the first null pointer.
    static Sequence* create(FiniteTimeAction* first, ...);
    /// `first`, then the actions of `rest` up to the first null pointer.
    static Sequence* createWithVariableList(FiniteTimeAction* first, va_list rest);
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    /// The reversed parts in the opposite order.
    Sequence* reverse() const override;
    const std::vector<FiniteTimeAction*>& actions() const { return actions_; }

private:
    /// Brings the parts to `time` seconds into the sequence; `final` finishes every part.
    void advance(double time, bool final);
    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<double> starts_;             // start time of each part
    std::size_t next_ = 0;                   // parts before it are finished
    bool running_ = false;                   // actions_[next_] has started
};

} // namespace fl
