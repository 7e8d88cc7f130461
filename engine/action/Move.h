// MoveTo / MoveBy: straight-line moves of a node's position (window points of its parent's space).
// Depends on action/Action.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace fl {

/// Moves the node by `delta` over the duration, from wherever it stands when the move begins.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    /// The move back by -delta.
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_; // where this move last put the node; moves made by others since then carry over
    bool shifted_ = false; // something else moved the node while this move ran
};

/// Moves the node to the point `position`: the distance is measured when the move begins.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    /// Lands exactly on the point at t = 1.
    void update(float t) override;
    MoveTo* clone() const override;
    /// A move to an absolute point has no opposite; this is a copy.
    MoveTo* reverse() const override { return clone(); }

private:
    Vec2 end_;
};

} // namespace fl
