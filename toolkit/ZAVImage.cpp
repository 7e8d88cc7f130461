// ZAVImage: creation of picture sprites and the in-place picture swap.
#include "toolkit/ZAVImage.h"

#include "engine/base/Log.h"

#include <cstdio>

// Creates picture sprites from files or sprite frames and swaps or tints the picture of an
// existing one. The creation functions all reach this helper, which settles ownership: a sprite
// that fails to initialise is deleted before it enters the autorelease pool, and null goes back to
// the caller. The parent overloads add a child only when a sprite was made.
ZAVImage* ZAVImage::withTexture(fl::Texture* texture, fl::Rect rect) {
    auto* image = new ZAVImage();
    if (!image->initWithTexture(texture, rect)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

ZAVImage* ZAVImage::imageAdd(const std::string& file) {
    fl::Texture* texture = fl::TextureCache::instance().addImage(file);
    // The rectangle covers the whole texture: a 64 x 32 picture gives (0, 0, 64, 32).
    return withTexture(texture, fl::Rect(0, 0, float(texture->width()), float(texture->height())));
}

ZAVImage* ZAVImage::imageAdd(fl::Node* parent, const std::string& file) {
    ZAVImage* image = imageAdd(file);
    if (image) parent->addChild(image);
    return image;
}

ZAVImage* ZAVImage::imageAdd(fl::Node* parent, const std::string& file, float x, float y) {
    ZAVImage* image = imageAdd(file);
    if (!image) return nullptr;
    image->setPosition(x, y);
    parent->addChild(image);
    return image;
}

ZAVImage* ZAVImage::imageAddWithSpriteFrame(fl::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return withTexture(frame->texture(), frame->rect());
}

ZAVImage* ZAVImage::imageAddWithSpriteFrameName(const std::string& name) {
    fl::SpriteFrame* frame = fl::SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        char message[300];
        // The fixed text takes 25 characters, so with 255 of the name and the terminator the
        // message needs at most 281 of the 300 bytes.
        std::snprintf(message, sizeof message, "Invalid spriteFrameName: %.255s", name.c_str());
        FL_ASSERT(false, message);
        return nullptr;
    }
    return imageAddWithSpriteFrame(frame);
}

void ZAVImage::imageChange(const std::string& file) {
    setTexture(fl::TextureCache::instance().addImage(file));
}

void ZAVImage::applyColor(int red, int green, int blue) {
    setColor({ZAVLowByte(red), ZAVLowByte(green), ZAVLowByte(blue)});
}
