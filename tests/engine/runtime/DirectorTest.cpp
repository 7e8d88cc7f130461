// Scene changes at frame boundaries, lifecycle order, application callbacks and animation stop.
#include "../EngineFixture.h"

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace {
// Logs scene enter, exit and destruction as text in one shared list, so a test can compare the
// exact order of lifecycle steps after stepping whole frames. Director calls made between frames
// are requests, and driver.frames(1) is what carries them out. The list outlives a single test, so
// the tests that read it clear it first.
std::vector<std::string> g_events;

class Watched : public fl::Scene {
public:
    std::string name;
    static Watched* make(std::string n) {
        auto* s = fl::createAutoreleased<Watched>();
        s->name = std::move(n);
        return s;
    }
    void onEnter() override {
        fl::Scene::onEnter();
        g_events.push_back(name + " enter");
    }
    // Mirrors onEnter: the entry is written before the base class leaves the scene, while onEnter
    // writes after the base class has entered it.
    void onExit() override {
        g_events.push_back(name + " exit");
        fl::Scene::onExit();
    }
    ~Watched() override { g_events.push_back(name + " gone"); }
};

class SelfReplacing : public fl::Layer {
public:
    static SelfReplacing* make() { return fl::createAutoreleased<SelfReplacing>(); }
    void keyBackClicked() override {
        // A handler replacing its own scene: this layer must survive until the frame boundary.
        fl::Director::instance().replaceScene(Watched::make("next"));
        setTag(42); // still alive here
    }
};
} // namespace

TEST_F(EngineTest, ReplaceTakesEffectAtTheNextFrameBoundary) {
    g_events.clear();
    fl::Director& d = fl::Director::instance();
    d.replaceScene(Watched::make("a"));
    EXPECT_EQ(d.runningScene(), scene);
    driver.frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a enter"}));
    d.replaceScene(Watched::make("b"));
    driver.frames(1);
    // The log is cumulative. Scene b enters only after a has exited and been destroyed, so the two
    // do not overlap.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a enter", "a exit", "a gone", "b enter"}));
}

TEST_F(EngineTest, HandlerCanReplaceItsOwnScene) {
    g_events.clear();
    SelfReplacing* layer = SelfReplacing::make();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    driver.backKey();
    // The tag has to be read before the next frame, which frees the layer with its scene and
    // leaves this pointer dangling.
    EXPECT_EQ(layer->tag(), 42);
    driver.frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"next enter"}));
    driver.backKey(); // the old layer is gone and no longer hears the key
    driver.frames(1);
    // A second reaction to the key would have brought in another scene and lengthened the log.
    EXPECT_EQ(g_events.size(), 1u);
}

TEST_F(EngineTest, PushAndPopKeepTheSuspendedScene) {
    g_events.clear();
    fl::Director& d = fl::Director::instance();
    Watched* over = Watched::make("over");
    d.pushScene(over);
    driver.frames(1);
    EXPECT_EQ(d.runningScene(), over);
    d.popScene();
    driver.frames(1);
    EXPECT_EQ(d.runningScene(), scene);
    EXPECT_EQ(g_events, (std::vector<std::string>{"over enter", "over exit", "over gone"}));
}

TEST_F(EngineTest, StoppedAnimationFreezesTime) {
    fl::Director& d = fl::Director::instance();
    double t0 = d.totalTime();
    d.stopAnimation();
    driver.frames(30);
    EXPECT_EQ(d.totalTime(), t0);
    d.startAnimation();
    driver.frames(30);
    // 30 frames of 1/60 s add 0.5 s; the frames run while stopped are not made up later.
    EXPECT_NEAR(d.totalTime() - t0, 0.5, 1e-6);
}

TEST_F(EngineTest, AutoreleasedObjectsNobodyKeepsAreFreedAtTheFrameEnd) {
    g_events.clear();
    Watched::make("orphan");
    EXPECT_TRUE(g_events.empty());
    driver.frames(1);
    EXPECT_EQ(g_events, std::vector<std::string>{"orphan gone"});
}
