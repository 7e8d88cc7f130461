// Texture: one picture in memory, RGBA 8 bits per channel, straight (not premultiplied) alpha, rows
// from the top. Pictures from files are decoded when the texture is made, straight into its buffer.
// A texture that could not be read holds no pixels but is valid to use: empty (0 x 0) when the file
// is not a PNG or its header is refused, its header's size when only the pixel data is damaged.
// Pictures larger than kMaxSide on a side or kMaxPixels in all are refused before any pixel memory
// is taken. A renderer holding its own copy may let a file picture's pixels go (releasePixels); they
// are read again from the file if anyone asks. Depends on base (log) and libpng.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

class Texture : public Ref {
public:
    /// A texture decoded from a PNG file. Never null; holds no pixels if unreadable (one log line).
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
    /// Pixels (width x height x 4 bytes); none if the picture could not be read. A picture whose
    /// pixels were let go (releasePixels) reads its file again here.
    const std::vector<uint8_t>& pixels() const;
    std::vector<uint8_t>& mutablePixels();
    /// Lets go of the pixels of a picture read from a file and never changed since, once a renderer
    /// holds its own copy; pixels() reads them again if anyone asks. Does nothing to other pictures.
    void releasePixels() const;
    bool pixelsReleased() const { return released_; }
    /// Changes whenever the pixels change (renderers re-upload). Never shared by two textures, so a
    /// renderer keying its copies by texture address cannot mistake a new texture for a freed one.
    uint64_t version() const { return version_; }
    void touch() { version_ = nextVersion(); }
    /// Whether the pixels were decoded without error (files) or given (memory).
    bool ok() const { return ok_; }
    std::size_t memoryBytes() const { return pixels_.capacity(); }

    /// Writes the pixels as an RGBA PNG; false (and one log line) on failure.
    bool savePng(const std::string& path) const;

    /// The largest picture read from a file: no picture of the game comes near either limit.
    static constexpr int kMaxSide = 4096;
    static constexpr long kMaxPixels = 4096L * 2048;
    /// Levels for encodePngFile: libpng's own choice (slow, small files), and the fastest (level 1,
    /// strips compressed on a few threads; for screenshots).
    static constexpr int kDefaultCompression = -1;
    static constexpr int kFastestCompression = 1;

    /// PNG helpers. Header only: false if not a PNG. Decode: RGBA straight alpha; on failure `rgba`
    /// holds no buffer and `why` says what is wrong. Encode: `level` 0-9 for zlib (1 is fast).
    static bool readPngSize(const std::string& path, int& w, int& h, std::string& why);
    static bool decodePngFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba, std::string& why);
    static bool decodePngMemory(const std::vector<uint8_t>& png, int& w, int& h, std::vector<uint8_t>& rgba,
                                std::string& why);
    static bool encodePngFile(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string& why,
                              int level = kDefaultCompression);

private:
    Texture() = default;
    std::string key_;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    bool ok_ = true;
    std::string path_;            // set while the pixels can be read again from the file
    mutable bool released_ = false;
    static uint64_t nextVersion();
    uint64_t version_ = nextVersion();
};

} // namespace fl
