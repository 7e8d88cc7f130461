// Layer: a full-window node that can receive touches (as sets, all fingers that changed) and the
// back key. Handlers are registered while the layer runs and its switches are on.
// LayerColor: a layer filled with one colour. Depends on scene/Node and runtime dispatchers.
#pragma once

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace fl {

class Layer : public Node, public StandardTouchDelegate, public TargetedTouchDelegate, public KeyDelegate {
public:
    static Layer* create() { return createAutoreleased<Layer>(); }
    ~Layer() override;
    bool init() override;

    /// Touch sets reach touchesBegan/Moved/Ended/Cancelled while this is on.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Single-touch mode: touches reach touchBegan... through a targeted handler instead of sets.
    void setTouchMode(bool singleTouch) { singleTouch_ = singleTouch; }
    void setTouchPriority(int p) { touchPriority_ = p; }
    /// Single-touch mode: whether a touch this layer claims goes no further (on by default).
    void setSwallowsTouches(bool s) { swallowsTouches_ = s; }
    /// The back key reaches keyBackClicked while this is on.
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "Layer"; }

protected:
    void registerTouch();

private:
    bool touchEnabled_ = false, keypadEnabled_ = false, singleTouch_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

class LayerColor : public Layer {
public:
    /// A layer of the window's size filled with the colour.
    static LayerColor* create(Color4B color);
    /// ... of the given size.
    static LayerColor* create(Color4B color, float width, float height);
    bool init() override { return initWithColor({0, 0, 0, 0}); }
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;
    const char* typeName() const override { return "LayerColor"; }

private:
    BlendFunc blend_;
};

} // namespace fl
