// Under the host's squeeze, taps land where things are drawn: every screen reads its touches in its
// own layer's space, so a tap on the visible part of a sign, a tile or a tool hits it whichever edge
// the banner takes, and the squeeze changes nothing when there is none.
#include "scenes/menus/MenusFixture.h"

#include "platform/core/NativeCallbacks.h"
#include "scenes/care/Grass_Cutting_View.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/Level_screen.h"
#include "toolkit/ZAVImage.h"

namespace {

class SqueezedTapsTest : public MenusTest {
protected:
    /// Squeezes the running screen to about 79 % and lets the 0.5 s scaling finish.
    void squeeze(bool bannerAtBottom) {
        fl::Settings::instance().setBool("Ad_Gravity_Bottom", bannerAtBottom);
        ASSERT_TRUE(platform::runNativeCallback("ScaleMyView", "78"));
        driver.wait(0.6);
        ASSERT_NEAR(fl::Director::instance().runningScene()->scaleY(), 0.80f, 0.011f);
    }
    /// A point of the node's drawn box that lies outside its box as it would be without the squeeze
    /// (the strip the squeeze moved it into); false when the two boxes do not differ that way.
    static bool squeezedOnly(const fl::Node* n, fl::Vec2& p) {
        const fl::Rect drawn = worldBox(n), plain = n->boundingBox();
        if (drawn.minY() < plain.minY()) p = {drawn.midX(), (drawn.minY() + std::min(plain.minY(), drawn.maxY())) / 2};
        else if (drawn.maxY() > plain.maxY()) p = {drawn.midX(), (std::max(plain.maxY(), drawn.minY()) + drawn.maxY()) / 2};
        else return false;
        return !plain.containsPoint(p);
    }
};

} // namespace

TEST_F(SqueezedTapsTest, TheLowerPartOfTheVisiblePlaySignOpensTheLevelList) {
    for (bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "banner at the bottom" : "banner at the top");
        show(HelloWorld::scene());
        driver.wait(2); // the sign has dropped in
        squeeze(bottom);
        HelloWorld* menu = layer<HelloWorld>();
        ASSERT_NE(menu, nullptr);
        fl::Vec2 p;
        ASSERT_TRUE(squeezedOnly(menu->playSign, p)) << "the point must tell the two boxes apart";
        tap(p.x, p.y);
        EXPECT_EQ(plays("button.m4a"), 1);
        driver.wait(0.6);
        EXPECT_EQ(screen(), "Level_screen");
        driver.wait(1.1);
        sound->clearLog();
    }
}

TEST_F(SqueezedTapsTest, AVisibleTilePicksItsJob) {
    for (bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "banner at the bottom" : "banner at the top");
        show(Level_screen::scene());
        driver.wait(2.1);
        squeeze(bottom);
        Level_screen* list = layer<Level_screen>();
        ASSERT_NE(list, nullptr);
        fl::Vec2 p;
        ASSERT_TRUE(squeezedOnly(list->tiles[1], p));
        tap(p.x, p.y);
        EXPECT_EQ(list->chosenLevel, 2);
    }
}

TEST_F(SqueezedTapsTest, TheVisibleSprayBottleIsPickedUpAndFollowsTheFinger) {
    for (bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "banner at the bottom" : "banner at the top");
        fl::Random::seed(7);
        show(Grass_Cutting_View::scene());
        squeeze(bottom);
        auto* lawn = layer<Grass_Cutting_View>();
        ASSERT_NE(lawn, nullptr);
        fl::Node* bottle = withImage("bug_killer_spray.png");
        ASSERT_NE(bottle, nullptr);
        fl::Vec2 p;
        ASSERT_TRUE(squeezedOnly(bottle, p));
        down(p.x, p.y);
        driver.frames(1);
        EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::Spray);
        // Dragged, it stays under the finger as the child sees it.
        const fl::Vec2 to{p.x - 200, p.y + 40};
        move(to.x, to.y);
        driver.frames(1);
        EXPECT_NEAR(centre(bottle).x, to.x, 1.0);
        EXPECT_NEAR(centre(bottle).y, to.y, 1.0);
        up(to.x, to.y);
        driver.frames(1);
    }
}
