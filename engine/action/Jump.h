// JumpBy / JumpTo: hops along a straight line, each hop a parabola of the given height above that
// line. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace fl {

/// Jumps by `delta` in `jumps` equal hops of `height` points (the node lands after every hop).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 delta_, start_;
    Vec2 landing_;  // where t = 1 puts the node
    Vec2 previous_; // where this jump last put the node; moves made by others since then carry over
    float height_ = 0;
    int jumps_ = 1;
};

/// Jumps to the point `position` (the distance is measured when the jump begins).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    /// Jumping to an absolute point has no opposite; this is a copy.
    JumpTo* reverse() const override { return clone(); }

private:
    Vec2 end_;
};

} // namespace fl
