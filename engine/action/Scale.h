// ScaleTo / ScaleBy: changes of a node's x and y scale factors. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

namespace fl {

/// Scales the node to the given factors (from its scales when the action begins).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    /// Scaling to absolute factors has no opposite; this is a copy.
    ScaleTo* reverse() const override { return clone(); }

protected:
    float endX_ = 1, endY_ = 1; // ScaleTo: the end factors; ScaleBy: the multipliers
    float startX_ = 1, startY_ = 1;
    float toX_ = 1, toY_ = 1; // the scales reached at t = 1
};

/// Multiplies the node's scales by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    /// Scales by the inverse factors (a zero factor stays zero).
    ScaleBy* reverse() const override;
};

} // namespace fl
