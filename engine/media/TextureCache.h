// TextureCache: one texture per picture name, shared by every sprite that shows it.
// SpriteFrame / SpriteFrameCache: named rectangles of textures (frame animations, atlases).
// Depends on media/Texture, media/Files.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/media/Texture.h"

#include <map>
#include <set>
#include <string>

namespace fl {

class TextureCache {
public:
    static TextureCache& instance();
    /// The texture of a pack file; loaded (header only) on first use. Never null: an unreadable file
    /// gives one log line, once, and a clear texture of the size the pack's manifest records for it
    /// (an empty one when the manifest has no size for it).
    Texture* addImage(const std::string& name);
    /// Registers a texture made in memory under a key.
    void addTexture(const std::string& key, Texture* texture);
    Texture* textureForKey(const std::string& name) const;
    /// True when the texture of that name is the clear stand-in of a picture that could not be read
    /// (a particle description then uses its embedded picture instead).
    bool isStandIn(const std::string& name) const { return standIns_.count(name) != 0; }
    void removeAllTextures();
    /// Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& name);
    /// Writes each texture, its size and memory, and the total to the log.
    void dumpCachedTextureInfo() const;
    std::size_t count() const { return textures_.size(); }
    /// Calls `f` with each cached texture, in key order.
    template <class F>
    void forEachTexture(F&& f) const {
        for (const auto& [key, texture] : textures_) f(texture);
    }

private:
    std::map<std::string, Texture*> textures_; // retained
    std::set<std::string> standIns_;
};

class SpriteFrame : public Ref {
public:
    /// A rectangle (pixels, origin top left of the picture) of a texture.
    static SpriteFrame* create(Texture* texture, Rect rect);
    ~SpriteFrame() override;
    Texture* texture() const { return texture_; }
    Rect rect() const { return rect_; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null if the name is unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();

private:
    std::map<std::string, SpriteFrame*> frames_;
};

} // namespace fl
