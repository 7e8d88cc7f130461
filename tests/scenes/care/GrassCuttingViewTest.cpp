// The lawn job on the real asset pack: a scripted child sprays the five creatures, mows the lawn and
// holds the shower until the level-complete screen; and the rules that matter on the way: the eraser
// cuts the tall grass where the mower goes (alpha only, once per point of travel), the end of
// mowing repaints the background alone, the level ends 5 s after the shower is first picked up, and
// the back-to-levels button is parked while a tool is dragged.
#include "scenes/frame/MiniGameFixture.h"

#include "engine/scene/RenderTexture.h"
#include "scenes/care/Grass_Cutting_View.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr fl::Vec2 kSprayBottle = {966, 107};
constexpr fl::Vec2 kMowerGrip = {980, 560};
constexpr fl::Vec2 kShowerGrip = {400, 60};
constexpr fl::Vec2 kBackToLevelsRest = {70, 600}; // where the back-to-levels button stands
constexpr fl::Vec2 kMowerAreaOffset = {-30, -160}, kBrushOffset = {-50, -150};

class GrassTest : public MiniGameTest {
protected:
    void start(uint64_t seed = 7) {
        fl::Random::seed(seed);
        show(Grass_Cutting_View::scene());
        driver.frames(1);
        lawn = layer<Grass_Cutting_View>();
        ASSERT_NE(lawn, nullptr);
        sound->clearLog();
    }
    static float clampTo(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    /// Moves the held finger to `to` in steps of at most `step` points, one frame a step.
    void slide(fl::Vec2& at, fl::Vec2 to, float step = 20) {
        const float d = std::hypot(to.x - at.x, to.y - at.y);
        const int steps = std::max(1, int(std::ceil(d / step)));
        const fl::Vec2 from = at;
        for (int i = 1; i <= steps; ++i) {
            at = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            move(at.x, at.y);
            driver.frames(1);
        }
    }
    /// The child picks up the spray and chases each creature that shows in the window until all five
    /// are sprayed. Returns false if it gave up.
    bool sprayAll() { return spray(5, ""); }
    /// Chases the creatures (all but those showing `spare`) until `count` are sprayed; the finger
    /// stays down when `count` is below five. Returns whether the whole spray phase ended.
    bool spray(int count, const std::string& spare) {
        down(kSprayBottle.x, kSprayBottle.y);
        driver.frames(1);
        fl::Vec2 at = kSprayBottle;
        const char* pictures[] = {"plant_watering_fly", "bug_killing_fly_", "bug_killing_pimkeyal_",
                                  "bug_killing_eyal_1_"};
        for (int f = 0; f < 60 * 60 && lawn->toolHeld() == Grass_Cutting_View::Spray; ++f) {
            if (count < 5 && lawn->creaturesSprayed() >= count) {
                finger = at;
                return false;
            }
            fl::Node* target = nullptr;
            for (fl::Node* n : layerChildren()) {
                const std::string image = imageOf(n);
                bool creature = false;
                for (const char* p : pictures)
                    creature = creature || image.rfind(p, 0) == 0;
                if (!spare.empty() && image.rfind(spare, 0) == 0) creature = false;
                if (creature && n->isVisible() && inWindow(centre(worldBox(n)))) {
                    target = n;
                    break;
                }
            }
            if (!target) {
                driver.frames(1);
                continue;
            }
            const fl::Vec2 c = centre(worldBox(target));
            slide(at, {clampTo(c.x + 100, 20, 1004), clampTo(c.y - 90, 20, 748)}, 30);
        }
        up(at.x, at.y);
        driver.frames(1);
        return lawn->creaturesSprayed() == 0 && lawn->toolHeld() == Grass_Cutting_View::None &&
               lawn->cutPointsPassed() == 0 && plays("Cut the grass.m4a") == 1;
    }
    std::vector<fl::Node*> layerChildren() const {
        return {lawn->children().begin(), lawn->children().end()};
    }
    /// Sprays everything and waits for the mower to drive in; the child then grips the mower.
    void toMowing() {
        ASSERT_TRUE(sprayAll());
        driver.wait(1.1);
        down(kMowerGrip.x, kMowerGrip.y);
        driver.frames(1);
        ASSERT_EQ(lawn->toolHeld(), Grass_Cutting_View::Mower);
    }
    /// Serpentine strokes that take the mower's cutter over the whole lawn, with the finger held.
    void mowEverything(fl::Vec2 at) {
        const float rows[] = {600, 520, 420, 320, 220};
        bool right = false;
        for (float y : rows) {
            slide(at, {at.x, y});
            slide(at, {right ? 1000.f : 70.f, y});
            right = !right;
        }
        up(at.x, at.y);
        driver.frames(1);
    }
    int lawnAlpha(fl::Vec2 p) const { return lawn->lawn()->pixel(int(p.x), int(p.y)).a; }

    Grass_Cutting_View* lawn = nullptr;
    fl::Vec2 finger; // where spray() left the held finger
};

TEST_F(GrassTest, TheEraserCutsTheTallGrassUnderTheMowersPathOnly) {
    start();
    toMowing();
    // Before any stroke the lawn picture is opaque over the tall grass.
    const fl::Vec2 a = {600, 400}, b = {400, 400};
    const fl::Vec2 onPath = {500 + kBrushOffset.x, 400 + kBrushOffset.y};
    const fl::Vec2 farAway = {500, 700};
    ASSERT_EQ(lawnAlpha(onPath), 255);
    const fl::Color4B before = lawn->lawn()->pixel(int(onPath.x), int(onPath.y));

    fl::Vec2 at = kMowerGrip;
    slide(at, a);
    const int stampsBefore = lawn->stampCount();
    move(b.x, b.y); // one 200-point stroke
    driver.frames(1);
    EXPECT_EQ(lawn->stampCount() - stampsBefore, 200);
    EXPECT_EQ(lawn->strokeStart().x, b.x);

    const fl::Color4B after = lawn->lawn()->pixel(int(onPath.x), int(onPath.y));
    EXPECT_EQ(after.a, 0) << "a hole where the brush went";
    EXPECT_EQ(after.r, before.r) << "the eraser writes alpha only";
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(lawnAlpha(farAway), 255) << "nothing cut away from the path";
    EXPECT_EQ(lawnAlpha({onPath.x, onPath.y + 120}), 255);
    EXPECT_EQ(shown("Loan_Cutting_grass.png"), 0) << "the tall grass shows only through the lawn picture";
    EXPECT_EQ(shown("Loan_Cutting_grass_Bg.png"), 1) << "the cut lawn shows through the holes";

    // A move of one point or less stamps nothing and keeps the stroke start.
    const int stamps = lawn->stampCount();
    move(b.x + 0.5f, b.y + 0.5f);
    driver.frames(1);
    EXPECT_EQ(lawn->stampCount(), stamps);
    EXPECT_EQ(lawn->strokeStart().x, b.x);
    up(b.x, b.y);
}

TEST_F(GrassTest, DragsBeforeTheMowerIsHeldCutNothing) {
    start();
    const int stamps = lawn->stampCount();
    drag({500, 200}, {300, 300}, 0.5);
    EXPECT_EQ(lawn->stampCount(), stamps);
    EXPECT_EQ(lawnAlpha({300 + kBrushOffset.x, 300 + kBrushOffset.y}), 255);
    EXPECT_EQ(lawn->cutPointsPassed(), 0);
}

TEST_F(GrassTest, OnceGrippedTheMowerFollowsADragStartedAnywhere) {
    start();
    toMowing();
    up(kMowerGrip.x, kMowerGrip.y);
    driver.frames(1);
    EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::Mower);
    drag({300, 400}, {320, 420}, 0.2);
    fl::Node* mower = withImage("machine.png");
    ASSERT_NE(mower, nullptr);
    EXPECT_NEAR(mower->position().x, 320, 0.01);
    EXPECT_NEAR(mower->position().y, 420, 0.01);
    EXPECT_GT(lawn->cutPointsPassed(), 0);
}

TEST_F(GrassTest, PassingTwoHundredTwentyCutPointsEndsMowingAndRepaintsTheBackgroundAlone) {
    start();
    toMowing();
    fl::Vec2 at = kMowerGrip;
    // A cut near the bottom of the lawn, then the rest.
    const fl::Vec2 hole = {500 + kBrushOffset.x, 320 + kBrushOffset.y};
    slide(at, {600, 320});
    slide(at, {400, 320});
    ASSERT_EQ(lawnAlpha(hole), 0);
    mowEverything(at);
    EXPECT_EQ(lawn->cutPointsPassed(), 1);
    EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::None);
    EXPECT_GE(soundCount("stopAll"), 1);
    // The lawn picture is now the background picture alone, opaque everywhere again.
    EXPECT_EQ(lawnAlpha(hole), 255);
    EXPECT_EQ(lawnAlpha({50, 50}), 255);
    EXPECT_EQ(particles("full_screen_star_paricale.plist").size(), 2u);
    // Later drags no longer mow.
    const int stamps = lawn->stampCount();
    drag({500, 400}, {300, 400}, 0.3);
    EXPECT_EQ(lawn->stampCount(), stamps);
    // The shower rises 2 s after the end and is in place by 3 s.
    driver.wait(3.1);
    fl::Node* shower = withImage("cutting_view_shower.png");
    ASSERT_NE(shower, nullptr);
    EXPECT_NEAR(shower->position().x, 442, 0.5);
    EXPECT_NEAR(shower->position().y, 82, 0.5);
}

TEST_F(GrassTest, TheLevelEndsFiveSecondsAfterTheShowerIsFirstPickedUp) {
    start();
    toMowing();
    mowEverything(kMowerGrip);
    driver.wait(3.1);
    fl::Node* shower = withImage("cutting_view_shower.png");
    sound->clearLog();

    tap(kShowerGrip.x, kShowerGrip.y); // t = 0 (the down)
    driver.wait(2);
    // Above 300 the shower does not follow and no water sound starts.
    down(kShowerGrip.x, kShowerGrip.y);
    driver.frames(1);
    move(400, 500);
    driver.frames(1);
    EXPECT_LT(shower->position().y, 300);
    EXPECT_EQ(plays("Watering.m4a"), 0);
    move(380, 120);
    driver.frames(1);
    EXPECT_EQ(plays("Watering.m4a"), 1);
    EXPECT_NEAR(shower->position().x, 380, 0.01);
    up(380, 120);
    // The second pick-up at 2 s did not postpone the end: it comes at 5 s, the board 1 s later.
    int frame = 1 + 120 + 3;
    while (plays("tHANK YOU LESSON.m4a") == 0 && frame < 600) {
        driver.frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 300, 1);
    driver.frames(58);
    EXPECT_EQ(shown("Level_Complete_Screen.png"), 0);
    driver.frames(3);
    EXPECT_EQ(shown("Level_Complete_Screen.png"), 1);
    EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::None);
}

TEST_F(GrassTest, DraggingAToolParksTheBackToLevelsButtonUntilTouchUp) {
    start();
    fl::Node* back = nullptr;
    for (fl::Node* n : allWithImage("Complete_Menu.png"))
        if (dynamic_cast<fl::MenuItemSprite*>(n)) back = n->parent();
    ASSERT_NE(back, nullptr);
    auto backHome = [&] {
        return std::abs(back->position().x - kBackToLevelsRest.x) < 0.01f &&
               std::abs(back->position().y - kBackToLevelsRest.y) < 0.01f;
    };
    ASSERT_TRUE(backHome());
    // The spray.
    down(kSprayBottle.x, kSprayBottle.y);
    driver.frames(1);
    move(900, 140);
    driver.frames(1);
    EXPECT_FALSE(backHome());
    EXPECT_FALSE(inWindow(back->position()));
    up(900, 140);
    EXPECT_TRUE(backHome());
    EXPECT_GE(soundCount("stopAll"), 1) << "releasing the spray stops every effect, the buzzes too";
    driver.wait(1.1); // the bottle is back in its place
    // The mower.
    sound->clearLog();
    toMowing();
    move(800, 400);
    driver.frames(1);
    EXPECT_FALSE(backHome());
    up(800, 400);
    EXPECT_TRUE(backHome());
}

TEST_F(GrassTest, ASprayedCreatureIsCountedOnce) {
    start();
    // Hold the spray on each creature for a while: the count never goes past the five.
    ASSERT_TRUE(sprayAll());
    EXPECT_EQ(plays("small_girms_kill.m4a") + plays("Small Germ.m4a"), 5);
    EXPECT_EQ(lawn->creaturesSprayed(), 0);
    fl::Node* mower = withImage("machine.png");
    driver.wait(1.1);
    EXPECT_NEAR(mower->position().x, 1002, 0.5);
    EXPECT_NEAR(mower->position().y, 593, 0.5);
}

TEST_F(GrassTest, AFifthHitWhileTheSprayRestsEndsThePhaseOnlyAtTheNextDrag) {
    // The green bug walks into the resting spray: the per-frame test sprays it, the phase waits.
    bool staged = false;
    for (uint64_t seed = 1; seed < 30 && !staged; ++seed) {
        start(seed);
        spray(4, "bug_killing_eyal_1_");
        if (lawn->creaturesSprayed() != 4) continue;
        fl::Node* bug = withImage("bug_killing_eyal_1_1.png");
        if (!bug) bug = withImage("bug_killing_eyal_1_2.png");
        ASSERT_NE(bug, nullptr);
        // Wait for the start of a patrol (to the right), then put the mist 230 points ahead of it.
        const fl::Vec2 b = bug->position();
        const fl::Vec2 touch = {b.x + 230 + 100, b.y - 90};
        if (!inWindow(touch) || touch.x > 1000 || touch.y < 20) {
            up(finger.x, finger.y);
            continue;
        }
        fl::Vec2 at = finger;
        slide(at, touch, 30);
        if (lawn->creaturesSprayed() != 4) continue;
        staged = true;
        for (int f = 0; f < 60 * 15 && lawn->creaturesSprayed() == 4; ++f)
            driver.frames(1);
        if (lawn->creaturesSprayed() != 5) {
            staged = false; // the bug turned back before it reached the mist
            up(at.x, at.y);
            continue;
        }
        driver.frames(30);
        EXPECT_EQ(lawn->creaturesSprayed(), 5);
        EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::Spray);
        EXPECT_EQ(plays("Cut the grass.m4a"), 0);
        EXPECT_NEAR(withImage("machine.png")->position().x, 1500, 0.5);
        move(at.x - 5, at.y);
        EXPECT_EQ(lawn->creaturesSprayed(), 0);
        EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::None);
        EXPECT_EQ(plays("Cut the grass.m4a"), 1);
        up(at.x - 5, at.y);
    }
    EXPECT_TRUE(staged) << "no seed let the green bug walk into the resting spray";
}

// The scripted child, start to board, with shots for a look at the three stages.
TEST_F(GrassTest, AChildMowsTheLawnToTheLevelCompleteScreen) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        start(seed);
        toMowing();
        if (HasFatalFailure()) return;
        mowEverything(kMowerGrip);
        ASSERT_EQ(lawn->cutPointsPassed(), 1);
        driver.wait(3.1);
        down(kShowerGrip.x, kShowerGrip.y);
        driver.frames(1);
        ASSERT_EQ(lawn->toolHeld(), Grass_Cutting_View::Shower);
        fl::Vec2 at = kShowerGrip;
        slide(at, {700, 200}, 10);
        slide(at, {200, 150}, 10);
        up(at.x, at.y);
        driver.wait(6.1);
        EXPECT_EQ(shown("Level_Complete_Screen.png"), 1);
        EXPECT_GE(lawn->starsEarned(), 1);
        EXPECT_EQ(screen(), "Grass_Cutting_View");
    }
}
} // namespace

// Pink bug 2 and the green bug must be sprayed to go on, so their patrols walk around their first
// place: a child who waits minutes still finds both on the lawn.
TEST_F(GrassTest, ThePatrollingBugsStayWithinReachForMinutes) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        start(seed);
        fl::Node* pink = allWithImage("bug_killing_pimkeyal_1.png").at(1);
        fl::Node* green = withImage("bug_killing_eyal_1_1.png");
        ASSERT_NE(green, nullptr);
        driver.wait(180);
        bool pinkSeen = false, greenSeen = false;
        for (int f = 0; f < 60 * 20; ++f) { // one whole patrol of each
            driver.frames(1);
            pinkSeen = pinkSeen || inWindow(centre(worldBox(pink)));
            greenSeen = greenSeen || inWindow(centre(worldBox(green)));
        }
        EXPECT_TRUE(pinkSeen);
        EXPECT_TRUE(greenSeen);
    }
}

// A tool whose phase has ended is on its way out: grabbing it brings nothing back, and letting it go
// stops no sound (the mower's engine and its prompt play on).
TEST_F(GrassTest, ToolsOnTheirWayOutIgnoreTouches) {
    // The child grabs the tool where it is drawn, drags and lets go; it must go on to where it was going.
    auto grab = [&](const char* picture, fl::Vec2 goingTo) {
        SCOPED_TRACE(picture);
        fl::Node* tool = withImage(picture);
        ASSERT_NE(tool, nullptr);
        const fl::Vec2 at = centre(worldBox(tool));
        ASSERT_TRUE(inWindow(at)) << at.x << "," << at.y;
        sound->clearLog();
        down(at.x, at.y);
        driver.frames(1);
        EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::None);
        move(500, 300);
        driver.frames(1);
        up(500, 300);
        driver.wait(1.1);
        EXPECT_NEAR(tool->position().x, goingTo.x, 0.5) << "it came back";
        EXPECT_NEAR(tool->position().y, goingTo.y, 0.5);
        EXPECT_EQ(soundCount("stopAll"), 0) << "letting go of it cut the mower's sounds";
    };
    start();
    ASSERT_TRUE(sprayAll());
    driver.frames(15); // the bottle flies off to the right
    grab("bug_killer_spray.png", {1200, 593});

    // The mower, driving off after the lawn is cut: the serpentine of mowEverything in short pieces,
    // letting go as soon as the lawn is cut.
    down(kMowerGrip.x, kMowerGrip.y);
    driver.frames(1);
    ASSERT_EQ(lawn->toolHeld(), Grass_Cutting_View::Mower);
    fl::Vec2 finger = kMowerGrip;
    bool right = false;
    for (float y : {600.f, 520.f, 420.f, 320.f, 220.f}) {
        slide(finger, {finger.x, y});
        for (int piece = 1; piece <= 10 && lawn->cutPointsPassed() != 1; ++piece)
            slide(finger, {float(right ? 70 + 93 * piece : 1000 - 93 * piece), y});
        right = !right;
        if (lawn->cutPointsPassed() == 1) break;
    }
    up(finger.x, finger.y);
    ASSERT_EQ(lawn->cutPointsPassed(), 1) << "mowing has not ended";
    driver.frames(2);
    grab("machine.png", {400, -500});
}

// Creatures that must be sprayed to go on stay within reach however long the child waits first.
TEST_F(GrassTest, AfterMinutesOfWaitingTheChildCanStillSprayAllFive) {
    for (uint64_t seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        start(seed);
        driver.wait(300);
        EXPECT_TRUE(sprayAll());
    }
}
