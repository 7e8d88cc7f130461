// The director's view (design canvas stretched over any window), scene stack edge cases, pause and
// end, the application callbacks, and the headless driver's clock and input injection.
#include "../EngineFixture.h"

#include "engine/action/Move.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

#include <string>
#include <vector>

namespace {
// Shared by the scenes and the application below. It outlives each test, so tests that compare it
// clear it first.
std::vector<std::string> g_log;

class Named : public fl::Scene {
public:
    std::string name;
    static Named* make(std::string n) {
        // Autoreleased, so a scene the director never takes or later drops is freed without a
        // delete, and its destructor then adds the "gone" line.
        auto* s = fl::createAutoreleased<Named>();
        s->name = std::move(n);
        return s;
    }
    void onEnter() override {
        fl::Scene::onEnter();
        g_log.push_back(name + " enter");
    }
    void onExit() override {
        // Logged before the base class leaves the scene, the mirror of onEnter, so the line comes
        // ahead of whatever the base class sets off.
        g_log.push_back(name + " exit");
        fl::Scene::onExit();
    }
    ~Named() override { g_log.push_back(name + " gone"); }
};

class Game : public fl::Application {
public:
    bool applicationDidFinishLaunching() override {
        g_log.push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { g_log.push_back("background"); }
    void applicationWillEnterForeground() override { g_log.push_back("foreground"); }
};

class Ticker : public fl::Node {
public:
    int ticks = 0;
    // The float parameter is the signature schedule_selector needs; the elapsed time is not used.
    void tick(float) { ++ticks; }
};

class Fingers : public fl::Layer {
public:
    std::vector<std::string> events;
    static Fingers* make() { return fl::createAutoreleased<Fingers>(); }
    void touchesBegan(const std::vector<fl::Touch*>& ts) override { note("began", ts); }
    void touchesMoved(const std::vector<fl::Touch*>& ts) override { note("moved", ts); }
    void touchesEnded(const std::vector<fl::Touch*>& ts) override { note("ended", ts); }
    void touchesCancelled(const std::vector<fl::Touch*>& ts) override { note("cancelled", ts); }
    // Makes one entry for each touch with its place in canvas coordinates. The casts cut off
    // fractions, so tests choose points that land on whole numbers.
    void note(const char* what, const std::vector<fl::Touch*>& ts) {
        for (auto* t : ts) {
            fl::Vec2 p = t->location();
            events.push_back(std::string(what) + " " + std::to_string(t->id()) + " " +
                             std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        }
    }
};
} // namespace

TEST_F(EngineTest, TheCanvasStretchesOverAnyWindowAndScenesAlwaysReadTheDesignSize) {
    fl::Director& d = fl::Director::instance();
    // The design size itself, its double, a wider window and an upright one. The last two need a
    // different scale on each axis.
    struct Case {
        fl::Size frame;
    } frames[] = {{{1024, 768}}, {{2048, 1536}}, {{1280, 720}}, {{800, 1280}}};
    for (const Case& c : frames) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        d.setFrameSize(c.frame);
        EXPECT_EQ(d.winSize(), fl::Size(1024, 768));
        // The window's corners are the canvas's corners; its centre is the canvas's centre.
        EXPECT_EQ(d.convertToGL({0, 0}), fl::Vec2(0, 768));
        // Window y grows downwards and canvas y upwards, so the bottom right corner of the window
        // has y 0 on the canvas.
        EXPECT_EQ(d.convertToGL({c.frame.width, c.frame.height}), fl::Vec2(1024, 0));
        // For 800 x 1280 the centre is 400, 640: x is 400 * 1024 / 800 = 512, and y is 768 - 640 *
        // 768 / 1280 = 384.
        EXPECT_EQ(d.convertToGL({c.frame.width / 2, c.frame.height / 2}), fl::Vec2(512, 384));
        // The way back: the driver turns a canvas point into the window point that convertToGL
        // would map to it.
        EXPECT_EQ(driver.designToView({512, 384}), fl::Vec2(c.frame.width / 2, c.frame.height / 2));
        EXPECT_EQ(fl::Menu::create()->position(), fl::Vec2(512, 384));
    }
    d.setFrameSize({0, 100}); // nonsense is refused
    // The size of the last case is still in force, so a refused size changes nothing.
    EXPECT_EQ(d.frameSize(), fl::Size(800, 1280));
}

TEST_F(EngineTest, ATouchOnAStretchedWindowLandsOnTheDesignPointUnderTheFinger) {
    fl::Director::instance().setFrameSize({1280, 720});
    Fingers* f = Fingers::make();
    f->setTouchEnabled(true);
    scene->addChild(f);
    driver.touchDown(3, {640, 180}); // a quarter down the window, in the middle
    driver.touchMove(3, {1280, 720});
    driver.touchUp(3, {0, 0});
    // Across, 640 * 1024 / 1280 = 512. Down, 180 of 720 is a quarter, or 192 canvas units, and 768
    // - 192 = 576. The other two points are opposite corners.
    EXPECT_EQ(f->events, (std::vector<std::string>{"began 3 512,576", "moved 3 1024,0", "ended 3 0,768"}));
}

TEST_F(EngineTest, TheApplicationHearsBackgroundAndForegroundFromTheDriver) {
    g_log.clear();
    driver.background(); // no application yet: nothing to tell, nothing breaks
    {
        // Constructing the game makes it the current application, and leaving the block clears
        // that again, so the last foreground call adds no line.
        Game game;
        EXPECT_EQ(fl::Application::instance(), &game);
        ASSERT_TRUE(fl::Application::instance()->applicationDidFinishLaunching());
        driver.background();
        driver.foreground();
    }
    EXPECT_EQ(fl::Application::instance(), nullptr);
    driver.foreground();
    EXPECT_EQ(g_log, (std::vector<std::string>{"launched", "background", "foreground"}));
}

TEST_F(EngineTest, PauseHoldsActionsAndTimersButNotTheSceneSwap) {
    auto* t = new Ticker();
    t->autorelease();
    scene->addChild(t);
    t->schedule(schedule_selector(Ticker::tick), 0.1f);
    t->runAction(fl::MoveBy::create(1, {60, 0}));
    // Thirty frames are half a second, so the one-second move by 60 is half done, at 30.
    driver.frames(30);
    fl::Director& d = fl::Director::instance();
    d.pause();
    EXPECT_TRUE(d.isPaused());
    int ticks = t->ticks;
    // A full second, enough to finish the move if the pause did not hold it.
    driver.frames(60);
    EXPECT_EQ(t->ticks, ticks);
    EXPECT_NEAR(t->position().x, 30, 1e-3);
    d.resume();
    // The move needs exactly its other half second, which shows that paused time was not counted.
    driver.frames(30);
    EXPECT_EQ(t->position(), fl::Vec2(60, 0));
    EXPECT_GT(t->ticks, ticks);
    g_log.clear();
    d.pause();
    d.replaceScene(Named::make("next"));
    driver.frames(1);
    EXPECT_EQ(g_log, std::vector<std::string>{"next enter"});
    // The director is shared between tests, so the pause is lifted before leaving.
    d.resume();
}

TEST_F(EngineTest, OnlyTheLastOfSeveralReplacementsInAFrameEverRuns) {
    g_log.clear();
    fl::Director& d = fl::Director::instance();
    d.replaceScene(Named::make("first"));
    // Replaces the request still waiting for the next frame, so the first scene is dropped without
    // entering or leaving.
    d.replaceScene(Named::make("second"));
    driver.frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second enter", "first gone"})); // never entered
    d.replaceScene(nullptr);                                                    // refused with an assertion
    driver.frames(1);
    EXPECT_TRUE(fl::Log::contains("Assert failed: Director::replaceScene: scene is null"));
    // The refused null must not cancel or change anything: the second scene is still running a
    // frame later.
    EXPECT_EQ(static_cast<Named*>(d.runningScene())->name, "second");
}

TEST_F(EngineTest, PopToRootFreesEverySceneAboveTheBottomOne) {
    g_log.clear();
    fl::Director& d = fl::Director::instance();
    d.pushScene(Named::make("one"));
    // Scene changes wait for the next frame, so each push gets one to take effect before the next
    // call.
    driver.frames(1);
    d.pushScene(Named::make("two"));
    driver.frames(1);
    d.popToRootScene();
    driver.frames(1);
    EXPECT_EQ(d.runningScene(), scene);
    // Scene one had already left when two covered it, so it is freed without a second exit. Scene
    // two is the running one and leaves when the swap happens.
    EXPECT_EQ(g_log, (std::vector<std::string>{"one enter", "one exit", "two enter", "one gone", "two exit",
                                               "two gone"}));
}

TEST_F(EngineTest, PoppingTheLastSceneOrEndingStopsEverything) {
    g_log.clear();
    fl::Director& d = fl::Director::instance();
    d.replaceScene(Named::make("only"));
    driver.frames(1);
    Fingers* f = Fingers::make();
    f->setTouchEnabled(true);
    f->setKeypadEnabled(true);
    d.runningScene()->addChild(f);
    // The cast comes before the change to void* because a layer has several bases, and the address
    // of this one can differ from the address of the layer.
    const void* asTouchee = static_cast<fl::StandardTouchDelegate*>(f);
    ASSERT_TRUE(d.touchDispatcher().isRegistered(asTouchee));
    d.popScene();
    // Popping the last scene works at once, with no frame run in between, unlike a replacement.
    EXPECT_EQ(d.runningScene(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"only enter", "only exit", "only gone"}));
    // The layer went with its scene, so the pointer now serves only as an address to look up.
    EXPECT_FALSE(d.touchDispatcher().isRegistered(asTouchee));
    driver.frames(3); // a loop with no scene is harmless
    // A frame ran before the pop, yet only the three after it are counted: ending starts the count
    // again from zero.
    EXPECT_EQ(d.totalFrames(), 3u);
    // No scene is left to receive the key. The test only asks that the call returns.
    driver.backKey();
}

TEST_F(EngineTest, AnimationIntervalDefaultsToSixtyFramesASecond) {
    fl::Director& d = fl::Director::instance();
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    d.setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 30);
    // Back to the default, since the shared director would carry the slower interval into later
    // tests.
    d.setAnimationInterval(1.0 / 60);
}

TEST_F(EngineTest, TheDriverStepsWholeFramesOfExactlyASixtiethOfASecond) {
    struct Case {
        double seconds;
        unsigned long long frames;
    } cases[] = {{1.0, 60}, {0.5, 30}, {0.01, 1}, {0.005, 0}, {2.0 / 60, 2}, {-1, 0}, {10, 600}};
    fl::Director& d = fl::Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        unsigned long long before = driver.frameCount();
        double t0 = d.totalTime();
        // Time is rounded to the nearest whole frame: 0.01 s is 0.6 of a frame and gives 1, while
        // 0.005 s is 0.3 and gives none. A negative time runs nothing.
        driver.wait(c.seconds);
        EXPECT_EQ(driver.frameCount() - before, c.frames);
        EXPECT_NEAR(d.totalTime() - t0, c.frames / 60.0, 1e-6);
    }
    EXPECT_EQ(driver.runningScene(), scene);
}

TEST_F(EngineTest, TheDriversFingersFollowTheRulesOfAScreen) {
    Fingers* f = Fingers::make();
    f->setTouchEnabled(true);
    scene->addChild(f);
    driver.touchMove(1, {10, 10}); // a finger that is not down neither moves nor lifts
    driver.touchUp(1, {10, 10});
    driver.touchDown(1, {100, 100});
    driver.touchDown(1, {200, 200}); // the same finger again: the first touch ends first
    driver.touchDown(2, {300, 300}); // another finger takes over
    driver.cancelAll();
    driver.touchUp(2, {300, 300}); // already cancelled
    // The window here has the canvas's size, so only y is turned over: 100 becomes 668. Pressing
    // finger 1 again ends its touch at the old place, whereas finger 2 cancels it. The stray move
    // and lifts leave no entry.
    EXPECT_EQ(f->events,
              (std::vector<std::string>{"began 1 100,668", "ended 1 100,668", "began 1 200,568",
                                        "cancelled 1 200,568", "began 2 300,468", "cancelled 2 300,468"}));
}
