// Sprites (pictures through the texture cache, size from the picture, mirroring, picture swaps that
// keep transform and actions, sprite frames), layers, colour layers and scenes.
#include "FreshFolder.h"
#include "../EngineFixture.h"

#include "engine/action/Move.h"
#include "engine/action/Rotate.h"
#include "engine/media/Files.h"
#include "engine/media/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <unistd.h>

namespace {
// Exercises sprites and layers through the engine's public calls, reading back sizes, boxes and
// vertices instead of rendered pixels. Before each sprite test the fixture writes two small
// pictures into a fresh folder, points the asset lookup at it and empties the texture and frame
// caches, so cache counts and lookups start from nothing. The scene and the frame driver come from
// EngineTest, whose SetUp therefore runs first. Drawing is checked by handing a DrawList straight
// to a node, which needs no scene. The layer and scale tests use EngineTest directly, because they
// need no picture files.
class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        // The caches are shared by the whole process, so a happy.png left by an earlier test would
        // be found here and upset the count of one texture. The asset folder is set before any
        // sprite asks for a picture by its bare name.
        EngineTest::SetUp();
        dir = fl_test::makeFreshFolder("sprite-test");
        std::filesystem::create_directories(dir);
        fl::Files::setAssetDirectory(dir.string());
        fl::TextureCache::instance().removeAllTextures();
        fl::SpriteFrameCache::instance().removeAll();
        picture("happy.png", 64, 40);
        picture("wierd.png", 30, 90);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fl::TextureCache::instance().removeAllTextures();
        fl::SpriteFrameCache::instance().removeAll();
        std::filesystem::remove_all(dir);
    }
    // Writes an opaque white RGBA picture, four bytes a pixel: 64 x 40 takes 10240 bytes. Only the
    // size matters to these tests. A failed ASSERT leaves this helper alone, so the calling test
    // still runs on and reports the missing picture in its own way.
    void picture(const std::string& name, int w, int h) {
        std::string why;
        ASSERT_TRUE(fl::Texture::encodePngFile((dir / name).string(), w, h,
                                               std::vector<uint8_t>(w * h * 4, 255), why));
    }
    /// The four corners' texture coordinates of a sprite drawn alone: {u, v} of bottom-left,
    /// bottom-right, top-left, top-right.
    static std::vector<std::pair<float, float>> drawnUv(const fl::Sprite* s) {
        fl::DrawList list;
        // Full opacity and the sprite's own world transform stand in for what a parent would pass
        // down. A sprite with nothing to show adds no vertices, so the result is then empty rather
        // than four zero pairs.
        s->draw(list, s->nodeToWorldTransform(), 255);
        std::vector<std::pair<float, float>> uv;
        for (const auto& v : list.vertices())
            uv.push_back({v.u, v.v});
        return uv;
    }
    std::filesystem::path dir;
};
using P = std::vector<std::pair<float, float>>;
} // namespace

TEST_F(SpriteTest, ASpriteTakesItsSizeFromThePictureAndSharesTheCachedTexture) {
    fl::Sprite* a = fl::Sprite::create("happy.png");
    fl::Sprite* b = fl::Sprite::create("happy.png");
    EXPECT_EQ(a->contentSize(), fl::Size(64, 40));
    EXPECT_EQ(a->anchorPoint(), fl::Vec2(0.5f, 0.5f));
    EXPECT_EQ(a->imageName(), "happy.png");
    EXPECT_EQ(a->texture(), b->texture());
    // Two sprites, one entry: the second create found the texture of the first under the same
    // name.
    EXPECT_EQ(fl::TextureCache::instance().count(), 1u);
    a->setPosition(100, 100);
    a->setScale(0.5f);
    // The position is the centre, since the anchor is the middle. 64 x 40 at half scale is 32 x
    // 20, so the corner lies at 100 - 16 = 84 and 100 - 10 = 90.
    EXPECT_EQ(a->boundingBox(), fl::Rect(84, 90, 32, 20)); // the hit box of a half-size picture
}

TEST_F(SpriteTest, MirroringSwapsThePictureNotTheBox) {
    fl::Sprite* s = fl::Sprite::create("happy.png");
    s->setPosition(100, 100);
    fl::Rect box = s->boundingBox();
    // v grows downwards in the picture while y grows upwards in the world, so the bottom corners
    // carry v = 1. Mirroring in x swaps the 0 and 1 of every u, mirroring in y those of every v,
    // and the vertices keep their order.
    EXPECT_EQ(drawnUv(s), (P{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    s->setFlipX(true);
    EXPECT_TRUE(s->isFlipX());
    EXPECT_EQ(drawnUv(s), (P{{1, 1}, {0, 1}, {1, 0}, {0, 0}}));
    s->setFlipY(true);
    EXPECT_EQ(drawnUv(s), (P{{1, 0}, {0, 0}, {1, 1}, {0, 1}}));
    // Taking back the x mirroring must leave the y mirroring on: the two flags are independent.
    s->setFlipX(false);
    EXPECT_EQ(drawnUv(s), (P{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(s->boundingBox(), box);
}

// Changes the picture halfway through two running actions, then lets them finish. A swap that
// reset the node or stopped its actions would show either right after the swap or at the end
// values.
TEST_F(SpriteTest, SwappingThePictureKeepsTransformAndRunningActions) {
    fl::Sprite* s = fl::Sprite::create("happy.png");
    scene->addChild(s);
    s->setPosition(300, 200);
    s->setScaleX(2);
    s->setRotation(30);
    s->setOpacity(100);
    s->setColor({10, 20, 30});
    s->setFlipX(true);
    s->runAction(fl::MoveBy::create(1, {60, 0}));
    s->runAction(fl::RotateBy::create(1, 60));
    // Thirty frames are half of both actions: x has gone from 300 to 330 and the rotation from 30
    // to 60 degrees. The other thirty frames below bring them to 360 and 90.
    driver.frames(30);
    s->setTexture(fl::TextureCache::instance().addImage("wierd.png"));
    EXPECT_EQ(s->imageName(), "wierd.png");
    EXPECT_EQ(s->contentSize(), fl::Size(30, 90));
    EXPECT_EQ(s->numberOfRunningActions(), 2u);
    // Actions add up small float steps, hence the tolerance; values that no action touches are
    // compared exactly.
    EXPECT_NEAR(s->position().x, 330, 1e-3);
    EXPECT_NEAR(s->rotation(), 60, 1e-3);
    EXPECT_EQ(s->scaleX(), 2);
    EXPECT_EQ(s->opacity(), 100);
    EXPECT_EQ(s->color(), (fl::Color3B{10, 20, 30}));
    EXPECT_TRUE(s->isFlipX());
    EXPECT_EQ(s->anchorPoint(), fl::Vec2(0.5f, 0.5f));
    driver.frames(30);
    EXPECT_NEAR(s->position().x, 360, 1e-3);
    EXPECT_NEAR(s->rotation(), 90, 1e-3);
}

TEST_F(SpriteTest, SpriteFramesShowARectangleOfTheirPicture) {
    fl::Texture* t = fl::TextureCache::instance().addImage("happy.png");
    // The rectangle is x, y, width, height in picture pixels. In the 64 x 40 picture it gives u
    // from 16/64 = 0.25 to 48/64 = 0.75 and v from 10/40 = 0.25 to 30/40 = 0.75.
    fl::SpriteFrameCache::instance().addSpriteFrame(fl::SpriteFrame::create(t, {16, 10, 32, 20}), "face");
    fl::SpriteFrame* f = fl::SpriteFrameCache::instance().spriteFrameByName("face");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fl::SpriteFrameCache::instance().spriteFrameByName("nose"), nullptr);
    fl::Sprite* s = fl::Sprite::createWithSpriteFrame(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), fl::Size(32, 20));
    EXPECT_EQ(drawnUv(s), (P{{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}}));
    EXPECT_EQ(fl::Sprite::createWithSpriteFrame(nullptr), nullptr);
    // Purging cached data empties the frame cache and drops pictures no sprite shows.
    fl::TextureCache::instance().addImage("wierd.png");
    // The sprite has no parent, so this reference keeps it alive when the frame below drains the
    // autorelease pool. Without it, s would dangle and nothing would hold on to happy.png.
    fl::RefPtr<fl::Sprite> keep(s);
    driver.frames(1);
    fl::Director::instance().purgeCachedData();
    EXPECT_EQ(fl::SpriteFrameCache::instance().spriteFrameByName("face"), nullptr);
    // The frame's name is gone from the cache, yet its picture stays because the kept sprite still
    // shows it. Nothing shows wierd.png, so that one is dropped.
    EXPECT_NE(fl::TextureCache::instance().textureForKey("happy.png"), nullptr);
    EXPECT_EQ(fl::TextureCache::instance().textureForKey("wierd.png"), nullptr);
}

TEST_F(SpriteTest, AnEmptySpriteDrawsNothingAndHasNoSize) {
    fl::Sprite* s = fl::Sprite::create();
    EXPECT_EQ(s->contentSize(), fl::Size(0, 0));
    EXPECT_EQ(s->imageName(), "");
    EXPECT_TRUE(drawnUv(s).empty());
}

TEST_F(EngineTest, LayersAndScenesCoverTheWindowFromTheirCorner) {
    // Every node is held as a plain Node pointer, so typeName must answer for the real class, not
    // for the base.
    struct Case {
        const char* name;
        fl::Node* node;
        const char* type;
    } cases[] = {
        {"layer", fl::Layer::create(), "Layer"},
        {"scene", fl::Scene::create(), "Scene"},
        {"colour layer", fl::LayerColor::create({1, 2, 3, 4}), "LayerColor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node->contentSize(), fl::Size(1024, 768));
        EXPECT_TRUE(c.node->ignoreAnchorPointForPosition());
        EXPECT_STREQ(c.node->typeName(), c.type);
        c.node->setPosition(10, 20);
        // The position is the bottom-left corner, as the anchor is ignored. An anchor in the
        // middle would have moved the box's x to 10 - 512 = -502.
        EXPECT_EQ(c.node->boundingBox(), fl::Rect(10, 20, 1024, 768));
    }
}

TEST_F(EngineTest, AColourLayerDrawsItsColourOverItsSize) {
    fl::LayerColor* l = fl::LayerColor::create({200, 100, 50, 128}, 300, 100);
    EXPECT_EQ(l->contentSize(), fl::Size(300, 100));
    EXPECT_EQ(l->color(), (fl::Color3B{200, 100, 50}));
    EXPECT_EQ(l->opacity(), 128);
    l->setPosition(40, 30);
    fl::DrawList list;
    // The layer's alpha of 128 became its own opacity, and the 128 passed here multiplies with it:
    // 128 * 128 / 255 is about 64, the alpha expected of the vertex below.
    l->draw(list, l->nodeToWorldTransform(), 128); // half-transparent parent
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].x, 40);
    // Vertex 3 is the top-right corner, so its y is the position plus the height: 30 + 100 = 130.
    EXPECT_EQ(list.vertices()[3].y, 130);
    EXPECT_EQ(list.vertices()[0].color, (fl::Color4B{200, 100, 50, 64}));
}

TEST_F(EngineTest, ScaleAssertsWhenTheTwoScalesDiffer) {
    fl::Node* n = fl::Node::create();
    n->setScale(3);
    EXPECT_EQ(n->scale(), 3);
    // Reading equal scales must log nothing; this check has to come before the scales are made to
    // differ.
    EXPECT_TRUE(fl::Log::lines().empty());
    n->setScaleY(2);
    EXPECT_EQ(n->scale(), 3); // the x scale, with a line in the log
    EXPECT_TRUE(fl::Log::contains("Assert failed: Node::scale"));
}
