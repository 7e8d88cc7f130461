// ZAVMemoryManagement: the game's handles on the texture cache (freeing pictures, the memory dump).
// Depends on engine/media/TextureCache.
#pragma once

#include <string>

class ZAVMemoryManagement {
public:
    ZAVMemoryManagement() = delete;

    /// Empties the texture cache (sprites keep the pictures they show).
    static void releaseAllImageCatch();
    /// Drops the cached textures no node uses any more.
    static void releaseUnusedImageCatch();
    /// Drops the cached texture of that picture file.
    static void releaseImageCatchForName(const std::string& file);
    /// Writes every cached texture with its size and memory, and the total, to the log.
    static void fetchImageCatchMemory();
};
