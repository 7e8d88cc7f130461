// Sprite: a node showing a picture (a texture, or a rectangle of one). Its content size is the
// picture's size in points. Swapping the picture keeps position, scale, rotation and actions.
// Depends on scene/Node, media/TextureCache.
#pragma once

#include "engine/media/TextureCache.h"
#include "engine/scene/Node.h"

#include <string>

namespace fl {

class Sprite : public Node {
public:
    /// A sprite of a pack picture (an unreadable file gives an empty sprite and one log line).
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* create() { return createAutoreleased<Sprite>(); }
    ~Sprite() override;
    bool init() override;
    bool initWithTexture(Texture* texture, Rect rect);

    /// Shows the whole texture and takes its size.
    void setTexture(Texture* texture);
    void setTexture(Texture* texture, Rect rect);
    Texture* texture() const { return texture_; }
    /// The rectangle shown, pixels from the picture's top left.
    Rect textureRect() const { return rect_; }
    void setDisplayFrame(SpriteFrame* frame);
    /// The file the current picture came from ("" for pictures made in memory).
    const std::string& imageName() const;
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;
    const char* typeName() const override { return "Sprite"; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
};

} // namespace fl
