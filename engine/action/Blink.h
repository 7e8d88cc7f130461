// Blink: switches a node's visibility on and off a number of times, then gives it back the
// visibility it had when the blinking began. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

namespace fl {

class Blink : public ActionInterval {
public:
    /// `blinks` off-and-on cycles over the duration (each cycle: hidden first half, shown second).
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

} // namespace fl
