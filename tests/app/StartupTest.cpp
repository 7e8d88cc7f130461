// Launch, the splash, and the application going to the background and back.
#include "GameFixture.h"

#include "app/SplashActivity.h"

// Values unlike the launch defaults are put on disk first; the launch has to replace them there,
// not just in memory.
TEST_F(GameTest, LaunchRunsItsStepsInOrderAndResetsTheSettingsKeys) {
    fl::Settings::instance().setFloat("Scale_Ratio", 0.5f); // left by an earlier run
    fl::Settings::instance().setBool("Ad_Gravity_Bottom", true);
    // Without the flush the old values might exist in memory only, and the reread below would
    // prove less.
    fl::Settings::instance().flush();
    launch();
    ASSERT_GE(host->lines().size(), 2u);
    EXPECT_EQ(host->lines()[0], std::string("setTrackerWithTrackingId ") + GameApplication::kDefaultAnalyticsId);
    EXPECT_EQ(host->lines()[1], "hideMore");
    EXPECT_EQ(host->count("sendScreen Florimbo_SplashActivity"), 0); // the splash reports no screen
    EXPECT_EQ(host->count("mainScreenFalse") + host->count("mainScreenTrue"), 0);
    // The three preloads must be the first sound calls of all, in this order; a sound call placed
    // ahead of them fails the comparison.
    std::vector<std::string> preload(sound->logLines().begin(), sound->logLines().begin() + 3);
    EXPECT_EQ(preload, (std::vector<std::string>{"preload BG.m4a", "preload Rain.m4a", "preload Flying_Bee.m4a"}));
    fl::Settings reread;
    reread.open(dataDir.string());
    EXPECT_EQ(reread.getFloat("Scale_Ratio"), 1.0f);
    // The fallback is true, so a missing key fails as well: the launch must really have stored
    // false.
    EXPECT_FALSE(reread.getBool("Ad_Gravity_Bottom", true));
    EXPECT_EQ(screen(), "SplashActivity");
    EXPECT_EQ(music, 1);
}

// A well-formed id is used unchanged. One with trailing text is not trimmed to its good part; the
// whole value gives way to the default.
TEST_F(GameTest, AnalyticsIdComesFromTheSettingsWhenWellFormed) {
    fl::Settings::instance().setString("Analytics_Property_Id", "UA-12345678-9");
    EXPECT_EQ(GameApplication::analyticsPropertyId(), "UA-12345678-9");
    fl::Settings::instance().setString("Analytics_Property_Id", "UA-1234-9; drop"); // not the form: default
    EXPECT_EQ(GameApplication::analyticsPropertyId(), GameApplication::kDefaultAnalyticsId);
}

// The point where the finger lifts decides, and the point where it came down does not matter. Both
// mixed cases are tried: down on the sign and up outside, then the reverse.
TEST_F(GameTest, SplashLeavesOnlyForATouchUpOnThePlaySign) {
    launch();
    fl::Node* play = withImage("play_portrait.png");
    ASSERT_NE(play, nullptr);
    fl::Rect sign = worldBox(play);
    ASSERT_GT(sign.size.width, 0);
    EXPECT_NEAR(play->position().x, 538, 1e-3);
    EXPECT_NEAR(play->position().y, 203, 1e-3);
    // Starts on the sign, ends outside: stays.
    down(sign.midX(), sign.midY());
    up(5, 5);
    driver.frames(2);
    EXPECT_EQ(screen(), "SplashActivity");
    EXPECT_EQ(soundCount("music BG.m4a loop"), 0);
    // Starts elsewhere, ends on the sign: goes.
    down(5, 5);
    up(sign.midX(), sign.midY());
    driver.frames(2);
    EXPECT_EQ(screen(), "HelloWorld");
    EXPECT_EQ(soundCount("music BG.m4a loop"), 1);
    auto& l = sound->logLines();
    auto at = std::find(l.begin(), l.end(), "music BG.m4a loop");
    ASSERT_NE(at + 1, l.end());
    // The volume call must directly follow the start of the loop, with no other sound call between
    // them.
    EXPECT_EQ(*(at + 1), "musicVolume 10");
}

// The artwork follows the window's shape (the design canvas is landscape, but the splash reads the
// window size it is given).
TEST_F(GameTest, SplashArtworkFollowsTheWindowShape) {
    // The landscape rows scale from 1024 by 768. For a 2048 by 1024 window sx is 2048 / 1024 = 2
    // and sy is 1024 / 768 = 1.333, so the sign moves from (538, 203) to (1076, 270.667). The
    // portrait row has its own sign position at scale 1.
    struct Case {
        fl::Size window;
        const char* art;
        fl::Vec2 play;
        float sx, sy;
    } const cases[] = {
        {{1024, 768}, "splash_plimbart_landscape.png", {538, 203}, 1, 1},
        {{2048, 1024}, "splash_plimbart_landscape.png", {1076, 270.6667f}, 2, 1024 / 768.0f},
        {{768, 1024}, "splash_plimbart_portarit.png", {398, 236}, 1, 1},
    };
    // The design size belongs to the Director singleton, which later tests share, so a size left
    // over from a row would shift their layouts.
    struct Restore {
        ~Restore() { fl::Director::instance().setDesignResolutionSize({1024, 768}); }
    } restore; // also when a check below ends the test early
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art + std::string(" ") + std::to_string(c.window.width));
        // The size has to be in place before the scene is built, because the splash lays itself
        // out from it.
        fl::Director::instance().setDesignResolutionSize(c.window);
        show(SplashActivity::scene());
        fl::Scene* scene = fl::Director::instance().runningScene();
        auto* splash = dynamic_cast<SplashActivity*>(scene->children().front());
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(splash->children().size(), 2u);
        EXPECT_EQ(splash->children()[0], splash->splash) << "the play sign lies above the artwork";
        EXPECT_EQ(imageOf(splash->splash), c.art);
        EXPECT_EQ(imageOf(splash->playSign), "play_portrait.png");
        EXPECT_NEAR(splash->splash->position().x, c.window.width / 2, 1e-3);
        EXPECT_NEAR(splash->splash->position().y, c.window.height / 2, 1e-3);
        EXPECT_NEAR(splash->playSign->position().x, c.play.x, 1e-3);
        EXPECT_NEAR(splash->playSign->position().y, c.play.y, 1e-3);
        for (const fl::Sprite* n : {splash->splash, splash->playSign}) {
            EXPECT_FLOAT_EQ(n->scaleX(), c.sx);
            EXPECT_FLOAT_EQ(n->scaleY(), c.sy);
        }
    }
}

// Both fingers lift before another frame runs, so the second lift still reaches the splash. The
// counts of one for the music and the screen report show that it starts no second change.
TEST_F(GameTest, TwoFingersLiftingOnThePlaySignOpenTheMenuOnce) {
    launch();
    fl::Node* play = withImage("play_portrait.png");
    ASSERT_NE(play, nullptr);
    fl::Rect sign = worldBox(play);
    // The driver takes touches in view coordinates, while the sign's box is in design coordinates.
    fl::Vec2 at = driver.designToView({sign.midX(), sign.midY()});
    driver.touchDown(0, at);
    driver.touchDown(1, at);
    driver.touchUp(0, at);
    driver.touchUp(1, at); // the same frame: the menu has not taken over yet
    driver.frames(2);
    EXPECT_EQ(screen(), "HelloWorld");
    EXPECT_EQ(soundCount("music BG.m4a loop"), 1);
    EXPECT_EQ(hostCount("sendScreen Florimbo_HelloWorld"), 1);
}

// The back key leads to one getInstance call on the host and leaves the screen as it is; closing
// is not the splash's own decision.
TEST_F(GameTest, SplashBackKeyAsksTheHostAndStays) {
    launch();
    driver.backKey();
    driver.frames(2);
    EXPECT_EQ(hostCount("getInstance"), 1);
    EXPECT_EQ(screen(), "SplashActivity");
}

TEST_F(GameTest, BackgroundAndForegroundFollowTheSoundSwitch) {
    launch();
    // With the switch at 1, both volumes go to 0 in the background and return to 10. With it at 0,
    // neither change may make a sound call, so the expected log is empty.
    struct Case {
        int music;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {"musicVolume 0", "effectsVolume 0", "musicVolume 10", "effectsVolume 10"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        music = c.music;
        // Drops the lines of the launch or the previous case, since the whole log is compared at
        // the end.
        sound->clearLog();
        driver.background();
        EXPECT_FALSE(fl::Director::instance().isAnimating());
        double t = fl::Director::instance().totalTime();
        driver.frames(30);
        EXPECT_EQ(fl::Director::instance().totalTime(), t); // the loop is stopped
        driver.foreground();
        EXPECT_TRUE(fl::Director::instance().isAnimating());
        EXPECT_EQ(sound->logLines(), c.lines);
    }
}
