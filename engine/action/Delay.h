// DelayTime: waits for its duration and does nothing (the gaps of sequences). Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

namespace fl {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return clone(); }
};

} // namespace fl
