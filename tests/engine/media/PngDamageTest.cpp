// Damaged PNG files (fixtures in tests/data): a picture cut off in its pixel data is refused each time
// without keeping any of its buffer, and a header claiming a huge picture is refused with one log line
// before any pixel memory is taken. Heap use is read from malloc's own totals (the sanitizer build
// reports zeros there; its leak checker watches the same paths).
#include "FreshFolder.h"
#include "engine/base/Log.h"
#include "engine/media/Files.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

namespace {

const std::string kData = FLORIMBO_TEST_DATA;

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Bytes the program holds from malloc now (small blocks and mapped ones).
long long heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks) + static_cast<long long>(m.hblkhd);
}

class PngDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Log::setEcho(false);
        fl::Log::clear();
        fl::Files::setAssetDirectory(kData);
        fl::TextureCache::instance().removeAllTextures();
    }
    void TearDown() override { fl::TextureCache::instance().removeAllTextures(); }
};

} // namespace

TEST_F(PngDamageTest, APictureCutInItsPixelDataKeepsNothingVisitAfterVisit) {
    const std::string path = kData + "/png_cut_in_half.png"; // 512 x 512: 1 MiB of pixels per decode
    const std::vector<uint8_t> png = bytesOf(path);
    ASSERT_GT(png.size(), 100u);
    long long before = heapInUse();
    for (int visit = 0; visit < 20; ++visit) {
        SCOPED_TRACE(visit);
        int w = -1, h = -1;
        std::vector<uint8_t> rgba;
        std::string why;
        EXPECT_FALSE(fl::Texture::decodePngFile(path, w, h, rgba, why));
        EXPECT_EQ(why, "truncated");
        EXPECT_EQ(rgba.capacity(), 0u);
        why.clear();
        EXPECT_FALSE(fl::Texture::decodePngMemory(png, w, h, rgba, why));
        EXPECT_EQ(why, "truncated");
        EXPECT_EQ(rgba.capacity(), 0u);

        // The screen's way in: a texture of the header's size that shows nothing and holds no buffer.
        fl::Texture* t = fl::TextureCache::instance().addImage("png_cut_in_half.png");
        EXPECT_EQ(t->width(), 512);
        EXPECT_EQ(t->height(), 512);
        EXPECT_FALSE(t->ok());
        EXPECT_EQ(t->memoryBytes(), 0u);
        fl::TextureCache::instance().removeAllTextures();
    }
    // 60 failed decodes of 1 MiB each: keeping even one of them would show.
    EXPECT_LT(heapInUse() - before, 512 * 1024);
    EXPECT_EQ(fl::Log::lines().size(), 20u);
    EXPECT_TRUE(fl::Log::contains("texture: cannot read \"png_cut_in_half.png\": truncated"));
}

TEST_F(PngDamageTest, AHeaderClaimingAHugePictureIsRefusedBeforeAnyPixelMemory) {
    const std::string path = kData + "/png_claims_16384_square.png";
    const std::vector<uint8_t> png = bytesOf(path);
    ASSERT_LT(png.size(), 200u);
    long long before = heapInUse();

    fl::Texture* t = fl::TextureCache::instance().addImage("png_claims_16384_square.png");
    EXPECT_TRUE(t->empty());
    EXPECT_FALSE(t->ok());
    EXPECT_EQ(t->memoryBytes(), 0u);
    ASSERT_EQ(fl::Log::lines().size(), 1u);
    EXPECT_NE(fl::Log::lines()[0].find("texture: cannot read \"png_claims_16384_square.png\": picture too large "
                                       "(16384 x 16384"),
              std::string::npos)
        << fl::Log::lines()[0];

    int w = -1, h = -1;
    std::vector<uint8_t> rgba;
    std::string why;
    EXPECT_FALSE(fl::Texture::decodePngMemory(png, w, h, rgba, why));
    EXPECT_NE(why.find("picture too large"), std::string::npos) << why;
    EXPECT_EQ(rgba.capacity(), 0u);
    EXPECT_FALSE(fl::Texture::decodePngFile(path, w, h, rgba, why));
    EXPECT_FALSE(fl::Texture::readPngSize(path, w, h, why));
    EXPECT_NE(why.find("picture too large"), std::string::npos) << why;
    EXPECT_LT(heapInUse() - before, 512 * 1024);
}

TEST_F(PngDamageTest, TheLimitsAdmitTheLargestPictureAndNoMore) {
    // Pictures made in memory at the edges of the limits: on a side, and in all.
    struct Case {
        int w, h;
        bool accepted;
    } cases[] = {
        {fl::Texture::kMaxSide, 1, true},
        {fl::Texture::kMaxSide + 1, 1, false},
        {1, fl::Texture::kMaxSide + 1, false},
        {fl::Texture::kMaxSide, int(fl::Texture::kMaxPixels / fl::Texture::kMaxSide), true},
        {fl::Texture::kMaxSide, int(fl::Texture::kMaxPixels / fl::Texture::kMaxSide) + 1, false},
    };
    const fl_test::FreshFolder folder("png-limits");
    ASSERT_FALSE(folder.path().empty());
    const std::string dir = folder.path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        std::string path = dir + "/limit.png";
        std::string why;
        ASSERT_TRUE(fl::Texture::encodePngFile(path, c.w, c.h,
                                               std::vector<uint8_t>(std::size_t(c.w) * c.h * 4, 7), why, 1))
            << why;
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(fl::Texture::decodePngFile(path, w, h, rgba, why), c.accepted) << why;
        EXPECT_EQ(rgba.size(), c.accepted ? std::size_t(c.w) * c.h * 4 : 0u);
        std::remove(path.c_str());
    }
}

TEST_F(PngDamageTest, TheFastestCompressionReadsBackTheSamePixels) {
    // Strips compressed apart must still make one valid picture: sizes around the strip cuts, one
    // row, one column, and noise that compresses badly.
    const fl_test::FreshFolder folder("png-fast");
    ASSERT_FALSE(folder.path().empty());
    const std::string path = (folder / "fast.png").string();
    uint32_t seed = 12345;
    for (auto [w, h] : {std::pair{1, 1}, {7, 1}, {1, 300}, {33, 127}, {64, 256}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::vector<uint8_t> px(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            px[i] = i % 3 ? uint8_t(seed >> 24) : uint8_t(i / 97);
        }
        std::string why;
        ASSERT_TRUE(fl::Texture::encodePngFile(path, w, h, px, why, fl::Texture::kFastestCompression)) << why;
        int rw = 0, rh = 0;
        std::vector<uint8_t> back;
        ASSERT_TRUE(fl::Texture::decodePngFile(path, rw, rh, back, why)) << why;
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        EXPECT_EQ(back, px);
    }
}

TEST_F(PngDamageTest, TheHeaderAloneGivesTheSizeOrSaysWhatIsWrong) {
    const fl_test::FreshFolder folder("png-header");
    ASSERT_FALSE(folder.path().empty());
    const std::vector<uint8_t> good = bytesOf(kData + "/png_cut_in_half.png"); // 512 x 512, header intact
    ASSERT_GT(good.size(), 24u);
    struct Case {
        const char* name;
        std::size_t keep; // bytes of the good file kept (0: "not a PNG" text instead)
        bool read;
        const char* why;
    } cases[] = {
        {"text", 0, false, "not a PNG"},
        {"signature_only", 8, false, "truncated"},
        {"cut_in_header", 20, false, "truncated"},
        {"header", 24, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        {
            std::ofstream f(path, std::ios::binary);
            if (c.keep == 0) f << "this is not a picture at all";
            else f.write(reinterpret_cast<const char*>(good.data()), std::streamsize(c.keep));
        }
        int w = -1, h = -1;
        std::string why;
        EXPECT_EQ(fl::Texture::readPngSize(path, w, h, why), c.read);
        if (c.read) {
            EXPECT_EQ(w, 512);
            EXPECT_EQ(h, 512);
        } else {
            EXPECT_EQ(why, c.why);
        }
    }
    int w = -1, h = -1;
    std::string why;
    EXPECT_FALSE(fl::Texture::readPngSize((folder / "missing.png").string(), w, h, why));
    EXPECT_FALSE(why.empty());
}
