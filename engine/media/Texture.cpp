// Texture: PNG reading and writing through libpng.
#include "engine/media/Texture.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <png.h>
#include <zlib.h>

namespace fl {

namespace {
// Everything a decode shares with libpng's callbacks. Trivially destructible on purpose: libpng
// reports errors by longjmp, and nothing with a destructor may live in a frame that it jumps over.
struct PngJob {
    const std::vector<uint8_t>* input = nullptr; // memory decodes: the PNG bytes and the read offset
    std::size_t offset = 0;
    std::vector<uint8_t>* out = nullptr; // the caller's pixel buffer (owned outside the jump)
    const void* picture = nullptr;       // encodes: what to write
    png_uint_32 width = 0, height = 0;   // from the header, once read
    char message[160] = {};
};

void onPngError(png_structp png, png_const_charp msg) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    if (job) std::snprintf(job->message, sizeof job->message, "%s", msg ? msg : "libpng error");
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (n > job->input->size() - job->offset) png_error(png, "truncated");
    std::memcpy(out, job->input->data() + job->offset, n);
    job->offset += n;
}
void readFromFile(png_structp png, png_bytep out, png_size_t n) {
    if (std::fread(out, 1, n, static_cast<FILE*>(png_get_io_ptr(png))) != n) png_error(png, "truncated");
}

// Why a picture of w x h is refused (empty when it is acceptable).
bool refuseSize(png_uint_32 w, png_uint_32 h, char* why, std::size_t room) {
    if (w == 0 || h == 0) {
        std::snprintf(why, room, "no pixels (%u x %u)", unsigned(w), unsigned(h));
        return true;
    }
    if (w > png_uint_32(Texture::kMaxSide) || h > png_uint_32(Texture::kMaxSide) ||
        uint64_t(w) * h > uint64_t(Texture::kMaxPixels)) {
        std::snprintf(why, room, "picture too large (%u x %u; at most %d on a side and %ld pixels)", unsigned(w),
                      unsigned(h), Texture::kMaxSide, long(Texture::kMaxPixels));
        return true;
    }
    return false;
}

// The decode proper, run under guarded(): header, size check before any pixel memory, transforms to
// 8-bit RGBA, then the rows straight into job->out.
void decodeRows(png_structp png, png_infop info, PngJob* job) {
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    job->width = width;
    job->height = height;
    char why[sizeof job->message];
    if (refuseSize(width, height, why, sizeof why)) png_error(png, why);
    int colorType = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = std::size_t(width) * 4;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unsupported pixel layout");
    job->out->resize(stride * height);
    uint8_t* base = job->out->data();
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, base + y * stride, nullptr);
    png_read_end(png, nullptr);
}

// Runs one step with libpng's jump target set here; false when libpng reported an error. This frame
// holds nothing but its arguments, none changed after setjmp.
bool guarded(png_structp png, png_infop info, PngJob* job, void (*step)(png_structp, png_infop, PngJob*)) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    step(png, info, job);
    return true;
}

// Decodes from an open file (its first 8 bytes already checked) or from job.input into *job.out.
// On failure the buffer is released and job.message says why.
bool decode(FILE* file, PngJob& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (!png || !info) {
        std::snprintf(job.message, sizeof job.message, "out of memory");
    } else {
        if (file) {
            png_set_read_fn(png, file, readFromFile);
            png_set_sig_bytes(png, 8);
        } else {
            png_set_read_fn(png, &job, readFromMemory);
        }
        ok = guarded(png, info, &job, decodeRows);
        // The header's size, also when the damage comes before the first pixel row.
        job.width = png_get_image_width(png, info);
        job.height = png_get_image_height(png, info);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        if (!job.message[0]) std::snprintf(job.message, sizeof job.message, "corrupt PNG");
        std::vector<uint8_t>().swap(*job.out); // a failed picture keeps no buffer
    }
    return ok;
}

// Opens a PNG file and checks its signature; null and `why` when it is not one.
FILE* openPng(const std::string& path, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return nullptr;
    }
    unsigned char sig[8];
    if (std::fread(sig, 1, 8, f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        std::fclose(f);
        why = "not a PNG";
        return nullptr;
    }
    return f;
}

// Decodes a file into `rgba`; also reports the header's size when the header was read (0 x 0 if not).
bool decodeFileInto(const std::string& path, std::vector<uint8_t>& rgba, png_uint_32& headerW,
                    png_uint_32& headerH, std::string& why) {
    headerW = headerH = 0;
    FILE* f = openPng(path, why);
    if (!f) {
        std::vector<uint8_t>().swap(rgba);
        return false;
    }
    PngJob job;
    job.out = &rgba;
    bool ok = decode(f, job);
    std::fclose(f);
    headerW = job.width;
    headerH = job.height;
    if (!ok) why = job.message;
    return ok;
}
} // namespace

bool Texture::readPngSize(const std::string& path, int& w, int& h, std::string& why) {
    FILE* f = openPng(path, why);
    if (!f) return false;
    unsigned char head[24]; // after the 8 bytes of the signature: IHDR's length, type, width, height
    std::size_t n = 8 + std::fread(head + 8, 1, sizeof head - 8, f);
    std::fclose(f);
    if (n < 24 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        why = "truncated";
        return false;
    }
    auto be = [&](int o) { return (uint32_t(head[o]) << 24) | (uint32_t(head[o + 1]) << 16) | (uint32_t(head[o + 2]) << 8) | head[o + 3]; };
    uint32_t width = be(16), height = be(20);
    char refused[160];
    if (refuseSize(width, height, refused, sizeof refused)) {
        why = refused;
        return false;
    }
    w = int(width);
    h = int(height);
    return true;
}

bool Texture::decodePngFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba, std::string& why) {
    png_uint_32 width = 0, height = 0;
    if (!decodeFileInto(path, rgba, width, height, why)) return false;
    w = int(width);
    h = int(height);
    return true;
}

bool Texture::decodePngMemory(const std::vector<uint8_t>& data, int& w, int& h, std::vector<uint8_t>& rgba,
                              std::string& why) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        why = "not a PNG";
        std::vector<uint8_t>().swap(rgba);
        return false;
    }
    PngJob job;
    job.input = &data;
    job.out = &rgba;
    if (!decode(nullptr, job)) {
        why = job.message;
        return false;
    }
    w = int(job.width);
    h = int(job.height);
    return true;
}

namespace {
struct PngOutput {
    const uint8_t* pixels;
    int width, height, level;
};

void encodeRows(png_structp png, png_infop info, PngJob* job) {
    const auto* o = static_cast<const PngOutput*>(job->picture);
    png_set_IHDR(png, info, png_uint_32(o->width), png_uint_32(o->height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (o->level >= 0) {
        png_set_compression_level(png, o->level);
        // At the fast levels the up filter alone compresses drawn pictures nearly as well as trying
        // every filter on every row, for a fraction of the time.
        if (o->level <= 3) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    png_write_info(png, info);
    const std::size_t stride = std::size_t(o->width) * 4;
    for (int y = 0; y < o->height; ++y) png_write_row(png, const_cast<png_bytep>(o->pixels + std::size_t(y) * stride));
    png_write_end(png, nullptr);
}
} // namespace

namespace {
// The fastest PNG: rows with the "up" filter, cut into strips deflated at level 1 on several threads
// (each strip ends on a byte boundary with a sync flush, so the pieces make one zlib stream), written as
// one IDAT chunk. Any PNG reader reads it.
bool writeFastPng(FILE* f, int w, int h, const uint8_t* rgba, std::string& why) {
    const std::size_t stride = std::size_t(w) * 4, line = stride + 1;
    const int strips = std::clamp(h / 64, 1, std::clamp(int(std::thread::hardware_concurrency()), 1, 4));
    struct Strip {
        int y0 = 0, y1 = 0;
        std::vector<uint8_t> out;
        uLong adler = 1;
        bool ok = false;
    };
    std::vector<Strip> parts(static_cast<std::size_t>(strips));
    auto run = [&](Strip& s, bool last) {
        std::vector<uint8_t> filtered(line * std::size_t(s.y1 - s.y0));
        for (int y = s.y0; y < s.y1; ++y) {
            uint8_t* o = filtered.data() + line * std::size_t(y - s.y0);
            const uint8_t* row = rgba + stride * std::size_t(y);
            o[0] = 2; // up
            if (y == 0)
                std::memcpy(o + 1, row, stride);
            else
                for (std::size_t i = 0; i < stride; ++i) o[1 + i] = uint8_t(row[i] - row[i - stride]);
        }
        s.adler = adler32(1, filtered.data(), uInt(filtered.size()));
        z_stream z{};
        if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        s.out.resize(deflateBound(&z, uLong(filtered.size())) + 16);
        z.next_in = filtered.data();
        z.avail_in = uInt(filtered.size());
        z.next_out = s.out.data();
        z.avail_out = uInt(s.out.size());
        int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        s.ok = last ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0 && z.avail_out > 0);
        s.out.resize(s.out.size() - z.avail_out);
        deflateEnd(&z);
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < strips; ++k) {
        parts[std::size_t(k)].y0 = h * k / strips;
        parts[std::size_t(k)].y1 = h * (k + 1) / strips;
        if (k > 0) workers.emplace_back(run, std::ref(parts[std::size_t(k)]), k == strips - 1);
    }
    run(parts[0], strips == 1);
    for (std::thread& t : workers) t.join();
    std::vector<uint8_t> idat = {0x78, 0x01};
    uLong adler = 1;
    for (const Strip& s : parts) {
        if (!s.ok) {
            why = "cannot compress";
            return false;
        }
        idat.insert(idat.end(), s.out.begin(), s.out.end());
        adler = adler32_combine(adler, s.adler, z_off_t(line * std::size_t(s.y1 - s.y0)));
    }
    for (int shift = 24; shift >= 0; shift -= 8) idat.push_back(uint8_t(adler >> shift));
    auto be32 = [](uint8_t* p, uint32_t v) {
        p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
    };
    auto chunk = [&](const char* type, const uint8_t* data, std::size_t n) {
        uint8_t head[8];
        be32(head, uint32_t(n));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0, head + 4, 4);
        if (n) crc = crc32(crc, data, uInt(n)); // (zlib's crc32 of no buffer is its start value)
        uint8_t tail[4];
        be32(tail, uint32_t(crc));
        return std::fwrite(head, 1, 8, f) == 8 && (n == 0 || std::fwrite(data, 1, n, f) == n) &&
               std::fwrite(tail, 1, 4, f) == 4;
    };
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t ihdr[13];
    be32(ihdr, uint32_t(w));
    be32(ihdr + 4, uint32_t(h));
    ihdr[8] = 8, ihdr[9] = 6, ihdr[10] = ihdr[11] = ihdr[12] = 0; // 8-bit RGBA, not interlaced
    if (std::fwrite(signature, 1, 8, f) != 8 || !chunk("IHDR", ihdr, 13) || !chunk("IDAT", idat.data(), idat.size()) ||
        !chunk("IEND", nullptr, 0)) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace

bool Texture::encodePngFile(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string& why,
                            int level) {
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
    bool ok = false;
    if (level == kFastestCompression) {
        ok = writeFastPng(f, w, h, rgba.data(), why);
    } else {
        PngOutput out{rgba.data(), w, h, std::min(level, 9)};
        PngJob job;
        job.picture = &out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onPngError, onPngWarning);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (png && info) {
            png_init_io(png, f);
            ok = guarded(png, info, &job, encodeRows);
        }
        if (!ok) why = job.message[0] ? job.message : "cannot encode PNG";
        png_destroy_write_struct(&png, &info);
    }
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
    // Decoded now, straight into the texture's own buffer, so that a screen's first frame does not
    // wait for its pictures.
    std::string why;
    png_uint_32 w = 0, h = 0;
    if (!decodeFileInto(path, t->pixels_, w, h, why)) {
        Log::write("texture: cannot read \"%s\": %s", key.c_str(), why.c_str());
        // A picture whose header was sound keeps its size (so its node keeps its place) and shows
        // nothing; one refused at the header is empty.
        char refused[160];
        bool sized = !refuseSize(w, h, refused, sizeof refused);
        t->width_ = sized ? int(w) : 0;
        t->height_ = sized ? int(h) : 0;
        t->ok_ = false;
        return t;
    }
    t->width_ = int(w);
    t->height_ = int(h);
    t->path_ = path;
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
    if (released_) {
        released_ = false;
        std::string why;
        png_uint_32 w = 0, h = 0;
        if (!decodeFileInto(path_, pixels_, w, h, why) || int(w) != width_ || int(h) != height_) {
            if (why.empty()) why = "its size changed";
            Log::write("texture: cannot read \"%s\" again: %s", key_.c_str(), why.c_str());
            std::vector<uint8_t>().swap(pixels_);
        }
    }
    return pixels_;
}

void Texture::releasePixels() const {
    if (path_.empty() || released_ || pixels_.empty()) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

std::vector<uint8_t>& Texture::mutablePixels() {
    pixels();
    path_.clear(); // changed from now on: never let go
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
