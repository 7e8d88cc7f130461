// RotateTo / RotateBy: turns of a node's rotation, degrees clockwise. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

namespace fl {

/// Turns the node to the absolute angle the short way round (never more than 180 degrees); the
/// node's angle is first brought into (-360, 360).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    /// Turning to an absolute angle has no opposite; this is a copy.
    RotateTo* reverse() const override { return clone(); }

private:
    float end_ = 0, start_ = 0, diff_ = 0;
};

/// Turns the node by the angle, relative to its angle when the action begins.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float angle_ = 0, start_ = 0;
};

} // namespace fl
