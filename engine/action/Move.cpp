// MoveTo / MoveBy.
#include "engine/action/Move.h"

#include "engine/scene/Node.h"

namespace fl {

MoveBy* MoveBy::create(float duration, Vec2 delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->position();
    shifted_ = false;
}

// Moves stack: whatever else moved the node since the last step (another move, a jump, the game
// placing it) is kept, and this move adds its own share on top.
void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 moved = target_->position() - previous_;
    if (!(moved == Vec2())) {
        start_ = start_ + moved;
        shifted_ = true;
    }
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, Vec2 position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, Vec2 position) {
    initWithDuration(duration);
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    MoveBy::update(t);
    // Alone, the move ends exactly on its point; stacked with others, on its share of the way.
    if (t == 1.0f && !shifted_) {
        previous_ = end_;
        target_->setPosition(end_);
    }
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

} // namespace fl
