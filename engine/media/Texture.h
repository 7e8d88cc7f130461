// Texture: one picture in memory, RGBA 8 bits per channel, straight (not premultiplied) alpha, rows
// from the top. Pictures from files learn their size from the file header and decode their pixels
// the first time someone asks for them. A texture that could not be read is empty (0 x 0) but valid
// to use. Depends on base (log) and libpng.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

class Texture : public Ref {
public:
    /// A texture backed by a PNG file; reads only its header now. Never null; empty if unreadable.
    static Texture* createFromFile(const std::string& path, const std::string& key);
    /// The same, owned by the caller (one reference, not autoreleased): for caches.
    static Texture* openFile(const std::string& path, const std::string& key);
    /// A texture holding the given pixels (width x height x 4 bytes).
    static Texture* createFromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& key = "");
    /// Decodes PNG bytes already in memory (embedded particle images).
    static Texture* createFromPngData(const std::vector<uint8_t>& png, const std::string& key);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(float(width_), float(height_)); }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// The cache key (usually the file name as the game wrote it).
    const std::string& key() const { return key_; }
    /// Pixels, decoded on first use; empty if the picture cannot be read.
    const std::vector<uint8_t>& pixels() const;
    std::vector<uint8_t>& mutablePixels();
    bool decoded() const { return decoded_; }
    /// Changes whenever the pixels change (renderers re-upload). Never shared by two textures, so a
    /// renderer keying its copies by texture address cannot mistake a new texture for a freed one.
    uint64_t version() const { return version_; }
    void touch() { version_ = nextVersion(); }
    /// Whether the pixels were decoded without error (files) or given (memory).
    bool ok() const { return ok_; }
    std::size_t memoryBytes() const { return decoded_ ? pixels_.size() : 0; }

    /// Writes the pixels as an RGBA PNG; false (and one log line) on failure.
    bool savePng(const std::string& path) const;

    /// PNG helpers. Header only: false if not a PNG. Decode: RGBA straight alpha.
    static bool readPngSize(const std::string& path, int& w, int& h, std::string& why);
    static bool decodePngFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba, std::string& why);
    static bool decodePngMemory(const std::vector<uint8_t>& png, int& w, int& h, std::vector<uint8_t>& rgba,
                                std::string& why);
    static bool encodePngFile(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string& why);

private:
    Texture() = default;
    std::string key_, path_;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool ok_ = true;
    static uint64_t nextVersion();
    uint64_t version_ = nextVersion();
};

} // namespace fl
