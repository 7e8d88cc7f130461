// FadeTo / FadeIn / FadeOut.
#include "engine/action/Fade.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace fl {

// Moves a node's opacity in a straight line from the value read at the start to a fixed target.
// FadeIn and FadeOut fix that target at 255 and 0, and each reverses into the other.
FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here rather than in init(), since the opacity may change between creation and start.
    if (target) from_ = target->opacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Worked in float because the difference may be negative: 200 to 100 at t = 0.25 gives 175.
    float o = from_ + (float(to_) - float(from_)) * t;
    // An elastic ease can send t outside 0..1; unclamped, 260 would wrap to 4 in a uint8_t.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(o), 0L, 255L)));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->init(duration, 255);
    a->autorelease();
    return a;
}

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

} // namespace fl
