// The host's squeeze of the running scene for its banner.
#include "GameFixture.h"

#include "platform/core/NativeCallbacks.h"
#include "platform/core/ScreenSqueeze.h"
#include "scenes/menus/HelloWorld.h"

// Expected values widen the float 0.9 to double, add 0.01 and narrow again, and EXPECT_EQ compares
// them exactly, so changing the order of conversions in scaleFor can fail here in the last bit. In
// plain numbers 90 gives 0.91, 100 gives 1.01 and 101 gives 1.02.
TEST(SqueezeArithmetic, ScaleKeepsTheGamesPrecision) {
    struct Case {
        float pixels;
        bool bottom;
        float expected;
    } cases[] = {
        {90.0f, false, static_cast<float>(static_cast<double>(0.9f) + 0.01)},
        {90.0f, true, static_cast<float>(static_cast<double>(0.9f) + 0.01)},
        {100.0f, false, 1.01f},
        {101.0f, true, static_cast<float>(static_cast<double>(1.01f) + 0.01)},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_squeeze::scaleFor(c.pixels, c.bottom), c.expected) << c.pixels;
    EXPECT_NEAR(screen_squeeze::scaleFor(90.0f, false), 0.91f, 1e-6);
}

// Leading blanks and a plus sign are accepted, while anything after the digits makes the whole
// text fail: "12abc" is refused, not read as 12.
TEST(SqueezeArithmetic, OnlyDecimalPercentagesFromOneToAHundredCount) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"89", true, 89},  {"  7", true, 7},   {"+100", true, 100}, {"1", true, 1},  {"0", false, 0},
                 {"101", false, 0}, {"-5", false, 0},   {"abc", false, 0},   {"", false, 0},  {"12abc", false, 0},
                 {"9.5", false, 0}, {"99999999999999", false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(screen_squeeze::parsePercentage(c.text, v), c.ok) << c.text;
        // The output value is checked on success alone; a refused text promises nothing about it.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    int v;
    EXPECT_FALSE(screen_squeeze::parsePercentage(nullptr, v));
}

// The text "89" ends as ScalePixels 90, and 90 / 100 + 0.01 gives the scale 0.91 checked below.
TEST_F(GameTest, SqueezeShrinksTowardsTheEdgeAwayFromTheBanner) {
    for (bool bottom : {false, true}) {
        SCOPED_TRACE(bottom);
        show(HelloWorld::scene());
        // Set before the callback, because the squeeze takes its anchor from this setting.
        fl::Settings::instance().setBool("Ad_Gravity_Bottom", bottom);
        ASSERT_TRUE(platform::runNativeCallback("ScaleMyView", "89"));
        fl::Scene* s = fl::Director::instance().runningScene();
        EXPECT_EQ(s->anchorPoint(), bottom ? fl::Vec2(0.5f, 1.0f) : fl::Vec2(0.5f, 0.0f));
        EXPECT_EQ(s->numberOfRunningActions(), 1u);
        driver.wait(0.5);
        EXPECT_NEAR(s->scaleY(), 0.91f, 1e-6);
        EXPECT_EQ(s->scaleX(), 1.0f);
        fl::Rect box = GameTest::worldBox(s);
        if (bottom) EXPECT_NEAR(box.maxY(), 768, 1e-3); // the top edge stays, the strip opens below
        else EXPECT_NEAR(box.minY(), 0, 1e-3);          // the bottom edge stays, the strip opens above
        // A second Settings object opened on the same folder shows what reached the disk, not what
        // the live instance holds in memory.
        fl::Settings reread;
        reread.open(dataDir.string());
        EXPECT_NEAR(reread.getFloat("Scale_Ratio"), 0.91f, 1e-6);
        // The same value again finds the scale already there: no second action.
        platform::runNativeCallback("ScaleMyView", "89");
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        // A new screen starts unsqueezed.
        show(HelloWorld::scene());
        EXPECT_EQ(fl::Director::instance().runningScene()->scaleY(), 1.0f);
        // ScalePixels outlives the screen change although the new scene is back at scale 1.
        EXPECT_EQ(ScalePixels, 90.0f);
    }
}

TEST_F(GameTest, SqueezeIgnoresTextThatIsNoPercentage) {
    show(HelloWorld::scene());
    // A known starting value, so that a bad text which still changed it would show.
    ScalePixels = 100.0f;
    for (const char* bad : {"abc", "0", "250", ""}) {
        // Cleared for each text so that exactly one log line can be demanded per refusal.
        fl::Log::clear();
        platform::runNativeCallback("ScaleMyView", bad);
        EXPECT_EQ(fl::Log::lines().size(), 1u) << bad;
        EXPECT_TRUE(fl::Log::contains("squeeze: ignoring")) << bad;
        EXPECT_EQ(fl::Director::instance().runningScene()->numberOfRunningActions(), 0u);
        EXPECT_EQ(ScalePixels, 100.0f);
    }
}
