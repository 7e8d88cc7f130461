// ZAVLayer: the game's layers, plain (a transparent full-window layer that draws nothing) or filled
// with a colour. Creation functions return autoreleased layers owned by the parent they join.
// Depends on engine/scene/Layer and ZAVNodeAccessors.
#pragma once

#include "engine/scene/Layer.h"
#include "toolkit/ZAVNodeAccessors.h"

class ZAVLayer : public ZAVNodeAccessors<fl::LayerColor> {
public:
    // --- creation ----------------------------------------------------------------------------------
    /// A plain layer (it answers "Layer" and draws nothing) of the window's size, added to the parent.
    static ZAVLayer* layerAdd(fl::Node* parent);
    /// A layer of the window's size filled with the colour (each value keeps its low 8 bits), added
    /// to the parent.
    static ZAVLayer* layerAdd(fl::Node* parent, int red, int green, int blue, int alpha);
    /// The same, of width x height points.
    static ZAVLayer* layerAdd(fl::Node* parent, int red, int green, int blue, int alpha, float width,
                              float height);

    // --- layer -------------------------------------------------------------------------------------
    void applyContentSize(float width, float height) { setContentSize(fl::Size(width, height)); }
    /// A window point in the layer's own coordinate space.
    fl::Vec2 ZAVconvertToNodeSpace(fl::Vec2 windowPoint) const { return convertToNodeSpace(windowPoint); }
    /// Whether the layer receives touches.
    bool checkTouchEnabled() const { return isTouchEnabled(); }

    // --- accessors ---------------------------------------------------------------------------------
    using ZAVNodeAccessors::applyAction;
    using ZAVNodeAccessors::applyAnchorPoint;
    using ZAVNodeAccessors::applyHidden;
    using ZAVNodeAccessors::applyPosition;
    using ZAVNodeAccessors::applyPositionX;
    using ZAVNodeAccessors::applyPositionY;
    using ZAVNodeAccessors::applyReorder;
    using ZAVNodeAccessors::applyRotation;
    using ZAVNodeAccessors::applyScale;
    using ZAVNodeAccessors::applyScaleX;
    using ZAVNodeAccessors::applyScaleY;
    using ZAVNodeAccessors::applyTag;

    using ZAVNodeAccessors::fetchPosition;
    using ZAVNodeAccessors::fetchPositionX;
    using ZAVNodeAccessors::fetchPositionY;
    using ZAVNodeAccessors::fetchRotation;
    using ZAVNodeAccessors::fetchRunAction;
    using ZAVNodeAccessors::fetchScale;
    using ZAVNodeAccessors::fetchScaleX;
    using ZAVNodeAccessors::fetchScaleY;
    using ZAVNodeAccessors::fetchTag;

private:
    class Plain;
    static ZAVLayer* addColored(fl::Node* parent, fl::Color4B color, float width, float height);
};
