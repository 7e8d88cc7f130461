// Texture: PNG reading and writing through libpng.
#include "engine/media/Texture.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace fl {

namespace {
struct PngError {
    std::string message;
};

void onPngError(png_structp png, png_const_charp msg) {
    auto* e = static_cast<PngError*>(png_get_error_ptr(png));
    if (e) e->message = msg ? msg : "libpng error";
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const std::vector<uint8_t>* data;
    std::size_t offset;
};
void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->offset + n > r->data->size()) png_error(png, "truncated data");
    std::memcpy(out, r->data->data() + r->offset, n);
    r->offset += n;
}

// Shared decode over a prepared png_struct whose input is set.
bool decodeWith(png_structp png, png_infop info, int& w, int& h, std::vector<uint8_t>& rgba) {
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) png_error(png, "unreasonable picture size");
    int colorType = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unsupported pixel layout");
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    w = int(width);
    h = int(height);
    rgba = std::move(pixels);
    return true;
}
} // namespace

bool Texture::readPngSize(const std::string& path, int& w, int& h, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    unsigned char head[24];
    std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n < 8 || png_sig_cmp(head, 0, 8) != 0) {
        why = "not a PNG";
        return false;
    }
    if (n < 24 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        why = "truncated";
        return false;
    }
    auto be = [&](int o) { return (uint32_t(head[o]) << 24) | (uint32_t(head[o + 1]) << 16) | (uint32_t(head[o + 2]) << 8) | head[o + 3]; };
    uint32_t width = be(16), height = be(20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        why = "unreasonable picture size";
        return false;
    }
    w = int(width);
    h = int(height);
    return true;
}

bool Texture::decodePngFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    unsigned char sig[8];
    if (std::fread(sig, 1, 8, f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        std::fclose(f);
        why = "not a PNG";
        return false;
    }
    PngError err;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        why = "out of memory";
        return false;
    }
    volatile bool ok = false; // set between setjmp and a possible longjmp
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_sig_bytes(png, 8);
        ok = decodeWith(png, info, w, h, rgba);
    } else {
        why = err.message.empty() ? "corrupt PNG" : err.message;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

bool Texture::decodePngMemory(const std::vector<uint8_t>& data, int& w, int& h, std::vector<uint8_t>& rgba,
                              std::string& why) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        why = "not a PNG";
        return false;
    }
    PngError err;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        why = "out of memory";
        return false;
    }
    MemoryReader reader{&data, 0};
    volatile bool ok = false; // set between setjmp and a possible longjmp
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, readFromMemory);
        ok = decodeWith(png, info, w, h, rgba);
    } else {
        why = err.message.empty() ? "corrupt PNG" : err.message;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

bool Texture::encodePngFile(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string& why) {
    if (w <= 0 || h <= 0 || rgba.size() < std::size_t(w) * h * 4) {
        why = "no pixels";
        return false;
    }
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    PngError err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false; // set between setjmp and a possible longjmp
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(rgba.data() + std::size_t(y) * w * 4));
        png_write_end(png, nullptr);
        ok = true;
    } else {
        why = err.message.empty() ? "cannot encode PNG" : err.message;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

Texture* Texture::createFromFile(const std::string& path, const std::string& key) {
    Texture* t = openFile(path, key);
    t->autorelease();
    return t;
}

Texture* Texture::openFile(const std::string& path, const std::string& key) {
    auto* t = new Texture();
    t->key_ = key;
    t->path_ = path;
    std::string why;
    if (!readPngSize(path, t->width_, t->height_, why)) {
        Log::write("texture: cannot read \"%s\": %s", key.c_str(), why.c_str());
        t->width_ = t->height_ = 0;
        t->decoded_ = true;
        t->ok_ = false;
    }
    return t;
}

Texture* Texture::createFromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& key) {
    auto* t = new Texture();
    t->key_ = key;
    if (width > 0 && height > 0 && rgba.size() == std::size_t(width) * height * 4) {
        t->width_ = width;
        t->height_ = height;
        t->pixels_ = std::move(rgba);
    } else {
        t->ok_ = rgba.empty() && width == 0 && height == 0;
    }
    t->decoded_ = true;
    t->autorelease();
    return t;
}

Texture* Texture::createFromPngData(const std::vector<uint8_t>& png, const std::string& key) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string why;
    if (!decodePngMemory(png, w, h, rgba, why)) {
        Log::write("texture: cannot read embedded picture of \"%s\": %s", key.c_str(), why.c_str());
        auto* t = createFromPixels(0, 0, {}, key);
        t->ok_ = false;
        return t;
    }
    return createFromPixels(w, h, std::move(rgba), key);
}

uint64_t Texture::nextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!decoded_) {
        decoded_ = true;
        int w = 0, h = 0;
        std::string why;
        if (!decodePngFile(path_, w, h, pixels_, why) || w != width_ || h != height_) {
            if (why.empty()) why = "size differs from its header";
            Log::write("texture: cannot read \"%s\": %s", key_.c_str(), why.c_str());
            pixels_.assign(std::size_t(width_) * height_ * 4, 0); // keep the size, show nothing
            ok_ = false;
        }
    }
    return pixels_;
}

std::vector<uint8_t>& Texture::mutablePixels() {
    pixels();
    version_ = nextVersion();
    return pixels_;
}

bool Texture::savePng(const std::string& path) const {
    std::string why;
    if (!encodePngFile(path, width_, height_, pixels(), why)) {
        Log::write("texture: cannot write \"%s\": %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

} // namespace fl
