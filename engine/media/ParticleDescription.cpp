// ParticleDescription: the keys of a particle-designer property list, and its picture.
#include "engine/media/ParticleDescription.h"

#include "engine/base/Log.h"
#include "engine/media/Files.h"
#include "engine/media/PropertyList.h"
#include "engine/media/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fl {

namespace {

// Turns a parsed property list into a ParticleDescription with its picture attached. load() parses
// the file and passes the root to fromPlist(), which reads the keys through a KeyReader, checks
// the emitter type and then looks for the picture: in the texture cache, on disk, and last in the
// embedded data. The reader keeps the first error and collects notes about clamped values. On
// success those notes come back in the same string that carries the reason on failure, and load()
// logs it in both cases.
constexpr std::size_t kMaxInflated = 64u << 20; // an embedded particle picture is a few KB

// The largest magnitude any number of a description may have (points, seconds, degrees, colours).
// Files that ask for more are clamped, with a note, so that no later cast or sum overflows.
constexpr double kBig = 1.0e6;
// The largest particle side in points (a particle bigger than a few screens shows nothing more).
constexpr double kMaxSize = 8192;

// The %g format keeps six significant digits, so 0.5 stays 0.5 and 1000000 becomes 1e+06.
std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Reads the keys of one dict, remembering the first problem, and noting every value it had to clamp.
class KeyReader {
public:
    // Both arguments are held by reference and must outlive the reader. The string doubles as the
    // error flag, so it has to be empty here for ok() to start out true.
    KeyReader(const PlistValue& dict, std::string& why) : dict_(dict), why_(why) {}

    /// A number in [lo, hi]: values outside are clamped with a note naming the key; not-a-number gives
    /// the fallback with a note.
    float number(const char* key, float fallback, bool required = false, double lo = -kBig, double hi = kBig) {
        const PlistValue* v = dict_.find(key);
        if (!v) {
            if (required) fail(std::string("missing key \"") + key + "\"");
            return fallback;
        }
        // A true or false element is accepted too and reads as 1 or 0.
        if (!v->isNumber() && !v->isBool()) {
            fail(std::string("key \"") + key + "\" is not a number");
            return fallback;
        }
        double d = v->number();
        // NaN compares false with both bounds, so the range test below would let it through. The
        // XML parser rejects it, but a value built with makeNumber() can carry it.
        if (std::isnan(d)) {
            clampNote(key, d, fallback);
            return fallback;
        }
        if (d < lo || d > hi) {
            double c = d < lo ? lo : hi;
            clampNote(key, d, c);
            return float(c);
        }
        return float(d);
    }
    // A speed of 2000000 gives: key "speed" 2e+06 out of range, set to 1e+06.
    void clampNote(const char* key, double was, double now) {
        note(std::string("key \"") + key + "\" " + shortNumber(was) + " out of range, set to " + shortNumber(now));
    }
    void note(const std::string& s) { notes_ += (notes_.empty() ? "" : "; ") + s; }
    const std::string& notes() const { return notes_; }
    bool boolean(const char* key, bool fallback) {
        const PlistValue* v = dict_.find(key);
        if (!v) return fallback;
        if (!v->isNumber() && !v->isBool()) {
            fail(std::string("key \"") + key + "\" is not a true/false value");
            return fallback;
        }
        return v->boolean();
    }
    std::string text(const char* key) {
        const PlistValue* v = dict_.find(key);
        if (!v) return {};
        if (!v->isString()) {
            fail(std::string("key \"") + key + "\" is not a string");
            return {};
        }
        return v->string();
    }
    // Reads four keys, for example startColorRed to startColorAlpha. A missing red, green or blue
    // is 0, while the caller picks the alpha: 1 for the start and finish colours, 0 for their
    // variances. The default bounds apply, so components outside 0 to 1 are kept.
    Color4F colour(const char* prefix, float fallbackAlpha) {
        std::string p = prefix;
        return {number((p + "Red").c_str(), 0), number((p + "Green").c_str(), 0), number((p + "Blue").c_str(), 0),
                number((p + "Alpha").c_str(), fallbackAlpha)};
    }
    bool ok() const { return why_.empty(); }

private:
    // Later problems are dropped and reading goes on with fallbacks, which lets fromPlist() read
    // its keys in one run and test ok() afterwards.
    void fail(std::string s) {
        if (why_.empty()) why_ = std::move(s);
    }
    const PlistValue& dict_;
    std::string& why_;
    std::string notes_;
};

// Keeps the slash so a file name can be appended directly: "fx/fire.plist" gives "fx/", and
// "fire.plist" gives an empty string.
std::string folderOf(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

// The early return also guards the division. 500 particles living 2 seconds give 250 a second; 100
// particles living 0.001 seconds would give 100000 and are cut to 10000.
float ParticleDescription::emissionRate() const {
    if (!valid || lifespan <= 0 || maxParticles <= 0) return 0;
    return std::min(float(maxParticles) / lifespan, kMaxEmissionRate);
}

// Appends up to 16 KB of output per pass until zlib reports the end of the stream. On each failure
// out is left empty and why is set; on success why is not touched. Input after the end of the
// stream is ignored.
bool ParticleDescription::inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out,
                                  std::string& why) {
    out.clear();
    if (compressed.empty()) {
        why = "embedded image is empty";
        return false;
    }
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) { // 15-bit window, gzip or zlib header detected
        why = "cannot start zlib";
        return false;
    }
    // zlib declares next_in without const by default, but inflate() only reads through it.
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    int rc = Z_OK;
    uint8_t chunk[16384];
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // Checked after each chunk, so a tiny input that expands enormously is stopped at most one
        // chunk past the limit. The zlib code is borrowed to choose the message below, and a real
        // Z_MEM_ERROR gets the same message.
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Room left in the chunk means zlib has no more output to give for this input. If the
        // chunk was filled exactly, the loop runs once more and zlib itself reports the end or
        // Z_BUF_ERROR.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR; // input ended before the stream did
            break;
        }
    }
    // Reached from each exit of the loop, so the zlib state is freed on failure as well.
    inflateEnd(&zs);
    if (rc == Z_STREAM_END) return true;
    out.clear();
    if (rc == Z_BUF_ERROR) why = "embedded image is truncated";
    else if (rc == Z_MEM_ERROR) why = "embedded image is too large";
    else why = std::string("embedded image is not gzip or zlib data") + (zs.msg ? std::string(" (") + zs.msg + ")" : "");
    return false;
}

bool ParticleDescription::fromPlist(const PlistValue& root, const std::string& name, ParticleDescription& out,
                                    std::string& why) {
    // Text left over from the caller would make the KeyReader report a failure before reading
    // anything.
    why.clear();
    out = ParticleDescription();
    out.file = name;
    if (!root.isDict()) {
        why = "the property list is not a dict";
        return false;
    }
    ParticleDescription& d = out;
    KeyReader k(root, why);
    float maxParticles = k.number("maxParticles", 0, true, 0, kMaxParticlesLimit);
    d.duration = k.number("duration", -1, true);
    d.lifespan = k.number("particleLifespan", 0, true);
    d.lifespanVariance = k.number("particleLifespanVariance", 0);
    // The bounds span nearly the whole float range, so an absurd value reaches the unknown-type
    // check with its own magnitude instead of 1e6, and the cast to float cannot overflow.
    float type = k.number("emitterType", 0, false, -3.0e38, 3.0e38);
    d.angle = k.number("angle", 0);
    d.angleVariance = k.number("angleVariance", 0);
    d.speed = k.number("speed", 0);
    d.speedVariance = k.number("speedVariance", 0);
    d.gravity = {k.number("gravityx", 0), k.number("gravityy", 0)};
    d.radialAcceleration = k.number("radialAcceleration", 0);
    d.radialAccelVariance = k.number("radialAccelVariance", 0);
    d.tangentialAcceleration = k.number("tangentialAcceleration", 0);
    d.tangentialAccelVariance = k.number("tangentialAccelVariance", 0);
    d.rotationIsDir = k.boolean("rotationIsDir", false);
    d.maxRadius = k.number("maxRadius", 0);
    d.maxRadiusVariance = k.number("maxRadiusVariance", 0);
    d.minRadius = k.number("minRadius", 0);
    d.minRadiusVariance = k.number("minRadiusVariance", 0);
    d.rotatePerSecond = k.number("rotatePerSecond", 0);
    d.rotatePerSecondVariance = k.number("rotatePerSecondVariance", 0);
    d.startColor = k.colour("startColor", 1);
    d.startColorVariance = k.colour("startColorVariance", 0);
    d.finishColor = k.colour("finishColor", 1);
    d.finishColorVariance = k.colour("finishColorVariance", 0);
    // Sizes get tighter bounds that still admit negatives, because a finish size of -1 has a
    // meaning of its own.
    auto size = [&k](const char* key, float fallback) { return k.number(key, fallback, false, -kMaxSize, kMaxSize); };
    d.startSize = size("startParticleSize", 0);
    d.startSizeVariance = size("startParticleSizeVariance", 0);
    d.finishSize = size("finishParticleSize", -1);
    d.finishSizeVariance = size("finishParticleSizeVariance", 0);
    d.rotationStart = k.number("rotationStart", 0);
    d.rotationStartVariance = k.number("rotationStartVariance", 0);
    d.rotationEnd = k.number("rotationEnd", 0);
    d.rotationEndVariance = k.number("rotationEndVariance", 0);
    d.sourcePosition = {k.number("sourcePositionx", 0), k.number("sourcePositiony", 0)};
    d.sourcePositionVariance = {k.number("sourcePositionVariancex", 0), k.number("sourcePositionVariancey", 0)};
    // Converting a negative or oversized float to uint32_t is undefined; within 0 to 65535 the
    // cast is defined and a float holds each whole number exactly.
    d.blend.src = uint32_t(k.number("blendFuncSource", float(gl::SRC_ALPHA), false, 0, 0xFFFF));
    d.blend.dst = uint32_t(k.number("blendFuncDestination", float(gl::ONE_MINUS_SRC_ALPHA), false, 0, 0xFFFF));
    d.textureFileName = k.text("textureFileName");
    const PlistValue* imageData = root.find("textureImageData");
    // This writes to why without going through fail(), so the k.ok() test is what preserves an
    // earlier error.
    if (imageData && !imageData->isString() && !imageData->isData() && k.ok())
        why = "key \"textureImageData\" is neither text nor data";
    if (!k.ok()) return false;

    // Exact comparison works because a float holds 0 and 1 exactly; 0.5 or 2 is refused.
    if (type != 0 && type != 1) {
        why = "unknown emitterType " + shortNumber(type);
        return false;
    }
    d.mode = type == 1 ? Mode::Radius : Mode::Gravity;
    d.maxParticles = int(maxParticles); // clamped to [0, kMaxParticlesLimit] above
    // This only writes a note: lifespan stays as read and emissionRate() applies the cap. 100000
    // particles living 2 seconds would come to 50000 a second, so they are noted.
    if (d.lifespan > 0 && double(d.maxParticles) / d.lifespan > kMaxEmissionRate)
        k.note("particleLifespan " + shortNumber(d.lifespan) + " would emit " +
               shortNumber(double(d.maxParticles) / d.lifespan) + " particles a second; capped at " +
               shortNumber(kMaxEmissionRate));
    std::string note = k.notes();
    // An empty file name is accepted only when the list has embedded data to fall back on.
    if (d.textureFileName.empty() && !imageData) {
        why = "missing key \"textureFileName\"";
        return false;
    }

    // The picture: the cache, the file beside the description, then the embedded image.
    if (!d.textureFileName.empty())
        d.textureName = d.textureFileName[0] == '/' ? d.textureFileName : folderOf(name) + d.textureFileName;
    else
        d.textureName = name + "#texture";
    TextureCache& cache = TextureCache::instance();
    Texture* cached = cache.textureForKey(d.textureName);
    // An entry that is empty or flagged by isStandIn() is not used, yet it still rules out the
    // disk branch, which needs no entry at all. The embedded image is then the remaining source.
    if (cached && !cached->empty() && !cache.isStandIn(d.textureName)) {
        d.texture = cached;
    } else if (!cached && !d.textureFileName.empty() && Files::exists(Files::fullPath(d.textureName))) {
        Texture* t = cache.addImage(d.textureName);
        if (!t->empty() && !cache.isStandIn(d.textureName)) d.texture = t; // a stand-in shows nothing
    }
    std::string pictureWhy;
    // Each stage below runs only while pictureWhy is empty, so the first one to fail supplies the
    // text for the note.
    if (!d.texture && imageData) {
        std::vector<uint8_t> compressed;
        // A data element was already decoded from base64 by the parser; a string element still
        // holds the base64 text.
        if (imageData->isData()) compressed = imageData->data();
        else if (!decodeBase64(imageData->string(), compressed)) pictureWhy = "textureImageData is not base64";
        std::vector<uint8_t> png;
        if (pictureWhy.empty()) inflate(compressed, png, pictureWhy);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string pngWhy;
        if (pictureWhy.empty() && !Texture::decodePngMemory(png, w, h, rgba, pngWhy))
            pictureWhy = "embedded image: " + pngWhy;
        if (pictureWhy.empty()) {
            Texture* t = Texture::createFromPixels(w, h, std::move(rgba), d.textureName);
            cache.addTexture(d.textureName, t);
            // The RefPtr adds its own owner, so the description keeps the picture even if the
            // cache lets go of it.
            d.texture = t;
        }
    }
    // A missing picture is a note and not a failure: the description stays valid and still carries
    // its numbers.
    if (!d.texture) {
        std::string missing = d.textureFileName.empty() ? std::string("no picture named")
                                                         : "picture \"" + d.textureName + "\" is missing";
        note += (note.empty() ? "" : "; ") + missing +
                (imageData ? ", " + pictureWhy : std::string(" and there is no embedded image"));
    }
    // Until here why was empty. Text together with a true result means usable, with remarks.
    why = note;
    d.valid = true;
    return true;
}

ParticleDescription ParticleDescription::load(const std::string& plistFile) {
    ParticleDescription d;
    PlistValue root;
    std::string why;
    // The order matters: fromPlist() runs only on a root that parsed, and whichever call fails has
    // set why.
    if (!PropertyList::parseFile(Files::fullPath(plistFile), root, why) || !fromPlist(root, plistFile, d, why)) {
        Log::write("particle: cannot read \"%s\": %s", plistFile.c_str(), why.c_str());
        // fromPlist() may have filled many fields before it failed, so they are discarded and only
        // the name is put back.
        d = ParticleDescription();
        d.file = plistFile;
        return d;
    }
    if (!why.empty()) Log::write("particle: cannot read \"%s\": %s", plistFile.c_str(), why.c_str());
    return d;
}

} // namespace fl
