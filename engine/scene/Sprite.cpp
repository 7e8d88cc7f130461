// Sprite.
#include "engine/scene/Sprite.h"

#include "engine/render/DrawList.h"

namespace fl {

// Gives a rectangle of a texture a place in the node tree. Creation runs through initWithTexture()
// into the two-argument setTexture(), where the texture reference, the rectangle and the content
// size change together. draw() turns that pixel rectangle into texture fractions and adds one quad
// to the list.
Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Rect r = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
    return createWithTexture(texture, r);
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return createWithTexture(frame->texture(), frame->rect());
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture* texture, Rect rect) {
    anchor_ = {0.5f, 0.5f};
    setTexture(texture, rect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    Rect r = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
    setTexture(texture, r);
}

void Sprite::setTexture(Texture* texture, Rect rect) {
    // Retain comes before release: when the same texture is set again, releasing first could free
    // it while it is still needed.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame) setTexture(frame->texture(), frame->rect());
}

const std::string& Sprite::imageName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return texture_ ? texture_->key() : none;
}

void Sprite::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    if (!texture_ || texture_->empty() || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    float tw = float(texture_->width()), th = float(texture_->height());
    // Pixels to fractions: a 64 wide rectangle at x = 32 of a 128 wide texture gives u 0.25 and
    // width 0.5.
    Rect uv(rect_.minX() / tw, rect_.minY() / th, rect_.size.width / tw, rect_.size.height / th);
    uint8_t alpha = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    list.addQuad(texture_, world, Rect(0, 0, contentSize_.width, contentSize_.height), uv,
                 {color_.r, color_.g, color_.b, alpha}, blend_, flipX_, flipY_);
}

} // namespace fl
