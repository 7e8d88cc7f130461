// A scripted child plays the crows-and-weather job on the real asset pack, on several seeds: it
// chases every crow through a whole cycle (pecking, perch, away, back), changes the weather through
// sun, night and rain, drags a rain cloud in the rain, and leaves by the back-to-levels button. It
// touches only what shows inside the window, never two crows with one finger. Along the way the
// corn plants must never lean further than their own sway and the crows' landings push them.
#include "CrowViewFixture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kReturnAfter[3] = {5, 3, 2};
// Seconds from an arrival to the first pecking step: the flight, then one pecking interval.
constexpr double kToPecking[3] = {4 + 1.5, 4 + 1.0, 3 + 0.8};
// How far each plant may turn from upright: its own sway plus one crow's landing push (and a hair).
constexpr float kLeanLimit[3] = {1 + 1 + 0.01f, 0.5f + 1 + 0.01f, 1.05f + 1 + 0.01f};

class CrowPlayer : public CrowTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    void step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            driver.frames(1);
            for (int k = 0; k < 3; ++k)
                lean[k] = std::max(lean[k], std::fabs(corn(k + 1)->rotation()));
        }
    }
    fl::Node* corn(int k) const { return withImage("crow_view_corntree_" + std::to_string(k) + ".png"); }
    /// A point of crow n's box within reach where no other crow is, if there is one.
    bool spotFor(int n, fl::Vec2& out) const {
        const fl::Rect box = worldBox(crow(n));
        for (float fy : {0.5f, 0.3f, 0.7f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                const fl::Vec2 p = {box.minX() + box.size.width * fx, box.minY() + box.size.height * fy};
                bool alone = reachable(p);
                for (int other = 1; other <= 3; ++other)
                    if (other != n && worldBox(crow(other)).containsPoint(p)) alone = false;
                if (alone) {
                    out = p;
                    return true;
                }
            }
        return false;
    }
    /// Waits (at most `seconds`) until crow n is in `state` and can be touched on its own, then taps it.
    void tapWhen(int n, int state, double seconds = 20) {
        fl::Vec2 p;
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (crows->crowState(n) == state && spotFor(n, p)) {
                tapAt(p);
                return;
            }
            step();
        }
        ADD_FAILURE() << "crow " << n << " never came within reach in state " << state;
    }
    /// One whole cycle of crow n: startled from the corn, chased off its perch, back on the corn.
    void chase(int n) {
        SCOPED_TRACE("crow " + std::to_string(n));
        tapWhen(n, Crow_View::Pecking);
        EXPECT_EQ(crows->crowState(n), Crow_View::Startled);
        tapWhen(n, Crow_View::Perched, 3);
        ASSERT_EQ(crows->crowState(n), Crow_View::Away);
        // Back after its time, and pecking again after its flight.
        step(int(kReturnAfter[n - 1] * 60) - 6);
        EXPECT_EQ(crows->crowState(n), Crow_View::Away);
        EXPECT_FALSE(inWindow(centre(crow(n)))) << "gone until its return";
        step(int(kToPecking[n - 1] * 60) + 12);
        EXPECT_EQ(crows->crowState(n), Crow_View::Pecking);
        ++cycles;
    }
    void changeWeather(fl::Vec2 at, int weather) {
        for (int f = 0; f < kLockFrames + 10 && allLocked(); ++f)
            step();
        tapAt(at);
        ASSERT_EQ(crows->weather(), weather);
    }
    void dragRainCloud(int k) {
        fl::Node* cloud = rainCloud(k);
        const float y = cloud->position().y;
        const fl::Vec2 grip = centre(cloud);
        ASSERT_TRUE(reachable(grip));
        const fl::Vec2 to = {grip.x < 512 ? grip.x + 250 : grip.x - 250, grip.y - 40};
        drag(grip, to, 1.0);
        EXPECT_NEAR(cloud->position().x, to.x, 1);
        EXPECT_EQ(cloud->position().y, y);
        step(int(2.5 * 60));
        EXPECT_NEAR(cloud->position().x, to.x - 10, 1); // swaying where it was left
    }
    float lean[3] = {0, 0, 0};
    int cycles = 0;
};

} // namespace

TEST_P(CrowPlayer, AChildChasesEveryCrowThroughEveryWeatherAndLeavesByTheButton) {
    start(GetParam());
    chase(1);
    changeWeather(kNightButton, Crow_View::Night);
    chase(2);
    changeWeather(kRainButton, Crow_View::Rain);
    step(8 * 60); // the clouds come in
    dragRainCloud(2);
    chase(3);
    changeWeather(kSunButton, Crow_View::Sun);
    for (int n = 1; n <= 3; ++n)
        chase(n);
    changeWeather(kRainButton, Crow_View::Rain);
    step(8 * 60);
    dragRainCloud(1);
    changeWeather(kNightButton, Crow_View::Night);
    for (int n = 3; n >= 1; --n)
        chase(n);
    EXPECT_EQ(cycles, 9);
    EXPECT_EQ(screen(), "Crow_View") << "a tap went somewhere it should not";
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(lean[k], kLeanLimit[k]) << "corn plant " << k + 1;
    // Open-ended play: no tick counter, no board, however long the child plays.
    EXPECT_FALSE(fl::Log::contains("count---->"));
    EXPECT_EQ(shown("Complete_BG.png"), 0);

    sound->clearLog();
    tapAt({70, 600});
    driver.frames(1);
    EXPECT_EQ(screen(), "Level_screen");
    ASSERT_GE(sound->logLines().size(), 2u);
    EXPECT_EQ(sound->logLines()[0], "stopAll");
    EXPECT_EQ(plays("button.m4a"), 1);
    // Every picture, particle description and sound the run asked for was in the pack.
    EXPECT_FALSE(fl::Log::contains("cannot read"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrowPlayer, ::testing::Values(1u, 7u, 42u, 2026u));

TEST_F(CrowTest, CornPlantsDoNotLeanFurtherWithEveryChase) {
    // Forty chases of each crow: the landings' pushes must not add up.
    start(3);
    float lean[3] = {0, 0, 0};
    for (int round = 0; round < 40; ++round) {
        for (int n = 1; n <= 3; ++n) {
            for (int f = 0; f < 20 * 60; ++f) {
                if (crows->crowState(n) == Crow_View::Pecking || crows->crowState(n) == Crow_View::Perched)
                    break;
                driver.frames(1);
                for (int k = 0; k < 3; ++k) {
                    fl::Node* corn = withImage("crow_view_corntree_" + std::to_string(k + 1) + ".png");
                    lean[k] = std::max(lean[k], std::fabs(corn->rotation()));
                }
            }
            // Straight at the crow's handler: the lean is the question here, not the finger.
            if (crows->crowState(n) == Crow_View::Pecking || crows->crowState(n) == Crow_View::Perched) {
                const fl::Vec2 at = centre(crow(n));
                down(at.x, at.y);
                up(at.x, at.y);
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(lean[k], kLeanLimit[k]) << "corn plant " << k + 1;
    }
}
