// ScaleTo / ScaleBy.
#include "engine/action/Scale.h"

#include "engine/scene/Node.h"

namespace fl {

// Blends a node's two scale factors evenly from their values at the start to toX_ and toY_.
// ScaleBy inherits update() and differs in how startWithTarget() fills those two: ScaleTo takes
// the given factors as they are, ScaleBy multiplies them by the starting scales. The given factors
// stay untouched in endX_ and endY_, so clones and restarts work from the original values.
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->scaleX();
    startY_ = target->scaleY();
    toX_ = endX_;
    toY_ = endY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) { // exactly the end scales, whatever the rounding of the blend
        target_->setScaleX(toX_);
        target_->setScaleY(toY_);
        return;
    }
    target_->setScaleX(startX_ + (toX_ - startX_) * t);
    target_->setScaleY(startY_ + (toY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    a->init(duration, factorX, factorY);
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    if (!target) return;
    // Must follow the base call, which reads the starting scales and sets the plain factors as the
    // goal: a node at 2 with factor 1.5 ends at 3.
    toX_ = startX_ * endX_;
    toY_ = startY_ * endY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::reverse() const {
    return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

} // namespace fl
