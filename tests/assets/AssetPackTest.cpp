// Asset tests: the manifest's shape, that every row is produced and decodes (PNG at its size, particle
// descriptions with their keys and texture, AAC / MP3 sounds of a sane length that loop cleanly), that
// animation frames differ, and that every file name the game's code uses is in the manifest.
#include "Manifest.h"

#include <gtest/gtest.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

using namespace assettest;
namespace fs = std::filesystem;

namespace {

// A decoded picture, four bytes per pixel (red, green, blue, alpha), row after row without
// padding. An empty error means success. Check it before using the pixels: a failure in the second
// decoding step leaves the size set and the error filled.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string error;
};

// Uses libpng's two-step reading: the first call reads the header and fills in width and height,
// the second decodes the pixels into a buffer the caller has sized in between.
Image loadPng(const std::string& path) {
    Image img;
    png_image p{};
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p, path.c_str())) {
        img.error = p.message;
        return img;
    }
    // Asking for RGBA makes palette, grey and opaque pictures all arrive in the same layout. It
    // must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format as well
    // as the dimensions.
    p.format = PNG_FORMAT_RGBA;
    img.w = int(p.width), img.h = int(p.height);
    img.rgba.resize(PNG_IMAGE_SIZE(p));
    // The zero row stride means tightly packed rows, which the pixel index (y * w + x) * 4 in the
    // tests relies on.
    if (!png_image_finish_read(&p, nullptr, img.rgba.data(), 0, nullptr)) img.error = p.message;
    png_image_free(&p);
    return img;
}

// Returns what the shell command writes to its standard output. The exit status is not looked at,
// and a pipe that cannot be opened gives an empty string, so callers must judge success by the
// text or bytes they get.
std::string run(const std::string& cmd) {
    std::string out;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return out;
    char buf[65536];
    size_t n;
    // The byte count is passed along, so zero bytes survive; decoded audio is full of them.
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    pclose(f);
    return out;
}

// Single quotes keep the spaces and brackets of names such as "Garbage (1).png" from the shell.
// The text must hold no apostrophe, a rule the manifest test checks for the names.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The pointers lead into the manifest's own entries, in manifest order, and are good for as long
// as that list is unchanged.
std::vector<const Entry*> ofKind(const std::string& kind) {
    std::vector<const Entry*> v;
    for (auto& e : projectManifest().entries)
        if (e.kind == kind) v.push_back(&e);
    return v;
}

// The extension comes with its dot and starts at the last one, so "a.b.png" gives ".png". A name
// without a dot gives an empty string.
std::string ext(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

} // namespace

// ---- the manifest itself

TEST(Manifest, HasHeaderAndWellFormedRows) {
    const Manifest& m = projectManifest();
    ASSERT_EQ(m.error, "");
    // The first five columns have fixed places; more may follow. The assertion also keeps the
    // indexing below within the header.
    ASSERT_GE(m.header.size(), 5u);
    EXPECT_EQ(m.header[0], "name");
    EXPECT_EQ(m.header[1], "kind");
    EXPECT_EQ(m.header[2], "width");
    EXPECT_EQ(m.header[3], "height");
    EXPECT_EQ(m.header[4], "reason");
    std::set<std::string> names;
    for (auto& e : m.entries) {
        SCOPED_TRACE(e.name);
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate row shows.
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        EXPECT_EQ(e.name.find('/'), std::string::npos) << "the pack is one flat folder";
        // The sound tests put file names between single quotes in shell commands, and an
        // apostrophe would end the quoting early.
        EXPECT_EQ(e.name.find('\''), std::string::npos);
        EXPECT_FALSE(e.reason.empty())
            << "every row says what the file is for (and, for a picture, its size)";
        std::string x = ext(e.name);
        if (e.kind == "picture") {
            EXPECT_EQ(x, ".png");
            EXPECT_TRUE(e.hasSize && e.width > 0 && e.height > 0) << "a picture needs its size";
            EXPECT_LE(e.width, 1024);
            EXPECT_LE(e.height, 1024);
        } else if (e.kind == "particle") {
            EXPECT_EQ(x, ".plist");
            EXPECT_FALSE(e.hasSize);
        } else if (e.kind == "sound") {
            EXPECT_TRUE(x == ".m4a" || x == ".mp3");
            EXPECT_FALSE(e.hasSize);
        } else {
            // A kind outside these three fails, so a new kind needs its own branch here with its
            // rules for extension and size.
            ADD_FAILURE() << "kind " << e.kind;
        }
    }
}

// The first text has a row of three cells under six columns, the second has "x" for a width, and
// both must report an error. The good row shows that sizes arrive as numbers and that "k=v;q=w"
// splits into pairs, so asking for q gives "w".
TEST(Manifest, ParserRejectsShortRowsAndBadSizes) {
    EXPECT_NE(parseManifest("name\tkind\twidth\theight\treason\trecipe\na.png\tpicture\t1\n").error, "");
    EXPECT_NE(parseManifest("name\tkind\twidth\theight\treason\trecipe\na.png\tpicture\tx\t2\t\tr\n").error,
              "");
    Manifest ok = parseManifest(
        "name\tkind\twidth\theight\treason\trecipe\tparams\na.png\tpicture\t3\t4\t\tr\tk=v;q=w\n");
    ASSERT_EQ(ok.error, "");
    ASSERT_EQ(ok.entries.size(), 1u);
    EXPECT_EQ(ok.entries[0].width, 3);
    EXPECT_EQ(param(ok.entries[0].params, "q"), "w");
}

// Every name a scene builds must exist: numbered families are complete.
TEST(Manifest, NumberedFamiliesAreComplete) {
    // Both ends of the range count: "Garbage (%d).png" from 1 to 11 stands for eleven files. A
    // family that gains or loses a frame needs its last number changed here.
    struct Family {
        const char* pattern;
        int from, to;
    } families[] = {{"Garbage (%d).png", 1, 11},
                    {"white_sperrow_%d.png", 1, 10},
                    {"Blue_Bird%d.png", 1, 7},
                    {"Dust_BIrd_animation%d.png", 1, 5},
                    {"germs_blast_%d.png", 1, 5},
                    {"playarea_gems_blast_%d.png", 1, 5},
                    {"level%d.png", 1, 6},
                    {"level6_bug%d.png", 1, 5},
                    {"dust%d.png", 1, 4},
                    {"Plant%d.png", 1, 3},
                    {"Plant_Type1_%d.png", 1, 5},
                    {"Plant_Type2_%d.png", 1, 5},
                    {"Plant_Type3_%d.png", 1, 6},
                    {"1Flower_%d.png", 1, 10},
                    {"2Flower_%d.png", 1, 7},
                    {"3Flower_%d.png", 1, 11},
                    {"4Flower_%d.png", 1, 17},
                    {"5Flower_%d.png", 1, 7},
                    {"1Fruit_%d.png", 1, 7},
                    {"2Fruit_%d.png", 1, 4},
                    {"3Fruit_%d.png", 1, 2},
                    {"4Fruit_%d.png", 1, 6},
                    {"Leaves_%d.png", 1, 5},
                    {"Leaves_2_%d.png", 1, 5},
                    {"Leaves_4_%d.png", 1, 10},
                    {"flower_1_eye_%d.png", 1, 4},
                    {"Fruit1_%d.png", 1, 3},
                    {"Fruit2_%d.png", 1, 3},
                    {"crow_view_corntree_%d.png", 1, 3},
                    {"plant_watering_fly%d.png", 1, 3},
                    {"plant_watering_rwdbug%d.png", 1, 2},
                    {"plant_watering_redbug_small%d.png", 1, 2},
                    {"plant_watering_ayal_small%d.png", 1, 2},
                    {"bug_killing_fly_%d.png", 1, 2},
                    {"bug_killing_eyal_1_%d.png", 1, 4},
                    {"bug_killing_pimkeyal_%d.png", 1, 2},
                    {"bug_killing_blue_eayal_%d.png", 1, 2},
                    {"bug_killing_buterfly_1_%d.png", 1, 2},
                    {"bug_killing_spider_%d.png", 1, 2},
                    {"bug_killing_spongybug%d.png", 1, 2},
                    {"Sand_Part%d.png", 1, 3}};
    for (auto& f : families)
        for (int i = f.from; i <= f.to; ++i) {
            char name[128];
            // The pattern itself serves as the format string and receives one int, so a pattern
            // must hold exactly one %d and no other conversion.
            std::snprintf(name, sizeof name, f.pattern, i);
            EXPECT_NE(projectManifest().find(name), nullptr) << name;
        }
    // Vegetable faces: every kind with a face has its three moods and four eye frames; the cabbage has none.
    for (int k : {1, 2, 3, 5, 6}) {
        for (const char* mood : {"happy", "normal", "wierd"})
            EXPECT_NE(projectManifest().find("veg" + std::to_string(k) + "_" + mood + ".png"), nullptr);
        for (int j = 1; j <= 4; ++j)
            EXPECT_NE(
                projectManifest().find("veg_" + std::to_string(k) + "_eye_" + std::to_string(j) + ".png"),
                nullptr);
    }
}

// ---- pictures

TEST(Pictures, EveryPictureDecodesAtItsManifestSize) {
    auto pics = ofKind("picture");
    // A lower bound on the number of rows, so that an almost empty manifest cannot pass by leaving
    // the loop little to check.
    ASSERT_GT(pics.size(), 250u);
    for (auto* e : pics) {
        SCOPED_TRACE(e->name);
        Image img = loadPng(packPath(e->name));
        // An assertion rather than an expectation: after a failed load the size means nothing, and
        // the test stops at the first picture that does not decode.
        ASSERT_EQ(img.error, "") << "cannot decode " << packPath(e->name);
        EXPECT_EQ(img.w, e->width);
        EXPECT_EQ(img.h, e->height);
    }
}

// Pictures narrower or lower than the canvas stand on the scene: they need a transparent background. Every
// picture but an invisible probe shows something.
TEST(Pictures, TransparencyWhereNotFullScreen) {
    for (auto* e : ofKind("picture")) {
        SCOPED_TRACE(e->name);
        Image img = loadPng(packPath(e->name));
        ASSERT_EQ(img.error, "");
        // The width is widened before multiplying, so the pixel count is worked out in size_t.
        size_t n = size_t(img.w) * img.h, clear = 0, shown = 0;
        for (size_t i = 0; i < n; ++i) {
            // Alpha is the fourth byte of a pixel. Exactly 0 counts as clear and above 24 as
            // shown; the faint values between count as neither, so a barely visible haze does not
            // pass for a drawing.
            unsigned a = img.rgba[i * 4 + 3];
            clear += a == 0;
            shown += a > 24;
        }
        // Reaching 1024 on either side is enough to be excused from the transparency check, so a
        // strip of 1024 by 200 may be fully opaque.
        bool fullWidth = img.w >= 1024 || img.h >= 1024;
        if (!fullWidth) {
            EXPECT_GT(clear, 0u) << "no transparent pixel";
        }
        if (e->recipe == "probe") {
            EXPECT_EQ(shown, 0u) << "an invisible probe must not show";
        } else {
            // More than half a percent of the pixels must show: for a picture of 100 by 100 that
            // is more than 50 of 10000.
            EXPECT_GT(shown, n / 200) << "nothing drawn";
        }
    }
}

// Frames of one animation (rows with a frame parameter sharing a name apart from the number) differ visibly.
TEST(Pictures, AnimationFramesDifferVisibly) {
    // Frames are grouped by their name with the number before ".png" replaced by "#", so
    // "Blue_Bird3.png" falls under "Blue_Bird#.png". A name without such a number keeps its full
    // name as the key.
    std::map<std::string, std::vector<const Entry*>> families;
    std::regex lastNumber("([0-9]+)(\\.png)$");
    for (auto* e : ofKind("picture"))
        if (!param(e->params, "frame").empty())
            families[std::regex_replace(e->name, lastNumber, "#$2")].push_back(e);
    // Guards the grouping itself: if the frame parameter were renamed, the map would be empty and
    // the loop below would check nothing.
    ASSERT_GE(families.size(), 15u);
    for (auto& [family, frames] : families) {
        if (frames.size() < 2) continue;
        // Neighbours are compared in manifest order, not by number, and the last frame is not
        // compared with the first. Reordering rows therefore changes which pairs are tested.
        for (size_t i = 1; i < frames.size(); ++i) {
            SCOPED_TRACE(frames[i - 1]->name + " vs " + frames[i]->name);
            Image a = loadPng(packPath(frames[i - 1]->name)), b = loadPng(packPath(frames[i]->name));
            ASSERT_EQ(a.error, "");
            ASSERT_EQ(b.error, "");
            // Must hold before the pixel loop, which uses one index for both buffers.
            ASSERT_EQ(a.rgba.size(), b.rgba.size()) << "frames of one animation share a size";
            size_t differ = 0, n = a.rgba.size() / 4;
            // A pixel differs when its most changed channel, alpha included, moves by more than
            // 24; smaller changes are taken as noise. More than one percent must differ, so 200 by
            // 100 pixels need over 200 changed ones.
            for (size_t p = 0; p < n; ++p) {
                int d = 0;
                for (int c = 0; c < 4; ++c)
                    d = std::max(d, std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c])));
                differ += d > 24;
            }
            EXPECT_GT(differ, n / 100) << "only " << differ << " of " << n << " pixels differ";
        }
    }
}

// The level tiles: each picture shows its own job on its ground, so a child who cannot read tells them
// apart (the planting and watering tiles once showed the same empty meadow under the same can).
TEST(Pictures, EachLevelTileShowsItsOwnJobOnItsGround) {
    std::vector<Image> tiles;
    for (int n = 1; n <= 6; ++n) {
        tiles.push_back(loadPng(packPath("level" + std::to_string(n) + ".png")));
        ASSERT_EQ(tiles.back().error, "") << n;
        // All tiles must share the first one's size, because the band limits and the pixel lookup
        // below use that width and height for each of them.
        ASSERT_EQ(tiles.back().w, tiles.front().w);
        ASSERT_EQ(tiles.back().h, tiles.front().h);
    }
    // The ground band of the picture window: below the hills, above the label.
    const int w = tiles[0].w, h = tiles[0].h, x0 = 30, x1 = w - 30, y0 = int(h * 0.66) + 4, y1 = h - 84;
    // Packs red, green and blue into one number that can serve as a map key. Alpha is left out, so
    // two pixels differing in transparency alone count as equal.
    auto at = [&](const Image& img, int x, int y) {
        const unsigned char* p = &img.rgba[(size_t(y) * w + x) * 4];
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    };
    // Unpacks the three channels again and goes by the largest difference, with the same limit of
    // 24 as the animation test.
    auto far = [](unsigned a, unsigned b) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
        return d > 24;
    };
    const size_t band = size_t(x1 - x0) * (y1 - y0);
    for (int n = 0; n < 6; ++n) {
        // Counts exact colours; the most frequent one in the band is taken as the plain ground.
        // Whatever lies far from it counts as drawn, so a ground of one flat colour with little on
        // it fails.
        std::map<unsigned, size_t> count;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ++count[at(tiles[n], x, y)];
        const unsigned plain =
            std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        size_t drawn = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                drawn += far(at(tiles[n], x, y), plain);
        EXPECT_GT(drawn, band / 7) << "level" << n + 1 << ".png: its ground is almost plain";
        // Starting from the earlier tiles only, this compares each pair once, pixel by pixel in
        // the same band. Two tiles with different objects on similar ground still pass if more
        // than a seventh of the band differs.
        for (int m = 0; m < n; ++m) {
            size_t differ = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    differ += far(at(tiles[n], x, y), at(tiles[m], x, y));
            EXPECT_GT(differ, band / 7) << "level" << n + 1 << ".png and level" << m + 1 << ".png look alike";
        }
    }
}

// ---- particle descriptions

TEST(Particles, EveryDescriptionParsesWithItsKeysAndTexture) {
    // Keys that must be present and hold a number in each description. textureFileName is checked
    // apart, further down, because its value is text.
    const char* required[] = {"maxParticles",
                              "duration",
                              "emitterType",
                              "angle",
                              "angleVariance",
                              "speed",
                              "gravityx",
                              "gravityy",
                              "particleLifespan",
                              "startColorRed",
                              "startColorGreen",
                              "startColorBlue",
                              "startColorAlpha",
                              "finishColorRed",
                              "finishColorGreen",
                              "finishColorBlue",
                              "finishColorAlpha",
                              "startParticleSize",
                              "finishParticleSize",
                              "sourcePositionx",
                              "sourcePositiony",
                              "sourcePositionVariancex",
                              "sourcePositionVariancey",
                              "blendFuncSource",
                              "blendFuncDestination",
                              "maxRadius",
                              "minRadius",
                              "rotatePerSecond"};
    auto particles = ofKind("particle");
    ASSERT_GE(particles.size(), 20u);
    for (auto* e : particles) {
        SCOPED_TRACE(e->name);
        pugi::xml_document doc;
        auto res = doc.load_file(packPath(e->name).c_str());
        ASSERT_TRUE(res) << res.description();
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict);
        std::map<std::string, pugi::xml_node> values;
        // In a plist dictionary a key and its value are siblings, one after the other. The plain
        // next_sibling() gives the value, while next_sibling("key") steps over it to the next key.
        // If a key is repeated, the last value wins.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node v = k.next_sibling();
            ASSERT_TRUE(v) << "key " << k.text().get() << " has no value";
            values[k.text().get()] = v;
        }
        for (const char* key : required) {
            // Asserted before the lookups below, because operator[] on the map would quietly add
            // an empty node for a missing key.
            ASSERT_TRUE(values.count(key)) << "missing " << key;
            std::string tag = values[key].name();
            EXPECT_TRUE(tag == "real" || tag == "integer") << key << " is a " << tag;
            char* end = nullptr;
            std::string text = values[key].text().get();
            std::strtod(text.c_str(), &end);
            // strtod leaves end at the first character it could not use, so "12px" stops at the p
            // and fails. Empty text would also leave end at a terminating zero, hence the separate
            // test for it.
            EXPECT_TRUE(!text.empty() && *end == 0) << key << " = '" << text << "'";
        }
        EXPECT_GT(values["maxParticles"].text().as_int(), 0);
        EXPECT_GT(values["particleLifespan"].text().as_double(), 0);
        double duration = values["duration"].text().as_double();
        // Exactly -1 or a positive number passes; 0 and other negative values fail.
        EXPECT_TRUE(duration == -1 || duration > 0) << "duration " << duration;
        for (const char* blend : {"blendFuncSource", "blendFuncDestination"}) {
            int v = values[blend].text().as_int();
            EXPECT_TRUE(v == 0 || v == 1 || v == 770 || v == 771 || v == 768 || v == 769)
                << blend << " " << v;
        }
        ASSERT_TRUE(values.count("textureFileName"));
        std::string texture = values["textureFileName"].text().get();
        const Entry* t = projectManifest().find(texture);
        // Stops here when the texture has no row, since the lines below read through the pointer.
        ASSERT_NE(t, nullptr) << "texture " << texture << " is not in the manifest";
        EXPECT_EQ(t->kind, "picture");
        EXPECT_LE(t->width, 64) << "particle pictures are small";
        EXPECT_TRUE(fs::exists(packPath(texture)));
    }
}

// ---- sounds

namespace {

// What ffprobe reports about a file. The defaults, an empty codec and a duration of -1, stay in
// place when nothing could be read, and they fail the codec and length checks of the sound test.
struct Probe {
    std::string codec;
    double duration = -1;
};

// ffprobe is asked for plain lines such as "codec_name=aac" and "duration=1.25", which are then
// picked out by pattern, so their order does not matter. Its error output is dropped; a field that
// is missing or not a number simply leaves the default.
Probe probe(const std::string& path) {
    Probe p;
    std::string out = run(std::string(FLORIMBO_FFPROBE) +
                          " -v error -select_streams a:0 -show_entries stream=codec_name:format=duration"
                          " -of default=noprint_wrappers=1 " +
                          quoted(path) + " 2>/dev/null");
    std::smatch m;
    if (std::regex_search(out, m, std::regex("codec_name=([a-z0-9]+)"))) p.codec = m[1];
    if (std::regex_search(out, m, std::regex("duration=([0-9.]+)"))) p.duration = std::stod(m[1]);
    return p;
}

// ffmpeg turns the file into raw 16-bit little-endian samples, one channel at 48000 a second,
// whatever the source had. One second is 96000 bytes and becomes 48000 samples. The bytes are
// copied straight into shorts, which fits a little-endian machine. If ffmpeg writes nothing, the
// result is empty.
std::vector<short> decode(const std::string& path) {
    std::string raw = run(std::string(FLORIMBO_FFMPEG) + " -nostdin -v error -i " + quoted(path) +
                          " -f s16le -ac 1 -ar 48000 - 2>/dev/null");
    std::vector<short> s(raw.size() / 2);
    std::memcpy(s.data(), raw.data(), s.size() * 2);
    return s;
}

} // namespace

TEST(Sounds, EverySoundIsRealAacOrMp3OfASaneLength) {
    auto sounds = ofKind("sound");
    ASSERT_GE(sounds.size(), 30u);
    for (auto* e : sounds) {
        SCOPED_TRACE(e->name);
        ASSERT_TRUE(fs::exists(packPath(e->name)));
        Probe p = probe(packPath(e->name));
        // The extension settles which codec is expected: ".mp3" must hold mp3 and any other sound
        // must hold aac, so a file that was merely renamed fails.
        EXPECT_EQ(p.codec, ext(e->name) == ".mp3" ? "mp3" : "aac");
        EXPECT_GT(p.duration, 0.03);
        EXPECT_LT(p.duration, 60);
        std::string loop = param(e->params, "loop");
        if (!loop.empty()) {
            // The loop parameter is the intended length in seconds, and encoding may change it by
            // no more than 0.05.
            EXPECT_NEAR(p.duration, std::stod(loop), 0.05) << "a loop keeps its whole length";
        }
        if (e->recipe == "voice") {
            EXPECT_GT(p.duration, 0.8) << "a spoken prompt takes time to say";
        }
    }
}

// A loop's last sample runs into its first without a jump larger than the sound's own steps, and a spoken
// prompt is not silent.
TEST(Sounds, LoopsJoinWithoutAClickAndPromptsAreAudible) {
    for (auto* e : ofKind("sound")) {
        bool isLoop = !param(e->params, "loop").empty();
        // Other sounds play once and have no seam to check, so decoding them is skipped.
        if (!isLoop && e->recipe != "voice") continue;
        SCOPED_TRACE(e->name);
        std::vector<short> s = decode(packPath(e->name));
        // 4800 samples are a tenth of a second at 48000. The check also ensures that the sample
        // and step lists below are not empty.
        ASSERT_GT(s.size(), 4800u);
        if (e->recipe == "voice") {
            int peak = 0;
            for (short v : s)
                peak = std::max(peak, std::abs(int(v)));
            // The peak is on the 16-bit scale that ends at 32767, so a prompt must reach about a
            // quarter of full level at least once.
            EXPECT_GT(peak, 8000) << "prompt too quiet";
            // A prompt ends here, so the seam is not checked even if its row has a loop parameter.
            continue;
        }
        std::vector<int> steps;
        // Takes the jump between two neighbouring samples at every third position, enough to judge
        // the sound with a third of the work.
        for (size_t i = 1; i < s.size(); i += 3)
            steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that 99 percent of the sampled ones do not exceed. One second gives 16000 steps
        // and picks index 15840; using the very largest instead would let a single click inside
        // the sound excuse one at the seam.
        int typical = steps[steps.size() * 99 / 100];
        int seam = std::abs(int(s.front()) - int(s.back()));
        // The seam may be twice the typical step, but 300 is allowed in any case, so that a quiet
        // loop with tiny steps does not fail. A typical step of 100 allows 300, and one of 400
        // allows 800.
        EXPECT_LE(seam, std::max(2 * typical, 300)) << "seam " << seam << ", typical step " << typical;
    }
}

// ---- the game's code names only files of the pack

namespace {

// Turns a printf pattern ("Garbage (%d).png") into a regular expression over file names.
std::regex patternRegex(const std::string& pattern) {
    // Built up character by character: "Garbage (%d).png" becomes "Garbage \([0-9]+\)\.png", with
    // the brackets and the dot escaped so that they stand for themselves.
    std::string rx;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            size_t j = i + 1;
            // Skips a width or a minus sign between the percent sign and the letter, so "%02d" is
            // treated like "%d". The number of digits is not enforced.
            while (j < pattern.size() && (std::isdigit((unsigned char)pattern[j]) || pattern[j] == '-'))
                ++j;
            char conv = j < pattern.size() ? pattern[j] : 0;
            if (conv == 'd' || conv == 'i' || conv == 'u') {
                rx += "[0-9]+";
                // Moves to the conversion letter; the loop's own increment then steps past it.
                i = j;
                continue;
            }
            if (conv == 's') {
                rx += ".*";
                i = j;
                continue;
            }
            if (conv == '%') {
                rx += "%";
                i = j;
                continue;
            }
        }
        // An unsupported conversion also ends up here: its percent sign is kept as an ordinary
        // character, and the rest of it follows in the next rounds.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) rx += '\\';
        rx += c;
    }
    return std::regex(rx);
}

// Files the game writes at run time rather than reads from the pack.
const std::set<std::string> kRuntimeFiles = {"Image_Save.png"};

// The source with its comments and character constants blanked out (string literals kept, "//" inside them
// too), so that a comment's loose wording ("Plant_Type<kind>_%d.png") is not taken for a file name.
std::string withoutComments(const std::string& src) {
    // Works on a copy of equal length and overwrites characters in place, so the remaining
    // literals keep their positions and lines.
    std::string out = src;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (size_t i = 0; i < src.size(); ++i) {
        // The character after the current one, or 0 at the end of the text, so that two-character
        // marks can be recognised without reading past the end.
        char c = src[i], n = i + 1 < src.size() ? src[i + 1] : 0;
        switch (st) {
        case Code:
            if (c == '/' && n == '/') {
                st = Line;
                out[i] = ' ';
            } else if (c == '/' && n == '*') {
                st = Block;
                out[i] = ' ';
            } else if (c == '"') {
                st = Str;
            } else if (c == '\'') {
                st = Chr;
                out[i] = ' ';
            }
            break;
        case Line:
            // The newline ends the comment and is kept, so the code on the next line is scanned
            // normally.
            if (c == '\n')
                st = Code;
            else
                out[i] = ' ';
            break;
        case Block:
            if (c == '*' && n == '/') {
                st = Code;
                // Both closing characters are blanked in one step and the slash is skipped;
                // otherwise the slash could be taken for the start of another comment.
                out[i] = out[i + 1] = ' ';
                ++i;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case Str:
            // Skips the character after a backslash, so an escaped quote does not end the string.
            // A newline does end it, which limits the effect of an unclosed quote to its own line.
            if (c == '\\')
                ++i;
            else if (c == '"' || c == '\n')
                st = Code;
            break;
        case Chr: // blanked too, so that '"' opens no string
            if (c != '\n') out[i] = ' ';
            // Blanks the escaped character together with its backslash, so that the middle quote
            // of '\'' does not count as the closing one.
            if (c == '\\' && n != '\n' && n != 0)
                out[++i] = ' ';
            else if (c == '\'' || c == '\n')
                st = Code;
            break;
        }
    }
    return out;
}

// Returns the string literals that end in an asset extension, in source order and with repeats.
// The text is as written in the source, escapes included: a literal containing \" keeps its
// backslash.
std::vector<std::string> assetLiterals(const std::string& text) {
    std::vector<std::string> out;
    const std::string source = withoutComments(text);
    // Matches a quote, then ordinary characters or backslash pairs, then the closing quote. Being
    // static, the expression is compiled once for all the files scanned.
    static const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator();
         ++it) {
        std::string s = (*it)[1];
        for (const char* x : {".png", ".plist", ".m4a", ".mp3"})
            if (s.size() > std::strlen(x) && s.compare(s.size() - std::strlen(x), std::string::npos, x) == 0)
                out.push_back(s);
    }
    return out;
}

// A literal without a percent sign must equal an entry's name. A pattern is satisfied as soon as
// one entry matches it from start to end; whether all its numbers exist is the business of the
// numbered families test.
bool inManifest(const std::string& literal) {
    if (literal.find('%') == std::string::npos) return projectManifest().find(literal) != nullptr;
    std::regex rx = patternRegex(literal);
    for (auto& e : projectManifest().entries)
        if (std::regex_match(e.name, rx)) return true;
    return false;
}

} // namespace

// Tries the scanner and the pattern matching on small made-up sources, so that a failure of the
// test over the real sources points to a name and not to the scanning.
TEST(CodeNames, LiteralScannerFindsNamesAndPatterns) {
    auto found =
        assetLiterals("a(\"HAND.png\"); b(\"x\\\"y.m4a\"); c(\"Garbage (%d).png\"); d(\"not a file\");");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "HAND.png");
    // Comments are not code; a "//" or "/*" inside a literal or a character constant starts none.
    auto code =
        assetLiterals("// \"Plant_Type<kind>_%d.png\"\n"
                      "/* \"old.png\"\n \"older.png\" */ a(\"//not/a comment.png\");\n"
                      "char q = '\"'; b(\"sun.png\"); c('/'); /* \"x.mp3\" */ d(\"moon.png\"); // \"y.png\"");
    EXPECT_EQ(code, (std::vector<std::string>{"//not/a comment.png", "sun.png", "moon.png"}));
    EXPECT_TRUE(inManifest("Garbage (%d).png"));
    EXPECT_TRUE(inManifest("white_sperrow_%d.png"));
    // The whole name has to match, so a pattern with extra text before the extension is refused
    // although its beginning fits.
    EXPECT_FALSE(inManifest("Garbage (%d).jpg.png"));
    EXPECT_FALSE(inManifest("Missing_%d.png"));
    EXPECT_FALSE(inManifest("HANDS.png"));
}

TEST(CodeNames, EveryFileNameInTheGameIsInTheManifest) {
    fs::path root = FLORIMBO_SOURCE_DIR;
    int files = 0;
    for (const char* dir : {"app", "scenes", "toolkit"}) {
        // A folder that does not exist is passed over, because the recursive iterator would throw
        // on it.
        if (!fs::exists(root / dir)) continue;
        for (auto& f : fs::recursive_directory_iterator(root / dir)) {
            std::string x = f.path().extension().string();
            // Only C++ sources and headers are scanned; asset names in other kinds of files are
            // not checked.
            if (!f.is_regular_file() || (x != ".cpp" && x != ".h" && x != ".hpp" && x != ".cc")) continue;
            ++files;
            for (auto& name : assetLiterals(readFile(f.path().string()))) {
                // These names are written by the game itself, so their absence from the manifest
                // is expected.
                if (kRuntimeFiles.count(name)) continue;
                EXPECT_TRUE(inManifest(name)) << f.path().string() << " uses \"" << name << "\"";
            }
        }
    }
    // With no source file seen, the test reports itself as skipped; a plain pass would suggest
    // that names had been checked.
    if (files == 0) GTEST_SKIP() << "no game sources under app/, scenes/ or toolkit/ yet";
}
