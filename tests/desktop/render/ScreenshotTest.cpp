// Screenshots (the script's `shot FILE`): a PNG of the asked size showing the running scene, or both
// scenes while a transition runs; clear reasons when the picture cannot be made or written.
#include "FreshFolder.h"
#include "desktop/cli/Session.h"
#include "engine/EngineFixture.h"
#include "engine/media/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/transition/Transitions.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

class ScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fl_test::makeFreshFolder("shot");
        std::filesystem::create_directories(dir);
        // Left half green, right half white.
        scene->addChild(fl::LayerColor::create({0, 200, 0, 255}, 512, 768));
        fl::LayerColor* right = fl::LayerColor::create({255, 255, 255, 255}, 512, 768);
        right->setPosition(512, 0);
        scene->addChild(right);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // Reads a PNG back; pixel (x, y) from the top left.
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::array<int, 4> at(int x, int y) const {
            const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            return {p[0], p[1], p[2], p[3]};
        }
    };
    Picture load(const std::string& path) {
        Picture p;
        std::string why;
        EXPECT_TRUE(fl::Texture::decodePngFile(path, p.w, p.h, p.rgba, why)) << why;
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(ScreenshotTest, WritesAPngOfTheAskedSizeShowingTheScene) {
    struct Case {
        int w, h;
    };
    for (Case c : {Case{1024, 768}, Case{320, 240}, Case{800, 300}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string path = (dir / "shot.png").string(), why;
        ASSERT_TRUE(desktop::shotRunningScene(path, c.w, c.h, why)) << why;
        Picture p = load(path);
        ASSERT_EQ(p.w, c.w);
        ASSERT_EQ(p.h, c.h);
        // The canvas is stretched: the split stays at the middle whatever the size.
        EXPECT_EQ(p.at(c.w / 2 - 3, c.h / 2), (std::array<int, 4>{0, 200, 0, 255}));
        EXPECT_EQ(p.at(c.w / 2 + 3, c.h / 2), (std::array<int, 4>{255, 255, 255, 255}));
        EXPECT_EQ(p.at(0, 0), (std::array<int, 4>{0, 200, 0, 255}));
        EXPECT_EQ(p.at(c.w - 1, c.h - 1), (std::array<int, 4>{255, 255, 255, 255}));
    }
}

TEST_F(ScreenshotTest, ShowsARunningTransition) {
    fl::Scene* in = fl::Scene::create();
    in->addChild(fl::LayerColor::create({0, 0, 255, 255}));
    fl::Director::instance().replaceScene(fl::createTransition(26, 1.0f, in)); // SlideInR
    driver.frames(30); // half a second: the incoming scene's edge is at x 256 of 1024
    std::string path = (dir / "transition.png").string(), why;
    ASSERT_TRUE(desktop::shotRunningScene(path, 512, 384, why)) << why;
    Picture p = load(path);
    ASSERT_EQ(p.w, 512);
    // Frame 30 of 60 may be a step either side of the middle: probe well clear of the edge.
    EXPECT_EQ(p.at(100, 192), (std::array<int, 4>{255, 255, 255, 255}))
        << "the outgoing scene's right half, pushed left";
    EXPECT_EQ(p.at(160, 192), (std::array<int, 4>{0, 0, 255, 255})) << "the incoming scene";
}

TEST_F(ScreenshotTest, RefusesBadSizesAndUnwritablePaths) {
    std::string why;
    EXPECT_FALSE(desktop::shotRunningScene((dir / "a.png").string(), 0, 768, why));
    EXPECT_NE(why.find("size"), std::string::npos) << why;
    why.clear();
    EXPECT_FALSE(desktop::shotRunningScene((dir / "a.png").string(), 1024, -1, why));
    EXPECT_FALSE(why.empty());
    why.clear();
    EXPECT_FALSE(desktop::shotRunningScene((dir / "no such folder" / "a.png").string(), 64, 48, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
}

} // namespace
