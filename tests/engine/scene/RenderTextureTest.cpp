// RenderTexture: painting nodes into the picture, the lawn's alpha-only eraser, saving with alpha,
// and showing the picture in the scene.
#include "FreshFolder.h"
#include "engine/scene/RenderTexture.h"
#include "engine/media/Files.h"
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Sprite.h"

#include "../EngineFixture.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace {

using fl::Color4B;

class RenderTextureTest : public EngineTest {
protected:
    // An empty dir_ means the test never called writableDir(), so there is nothing to undo.
    // Otherwise the process-wide writable folder is put back before the test's own folder is
    // deleted.
    void TearDown() override {
        EngineTest::TearDown();
        if (!dir_.empty()) {
            fl::Files::setWritableDirectory(previousWritable_);
            // With an error code, a failed removal is ignored instead of throwing out of the
            // teardown.
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }

    /// A sprite of a w x h picture of one colour.
    static fl::Sprite* solid(int w, int h, Color4B c) {
        // The cast comes first so that the product is computed in size_t rather than int.
        std::vector<uint8_t> px(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        }
        return fl::Sprite::createWithTexture(fl::Texture::createFromPixels(w, h, std::move(px)));
    }

    /// A round brush: opaque black inside radius r of the centre of a (2r + 2) square, clear outside.
    static fl::Sprite* brush(int r) {
        // For r = 10 the square is 22 wide with its centre at 11, which leaves a clear border one
        // pixel wide around the disc.
        int n = 2 * r + 2;
        std::vector<uint8_t> px(std::size_t(n) * n * 4, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distances run from pixel centres. With r = 10 and y = 10, column 20 has dx = 9.5
                // and is opaque, while column 21 has dx = 10.5 and stays clear.
                float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
                if (dx * dx + dy * dy <= float(r * r)) px[(std::size_t(y) * n + x) * 4 + 3] = 255;
            }
        fl::Sprite* s = fl::Sprite::createWithTexture(fl::Texture::createFromPixels(n, n, std::move(px)));
        // The result is the destination times (1 - brush alpha): opaque brush pixels wipe it to 0
        // and clear ones leave it as it was.
        s->setBlendFunc({fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA});
        return s;
    }

    // Call this at most once per test. The old folder is remembered before dir_ is set, because a
    // filled dir_ makes TearDown() restore it; a second call would remember the test folder
    // instead.
    std::string writableDir() {
        previousWritable_ = fl::Files::writableDirectory();
        dir_ = fl_test::makeFreshFolder("rendertexture");
        std::filesystem::create_directories(dir_);
        fl::Files::setWritableDirectory(dir_.string());
        return dir_.string();
    }

    std::filesystem::path dir_;
    std::string previousWritable_;
};

TEST_F(RenderTextureTest, StartsTransparentAndRejectsImpossibleSizes) {
    fl::RenderTexture* rt = fl::RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_STREQ(rt->typeName(), "RenderTexture");
    EXPECT_EQ(rt->contentSize(), fl::Size(64, 32));
    EXPECT_EQ(rt->pixel(10, 10), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(rt->pixel(-1, 0), (Color4B{0, 0, 0, 0})); // outside the picture
    EXPECT_EQ(rt->pixel(64, 0), (Color4B{0, 0, 0, 0}));
    // One bad side is enough to be refused: 100000 x 10 is only a million pixels, not far above
    // the 1024 x 768 used further down.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
        // Emptied each time so that the message found below belongs to this size and not to the
        // one before.
        fl::Log::clear();
        EXPECT_EQ(fl::RenderTexture::create(w, h), nullptr);
        EXPECT_TRUE(fl::Log::contains("render texture")) << w << " x " << h;
    }
}

TEST_F(RenderTextureTest, VisitDrawsANodeByItsOwnTransformWithItsChildren) {
    fl::RenderTexture* rt = fl::RenderTexture::create(40, 30);
    // Anchored at its corner, the square covers columns 10 to 13 and rows 5 to 8; the checks at 9,
    // 14 and row 4 sit just outside. It never joins the scene, so its own position alone places
    // it.
    fl::Sprite* red = solid(4, 4, {255, 0, 0, 255});
    red->setAnchorPoint({0, 0});
    red->setPosition(10, 5);
    fl::Sprite* blue = solid(2, 2, {0, 0, 255, 255});
    blue->setAnchorPoint({0, 0});
    blue->setPosition(20, 0); // 20 points right of the red square's corner, in its space
    red->addChild(blue);
    fl::Sprite* hidden = solid(2, 2, {0, 255, 0, 255});
    hidden->setVisible(false);
    red->addChild(hidden);
    rt->beginWithClear(1, 1, 1, 1);
    rt->visit(red);
    rt->end();
    EXPECT_EQ(rt->pixel(10, 5), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(rt->pixel(13, 8), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(rt->pixel(9, 5), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(rt->pixel(14, 5), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(rt->pixel(10, 4), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(rt->pixel(30, 5), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(rt->pixel(31, 6), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(rt->pixel(11, 6), (Color4B{255, 0, 0, 255})); // the hidden child left no mark
}

TEST_F(RenderTextureTest, TheAlphaOnlyEraserCutsTheBrushShapeAndKeepsTheColour) {
    // The lawn: background and grass painted in, then brush stamps that write only the alpha channel.
    fl::RenderTexture* rt = fl::RenderTexture::create(120, 80);
    fl::Sprite* ground = solid(120, 80, {90, 60, 20, 255});
    ground->setPosition(60, 40);
    fl::Sprite* grass = solid(120, 40, {40, 180, 30, 255});
    grass->setPosition(60, 20);
    rt->beginWithClear(0, 0, 0, 0);
    // Order matters: the grass goes over the ground and hides its lower 40 rows.
    rt->visit(ground);
    rt->visit(grass);
    rt->end();
    fl::Sprite* cutter = brush(10);
    scene->addChild(cutter);
    for (float x : {30.0f, 31.0f, 32.0f}) { // three overlapping stamps of one stroke
        cutter->setPosition(x, 20);
        // Unlike beginWithClear(), this keeps what is already painted, so the stamps add up.
        rt->begin();
        rt->setColorMask(false, false, false, true);
        rt->visit(cutter);
        // The mask holds until it is set again, so it is opened here; the unmasked stamp further
        // down depends on that.
        rt->setColorMask(true, true, true, true);
        rt->end();
    }
    EXPECT_EQ(rt->pixel(31, 20), (Color4B{40, 180, 30, 0})); // cut: transparent, colour kept
    // The centre of this pixel is 23.5, so it lies 6.5 from the first stamp's middle at 30, within
    // the radius of 10.
    EXPECT_EQ(rt->pixel(23, 20), (Color4B{40, 180, 30, 0})); // inside the first stamp
    EXPECT_EQ(rt->pixel(31, 28), (Color4B{40, 180, 30, 0}));
    EXPECT_EQ(rt->pixel(31, 33), (Color4B{40, 180, 30, 255})); // beyond the radius
    EXPECT_EQ(rt->pixel(50, 20), (Color4B{40, 180, 30, 255}));
    EXPECT_EQ(rt->pixel(31, 60), (Color4B{90, 60, 20, 255})); // the ground above the grass

    // Without the mask the same blend also blackens the colour: the mask is what keeps it.
    cutter->setPosition(90, 20);
    // Drawn outside a begin() and end() pair: visit() paints straight away here too.
    rt->visit(cutter);
    EXPECT_EQ(rt->pixel(90, 20), (Color4B{0, 0, 0, 0}));

    // Painting again (after mowing) restores the picture.
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(ground);
    rt->end();
    // Ground colour where there was grass, since only the ground was painted again.
    EXPECT_EQ(rt->pixel(31, 20), (Color4B{90, 60, 20, 255}));
}

TEST_F(RenderTextureTest, ABrushWithSoftAlphaCutsPartly) {
    fl::RenderTexture* rt = fl::RenderTexture::create(16, 16);
    // The fractions become bytes by x 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    rt->clear(0.2f, 0.4f, 0.6f, 1);
    fl::Sprite* soft = solid(8, 8, {0, 0, 0, 64});
    soft->setBlendFunc({fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA});
    soft->setPosition(8, 8);
    // Set once, the mask covers both visits, so the black brush leaves the colour at 51 and 153.
    rt->setColorMask(false, false, false, true);
    for (int i = 0; i < 2; ++i)
        rt->visit(soft);
    Color4B twice = rt->pixel(8, 8);
    EXPECT_EQ(twice.r, 51);
    EXPECT_EQ(twice.b, 153);
    // Alpha goes 255, 191, 143. The tolerance of 1 allows for rounding to a byte after each stamp.
    EXPECT_NEAR(twice.a, 255 * (191 / 255.0) * (191 / 255.0), 1.0); // alpha x (1 - 64/255), twice
    EXPECT_EQ(rt->pixel(1, 1).a, 255);
}

TEST_F(RenderTextureTest, SavesAPngWithAlphaThatReadsBackTheSame) {
    std::string dir = writableDir();
    fl::RenderTexture* rt = fl::RenderTexture::create(20, 10);
    rt->clear(0, 0, 0, 0);
    fl::Sprite* mark = solid(5, 2, {250, 100, 0, 200});
    mark->setAnchorPoint({0, 0});
    mark->setPosition(0, 0); // bottom-left corner of the picture
    // Replaces the destination outright, so the file must hold exactly {250, 100, 0, 200} and not
    // a blended value.
    mark->setBlendFunc({fl::gl::ONE, fl::gl::ZERO});
    rt->visit(mark);
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string why;
    ASSERT_TRUE(fl::Texture::decodePngFile(dir + "/Image_Save.png", w, h, rgba, why)) << why;
    ASSERT_EQ(w, 20);
    ASSERT_EQ(h, 10);
    EXPECT_EQ(rgba, rt->texture()->pixels());
    // Rows from the top: the mark sits in the last two rows of the file.
    const uint8_t* bottomLeft = rgba.data() + std::size_t(9) * 20 * 4;
    EXPECT_EQ(bottomLeft[0], 250);
    EXPECT_EQ(bottomLeft[3], 200);
    EXPECT_EQ(rgba[3], 0); // top-left stays transparent

    fl::Log::clear();
    // Saving into a folder that does not exist must return false and log the file name. TearDown()
    // still restores the original folder, which was remembered earlier.
    fl::Files::setWritableDirectory(dir + "/no/such/folder");
    EXPECT_FALSE(rt->saveToFile("Image_Save.png"));
    EXPECT_TRUE(fl::Log::contains("Image_Save.png"));
}

TEST_F(RenderTextureTest, ShowsItsPictureCentredThroughItsSpriteBlend) {
    fl::RenderTexture* rt = fl::RenderTexture::create(1024, 768);
    rt->setPosition(512, 384);
    rt->sprite()->setBlendFunc(fl::BlendFunc::alphaNonPremultiplied());
    scene->addChild(rt);
    EXPECT_EQ(rt->boundingBox(), fl::Rect(0, 0, 1024, 768));
    // Read before painting, so that the change of version can be pinned on the clear below.
    uint64_t before = rt->texture()->version();
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    EXPECT_NE(rt->texture()->version(), before); // renderers see the change
    fl::DrawList list;
    fl::buildDrawList(scene, list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, rt->texture());
    EXPECT_EQ(list.commands()[0].blend, fl::BlendFunc::alphaNonPremultiplied());
    // Four corners make one quad. Stopping here on a mismatch keeps the reads of vertices 0 and 3
    // in range; they are the bottom-left and top-right corners.
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].x, 0);
    EXPECT_EQ(list.vertices()[0].y, 0);
    EXPECT_EQ(list.vertices()[3].x, 1024);
    EXPECT_EQ(list.vertices()[3].y, 768);
    // A picture drawn with a render texture's own draw list lands where it was painted.
    std::vector<uint8_t> screen(std::size_t(1024) * 768 * 4, 0);
    // The canvas paints into the vector's own memory, so the vector has to outlive it.
    fl::PixelCanvas canvas(screen.data(), 1024, 768);
    canvas.drawList(list);
    EXPECT_EQ(canvas.at(100, 100), (Color4B{0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, ThePackBrushMowsAStripeThroughThePackLawn) {
    const std::string pack = FLORIMBO_PACK_DIR;
    if (pack.empty() || !std::filesystem::is_directory(pack)) GTEST_SKIP() << "no asset pack in this build";
    std::string previous = fl::Files::assetDirectory();
    // Set before the sprites are created, as they are named by bare file names.
    fl::Files::setAssetDirectory(pack);
    fl::RenderTexture* lawn = fl::RenderTexture::create(1024, 768);
    lawn->setPosition(512, 384);
    scene->addChild(lawn);
    fl::Sprite* ground = fl::Sprite::create("Loan_Cutting_bg2.png");
    ground->setPosition(512, 384);
    fl::Sprite* grass = fl::Sprite::create("Loan_Cutting_grass.png");
    grass->setPosition(513, 264);
    fl::Sprite* cutter = fl::Sprite::create("cuter_chip.png");
    cutter->setBlendFunc({fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA});
    for (fl::Node* n :
         {static_cast<fl::Node*>(ground), static_cast<fl::Node*>(grass), static_cast<fl::Node*>(cutter)})
        scene->addChild(n);
    // A cutter without a size would cut nothing and make the stroke meaningless.
    ASSERT_GT(cutter->contentSize().width, 0);
    lawn->beginWithClear(0, 0, 0, 0);
    lawn->visit(ground);
    lawn->visit(grass);
    lawn->end();
    ASSERT_EQ(lawn->pixel(300, 200).a, 255);
    Color4B before = lawn->pixel(400, 200);
    // One stroke from (250, 200) to (550, 200), a stamp per point of travel.
    for (int i = 0; i < 300; ++i) {
        cutter->setPosition(250.0f + float(i), 200.0f);
        lawn->begin();
        lawn->setColorMask(false, false, false, true);
        lawn->visit(cutter);
        lawn->setColorMask(true, true, true, true);
        lawn->end();
    }
    Color4B cut = lawn->pixel(400, 200);
    EXPECT_LT(cut.a, 30); // mown through
    EXPECT_EQ(cut.r, before.r);
    EXPECT_EQ(cut.g, before.g);
    EXPECT_EQ(cut.b, before.b);
    // The stroke reaches half a brush height to either side of y = 200, so a full height above it
    // is untouched.
    EXPECT_EQ(lawn->pixel(400, 200 + int(cutter->contentSize().height)).a, 255); // beyond the brush
    EXPECT_EQ(lawn->pixel(900, 200).a, 255);
    // The asset folder is shared by the whole process, so it is handed back for the tests that
    // follow.
    fl::Files::setAssetDirectory(previous);
}

} // namespace
