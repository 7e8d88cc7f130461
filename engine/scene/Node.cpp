// Node: tree, transforms, and the forwards to the director's scheduler and action manager.
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Grid.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace fl {

// Keeps the scene tree: parents retain their children, and entering or leaving the stage spreads
// from a node to its descendants. Adding a child to a running node makes it enter at once, while
// under an idle node it waits for the parent's onEnter. Entering resumes the node's scheduled
// calls and actions, leaving pauses them, and cleanup drops them. Setters only mark the local
// transform stale; it is rebuilt when next asked for. Draw order is likewise settled lazily, by
// sorting on z-order and then on a running arrival number.
unsigned Node::s_arrivalCounter = 0;

Node::Node() = default;

Node::~Node() {
    Director& d = Director::instance();
    // The action manager and scheduler must drop this node before its memory goes. No exit
    // callbacks are made from here.
    d.actionManager().forgetTarget(this);
    d.scheduler().unscheduleAllForTarget(this);
    for (Node* c : children_) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the release.
        c->parent_ = nullptr;
        c->release();
    }
    setGrid(nullptr);
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    transformDirty_ = true;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}
float Node::scale() const {
    // Two different scales have no single answer; callers with uneven scaling must use scaleX and
    // scaleY.
    FL_ASSERT(scaleX_ == scaleY_, "Node::scale: x and y scales differ");
    return scaleX_;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformDirty_ = true;
}

// Rebuilds the matrix only when a setter has marked it stale and otherwise returns the cached
// copy. Code that writes position, scale, rotation, anchor or size directly must see that the flag
// gets set.
AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // p_parent = position + R * S * (p_node - anchorInPoints)   (rotation clockwise in degrees)
    Vec2 anchor = anchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Makes the position mean the bottom-left corner, while rotation and scale still pivot on the
    // anchor. Example: position (0,0), anchor (50,50) and scale 2 give an offset of -50 on both
    // axes.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Negated because positive angles turn clockwise with y pointing up: at 90 degrees the node's
    // (1,0) maps to (0,-1).
    float rad = -degreesToRadians(rotation_);
    float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor lands exactly on (x, y). Unscaled and unrotated, position
    // (100,100) with anchor (10,20) gives an offset of (90,80).
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// The null tests let a null child reach the three-argument version, which reports it, instead of
// being dereferenced here.
void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNodeTagInvalid); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNodeTagInvalid); }

// Refuses null, a child that already has a parent, and this node or one of its ancestors. A
// refused child is left untouched.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        FL_ASSERT(false, "Node::addChild: child is null");
        return;
    }
    if (child->parent_) {
        FL_ASSERT(false, "Node::addChild: child already has a parent");
        return;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) { // the tree would become a loop
            FL_ASSERT(false, "Node::addChild: a node cannot be its own descendant");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    // Numbers grow with each addition, so siblings of equal z-order are drawn in the order they
    // were added.
    child->arrival_ = ++s_arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
    // The parent's own onEnter has already started or finished, so a late child gets both entry
    // calls here.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The child exits while it is still linked, so its callbacks can reach the parent. The release
// comes last because it may destroy the child. A node that isn't a child here is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(it);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

// May destroy this node if the parent held the last reference, so a caller without its own must
// not use it afterwards.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

// A new arrival number puts the child after siblings of the same z-order: with A and B both at 0,
// reordering A to 0 draws it over B.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = ++s_arrivalCounter;
    childrenDirty_ = true;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::onEnter() {
    // Set before the children are walked: a child added by one of their callbacks isn't in the
    // copy below, and addChild makes it enter because this flag is on.
    running_ = true;
    resumeSchedulerAndActions();
    // Children may be added or removed from onEnter; walk a retained copy.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        // The parent test skips a child that an earlier sibling's callback has removed; the extra
        // reference keeps its pointer valid until then.
        if (c->parent_ == this) c->onEnter();
        c->release();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
        c->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
        c->release();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a node added by one of their callbacks doesn't enter a
    // parent that is leaving.
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onExit();
        c->release();
    }
}

// Drops actions and scheduled calls for the whole subtree. Removing a running child without
// cleanup leaves them paused by onExit, ready to resume when it enters again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* c : children_) c->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        FL_ASSERT(false, "Node::runAction: action is null");
        return nullptr;
    }
    // Added paused while the node isn't running; onEnter resumes it. The schedule methods below
    // follow the same rule.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }
Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().actionByTag(tag, const_cast<Node*>(this)); }
unsigned Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }
void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, selector, interval, repeat, delay, !running_);
}
// Interval 0 and repeat 0: a single call once the delay has passed.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }
void Node::unschedule(SEL_SCHEDULE selector) { Director::instance().scheduler().unschedule(this, selector); }
void Node::unscheduleAllSelectors() { Director::instance().scheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(SEL_SCHEDULE selector) const { return Director::instance().scheduler().isScheduled(this, selector); }
void Node::pauseSchedulerAndActions() {
    Director::instance().scheduler().pauseTarget(this);
    Director::instance().actionManager().pauseTarget(this);
}
void Node::resumeSchedulerAndActions() {
    Director::instance().scheduler().resumeTarget(this);
    Director::instance().actionManager().resumeTarget(this);
}

void Node::setGrid(GridBase* g) {
    // The new grid is retained before the old one is released, so passing the current grid again
    // can't destroy it. Null just lets the old one go.
    if (g) g->retain();
    if (grid_) grid_->release();
    grid_ = g;
}

} // namespace fl
