// What the four menu screens have in common: the exact order of their host requests while they are
// built, and the back key pressed while a choice waits for its delay: the screen leaves
// for its parent and the choice never fires from the screen left behind.
#include "MenusFixture.h"

#include "scenes/menus/Choose_Flower.h"
#include "scenes/menus/Choose_Plant.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/Level_screen.h"

namespace {
class MenuScreensTest : public MenusTest {};
} // namespace

TEST_F(MenuScreensTest, EachScreenTalksToTheHostInItsOrderWhileItIsBuilt) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        fl::Scene* (*make)();
        Lines atCreation;
        Lines later; // by 0.2 s
    } cases[] = {
        {"HelloWorld",
         &HelloWorld::scene,
         {"sendScreen Florimbo_HelloWorld", "mainScreenTrue"},
         {"showMore"}},
        {"Level_screen",
         &Level_screen::scene,
         {"showInterstitialAd", "showMore", "sendScreen Florimbo_Level_screen", "mainScreenFalse"},
         {}},
        {"Choose_Plant",
         &Choose_Plant::scene,
         {"mainScreenFalse", "showMore", "sendScreen Florimbo_Choose_Plant", "mainScreenFalse"},
         {}},
        {"Choose_Flower",
         &Choose_Flower::scene,
         {"mainScreenFalse", "showMore", "sendScreen Florimbo_Choose_Flower", "mainScreenFalse"},
         {}},
    };
    type = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(HelloWorld::scene());
        driver.wait(0.5);
        host->clear();
        c.make(); // built now; nothing runs yet
        EXPECT_EQ(host->lines(), c.atCreation);
        show(c.make());
        host->clear();
        driver.wait(0.2);
        EXPECT_EQ(host->lines(), c.later);
    }
}

TEST_F(MenuScreensTest, MainMenuShowsTheMoreButtonATenthOfASecondAfterItIsBuilt) {
    show(HelloWorld::scene());
    double t0 = now();
    EXPECT_EQ(hostCount("showMore"), 0);
    runUntil(t0, 0.08);
    EXPECT_EQ(hostCount("showMore"), 0);
    runUntil(t0, 0.12);
    EXPECT_EQ(hostCount("showMore"), 1);
    driver.wait(1);
    EXPECT_EQ(hostCount("showMore"), 1);
}

TEST_F(MenuScreensTest, LeavingWhileAChoiceWaitsDropsTheChoice) {
    struct Case {
        const char* name;
        fl::Scene* (*make)();
        int kind;          // `type` while the screen is built
        float settle;      // until the screen takes touches
        fl::Vec2 choice;   // a tile, a kind or a variety
        float after;       // seconds after the choice
        const char* to;    // where the screen goes
        const char* never; // the screen the choice would have opened
    } cases[] = {
        {"tile", &Level_screen::scene, 0, 2.1f, {271, 371}, 0.5f, "HelloWorld", "Crow_View"},
        {"kind", &Choose_Plant::scene, 0, 2.3f, {539, 503}, 1.5f, "Level_screen", "Choose_Flower"},
        {"flower", &Choose_Flower::scene, 1, 3.0f, {779, 464}, 2.9f, "Level_screen", "Plant_Flower_View"},
        {"veg", &Choose_Flower::scene, 3, 1.6f, {518, 581}, 1.0f, "Level_screen", "Plant_Vegetable_View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type = c.kind;
        show(c.make());
        driver.wait(c.settle);
        host->clear();
        sound->clearLog();
        tap(c.choice.x, c.choice.y);
        ASSERT_EQ(plays("Pop Up-8.m4a"), 1); // the choice was taken
        driver.wait(c.after);
        driver.backKey();
        driver.wait(1.2);
        EXPECT_EQ(screen(), c.to);
        EXPECT_EQ(transition(), "");
        sound->clearLog();
        driver.wait(3); // long past every delay of the screen left behind
        EXPECT_EQ(screen(), c.to);
        EXPECT_EQ(hostCount(std::string("sendScreen Florimbo_") + c.never), 0);
        EXPECT_TRUE(particles("Fireworks.plist").empty());
        EXPECT_EQ(plays("Pop Up-8.m4a"), 0);
    }
}
