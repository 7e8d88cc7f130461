// The SDL renderer's pixels: where a sprite lands and how its tint, opacity, flips, rotation and blend
// function show; pictures whose pixels change are sent again; grid effects move pixels through their
// mesh. One design point is one pixel here; colours are checked within 3 of 255 per channel, edges
// within 3 pixels.
#include "RenderFixture.h"

#include "FreshFolder.h"

#include "engine/action/Grid.h"
#include "engine/action/GridEffects.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;

class SdlRendererTest : public QuadrantRenderTest {
protected:
    // The quadrant picture (or `picture`), 128 x 128 points, centred at (200, 300).
    fl::Sprite* addSprite(fl::Texture* picture = nullptr) {
        fl::Sprite* s = fl::Sprite::createWithTexture(picture ? picture : texture);
        s->setPosition(200, 300);
        s->setScale(2);
        scene->addChild(s);
        return s;
    }
};

struct SpriteCase {
    const char* name;
    bool flipX, flipY;
    float rotation;
    fl::Color3B tint;
    uint8_t opacity;
    Rgb topLeft, topRight, bottomLeft, bottomRight; // seen at the centres of the drawn quadrants
};

TEST_F(SdlRendererTest, SpriteQuadrantsShowFlipsRotationTintAndOpacity) {
    const SpriteCase cases[] = {
        {"plain", false, false, 0, {255, 255, 255}, 255, kRed, kGreen, kBlue, kWhite},
        {"flipX", true, false, 0, {255, 255, 255}, 255, kGreen, kRed, kWhite, kBlue},
        {"flipY", false, true, 0, {255, 255, 255}, 255, kBlue, kWhite, kRed, kGreen},
        {"turned 90 clockwise", false, false, 90, {255, 255, 255}, 255, kBlue, kRed, kWhite, kGreen},
        {"turned 180", false, false, 180, {255, 255, 255}, 255, kWhite, kBlue, kGreen, kRed},
        {"tinted orange", false, false, 0, {255, 128, 0}, 255, kRed, {0, 128, 0}, kBlack, {255, 128, 0}},
        {"half opacity over black",
         false,
         false,
         0,
         {255, 255, 255},
         128,
         {128, 0, 0},
         {0, 128, 0},
         {0, 0, 128},
         {128, 128, 128}},
    };
    fl::Sprite* s = addSprite();
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->setRotation(c.rotation);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        draw();
        EXPECT_TRUE(near(at(168, 332), c.topLeft, kTolerance)) << at(168, 332);
        EXPECT_TRUE(near(at(232, 332), c.topRight, kTolerance)) << at(232, 332);
        EXPECT_TRUE(near(at(168, 268), c.bottomLeft, kTolerance)) << at(168, 268);
        EXPECT_TRUE(near(at(232, 268), c.bottomRight, kTolerance)) << at(232, 268);
    }
}

TEST_F(SdlRendererTest, SpriteEdgesLandWhereItsBoxIs) {
    addSprite(); // box 136..264 x 236..364
    draw();
    EXPECT_TRUE(near(at(138, 240), kBlue, kTolerance)) << at(138, 240);
    EXPECT_TRUE(near(at(262, 362), kGreen, kTolerance)) << at(262, 362);
    for (auto [x, y] : {std::pair{133.0f, 300.0f}, {267.0f, 300.0f}, {200.0f, 233.0f}, {200.0f, 367.0f}})
        EXPECT_TRUE(near(at(x, y), kBlack, 0)) << x << "," << y << " " << at(x, y);
}

TEST_F(SdlRendererTest, StretchesTheCanvasOverAnOutputOfAnotherShape) {
    open(512, 768); // half as wide: x is squeezed, y is not
    addSprite();
    draw();
    EXPECT_TRUE(near(at(168, 332), kRed, kTolerance)) << at(168, 332);
    EXPECT_TRUE(near(at(232, 268), kWhite, kTolerance)) << at(232, 268);
    EXPECT_TRUE(near(at(130, 300), kBlack, 0)) << at(130, 300);
}

TEST_F(SdlRendererTest, BlendFunctionsOverGrey) {
    struct Case {
        const char* name;
        fl::BlendFunc blend;
        Rgb topLeft; // the red quadrant drawn at half opacity over grey 100
    };
    const Case cases[] = {
        {"normal alpha", fl::BlendFunc::alphaNonPremultiplied(), {178, 50, 50}},
        {"premultiplied", fl::BlendFunc::premultiplied(), {178, 50, 50}},
        {"additive", fl::BlendFunc::additive(), {228, 100, 100}},
    };
    scene->addChild(fl::LayerColor::create({100, 100, 100, 255}));
    fl::Sprite* s = addSprite();
    s->setOpacity(128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->setBlendFunc(c.blend);
        draw();
        EXPECT_TRUE(near(at(168, 332), c.topLeft, kTolerance)) << at(168, 332);
        EXPECT_TRUE(near(at(400, 600), {100, 100, 100}, 0)) << at(400, 600);
    }
}

TEST_F(SdlRendererTest, ChangedPixelsAreSentAgainAndUnchangedOnesOnce) {
    addSprite();
    draw();
    draw();
    EXPECT_EQ(renderer->uploads(), 1u);
    std::vector<uint8_t>& px = texture->mutablePixels();
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = 0, px[i + 1] = 255, px[i + 2] = 255;
    draw();
    EXPECT_EQ(renderer->uploads(), 2u);
    EXPECT_TRUE(near(at(168, 332), {0, 255, 255}, kTolerance)) << at(168, 332);
    texture->touch();
    draw();
    EXPECT_EQ(renderer->uploads(), 3u);
}

TEST_F(SdlRendererTest, RenderTexturePaintingShowsOnTheNextFrame) {
    fl::RenderTexture* rt = fl::RenderTexture::create(100, 100);
    ASSERT_NE(rt, nullptr);
    rt->setPosition(500, 400); // covers 450..550 x 350..450
    scene->addChild(rt);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    draw();
    EXPECT_TRUE(near(at(500, 400), kRed, kTolerance)) << at(500, 400);
    // Paint the quadrant picture into its bottom-left corner, then clear half of it see-through.
    rt->begin();
    fl::Sprite* brush = fl::Sprite::createWithTexture(texture);
    brush->setPosition(32, 32);
    rt->visit(brush);
    rt->end();
    draw();
    EXPECT_TRUE(near(at(466, 366), kBlue, kTolerance)) << at(466, 366); // the brush's bottom-left quadrant
    EXPECT_TRUE(near(at(530, 430), kRed, kTolerance)) << at(530, 430);  // untouched
    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    draw();
    EXPECT_TRUE(near(at(466, 366), kBlack, 0)) << at(466, 366);
}

TEST_F(SdlRendererTest, ANewTextureAtAFreedOnesAddressIsNotMistakenForIt) {
    // Textures die and new ones may reuse their memory; the copy must follow the new pixels.
    for (int round = 0; round < 4; ++round) {
        uint8_t shade = static_cast<uint8_t>(60 * (round + 1));
        std::vector<uint8_t> px(16 * 16 * 4, shade);
        for (std::size_t i = 3; i < px.size(); i += 4)
            px[i] = 255;
        fl::Texture* t = fl::Texture::createFromPixels(16, 16, std::move(px));
        fl::Sprite* s = fl::Sprite::createWithTexture(t);
        s->setPosition(500, 400);
        scene->addChild(s);
        draw();
        EXPECT_TRUE(near(at(500, 400), {shade, shade, shade}, kTolerance)) << round << " " << at(500, 400);
        scene->removeChild(s);
        driver.frames(1); // the pool lets the sprite and its texture go
    }
}

TEST_F(SdlRendererTest, EmptyAndUndecodablePicturesDrawNothing) {
    fl::Sprite* empty = fl::Sprite::createWithTexture(fl::Texture::createFromPixels(0, 0, {}));
    empty->setPosition(300, 300);
    scene->addChild(empty);
    fl::Sprite* missing = fl::Sprite::create("no such picture.png");
    missing->setPosition(300, 300);
    scene->addChild(missing);
    draw();
    EXPECT_TRUE(near(at(300, 300), kBlack, 0));
}

TEST_F(SdlRendererTest, PlainGridMovesPixelsThroughItsMesh) {
    fl::Sprite* s = addSprite();
    draw();
    ASSERT_TRUE(near(at(168, 332), kRed, kTolerance));
    // One cell; its top edge is pushed 100 points to the right: the picture is sheared.
    auto* grid = new fl::GridBase(1, 1, s->contentSize(), false);
    grid->vertex(0, 1).x += 50; // node space: the sprite is scaled by 2
    grid->vertex(1, 1).x += 50;
    s->setGrid(grid);
    grid->release();
    draw();
    // Near the top, everything sits about 100 points further right; the bottom row stays.
    EXPECT_TRUE(near(at(260, 360), kRed, kTolerance)) << at(260, 360);
    EXPECT_TRUE(near(at(320, 360), kGreen, kTolerance)) << at(320, 360);
    EXPECT_TRUE(near(at(150, 360), kBlack, 0)) << at(150, 360);
    EXPECT_TRUE(near(at(150, 240), kBlue, kTolerance)) << at(150, 240);
    // At y 310 the shift is 58 points: the red and green border moved from x 200 to x 258.
    EXPECT_TRUE(near(at(250, 310), kRed, kTolerance)) << at(250, 310);
    EXPECT_TRUE(near(at(266, 310), kGreen, kTolerance)) << at(266, 310);
    grid->setActive(false);
    draw();
    EXPECT_TRUE(near(at(168, 332), kRed, kTolerance)) << at(168, 332);
}

TEST_F(SdlRendererTest, TiledGridMovesAndHidesTiles) {
    fl::Sprite* s = addSprite();
    auto* grid = new fl::GridBase(2, 2, s->contentSize(), true);
    // Tile (0, 1) (top left, red) moves 200 points right (100 in node space); tile (1, 0) (bottom
    // right, white) is switched off.
    for (int k = 0; k < 4; ++k)
        grid->tileCorner(0, 1, k).x += 100;
    grid->tileOpacity()[1] = 0;
    s->setGrid(grid);
    grid->release();
    draw();
    EXPECT_TRUE(near(at(368, 332), kRed, kTolerance)) << at(368, 332);
    EXPECT_TRUE(near(at(168, 332), kBlack, 0)) << at(168, 332);
    EXPECT_TRUE(near(at(232, 268), kBlack, 0)) << at(232, 268);
    EXPECT_TRUE(near(at(168, 268), kBlue, kTolerance)) << at(168, 268);
    EXPECT_TRUE(near(at(232, 332), kGreen, kTolerance)) << at(232, 332);
}

TEST_F(SdlRendererTest, FlipEffectActionTurnsThePictureOver) {
    fl::Sprite* s = addSprite();
    s->runAction(fl::FlipX3D::create(1.0f));
    driver.wait(0.25); // a quarter turn in: 45 degrees, seen narrower than flat
    draw();
    EXPECT_TRUE(near(at(140, 300), kBlack, 0) || near(at(260, 300), kBlack, 0))
        << at(140, 300) << at(260, 300);
    driver.wait(1.0); // turned over and left so: the picture is mirrored left to right
    draw();
    EXPECT_TRUE(near(at(168, 332), kGreen, kTolerance)) << at(168, 332);
    EXPECT_TRUE(near(at(232, 332), kRed, kTolerance)) << at(232, 332);
    EXPECT_TRUE(near(at(168, 268), kWhite, kTolerance)) << at(168, 268);
}

TEST_F(SdlRendererTest, GridOnAPicturePartlyOffTheCanvasKeepsTheVisiblePartInPlace) {
    fl::Sprite* s = addSprite();
    s->setPosition(10, 300); // box -54..74: the red and green border at x 10
    auto* grid = new fl::GridBase(1, 1, s->contentSize(), false);
    s->setGrid(grid);
    grid->release();
    draw();
    EXPECT_TRUE(near(at(4, 332), kRed, kTolerance)) << at(4, 332);
    EXPECT_TRUE(near(at(16, 332), kGreen, kTolerance)) << at(16, 332);
    EXPECT_TRUE(near(at(70, 332), kGreen, kTolerance)) << at(70, 332);
    EXPECT_TRUE(near(at(78, 332), kBlack, 0)) << at(78, 332);
}

TEST_F(SdlRendererTest, GridKeepsSeeThroughEdgesAtTheirOwnStrength) {
    // A half-transparent picture drawn through a grid must look as it does without one.
    std::vector<uint8_t> px(32 * 32 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = 255, px[i + 1] = 255, px[i + 2] = 255, px[i + 3] = 128;
    fl::Sprite* s = fl::Sprite::createWithTexture(fl::Texture::createFromPixels(32, 32, std::move(px)));
    s->setPosition(600, 400);
    scene->addChild(s);
    draw();
    Rgb plain = at(600, 400);
    auto* grid = new fl::GridBase(2, 2, s->contentSize(), false);
    s->setGrid(grid);
    grid->release();
    draw();
    EXPECT_TRUE(near(at(600, 400), plain, kTolerance)) << at(600, 400) << " vs " << plain;
    EXPECT_TRUE(near(plain, {128, 128, 128}, kTolerance)) << plain;
}

} // namespace

namespace {
// A window's renderer keeps each file picture once: after the upload the texture lets its pixels go,
// the screen still shows it frame after frame, the CPU canvas reads the file again when it paints
// with it, and pictures made in memory or changed since keep theirs.
TEST_F(SdlRendererTest, AWindowRendererKeepsFilePicturesOnlyInItsCopy) {
    fl_test::FreshFolder folder("release");
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder / "quadrants.png";
    const std::vector<uint8_t> original = texture->pixels();
    std::string why;
    ASSERT_TRUE(fl::Texture::encodePngFile(file, texture->width(), texture->height(), original, why)) << why;
    fl::Texture* fromFile = fl::Texture::openFile(file, "quadrants.png");
    fl::Texture* changed = fl::Texture::openFile(file, "changed.png");
    changed->mutablePixels()[0] = 7;
    renderer->setReleaseUploadedPixels(true);
    for (fl::Texture* t : {fromFile, changed, texture}) addSprite(t);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        draw();
        EXPECT_TRUE(near(at(168, 332), kRed, kTolerance)); // the top-left quadrant still shows
        EXPECT_TRUE(fromFile->pixelsReleased());
        EXPECT_EQ(fromFile->memoryBytes(), 0u);
    }
    EXPECT_FALSE(changed->pixelsReleased());
    EXPECT_FALSE(texture->pixelsReleased()) << "a picture made in memory has no file to read again";
    EXPECT_EQ(fromFile->pixels(), original) << "read again from its file on demand";
    EXPECT_FALSE(fromFile->pixelsReleased());
    fromFile->release();
    changed->release();
}

// The hidden pictures of a screen (decoded as it is built) let their pixels go after the first
// frame, show correctly once shown, and a picture read again without being drawn (the CPU canvas
// paints from it) keeps its pixels from then on instead of being read on every frame.
TEST_F(SdlRendererTest, AWindowRendererLetsUndrawnCachePicturesGoOnceEach) {
    fl_test::FreshFolder folder("undrawn");
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder / "hidden_quadrants.png", other = folder / "painted_from.png";
    const std::vector<uint8_t> original = texture->pixels();
    std::string why;
    ASSERT_TRUE(fl::Texture::encodePngFile(file, texture->width(), texture->height(), original, why)) << why;
    ASSERT_TRUE(fl::Texture::encodePngFile(other, texture->width(), texture->height(), original, why)) << why;
    fl::TextureCache& cache = fl::TextureCache::instance();
    fl::Texture* hidden = cache.addImage(file);
    fl::Texture* paintedFrom = cache.addImage(other);
    renderer->setReleaseUploadedPixels(true);
    fl::Sprite* s = addSprite(hidden);
    s->setVisible(false);

    draw();
    EXPECT_TRUE(hidden->pixelsReleased()) << "never drawn: its pixels wait in the file";
    EXPECT_TRUE(paintedFrom->pixelsReleased());
    EXPECT_FALSE(near(at(168, 332), kRed, kTolerance));

    s->setVisible(true);
    draw();
    EXPECT_TRUE(near(at(168, 332), kRed, kTolerance)) << "read again and shown";
    EXPECT_TRUE(hidden->pixelsReleased()) << "lives once, in the renderer's copy";

    EXPECT_EQ(paintedFrom->pixels(), original); // as the CPU canvas reads it
    for (int frame = 0; frame < 3; ++frame) {
        draw();
        EXPECT_FALSE(paintedFrom->pixelsReleased()) << frame;
    }
    cache.removeTextureForKey(file);
    cache.removeTextureForKey(other);
}

// Once a big picture moved into the window renderer (its decoded pixels let go), that frame hands
// the freed memory back to the system; frames that let nothing go, or only a small picture, do not.
TEST_F(SdlRendererTest, AWindowRendererHandsFreedPicturesBackOnlyAfterBigOnes) {
    fl_test::FreshFolder folder("trim");
    ASSERT_FALSE(folder.path().empty());
    const std::string big = folder / "big.png", small = folder / "small.png";
    std::string why;
    ASSERT_TRUE(fl::Texture::encodePngFile(big, 1024, 512, std::vector<uint8_t>(1024 * 512 * 4, 200), why)) << why;
    ASSERT_TRUE(fl::Texture::encodePngFile(small, 64, 64, std::vector<uint8_t>(64 * 64 * 4, 200), why)) << why;
    fl::TextureCache& cache = fl::TextureCache::instance();
    renderer->setReleaseUploadedPixels(true);
    draw();
    const uint64_t before = renderer->trims();

    fl::Sprite* a = fl::Sprite::createWithTexture(cache.addImage(small));
    scene->addChild(a);
    draw();
    EXPECT_EQ(renderer->trims(), before) << "a 16 KiB picture is not worth it";

    fl::Sprite* b = fl::Sprite::createWithTexture(cache.addImage(big));
    scene->addChild(b);
    draw();
    EXPECT_EQ(renderer->trims(), before + 1) << "2 MiB of decoded pixels let go";
    draw();
    EXPECT_EQ(renderer->trims(), before + 1) << "nothing let go";

    cache.removeTextureForKey(big);
    cache.removeTextureForKey(small);
}
} // namespace
