// Blink.
#include "engine/action/Blink.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace fl {

// Derives visibility from the time fraction alone, so skipped frames do not upset the rhythm, and
// restores the visibility saved at the start.
Blink* Blink::create(float duration, int blinks) { return createAutoreleased<Blink>(duration, blinks); }

bool Blink::init(float duration, int blinks) {
    initWithDuration(duration);
    blinks_ = std::max(blinks, 0);
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // Handled first because at t = 1 the phase is 0, which would leave the node hidden.
    if (t >= 1.0f || blinks_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    float cycle = t * float(blinks_);
    float phase = cycle - std::floor(cycle);
    // With 3 blinks, t = 0.4 gives cycle 1.2 and phase 0.2, hidden; t = 0.5 gives phase 0.5,
    // shown.
    target_->setVisible(phase >= 0.5f);
}

void Blink::stop() {
    if (target_ && !targetDying()) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

} // namespace fl
