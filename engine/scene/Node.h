// Node: the scene-graph element. Owns its children (retained), its transform properties and, through
// the director's scheduler and action manager, its timers and running actions. Every hit test of the
// game uses boundingBox(): the node's content rectangle through its own transform, in parent space.
// Depends on base; uses runtime/Scheduler and action/ActionManager through the Director.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

class Action;
class GridBase;
class DrawList;

constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    static Node* create() { return createAutoreleased<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform ---------------------------------------------------------------------------------
    /// Position of the anchor point in the parent's space, points.
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    /// Both scales at once.
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// The common scale; when x and y differ it asserts and answers the x scale.
    float scale() const;
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float rotation() const { return rotation_; }
    /// Fractions of the content size (0.5, 0.5 is the centre).
    virtual void setAnchorPoint(Vec2 a);
    Vec2 anchorPoint() const { return anchor_; }
    Vec2 anchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    /// When true the node is positioned by its bottom-left corner whatever the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool ignoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size contentSize() const { return contentSize_; }

    /// Parent space <- node space.
    AffineTransform nodeToParentTransform() const;
    /// World (window points) <- node space, through every ancestor.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    /// The content rectangle through nodeToParentTransform(): what hit tests use.
    Rect boundingBox() const;

    // --- appearance --------------------------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    // --- tree --------------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// Removes the child (stopping its actions and timers when cleanup is true).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* childByTag(int tag) const;
    /// In drawing order once sortChildren() ran (the draw and the dump call it).
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childrenCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    int zOrder() const { return zOrder_; }
    /// Orders children by z, ties in arrival order (stable).
    void sortChildren();
    void setUserData(void* d) { userData_ = d; }
    void* userData() const { return userData_; }

    // --- life --------------------------------------------------------------------------------------
    /// Called when the node joins a running scene (children after the parent).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops every action and timer of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions -----------------------------------------------------------------------------------
    /// Starts the action on this node (the action manager retains it). Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    /// Number of actions currently running on this node.
    unsigned numberOfRunningActions() const;

    // --- timers ------------------------------------------------------------------------------------
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// Calls the selector every `interval` seconds (0: every frame), `repeat` more times after the
    /// first call (kRepeatForever: without end), first after `delay` seconds.
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    bool isScheduled(SEL_SCHEDULE selector) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    // --- grid effects ------------------------------------------------------------------------------
    /// The deformed grid an effect action gave this node, or null.
    GridBase* grid() const { return grid_; }
    void setGrid(GridBase* g);

    // --- drawing and inspection --------------------------------------------------------------------
    /// Adds this node's own geometry (not its children's) to the draw list; `world` is nodeToWorld.
    virtual void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {}
    /// The dump's "type" (Node, Sprite, Layer, ...).
    virtual const char* typeName() const { return "Node"; }
    /// The game's class name for its own layers ("" for engine nodes).
    virtual std::string className() const { return {}; }
    /// Opacity and colour pass on to children (menus and items do this).
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool c) { cascadeOpacity_ = c; }

protected:
    void markTransformDirty() { transformDirty_ = true; }

    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;

private:
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNodeTagInvalid;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    static unsigned s_arrivalCounter;
    bool childrenDirty_ = false;
    bool running_ = false;
    void* userData_ = nullptr;
    GridBase* grid_ = nullptr;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
};

} // namespace fl
