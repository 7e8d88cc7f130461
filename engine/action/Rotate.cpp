// RotateTo / RotateBy.
#include "engine/action/Rotate.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace fl {

// Turns a node evenly from the rotation it has at the start: startWithTarget() records that angle,
// and update() sets it plus the turn times t, overwriting rotations set by others in between.
// RotateTo works out its turn at each start, while RotateBy uses the given one.
RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = std::fmod(target->rotation(), 360.0f);
    float diff = std::fmod(end_ - start_, 360.0f); // (-360, 360)
    // From 350 to 10 the difference is -340, so adding 360 gives a turn of 20 through 360. A
    // difference of exactly 180 or -180 stays as it is.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    initWithDuration(duration);
    angle_ = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

} // namespace fl
