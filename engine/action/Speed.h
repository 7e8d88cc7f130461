// Speed: runs a timed action faster or slower (its clock scaled by a factor that may change while it
// runs). Not a finite action: it cannot go into a sequence. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

namespace fl {

class Speed : public Action {
public:
    /// The action's clock runs `speed` times as fast (1 normal, 2 twice as fast, 0 frozen).
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;
    bool init(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    ActionInterval* innerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr; // retained
    float speed_ = 1;
};

} // namespace fl
