// ZAVMemoryManagement: forwards to the texture cache.
#include "toolkit/ZAVMemoryManagement.h"

#include "engine/media/TextureCache.h"

// Passes each request to the one shared texture cache and keeps no state of its own, so a texture
// dropped here is gone from the cache for every user of it.
void ZAVMemoryManagement::releaseAllImageCatch() {
    fl::TextureCache::instance().removeAllTextures();
}

void ZAVMemoryManagement::releaseUnusedImageCatch() {
    fl::TextureCache::instance().removeUnusedTextures();
}

void ZAVMemoryManagement::releaseImageCatchForName(const std::string& file) {
    fl::TextureCache::instance().removeTextureForKey(file);
}

void ZAVMemoryManagement::fetchImageCatchMemory() {
    fl::TextureCache::instance().dumpCachedTextureInfo();
}
