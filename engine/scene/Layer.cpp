// Scene, Layer and LayerColor.
#include "engine/scene/Layer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"

namespace fl {

// Sizes scenes and layers to the window and ties a layer's touch and key handlers to the time it
// is running. Switching input on while a layer is idle only records the wish; onEnter then
// registers what is switched on, and onExit withdraws it but keeps the switches for the next
// entry. The destructor withdraws the handlers once more. A colour layer builds on this setup,
// replaces the size and keeps its fill in the node's colour and opacity, which draw combines with
// the parent's opacity.
bool Scene::init() {
    Size win = Director::instance().winSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    return true;
}

Layer::~Layer() {
    // Runs whatever the switches say, so the dispatcher isn't left with a pointer to a destroyed
    // layer. The casts choose which of the two touch bases is withdrawn.
    Director::instance().touchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    Director::instance().touchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    Director::instance().removeKeyDelegate(this);
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
    return true;
}

// Mode, priority and swallowing are read only here; changing them on a registered layer has no
// effect until it registers again.
void Layer::registerTouch() {
    TouchDispatcher& d = Director::instance().touchDispatcher();
    if (singleTouch_) d.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else d.addStandardDelegate(this, touchPriority_);
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on) registerTouch();
    else {
        // Both kinds are withdrawn because the touch mode may have changed since registration.
        Director::instance().touchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
        Director::instance().touchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    }
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on) Director::instance().addKeyDelegate(this);
    else Director::instance().removeKeyDelegate(this);
}

// The layer's own handlers are registered before Node::onEnter lets its children enter.
void Layer::onEnter() {
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) Director::instance().addKeyDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    Director::instance().touchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    Director::instance().touchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    Director::instance().removeKeyDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(Color4B color) {
    Size win = Director::instance().winSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // The call is qualified because LayerColor::init itself leads here; a virtual init() would
    // recurse without end. It also sets the window size, so the requested size must follow it.
    Layer::init();
    setContentSize({width, height});
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    // Example: a fill of alpha 255 under a parent opacity of 128 is drawn with 128.
    uint8_t alpha = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    list.addRect(world, Rect(0, 0, contentSize_.width, contentSize_.height), {color_.r, color_.g, color_.b, alpha},
                 blend_);
}

} // namespace fl
