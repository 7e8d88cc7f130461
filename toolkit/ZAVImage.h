// ZAVImage: the game's picture node, a sprite with the toolkit's creation functions and accessors.
// Creation functions return autoreleased sprites; the parent they are added to owns them.
// Depends on engine/scene/Sprite, engine/media/TextureCache and ZAVNodeAccessors.
#pragma once

#include "engine/scene/Sprite.h"
#include "toolkit/ZAVNodeAccessors.h"

#include <string>

class ZAVImage : public ZAVNodeAccessors<fl::Sprite> {
public:
    // --- creation ----------------------------------------------------------------------------------
    /// A sprite of the picture file at (x, y), added to the parent with the default z-order and tag.
    static ZAVImage* imageAdd(fl::Node* parent, const std::string& file, float x, float y);
    /// The same without setting the position.
    static ZAVImage* imageAdd(fl::Node* parent, const std::string& file);
    /// A sprite of the picture file, added nowhere.
    static ZAVImage* imageAdd(const std::string& file);
    /// A sprite showing the frame; null if the frame is null.
    static ZAVImage* imageAddWithSpriteFrame(fl::SpriteFrame* frame);
    /// A sprite of the frame registered under the name in the sprite-frame cache. An unknown name
    /// writes "Invalid spriteFrameName: <name>" (name cut at 255 characters) as an assertion to the
    /// log and gives null.
    static ZAVImage* imageAddWithSpriteFrameName(const std::string& name);

    // --- picture -----------------------------------------------------------------------------------
    /// Shows the picture file (through the texture cache) instead; position, scale, rotation, anchor,
    /// tint and running actions stay as they are.
    void imageChange(const std::string& file);

    // --- accessors ---------------------------------------------------------------------------------
    using ZAVNodeAccessors::addObject;
    using ZAVNodeAccessors::applyAction;
    using ZAVNodeAccessors::applyAlpha;
    using ZAVNodeAccessors::applyAnchorPoint;
    using ZAVNodeAccessors::applyHidden;
    using ZAVNodeAccessors::applyIgnoreAnchorePoint;
    using ZAVNodeAccessors::applyPosition;
    using ZAVNodeAccessors::applyPositionX;
    using ZAVNodeAccessors::applyPositionY;
    using ZAVNodeAccessors::applyReorder;
    using ZAVNodeAccessors::applyRotation;
    using ZAVNodeAccessors::applyScale;
    using ZAVNodeAccessors::applyScaleX;
    using ZAVNodeAccessors::applyScaleY;
    using ZAVNodeAccessors::applyTag;
    /// Mirrors the picture horizontally / vertically.
    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    /// The tint; each value keeps its low 8 bits (300 -> 44).
    void applyColor(int red, int green, int blue);

    using ZAVNodeAccessors::fetchAlpha;
    using ZAVNodeAccessors::fetchHeight;
    using ZAVNodeAccessors::fetchIgnoreAnchorePoint;
    using ZAVNodeAccessors::fetchPosition;
    using ZAVNodeAccessors::fetchPositionX;
    using ZAVNodeAccessors::fetchPositionY;
    using ZAVNodeAccessors::fetchRotation;
    using ZAVNodeAccessors::fetchRunAction;
    using ZAVNodeAccessors::fetchScale;
    using ZAVNodeAccessors::fetchScaleX;
    using ZAVNodeAccessors::fetchScaleY;
    using ZAVNodeAccessors::fetchTag;
    using ZAVNodeAccessors::fetchWidth;

private:
    static ZAVImage* withTexture(fl::Texture* texture, fl::Rect rect);
};
