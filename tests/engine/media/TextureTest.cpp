// Pictures: decoded when made, and bad files giving an empty picture with one log line naming the
// file.
#include "engine/base/Log.h"
#include "engine/media/Files.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "FreshFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Log::setEcho(false);
        fl::Log::clear();
        dir = fl_test::makeFreshFolder("texture-test");
        fl::Files::setAssetDirectory(dir.string());
        // Textures are cached by name, so a good.png left by an earlier test would be handed back
        // instead of the file written below.
        fl::TextureCache::instance().removeAllTextures();
        // Six by four pixels of four bytes each: 96 bytes, all zero to begin with.
        std::vector<uint8_t> px(6 * 4 * 4);
        // Each step is one pixel. Red is 255 and alpha 128, while green and blue stay 0.
        for (std::size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 3] = 128;
        std::string why;
        ASSERT_TRUE(fl::Texture::encodePngFile((dir / "good.png").string(), 6, 4, px, why)) << why;
    }
    void TearDown() override { fl::TextureCache::instance().removeAllTextures(); }
    // The stream is a temporary, so the file is closed and complete when this returns.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    std::string bytesOf(const std::string& name) {
        std::ifstream f(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    fs::path dir;
};

TEST_F(TextureTest, PixelsAreReadWhenThePictureIsMade) {
    fl::Texture* t = fl::TextureCache::instance().addImage("good.png");
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    ASSERT_EQ(t->pixels().size(), 6u * 4 * 4);
    // Red is still 255 beside an alpha of 128, so the colour was not multiplied by alpha; that
    // would have given 128.
    EXPECT_EQ(t->pixels()[0], 255);
    EXPECT_EQ(t->pixels()[3], 128);
    EXPECT_EQ(t->memoryBytes(), 6u * 4 * 4);
    EXPECT_EQ(fl::TextureCache::instance().addImage("good.png"), t); // shared
}

TEST_F(TextureTest, BadFilesGiveAnEmptySpriteAndOneLineNamingTheFile) {
    std::string good = bytesOf("good.png");
    write("text.png", "hello, I am not a picture");
    // Ten bytes hold the whole 8-byte PNG signature and then break off, so this is refused as
    // truncated and not as another format.
    write("short.png", good.substr(0, 10));
    write("cut.png", good.substr(0, good.size() / 2));
    struct Case {
        const char* name;
        const char* why;
        bool sizeFromHeader;
    } cases[] = {
        {"missing.png", "No such file", false},
        {"text.png", "not a PNG", false},
        {"short.png", "truncated", false},
        {"cut.png", "", true}, // the header is fine, the pixels are not
    };
    // Each name is new to the cache cleared in SetUp, so the first sprite of each round really
    // tries to read its file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fl::Log::clear();
        fl::Sprite* s = fl::Sprite::create(c.name);
        // A picture that cannot be read still gives a sprite, so callers need no null check for a
        // bad file.
        ASSERT_NE(s, nullptr);
        std::string wanted = std::string("texture: cannot read \"") + c.name + "\"";
        if (!c.sizeFromHeader) {
            EXPECT_EQ(s->contentSize(), fl::Size(0, 0));
        } else {
            EXPECT_EQ(s->contentSize(), fl::Size(6, 4));
            EXPECT_TRUE(s->texture()->pixels().empty()); // and no buffer of that size
        }
        ASSERT_EQ(fl::Log::lines().size(), 1u);
        EXPECT_NE(fl::Log::lines()[0].find(wanted), std::string::npos) << fl::Log::lines()[0];
        // The cut picture has an empty reason, which find() matches at position 0. For that row
        // only the file name is really checked.
        EXPECT_NE(fl::Log::lines()[0].find(c.why), std::string::npos) << fl::Log::lines()[0];
        fl::Sprite::create(c.name); // a second sprite of the same file says nothing more
        EXPECT_EQ(fl::Log::lines().size(), 1u);
    }
}

TEST_F(TextureTest, CacheRemovesOneUnusedOrAllAndDumpsToTheLog) {
    fl::TextureCache& cache = fl::TextureCache::instance();
    fl::Sprite* keep = fl::Sprite::create("good.png");
    // create() returns an autoreleased sprite. The extra reference keeps it, and so its texture,
    // alive until the release at the end.
    keep->retain();
    // The same bytes under another name make a second entry, because the key is the name and not
    // the content.
    write("other.png", bytesOf("good.png"));
    cache.addImage("other.png");
    EXPECT_EQ(cache.count(), 2u);
    // No sprite uses other.png, so it goes; good.png stays because the retained sprite holds it.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_NE(cache.textureForKey("good.png"), nullptr);
    cache.dumpCachedTextureInfo();
    EXPECT_TRUE(fl::Log::contains("texture: \"good.png\""));
    EXPECT_TRUE(fl::Log::contains("texture: 1 textures"));
    // Unlike the call for unused textures, this drops the entry even though a sprite still uses
    // the picture.
    cache.removeTextureForKey("good.png");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(keep->texture()->width(), 6); // the sprite still holds its own reference
    cache.addImage("good.png");
    cache.addImage("other.png");
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.textureForKey("other.png"), nullptr);
    EXPECT_EQ(keep->texture()->height(), 4);
    keep->release();
}

TEST_F(TextureTest, SavedPixelsReadBackTheSame) {
    // The second pixel has alpha 0 but colours near 250. Multiplying by alpha on the way would
    // wipe those colours out.
    std::vector<uint8_t> px = {1, 2, 3, 4, 250, 251, 252, 0};
    fl::Texture* t = fl::Texture::createFromPixels(2, 1, px);
    ASSERT_TRUE(t->savePng((dir / "out.png").string()));
    int w, h;
    std::vector<uint8_t> back;
    std::string why;
    ASSERT_TRUE(fl::Texture::decodePngFile((dir / "out.png").string(), w, h, back, why)) << why;
    EXPECT_EQ(back, px);
    // Saving does not create missing folders: it answers false and logs the failure.
    EXPECT_FALSE(t->savePng((dir / "no-such-dir" / "out.png").string()));
    EXPECT_TRUE(fl::Log::contains("texture: cannot write"));
}
