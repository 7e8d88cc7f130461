// Navigation: transition kinds, the back keys of the table, and what each screen tells the host.
#include "GameFixture.h"

#include "app/ZAVNavigation.h"
#include "engine/transition/TransitionScene.h"
#include "engine/transition/Transitions.h"
#include "scenes/care/Bug_Killing_View.h"
#include "scenes/care/Crow_View.h"
#include "scenes/care/Dust_View.h"
#include "scenes/care/Grass_Cutting_View.h"
#include "scenes/care/Plant_Watering_View.h"
#include "scenes/menus/Choose_Flower.h"
#include "scenes/menus/Choose_Plant.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/Level_screen.h"
#include "scenes/planting/Plant_Flower_View.h"
#include "scenes/planting/Plant_Fruit_View.h"
#include "scenes/planting/Plant_Vegetable_View.h"

#include <iterator>

namespace {
// One row per screen, read by both table-driven tests below. The name does double duty: it must
// equal what screen() returns and also complete the "sendScreen Florimbo_" line the host receives.
struct Screen {
    const char* name;
    // Holding the factory rather than a scene means the table builds nothing itself; each test
    // calls it inside its loop and gets a scene created at that moment.
    fl::Scene* (*make)();
    const char* backTo;  // "" when the back key stays
    int mainScreenFalse; // how often the host hears it while the screen is created
};
// A screen is covered by the two loops only if it has a row here. A non-empty backTo has to be
// spelled exactly as the parent's own name, because it is compared with screen() after the back
// key.
const Screen kScreens[] = {
    {"HelloWorld", &HelloWorld::scene, "", 0},
    {"Level_screen", &Level_screen::scene, "HelloWorld", 1},
    {"Choose_Plant", &Choose_Plant::scene, "Level_screen", 2},
    {"Choose_Flower", &Choose_Flower::scene, "Level_screen", 2},
    {"Dust_View", &Dust_View::scene, "Level_screen", 2},
    {"Grass_Cutting_View", &Grass_Cutting_View::scene, "Level_screen", 1},
    {"Plant_Watering_View", &Plant_Watering_View::scene, "Level_screen", 1},
    {"Bug_Killing_View", &Bug_Killing_View::scene, "Level_screen", 1},
    {"Crow_View", &Crow_View::scene, "Level_screen", 2},
    {"Plant_Flower_View", &Plant_Flower_View::scene, "Level_screen", 1},
    {"Plant_Fruit_View", &Plant_Fruit_View::scene, "Level_screen", 2},
    {"Plant_Vegetable_View", &Plant_Vegetable_View::scene, "Level_screen", 2},
};
} // namespace

// Walks the table and checks the host log left by creating each screen. HelloWorld must give one
// mainScreenTrue and no mainScreenFalse, while Dust_View must give no mainScreenTrue and two
// mainScreenFalse.
TEST_F(GameTest, EveryScreenReportsItselfAndTellsThePromotionWhetherItMayShow) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        // The log is shared by all rows, so it is emptied before the scene is made; otherwise
        // lines from the previous screen would add to this one's exact counts.
        host->clear();
        show(s.make());
        EXPECT_EQ(screen(), s.name);
        EXPECT_EQ(hostCount(std::string("sendScreen Florimbo_") + s.name), 1);
        bool menu = std::string(s.name) == "HelloWorld";
        EXPECT_EQ(hostCount("mainScreenTrue"), menu ? 1 : 0);
        EXPECT_EQ(hostCount("mainScreenFalse"), s.mainScreenFalse);
        // The pop-up answer is the last thing creation tells the host, right after the screen report.
        ASSERT_GE(host->lines().size(), 2u);
        const auto& l = host->lines();
        // Finds the first report of this screen, so that the line following it can be compared
        // with the expected pop-up answer.
        auto report = std::find(l.begin(), l.end(), std::string("sendScreen Florimbo_") + s.name);
        ASSERT_NE(report, l.end());
        // Guards the dereference below: if the report were the last line, report + 1 would be the
        // end iterator. As an ASSERT it leaves the whole test, so later rows are not tried.
        ASSERT_NE(report + 1, l.end());
        EXPECT_EQ(*(report + 1), menu ? "mainScreenTrue" : "mainScreenFalse");
    }
}

TEST_F(GameTest, BackKeyLeadsToTheParentScreenAtOnceAndStopsTheEffects) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        show(s.make());
        // Cleared after show() so that only sounds logged from the key press onwards count towards
        // the single stopAll.
        sound->clearLog();
        driver.backKey();
        driver.frames(1);
        // The && turns both pointers into one bool, which is true only if a scene is running and
        // it is a transition. One frame after the key, the change must already be complete.
        EXPECT_EQ(fl::Director::instance().runningScene() &&
                      dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene()),
                  false);
        // Looks at the first character of the name, so a row without a parent takes the else
        // branch, where the same screen must still be up.
        if (*s.backTo) {
            EXPECT_EQ(screen(), s.backTo);
            EXPECT_EQ(soundCount("stopAll"), 1);
            // ... before the parent is built, so the parent's own opening sounds play.
            ASSERT_FALSE(sound->logLines().empty());
            EXPECT_EQ(sound->logLines().front(), "stopAll");
        } else {
            EXPECT_EQ(screen(), s.name);
        }
    }
}

// Valid kinds run from 0 to 33, so 34 is the first number past the end and -1 the first below the
// start.
TEST_F(GameTest, TransitionKindsOutsideTheTableLeaveTheScreenRunning) {
    show(HelloWorld::scene());
    fl::Scene* running = fl::Director::instance().runningScene();
    for (int kind : {34, 35, 1000, -1}) {
        ZAVNavigation::presentView(Level_screen::scene(), kind, 1.0f);
        driver.frames(2);
        // Compares scene pointers, not names, so replacing the scene with another HelloWorld would
        // also fail.
        EXPECT_EQ(fl::Director::instance().runningScene(), running) << kind;
    }
}

TEST_F(GameTest, TransitionShowsItsKindThenLeavesTheIncomingScreenRunning) {
    struct Case {
        int kind;
        const char* name;
    } cases[] = {{SlideInR, "SlideInR"}, {Fade, "Fade"}, {PageTurn, "PageTurn"}, {ProgressInOut, "ProgressInOut"},
                 {ProgressOutIn, "ProgressOutIn"}, {CrossFade, "CrossFade"}, {ZoomFlipY, "ZoomFlipY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting every case from the menu keeps it independent of the Level_screen that the
        // previous case left running.
        show(HelloWorld::scene());
        ZAVNavigation::presentView(Level_screen::scene(), c.kind, 1.0f);
        driver.frames(1);
        auto* t = dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene());
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->kindName(), c.name);
        EXPECT_EQ(screen(), "Level_screen"); // the dump names the incoming screen
        // Waits the full duration of 1.0 passed to presentView, then runs two more frames so the
        // finished transition can hand over to its incoming scene.
        driver.wait(1.0);
        driver.frames(2);
        EXPECT_EQ(dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene()), nullptr);
        EXPECT_EQ(screen(), "Level_screen");
    }
}

// The position of a row in the array is the number under test: CrossFade is 0, PageTurn 14 and
// ZoomFlipY 33. Rows must therefore stay in the order of the enum values.
TEST_F(GameTest, EveryTransitionKindIsTheEngineTransitionOfItsNumber) {
    struct Kind {
        ZAVTransition kind;
        const char* name;
    } const kinds[] = {
        {CrossFade, "CrossFade"},
        {Fade, "Fade"},
        {FadeBL, "FadeBL"},
        {FadeDown, "FadeDown"},
        {FadeTR, "FadeTR"},
        {FadeUp, "FadeUp"},
        {FlipAngular, "FlipAngular"},
        {FlipX, "FlipX"},
        {FlipY, "FlipY"},
        {JumpZoom, "JumpZoom"},
        {MoveInB, "MoveInB"},
        {MoveInL, "MoveInL"},
        {MoveInR, "MoveInR"},
        {MoveInT, "MoveInT"},
        {PageTurn, "PageTurn"},
        {Progress, "Progress"},
        {ProgressHorizontal, "ProgressHorizontal"},
        {ProgressInOut, "ProgressInOut"},
        {ProgressOutIn, "ProgressOutIn"},
        {ProgressRadialCCW, "ProgressRadialCCW"},
        {ProgressRadialCW, "ProgressRadialCW"},
        {ProgressVertical, "ProgressVertical"},
        {RotoZoom, "RotoZoom"},
        {ShrinkGrow, "ShrinkGrow"},
        {SlideInB, "SlideInB"},
        {SlideInL, "SlideInL"},
        {SlideInR, "SlideInR"},
        {SlideInT, "SlideInT"},
        {SplitCols, "SplitCols"},
        {SplitRows, "SplitRows"},
        {TurnOffTiles, "TurnOffTiles"},
        {ZoomFlipAngular, "ZoomFlipAngular"},
        {ZoomFlipX, "ZoomFlipX"},
        {ZoomFlipY, "ZoomFlipY"},
    };
    // Ties the array length to the loop bound below. Adding a kind means changing both, and the
    // out-of-range test that uses 34 as well.
    static_assert(std::size(kinds) == 34);
    show(HelloWorld::scene());
    for (int number = 0; number < 34; ++number) {
        SCOPED_TRACE(kinds[number].name);
        // Catches a reordered enum separately from a wrong mapping, since presentView is given the
        // plain number and not the enumerator.
        EXPECT_EQ(static_cast<int>(kinds[number].kind), number);
        // Each one takes over from the one before, as a transition asked for during another does.
        ZAVNavigation::presentView(Level_screen::scene(), number, 1.0f);
        driver.frames(1);
        auto* t = dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene());
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->kindName(), kinds[number].name);
        EXPECT_FLOAT_EQ(t->duration(), 1.0f);
        // The direction can be read only through the page-turn type, hence the second cast for
        // this one kind.
        if (number == PageTurn) {
            auto* page = dynamic_cast<fl::TransitionPageTurn*>(t);
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(page->backwards()) << "the game's page turn goes forward";
        }
    }
    // Only the last transition, ZoomFlipY, has to run out here, because each earlier one was
    // replaced after a single frame. The wait of 1.1 outlasts its duration of 1.0.
    driver.wait(1.1);
    EXPECT_EQ(dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene()), nullptr);
    EXPECT_EQ(screen(), "Level_screen");

    // The plant-choice screens' back buttons turn the page backwards.
    ZAVNavigation::presentViewTurningBack(HelloWorld::scene(), 1.0f);
    driver.frames(1);
    auto* back = dynamic_cast<fl::TransitionPageTurn*>(fl::Director::instance().runningScene());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->backwards());
}

// During a transition the child sees the incoming screen; only that one answers the back key. The
// outgoing screen must not build its own parent (analytics and host requests for a screen that never
// shows), and a second press before the swap must not build the parent twice.
TEST_F(GameTest, BackKeyDuringATransitionIsTheIncomingScreensOnly) {
    struct Case {
        const char* name;
        fl::Scene* (*from)();
        fl::Scene* (*to)();
        int kind;
        const char* after;                 // where the back key leads
        std::vector<std::string> notHeard; // host lines the outgoing screen's back key would make
    } const cases[] = {
        {"menu to levels", &HelloWorld::scene, &Level_screen::scene, ProgressInOut, "HelloWorld",
         {"getInstance"}},
        {"levels to a job", &Level_screen::scene, &Dust_View::scene, SlideInR, "Level_screen",
         {"sendScreen Florimbo_HelloWorld", "mainScreenTrue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.from());
        ZAVNavigation::presentView(c.to(), c.kind, 1.0f);
        // Stops halfway through the transition of 1.0, so both the outgoing and the incoming
        // screen are involved when the key arrives.
        driver.wait(0.5);
        ASSERT_NE(dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene()), nullptr);
        // Must come after both screens are built, since their own creation reports would otherwise
        // be counted. In the second case the outgoing Level_screen is also the expected parent,
        // and its earlier report would turn the count of 1 into 2.
        host->clear();
        driver.backKey();
        driver.backKey(); // a second press in the same frame
        driver.frames(1);
        EXPECT_EQ(dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene()), nullptr);
        EXPECT_EQ(screen(), c.after);
        EXPECT_EQ(hostCount(std::string("sendScreen Florimbo_") + c.after), 1) << "the parent is built once";
        // These lines betray the wrong screen answering: if Level_screen handled the key while
        // leaving for Dust_View, its parent HelloWorld would be built and report itself.
        for (const std::string& line : c.notHeard) EXPECT_EQ(hostCount(line), 0) << line;
        // Half of the transition was left when the key was pressed, so 1.5 goes well past the
        // moment it would have ended and put its incoming screen up.
        driver.wait(1.5);
        EXPECT_EQ(screen(), c.after) << "the interrupted transition does not come back";
    }
}
