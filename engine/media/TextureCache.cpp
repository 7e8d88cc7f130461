// TextureCache and SpriteFrameCache.
#include "engine/media/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/media/Files.h"

namespace fl {

// Keeps pictures and named frames alive by reference counting: a pointer in either map holds one
// reference, taken when it goes in and given back when it is removed or replaced. Loading on a
// miss may put a clear substitute in the map and note its name in standIns_, so the removal paths
// keep that set in step with the map. Lookups return the stored pointer without adding a
// reference, so a caller that keeps it must retain it.
TextureCache& TextureCache::instance() {
    static TextureCache* c = new TextureCache();
    return *c;
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Texture* t = Texture::openFile(Files::fullPath(name), name); // the cache's own reference
    int w = 0, h = 0;
    // A picture with only its pixel data damaged keeps its header's size, so it is not replaced.
    // With no size on record the empty texture itself is cached, and later calls do not open the
    // file again.
    if (t->empty() && Files::manifestSize(name, w, h)) {
        // A picture that cannot be read still has the size the pack records, shown clear, so a button
        // made of it can still be tapped.
        t->release();
        t = Texture::createFromPixels(w, h, std::vector<uint8_t>(std::size_t(w) * h * 4, 0), name);
        t->retain();
        standIns_.insert(name);
    }
    textures_[name] = t;
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    // Retained before the old entry is released, so registering the same texture again under its
    // key cannot drop its last reference.
    texture->retain();
    auto it = textures_.find(key);
    if (it != textures_.end()) it->second->release();
    textures_[key] = texture;
    standIns_.erase(key);
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    for (auto& [k, t] : textures_) t->release();
    textures_.clear();
    standIns_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference; a SpriteFrame on the texture adds another and
        // keeps it here.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            // The key lives in the map node, so it is used before the node is erased.
            standIns_.erase(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    it->second->release();
    standIns_.erase(it->first);
    textures_.erase(it);
}

void TextureCache::dumpCachedTextureInfo() const {
    std::size_t total = 0;
    for (const auto& [k, t] : textures_) {
        Log::write("texture: \"%s\" rc=%d %d x %d, %zu KB", k.c_str(), t->referenceCount(), t->width(), t->height(),
                   t->memoryBytes() / 1024);
        // Summed in bytes, so the logged lines may not add up: two textures of 1536 bytes show 1
        // KB each but 3 KB in all.
        total += t->memoryBytes();
    }
    Log::write("texture: %zu textures, %zu KB in all", textures_.size(), total / 1024);
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    if (texture) texture->retain();
    f->rect_ = rect;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache* c = new SpriteFrameCache();
    return *c;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    // Releases any frame already under this name; the retain above keeps the frame alive if it is
    // that same one.
    removeSpriteFrameByName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeAll() {
    for (auto& [k, f] : frames_) f->release();
    frames_.clear();
}

} // namespace fl
