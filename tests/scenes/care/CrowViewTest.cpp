// The crows-and-weather job on the real asset pack: creation, each crow's cycle and its return, taps
// that must do nothing, the pecking sound, the weather buttons and their 7 s lock, each weather's
// sounds and cross-fades, and the rain clouds under the finger. A child's whole session is in
// CrowPlayerTest.cpp.
#include "CrowViewFixture.h"

#include "engine/scene/Menu.h"

#include <cmath>

namespace {

struct CrowRow {
    int crow;
    fl::Vec2 landing, dust, perch, away, start;
    double returnAfter;
};
const CrowRow kCrowRows[] = {
    {1, {795, 319}, {706, 353}, {172, 607}, {-200, 741}, {1319, 553}, 5},
    {2, {470, 339}, {546, 390}, {919, 430}, {1200, 437}, {-200, 609}, 3},
    {3, {185, 436}, {262, 493}, {764, 495}, {1200, 600}, {-100, -100}, 2},
};

class CrowViewTest : public CrowTest {
protected:
    fl::Node* dust(int n) const { return particles("PlayArea_Korn_Eating_particale.plist").at(n - 1); }
    /// Starts the job and waits until all three crows peck.
    void startWithAllPecking(uint64_t seed = 1) {
        start(seed);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(waitForState(n, Crow_View::Pecking)) << n;
    }
    unsigned peckId() const { return lastId("Crow Striking to corn.m4a"); }
    fl::Node* sprite(const char* picture) const { return withImage(picture); }
};

} // namespace

TEST_F(CrowViewTest, CreationStartsTheAmbienceParksThePeckingAndSpeaksAt08Seconds) {
    start();
    const auto& l = sound->logLines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "stopAll");
    EXPECT_EQ(l[1].rfind("loop Garden Ambience.m4a id=", 0), 0u) << l[1];
    EXPECT_EQ(l[2].rfind("loop Crow Striking to corn.m4a id=", 0), 0u) << l[2];
    EXPECT_EQ(l[3], "pause " + std::to_string(peckId()));
    EXPECT_EQ(crows->weather(), Crow_View::Sun);
    EXPECT_EQ(crows->resumeFlag(), 1);
    driver.wait(0.75);
    EXPECT_EQ(plays("You can change the weather.m4a"), 0);
    driver.wait(0.1);
    EXPECT_EQ(plays("You can change the weather.m4a"), 1);

    // The night and rain pieces wait hidden and clear, so their first showing fades in.
    for (const char* picture :
         {"moon_bg1.png", "rain_bg1.png", "moon_star.png", "moon_star1.png", "Nightout.png"}) {
        SCOPED_TRACE(picture);
        fl::Node* n = sprite(picture);
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(n->isVisible());
        EXPECT_EQ(n->opacity(), 0);
    }
    EXPECT_EQ(sprite("Nightout.png")->zOrder(), 50);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_NE(rainCloud(k), nullptr) << k;
        EXPECT_FALSE(rainCloud(k)->isVisible());
        EXPECT_EQ(rainCloud(k)->zOrder(), 25);
        ASSERT_EQ(rainCloud(k)->childrenCount(), 1u); // its rain
        fl::Size cs = rainCloud(k)->contentSize();
        EXPECT_EQ(rainCloud(k)->children().front()->position(), (fl::Vec2{cs.width / 2, cs.height / 15}));
    }
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(inWindow(dust(n)->position())) << n;
        EXPECT_EQ(crows->crowState(n), Crow_View::Away);
    }
}

TEST_F(CrowViewTest, WeatherButtonsRiseOneAfterTheOtherAndOnlyTheSunStartsOff) {
    start();
    struct Case {
        const char* picture;
        float x, restsAt;
        bool enabled;
    } cases[] = {{"sun_btn.png", 670, 1.0f, false},
                 {"moon_btn.png", 810, 1.4f, true},
                 {"rain_btn.png", 950, 1.8f, true}};
    for (const Case& c : cases) {
        fl::Node* menu = button(c.picture)->parent();
        EXPECT_EQ(menu->position(), (fl::Vec2{c.x, -100})) << c.picture;
        EXPECT_EQ(menu->zOrder(), 100);
        EXPECT_EQ(enabled(c.picture), c.enabled) << c.picture;
    }
    double elapsed = 1.0 / 60; // the frame that showed the job
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        fl::Node* menu = button(c.picture)->parent();
        driver.wait(c.restsAt - 0.1 - elapsed);
        EXPECT_GT(std::fabs(menu->position().y - 51), 0.01);
        driver.wait(0.12);
        elapsed = c.restsAt + 0.02;
        EXPECT_NEAR(menu->position().y, 51, 1e-3);
    }
}

TEST_F(CrowViewTest, CrowsArriveAfterAWholeNumberOfSecondsFromOneToSix) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        start(seed);
        int firstMove[3] = {0, 0, 0};
        for (int f = 1; f <= 7 * 60; ++f) {
            driver.frames(1);
            for (int n = 1; n <= 3; ++n)
                if (!firstMove[n - 1] && crow(n)->position() != (fl::Vec2{1319, 553})) firstMove[n - 1] = f;
        }
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " crow " + std::to_string(n));
            // Crow 1 takes its first step of flight in the frame after its arrival; the others jump to
            // their start in the arrival's own frame.
            const int arrivalFrame = firstMove[n - 1] - (n == 1 ? 1 : 0);
            EXPECT_EQ(arrivalFrame % 60, 0);
            EXPECT_GE(arrivalFrame / 60, 1);
            EXPECT_LE(arrivalFrame / 60, 6);
        }
    }
}

TEST_F(CrowViewTest, EachCrowPecksPerchesFliesAwayAndComesBackOnceAfterItsTime) {
    for (const CrowRow& row : kCrowRows) {
        SCOPED_TRACE("crow " + std::to_string(row.crow));
        start();
        const int n = row.crow;
        ASSERT_TRUE(waitForState(n, Crow_View::Pecking));
        EXPECT_EQ(crow(n)->position(), row.landing);
        EXPECT_EQ(dust(n)->position(), row.dust);
        EXPECT_EQ(imageOf(crow(n)), "Dust_BIrd_animation1.png");

        // First tap: startled, off to the perch, the pecking sound paused and the dust gone.
        const std::string pause = "pause " + std::to_string(peckId());
        sound->clearLog();
        const fl::Vec2 at = centre(crow(n));
        down(at.x, at.y);
        EXPECT_EQ(crows->crowState(n), Crow_View::Startled);
        EXPECT_EQ(soundCount(pause), 1);
        EXPECT_EQ(plays("Crow.m4a"), 1);
        const std::string caw = "stop " + std::to_string(lastId("Crow.m4a"));
        EXPECT_EQ(dust(n)->position(), (fl::Vec2{4545454, 4545454}));
        if (n == 1) {
            EXPECT_FLOAT_EQ(crow(n)->rotation(), -15);
        }
        driver.frames(1);
        up(at.x, at.y);
        driver.wait(1.9);
        EXPECT_EQ(crows->crowState(n), Crow_View::Startled);
        driver.wait(0.1);
        EXPECT_EQ(crows->crowState(n), Crow_View::Perched);
        EXPECT_EQ(crow(n)->position(), row.perch);
        EXPECT_EQ(imageOf(crow(n)), "Dust_BIrd_animation1.png");
        EXPECT_EQ(crow(n)->numberOfRunningActions(), 0u);
        EXPECT_EQ(soundCount(caw), 1); // silent on its perch

        // Second tap: away, and back at its start after its own time, once.
        driver.wait(0.5);
        tapCrow(n);
        EXPECT_EQ(crows->crowState(n), Crow_View::Away);
        const int cawsAfterTap = plays("Crow.m4a");
        driver.wait(row.returnAfter - 0.1);
        EXPECT_EQ(crow(n)->position(), row.away);
        EXPECT_EQ(plays("Crow.m4a"), cawsAfterTap);
        driver.wait(0.1);
        EXPECT_EQ(plays("Crow.m4a"), cawsAfterTap + 1) << "the arrival caws";
        const fl::Vec2 back = crow(n)->position();
        EXPECT_LT(std::hypot(back.x - row.start.x, back.y - row.start.y), 20) << back.x << "," << back.y;
        ASSERT_TRUE(waitForState(n, Crow_View::Pecking, 6));
        EXPECT_EQ(crow(n)->position(), row.landing);
        driver.wait(10);
        EXPECT_EQ(plays("Crow.m4a"), cawsAfterTap + 1) << "one return only";
        EXPECT_EQ(crows->crowState(n), Crow_View::Pecking);
    }
}

TEST_F(CrowViewTest, ACrowStartledMidPeckStopsPeckingAndCrow1SitsSquareOnItsPerch) {
    // Tapped as a pecking step begins, the rest of that peck's turns must not carry on: crow 1 would
    // sit head down at -45 on its perch, half under the back-to-levels button.
    for (const CrowRow& row : kCrowRows) {
        SCOPED_TRACE("crow " + std::to_string(row.crow));
        start();
        const int n = row.crow;
        ASSERT_TRUE(waitForState(n, Crow_View::Pecking));
        const float tappedAt = crow(n)->rotation();
        tapCrow(n);
        ASSERT_TRUE(waitForState(n, Crow_View::Perched, 3));
        EXPECT_FLOAT_EQ(crow(n)->rotation(), n == 1 ? -15.0f : tappedAt);
    }
}

TEST_F(CrowViewTest, TapsOnACrowInTheAirDoNothing) {
    for (const CrowRow& row : kCrowRows) {
        for (bool toPerch : {false, true}) {
            SCOPED_TRACE("crow " + std::to_string(row.crow) + (toPerch ? " to its perch" : " flying in"));
            start();
            const int n = row.crow;
            if (toPerch) {
                ASSERT_TRUE(waitForState(n, Crow_View::Pecking));
                tapCrow(n);
                driver.wait(0.5);
            }
            // Airborne, within reach, and where no other crow is under the finger.
            for (int f = 0; f < 12 * 60; ++f) {
                const fl::Vec2 c = centre(crow(n));
                bool alone = true;
                for (int other = 1; other <= 3; ++other)
                    if (other != n && worldBox(crow(other)).containsPoint(c)) alone = false;
                if (crow(n)->position() != (fl::Vec2{1319, 553}) && reachable(c) && alone) break;
                driver.frames(1);
            }
            const int state = crows->crowState(n);
            ASSERT_EQ(state, toPerch ? Crow_View::Startled : Crow_View::Away);
            sound->clearLog();
            const fl::Vec2 before = crow(n)->position();
            const fl::Vec2 at = centre(crow(n));
            down(at.x, at.y);
            EXPECT_EQ(crows->crowState(n), state);
            EXPECT_TRUE(sound->logLines().empty()) << "no caw, no pause of the pecking";
            driver.frames(1);
            up(at.x, at.y);
            EXPECT_NE(crow(n)->position(), before); // still on its way
            // ... and it gets where it was going.
            ASSERT_TRUE(waitForState(n, toPerch ? Crow_View::Perched : Crow_View::Pecking, 8));
            EXPECT_EQ(crow(n)->position(), toPerch ? row.perch : row.landing);
        }
    }
}

TEST_F(CrowViewTest, ATapThatChasesAPerchedCrowAwayGoesNoFurther) {
    startWithAllPecking();
    tapCrow(1);
    tapCrow(2);
    ASSERT_TRUE(waitForState(1, Crow_View::Perched));
    ASSERT_TRUE(waitForState(2, Crow_View::Perched));
    // Crow 2 sits on crow 1's perch, crow 3 pecks behind them: one tap there.
    crow(2)->setPosition(crow(1)->position());
    crow(3)->stopAllActions();
    crows->unschedule(schedule_selector(Crow_View::cornEating3));
    crow(3)->setPosition(crow(1)->position());
    crow(3)->setRotation(0);
    tapCrow(1);
    EXPECT_EQ(crows->crowState(1), Crow_View::Away);
    EXPECT_EQ(crows->crowState(2), Crow_View::Perched);
    EXPECT_EQ(crows->crowState(3), Crow_View::Pecking);
    // A pecking crow startled by a touch does not stop it: crow 2 perched over pecking crow 3.
    tapCrow(2);
    EXPECT_EQ(crows->crowState(2), Crow_View::Away);
    EXPECT_EQ(crows->crowState(3), Crow_View::Pecking);
}

TEST_F(CrowViewTest, ATouchOverTwoPeckingCrowsStartlesBoth) {
    startWithAllPecking();
    crow(2)->setPosition(crow(1)->position());
    tapCrow(1);
    EXPECT_EQ(crows->crowState(1), Crow_View::Startled);
    EXPECT_EQ(crows->crowState(2), Crow_View::Startled);
    EXPECT_EQ(crows->crowState(3), Crow_View::Pecking);
}

TEST_F(CrowViewTest, ThePeckingSoundPausesAtATapAndResumesAsTheCrowsSay) {
    startWithAllPecking();
    EXPECT_EQ(plays("tap on crow.m4a"), 1) << "crow 1 alone speaks the hint as it lands";
    const std::string resume = "resume " + std::to_string(peckId());
    const std::string pause = "pause " + std::to_string(peckId());
    // Crow 1 pecking resumes the sound at each of its steps.
    sound->clearLog();
    driver.wait(1.6);
    EXPECT_GE(soundCount(resume), 1);
    // With crow 1 on its perch, a tap on crow 3 silences the corn for good: crow 2 pecks on, mute.
    tapCrow(1);
    ASSERT_TRUE(waitForState(1, Crow_View::Perched));
    driver.wait(1.1); // the flag the tap on crow 1 left is used up by the next step
    EXPECT_EQ(crows->resumeFlag(), 0);
    tapCrow(3);
    EXPECT_EQ(soundCount(pause), 2);
    sound->clearLog();
    driver.wait(3);
    EXPECT_EQ(crows->crowState(2), Crow_View::Pecking);
    EXPECT_EQ(soundCount(resume), 0);
    // A tap on crow 1 (chased off its perch) leaves the flag for crow 2's next step.
    tapCrow(1);
    EXPECT_EQ(crows->resumeFlag(), 1);
    driver.wait(1.05);
    EXPECT_EQ(soundCount(resume), 1);
    EXPECT_EQ(crows->resumeFlag(), 0);
}

TEST_F(CrowViewTest, ButtonsAreLockedForExactlySevenSecondsAfterEveryChange) {
    start();
    driver.wait(2);
    // Changes come 0.5 s after each unlock: a timer that kept its elapsed time would unlock the
    // buttons 0.5 s early from the second change on.
    struct Change {
        fl::Vec2 at;
        int weather;
        const char* off;
    } changes[] = {
        {kNightButton, Crow_View::Night, "moon_btn.png"}, {kRainButton, Crow_View::Rain, "rain_btn.png"},
        {kSunButton, Crow_View::Sun, "sun_btn.png"},      {kRainButton, Crow_View::Rain, "rain_btn.png"},
        {kNightButton, Crow_View::Night, "moon_btn.png"}, {kSunButton, Crow_View::Sun, "sun_btn.png"}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.off);
        sound->clearLog();
        tapAt(c.at);
        EXPECT_EQ(crows->weather(), c.weather);
        EXPECT_EQ(plays("item_select.m4a"), 1);
        EXPECT_TRUE(allLocked());
        driver.frames(kLockFrames / 2);
        // A locked button does nothing.
        for (fl::Vec2 other : {kSunButton, kNightButton, kRainButton})
            tapAt(other);
        EXPECT_EQ(crows->weather(), c.weather);
        EXPECT_EQ(plays("item_select.m4a"), 1);
        driver.frames(kLockFrames - kLockFrames / 2 - 1 - 3); // the three taps ran a frame each
        EXPECT_TRUE(allLocked()) << "one frame before 7 s";
        driver.frames(1);
        for (const char* b : {"sun_btn.png", "moon_btn.png", "rain_btn.png"})
            EXPECT_EQ(enabled(b), std::string(b) != c.off) << b;
        driver.wait(0.5);
    }
}

TEST_F(CrowViewTest, EachWeatherStopsTheOtherAmbienceAndLoopsItsOwn) {
    start();
    driver.wait(2);
    using Set = std::multiset<std::string>;
    EXPECT_EQ(runningAmbience(), (Set{"Garden Ambience.m4a"}));
    struct Change {
        fl::Vec2 at;
        Set ambience;
    } changes[] = {
        {kNightButton, {"Night Ambience.m4a"}}, {kRainButton, {"Rain.m4a", "Thunder.m4a"}},
        {kSunButton, {"Garden Ambience.m4a"}},  {kRainButton, {"Rain.m4a", "Thunder.m4a"}},
        {kNightButton, {"Night Ambience.m4a"}}, {kSunButton, {"Garden Ambience.m4a"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(*c.ambience.begin());
        const int clicks = plays("item_select.m4a");
        tapAt(c.at);
        EXPECT_EQ(plays("item_select.m4a"), clicks + 1);
        EXPECT_EQ(runningAmbience(), c.ambience);
        waitForUnlock();
    }
}

TEST_F(CrowViewTest, TheFirstNightAndTheFirstRainFadeInInsteadOfPoppingIn) {
    struct Case {
        fl::Vec2 button;
        const char* sky;
    } cases[] = {{kNightButton, "moon_bg1.png"}, {kRainButton, "rain_bg1.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sky);
        start();
        driver.wait(2);
        tapAt(c.button);
        fl::Node* sky = sprite(c.sky);
        EXPECT_TRUE(sky->isVisible());
        EXPECT_LT(sky->opacity(), 10);
        driver.wait(3);
        EXPECT_GT(sky->opacity(), 90);
        EXPECT_LT(sky->opacity(), 165);
        driver.wait(3.1);
        EXPECT_EQ(sky->opacity(), 255);
        fl::Node* shade = sprite("Nightout.png");
        EXPECT_TRUE(shade->isVisible());
        EXPECT_EQ(shade->opacity(), 255);
    }
}

TEST_F(CrowViewTest, AfterRainTheRainSkyFadesOutForTheNightAsForTheSun) {
    struct Case {
        fl::Vec2 button;
        const char* sky;
    } cases[] = {{kNightButton, "moon_bg1.png"}, {kSunButton, "sun_bg1.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sky);
        start();
        driver.wait(2);
        tapAt(kRainButton);
        waitForUnlock();
        EXPECT_EQ(sprite("rain_bg1.png")->opacity(), 255);
        tapAt(c.button);
        driver.wait(6.6);
        EXPECT_EQ(sprite("rain_bg1.png")->opacity(), 0);
        EXPECT_EQ(sprite(c.sky)->opacity(), 255);
        // The rain clouds have drifted off and wait hidden at the right.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_FALSE(rainCloud(k)->isVisible()) << k;
            EXPECT_EQ(rainCloud(k)->position().x, 1024) << k;
        }
    }
}

TEST_F(CrowViewTest, NightBringsTheMoonAndStarsAndSendsTheSunDown) {
    start();
    driver.wait(2);
    tapAt(kNightButton);
    EXPECT_TRUE(particles("night_mode_white_star_particlae.plist").front()->isVisible());
    EXPECT_FALSE(sprite("Plant_rays.png")->isVisible());
    driver.wait(6.1);
    EXPECT_EQ(sprite("moon.png")->position(), (fl::Vec2{884, 659}));
    EXPECT_EQ(sprite("sun_sun.png")->position(), (fl::Vec2{-100, 558}));
    EXPECT_EQ(sprite("moon_star.png")->opacity(), 255);
    waitForUnlock();
    // The sun comes back from the right, its rays sliding in behind it; the moon sets.
    tapAt(kSunButton);
    EXPECT_FALSE(particles("night_mode_white_star_particlae.plist").front()->isVisible());
    EXPECT_TRUE(sprite("Plant_rays.png")->isVisible());
    EXPECT_NEAR(sprite("Plant_rays.png")->position().x, 884 + 500, 10);
    driver.wait(6.1);
    EXPECT_EQ(sprite("sun_sun.png")->position(), (fl::Vec2{884, 659}));
    EXPECT_EQ(sprite("Plant_rays.png")->position(), (fl::Vec2{884, 659}));
    EXPECT_EQ(sprite("moon.png")->position(), (fl::Vec2{-100, 558}));
    EXPECT_EQ(sprite("moon_bg1.png")->opacity(), 0);
    EXPECT_EQ(sprite("Nightout.png")->opacity(), 0);
}

TEST_F(CrowViewTest, TheSunPulsesAndTheMoonOrACloudSquashesUnderAFingerButNotInTheRain) {
    start();
    tapAt(centre(sprite("sun_sun.png")));
    driver.frames(5);                                         // 0.1 s with the tap's own frame
    EXPECT_NEAR(sprite("sun_sun.png")->scaleX(), 1.1f, 1e-3); // the press pulse, wide first
    EXPECT_NEAR(sprite("sun_sun.png")->scaleY(), 1.0f, 1e-3);
    fl::Node* cloud = sprite("sun_cloud1.png");
    driver.wait(4); // well into the window
    tapAt(centre(cloud));
    driver.frames(11);                        // 0.2 s
    EXPECT_NEAR(cloud->scaleX(), 0.9f, 1e-3); // the squash, narrow first
    EXPECT_NEAR(cloud->scaleY(), 1.0f, 1e-3);

    tapAt(kNightButton);
    driver.wait(5.1);
    fl::Node* moon = sprite("moon.png");
    tapAt(centre(moon));
    driver.frames(11);
    EXPECT_NEAR(moon->scaleX(), 0.9f, 1e-3);
    waitForUnlock();

    tapAt(kRainButton);
    driver.wait(1);
    fl::Node* sun = sprite("sun_sun.png");
    sun->setPosition(500, 300); // where a finger can reach it, faded out
    tapAt(centre(sun));
    driver.frames(5);
    EXPECT_FLOAT_EQ(sun->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sun->scaleY(), 1.0f);
}

TEST_F(CrowViewTest, ADraggedRainCloudMovesSidewaysOnlyAndSwaysWhereItIsLeft) {
    start();
    driver.wait(2);
    tapAt(kRainButton);
    driver.wait(7.5);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("cloud " + std::to_string(k));
        fl::Node* cloud = rainCloud(k);
        const float y = cloud->position().y;
        fl::Vec2 grip = centre(cloud);
        down(grip.x, grip.y);
        driver.frames(1);
        EXPECT_EQ(crows->dragFlag(), 1);
        EXPECT_EQ(crows->draggedTag(), 99 + k);
        EXPECT_EQ(cloud->zOrder(), 26);
        for (fl::Vec2 p : {fl::Vec2{300, 400}, fl::Vec2{700, 720}, fl::Vec2{520, grip.y}}) {
            move(p.x, p.y);
            driver.frames(1);
            EXPECT_EQ(cloud->position(), (fl::Vec2{p.x, y}));
        }
        EXPECT_TRUE(fl::Log::contains("300  ---  400")); // the finger's way, in the debug log
        up(520, grip.y);
        EXPECT_EQ(crows->dragFlag(), 0);
        EXPECT_EQ(cloud->zOrder(), 25);
        driver.wait(5);
        EXPECT_NEAR(cloud->position().x, 500, 0.5);
        EXPECT_EQ(cloud->position().y, y);
        driver.wait(5);
        EXPECT_NEAR(cloud->position().x, 540, 0.5);
        EXPECT_EQ(cloud->position().y, y);
    }
}

TEST_F(CrowViewTest, ACloudLetGoOffItsBoxStillSettlesAndAFingerOverTwoHoldsTheLaterOne) {
    start();
    driver.wait(2);
    tapAt(kRainButton);
    driver.wait(7.5);
    fl::Node* cloud = rainCloud(2);
    fl::Vec2 grip = centre(cloud);
    down(grip.x, grip.y);
    driver.frames(1);
    move(400, 200);
    driver.frames(1);
    up(400, 200); // far below the cloud
    EXPECT_EQ(cloud->zOrder(), 25);
    EXPECT_EQ(cloud->numberOfRunningActions(), 1u);
    driver.wait(2.5);
    EXPECT_NEAR(cloud->position().x, 390, 0.5);

    // Where clouds 1 and 3 overlap, the later one is held; both come forward and both settle.
    fl::Rect a = worldBox(rainCloud(1)), b = worldBox(rainCloud(3));
    const float left = std::max(a.minX(), b.minX()), right = std::min(a.maxX(), b.maxX());
    const float bottom = std::max(a.minY(), b.minY()), top = std::min(a.maxY(), b.maxY());
    ASSERT_LT(left, right);
    ASSERT_LT(bottom, top);
    const fl::Vec2 both = {(left + right) / 2, (bottom + top) / 2};
    const fl::Vec2 cloud1At = rainCloud(1)->position();
    down(both.x, both.y);
    EXPECT_EQ(crows->draggedTag(), 102);
    EXPECT_EQ(rainCloud(1)->zOrder(), 26);
    EXPECT_EQ(rainCloud(3)->zOrder(), 26);
    move(both.x + 30, both.y);
    EXPECT_EQ(rainCloud(3)->position().x, both.x + 30);
    EXPECT_EQ(rainCloud(1)->position(), cloud1At);
    move(both.x, both.y);
    up(both.x, both.y);
    EXPECT_EQ(rainCloud(1)->zOrder(), 25);
    EXPECT_EQ(rainCloud(3)->zOrder(), 25);
}

TEST_F(CrowViewTest, AWeatherChangeLetsGoOfAHeldCloud) {
    start();
    driver.wait(2);
    tapAt(kRainButton);
    driver.wait(7.5);
    fl::Node* cloud = rainCloud(1);
    fl::Vec2 grip = centre(cloud);
    down(grip.x, grip.y); // the finger stays on the glass through sun and back to rain
    EXPECT_EQ(crows->dragFlag(), 1);
    crows->sunMethod(nullptr);
    EXPECT_EQ(crows->dragFlag(), 0);
    driver.wait(7.1);
    crows->rainMethod(nullptr);
    driver.wait(7);
    const fl::Vec2 resting = cloud->position();
    move(200, grip.y);
    driver.frames(1);
    EXPECT_NE(cloud->position().x, 200);
    EXPECT_NEAR(cloud->position().x, resting.x, 1);
    up(200, grip.y);
}

TEST_F(CrowViewTest, RainAgainAfterSunBringsEveryCloudBackForTheWholeRain) {
    start();
    driver.wait(2);
    for (fl::Vec2 b : {kRainButton, kSunButton, kRainButton}) {
        tapAt(b);
        waitForUnlock();
    }
    ASSERT_EQ(crows->weather(), Crow_View::Rain);
    driver.wait(10);
    const float restX[3] = {579, 250, 804};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(rainCloud(k)->isVisible()) << k;
        EXPECT_NEAR(rainCloud(k)->position().x, restX[k - 1], 60) << k;
        EXPECT_FLOAT_EQ(rainCloud(k)->scaleX(), 1) << k;
    }
}

TEST_F(CrowViewTest, WhenTheSunFollowsTheNightTheNightSkyOnlyEverFadesOut) {
    start();
    driver.wait(2);
    tapAt(kNightButton);
    waitForUnlock();
    ASSERT_EQ(sprite("moon_bg1.png")->opacity(), 255);
    tapAt(kSunButton);
    // One fade of 4 s: the night must never come back part way once it started going.
    int last = 255;
    for (int frame = 0; frame < 7 * 60; ++frame) {
        driver.frames(1);
        const int now = sprite("moon_bg1.png")->opacity();
        ASSERT_LE(now, last) << "frame " << frame;
        last = now;
    }
    EXPECT_EQ(last, 0);
}
