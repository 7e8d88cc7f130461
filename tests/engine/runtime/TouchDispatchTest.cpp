// Touch dispatch: view-to-GL conversion, targeted handlers by priority with swallowing before the
// set handlers, one playing touch (a new finger takes over from a held one), and the back key.
#include "../EngineFixture.h"

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace {
// Feeds scripted finger events through the driver and compares the text logs that different kinds
// of listener write. Targeted handlers are asked one by one in touchBegan, and those that return
// true get the rest of that touch; layers in the default mode receive lists of touches after them.
// Recorders share one log through a pointer, so the order between handlers shows as well as the
// order of phases. Handlers are registered by address and are mostly locals, so a test removes
// them from the dispatcher before they go out of scope.
struct Recorder : fl::TargetedTouchDelegate {
    std::string name;
    bool claim;
    std::vector<std::string>* log;
    Recorder(std::string n, bool c, std::vector<std::string>* l) : name(std::move(n)), claim(c), log(l) {}
    bool touchBegan(fl::Touch* t) override {
        log->push_back(name + ":began" + std::to_string(t->id()));
        return claim;
    }
    void touchMoved(fl::Touch* t) override { log->push_back(name + ":moved" + std::to_string(t->id())); }
    void touchEnded(fl::Touch* t) override { log->push_back(name + ":ended" + std::to_string(t->id())); }
    void touchCancelled(fl::Touch* t) override { log->push_back(name + ":cancelled" + std::to_string(t->id())); }
};

class SetLayer : public fl::Layer {
public:
    std::vector<std::string> events;
    // Gains one location per touch in each phase, so while events carry a single touch, points[i]
    // belongs to events[i].
    std::vector<fl::Vec2> points;
    int backs = 0;
    static SetLayer* make() { return fl::createAutoreleased<SetLayer>(); }
    void touchesBegan(const std::vector<fl::Touch*>& ts) override { note("began", ts); }
    void touchesMoved(const std::vector<fl::Touch*>& ts) override { note("moved", ts); }
    void touchesEnded(const std::vector<fl::Touch*>& ts) override { note("ended", ts); }
    void touchesCancelled(const std::vector<fl::Touch*>& ts) override { note("cancelled", ts); }
    void keyBackClicked() override { ++backs; }
    // Writes the phase followed by the id of each touch in the list, such as "began 5", so two
    // fingers delivered together would show up in one entry.
    void note(const char* what, const std::vector<fl::Touch*>& ts) {
        std::string e = what;
        for (auto* t : ts) {
            e += " " + std::to_string(t->id());
            points.push_back(t->location());
        }
        events.push_back(e);
    }
};
} // namespace

TEST_F(EngineTest, ViewCoordinatesBecomeDesignPointsFromTheBottomLeft) {
    fl::Director& d = fl::Director::instance();
    d.setFrameSize({2048, 1536}); // a window twice the canvas: the canvas stretches over it
    // The canvas is 1024 by 768. x is 200 * 1024 / 2048 = 100; y is 100 * 768 / 1536 = 50 from the
    // top, so 718 from the bottom.
    fl::Vec2 gl = d.convertToGL({200, 100});
    EXPECT_FLOAT_EQ(gl.x, 100);
    EXPECT_FLOAT_EQ(gl.y, 768 - 50);
    fl::Vec2 back = d.convertToView(gl);
    EXPECT_FLOAT_EQ(back.x, 200);
    EXPECT_FLOAT_EQ(back.y, 100);
    d.setFrameSize({1280, 720}); // different shape: each axis stretches on its own
    // The bottom right corner of the window: x is 1280 * 1024 / 1280 = 1024, and y is 768 - 720 *
    // 768 / 720 = 0.
    gl = d.convertToGL({1280, 720});
    EXPECT_FLOAT_EQ(gl.x, 1024);
    EXPECT_FLOAT_EQ(gl.y, 0);
}

TEST_F(EngineTest, TargetedHandlersRunByPriorityAndSwallowBeforeLayers) {
    std::vector<std::string> log;
    Recorder late("late", true, &log), early("early", false, &log), swallow("menu", true, &log);
    auto& td = fl::Director::instance().touchDispatcher();
    SetLayer* layer = SetLayer::make();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // Lower numbers are asked first, so the order is early, menu, late whatever the order of
    // registration.
    td.addTargetedDelegate(&late, 10, false);
    td.addTargetedDelegate(&early, -200, false);
    td.addTargetedDelegate(&swallow, -128, true);

    driver.touchDown(0, {10, 10});
    driver.touchMove(0, {20, 20});
    driver.touchUp(0, {20, 20});
    // early sees the touch-down but does not claim; the menu claims and swallows: nobody else hears.
    EXPECT_EQ(log, (std::vector<std::string>{"early:began0", "menu:began0", "menu:moved0", "menu:ended0"}));
    EXPECT_TRUE(layer->events.empty());

    td.removeDelegate(&swallow);
    log.clear();
    driver.touchDown(1, {10, 10});
    driver.touchUp(1, {10, 10});
    // early refused the touch and hears no end. late claims without swallowing, so the layer gets
    // the same touch as well.
    EXPECT_EQ(log, (std::vector<std::string>{"early:began1", "late:began1", "late:ended1"}));
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 1", "ended 1"}));
    // The dispatcher was given the addresses of local recorders, so they must be taken out before
    // this function returns.
    td.removeDelegate(&late);
    td.removeDelegate(&early);
}

TEST_F(EngineTest, RestingFingerNeverBlocksAnotherFingersTaps) {
    SetLayer* layer = SetLayer::make();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    driver.touchDown(5, {100, 100}); // a thumb holding the tablet
    driver.touchMove(5, {110, 120});
    driver.touchDown(6, {512, 384}); // takes over: the thumb is cancelled at its last point
    driver.touchMove(5, {130, 140}); // the cancelled thumb is heard no more
    driver.touchUp(6, {512, 384});
    // A second tap while finger 5 is still physically down. Its lift in the middle of this tap
    // must neither end the tap nor add an entry.
    driver.touchDown(6, {600, 300});
    driver.touchUp(5, {130, 140});
    driver.touchUp(6, {600, 300});
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 5", "moved 5", "cancelled 5", "began 6", "ended 6",
                                                       "began 6", "ended 6"}));
    ASSERT_EQ(layer->points.size(), 7u);
    // Index 2 is the cancellation. It reports 110, 120, the last point heard while finger 5 was
    // playing, and not 130, 140, where it moved afterwards.
    EXPECT_FLOAT_EQ(layer->points[2].x, 110);
    EXPECT_FLOAT_EQ(layer->points[2].y, 768 - 120);
    EXPECT_FLOAT_EQ(layer->points[6].x, 600);
    EXPECT_FLOAT_EQ(layer->points[6].y, 768 - 300);
}

// Every host goes through the dispatcher, so the handover holds for targeted handlers too: the held
// touch is cancelled where it was claimed, and handlers never hold two touches at once.
TEST_F(EngineTest, ANewFingerCancelsTheHeldTouchEverywhereItWasClaimed) {
    std::vector<std::string> log;
    Recorder menu("menu", true, &log), watcher("watch", false, &log);
    SetLayer* layer = SetLayer::make();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    auto& td = fl::Director::instance().touchDispatcher();
    td.addTargetedDelegate(&watcher, -200, false);
    td.addTargetedDelegate(&menu, -128, false);
    // The watcher refuses each touch, so it logs only the beginnings; the menu and the layer are
    // the ones owed a cancellation.
    driver.touchDown(0, {10, 10});
    // The cancellation of touch 0 is delivered before touch 1 begins, so a handler that tracks one
    // touch can clear its state in between.
    driver.touchDown(1, {20, 20});
    EXPECT_EQ(td.playingTouch()->id(), 1);
    // Touch 0 was already cancelled, so its lift is ignored and touch 1 stays the playing one.
    driver.touchUp(0, {10, 10});
    driver.touchUp(1, {20, 20});
    EXPECT_EQ(td.playingTouch(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"watch:began0", "menu:began0", "menu:cancelled0", "watch:began1",
                                             "menu:began1", "menu:ended1"}));
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 0", "cancelled 0", "began 1", "ended 1"}));
    // Several fingers in one event: only the first plays.
    log.clear();
    // These touches bypass the driver to put two fingers into one event. The test made them with
    // new, so it releases its own references afterwards.
    auto* a = new fl::Touch(7, {30, 30});
    auto* b = new fl::Touch(8, {40, 40});
    td.dispatch(fl::TouchDispatcher::Phase::Began, {a, b});
    td.dispatch(fl::TouchDispatcher::Phase::Ended, {a, b});
    // Touch 8 appears in neither phase: it is not queued or promoted when 7 ends, although both
    // are in the same list.
    EXPECT_EQ(log, (std::vector<std::string>{"watch:began7", "menu:began7", "menu:ended7"}));
    a->release();
    b->release();
    td.removeDelegate(&menu);
    td.removeDelegate(&watcher);
}

// A finger that comes down while events are off (a transition) never plays; the held one lifting
// then is forgotten, so the next screen does not hear a stale touch.
TEST_F(EngineTest, TouchesDuringATransitionNeverPlayLater) {
    SetLayer* layer = SetLayer::make();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    auto& td = fl::Director::instance().touchDispatcher();
    driver.touchDown(0, {10, 10});
    td.setDispatchEvents(false);
    driver.touchDown(1, {20, 20});
    // With events off, the lift produces no "ended" entry but still clears the playing touch. If
    // touch 0 stayed recorded, the touch-down of 2 would first cancel it and add "cancelled 0" to
    // the log.
    driver.touchUp(0, {10, 10});
    td.setDispatchEvents(true);
    // Events are on again, but touch 1 never began for the dispatcher, so its lift has nothing to
    // end.
    driver.touchUp(1, {20, 20});
    driver.touchDown(2, {30, 30});
    driver.touchUp(2, {30, 30});
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 0", "began 2", "ended 2"}));
}

TEST_F(EngineTest, LayersHearTouchesAndBackKeyOnlyWhileRunningAndSwitchedOn) {
    SetLayer* layer = SetLayer::make();
    // The extra reference keeps the layer alive while it has no parent, both before addChild and
    // after removeFromParent. The final release balances it.
    layer->retain();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    driver.touchDown(0, {1, 1}); // not in a running scene yet
    driver.touchUp(0, {1, 1});
    driver.backKey();
    EXPECT_TRUE(layer->events.empty());
    EXPECT_EQ(layer->backs, 0);
    // The switches were set before the layer joined the scene and are not set again, so joining is
    // enough to make the stored settings take effect.
    scene->addChild(layer);
    driver.backKey();
    EXPECT_EQ(layer->backs, 1);
    layer->setKeypadEnabled(false);
    driver.backKey();
    EXPECT_EQ(layer->backs, 1);
    layer->setTouchEnabled(false);
    driver.touchDown(0, {1, 1});
    driver.touchUp(0, {1, 1});
    // The layer was in the scene for this touch, so here it is the switch alone that keeps it
    // quiet.
    EXPECT_TRUE(layer->events.empty());
    layer->removeFromParent();
    layer->release();
}

TEST_F(EngineTest, HandlerThatRegistersAnotherDuringAnEventIsSafe) {
    std::vector<std::string> log;
    // Changes the handler list twice in the middle of a touch-down: it adds a handler that sorts
    // ahead of itself and removes itself while it is being called.
    struct Adder : fl::TargetedTouchDelegate {
        fl::TargetedTouchDelegate* other;
        bool touchBegan(fl::Touch*) override {
            fl::Director::instance().touchDispatcher().addTargetedDelegate(other, -500, true);
            fl::Director::instance().touchDispatcher().removeDelegate(this);
            return false;
        }
    };
    Recorder r("new", true, &log);
    Adder a;
    a.other = &r;
    auto& td = fl::Director::instance().touchDispatcher();
    td.addTargetedDelegate(&a, 0, false);
    driver.touchDown(0, {1, 1});
    driver.touchUp(0, {1, 1});
    // Nothing for touch 0 reaches the new handler, not even its end, because it was never asked to
    // claim that touch.
    EXPECT_TRUE(log.empty()); // joins from the next event
    driver.touchDown(1, {1, 1});
    EXPECT_EQ(log, std::vector<std::string>{"new:began1"});
    driver.touchUp(1, {1, 1});
    td.removeDelegate(&r);
    // The removal asked for inside the callback took effect, so only r needed removing here.
    EXPECT_FALSE(td.isRegistered(&a));
}

namespace {
/// A layer taking single touches through a targeted handler, the way the toolkit's touch menus do.
class SingleTouchLayer : public fl::Layer {
public:
    std::vector<std::string> events;
    // Returned from touchBegan. When false, the layer logs the beginning and hears nothing more of
    // that touch.
    bool claim = true;
    static SingleTouchLayer* make() { return fl::createAutoreleased<SingleTouchLayer>(); }
    bool touchBegan(fl::Touch* t) override {
        events.push_back("began " + std::to_string(t->id()));
        return claim;
    }
    void touchMoved(fl::Touch* t) override { events.push_back("moved " + std::to_string(t->id())); }
    void touchEnded(fl::Touch* t) override { events.push_back("ended " + std::to_string(t->id())); }
};
} // namespace

TEST_F(EngineTest, SingleTouchLayersClaimTouchesAndSwallowOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool swallows, claims;
        // Expected logs of the single-touch layer and of the plain layer beside it. Swallowing
        // depends on the claim: in the "refuses" case it is switched on, yet the plain layer still
        // hears the whole touch.
        std::vector<std::string> single, sets;
    } cases[] = {
        {"claims and swallows", true, true, {"began 0", "moved 0", "ended 0"}, {}},
        {"claims without swallowing", false, true, {"began 0", "moved 0", "ended 0"},
         {"began 0", "moved 0", "ended 0"}},
        {"refuses", true, false, {"began 0"}, {"began 0", "moved 0", "ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingleTouchLayer* single = SingleTouchLayer::make();
        // Switches the layer from lists of touches to one touch per call, which makes it a
        // targeted handler with the priority and swallowing set below.
        single->setTouchMode(true);
        single->setTouchPriority(0);
        single->setSwallowsTouches(c.swallows);
        single->claim = c.claims;
        single->setTouchEnabled(true);
        SetLayer* sets = SetLayer::make();
        sets->setTouchEnabled(true);
        scene->addChild(sets);
        scene->addChild(single); // registered later, still asked first
        driver.touchDown(0, {10, 10});
        driver.touchMove(0, {20, 20});
        driver.touchUp(0, {20, 20});
        EXPECT_EQ(single->events, c.single);
        EXPECT_EQ(sets->events, c.sets);
        // Removes both layers so that the next case starts with a fresh pair and the old ones do
        // not hear or swallow its touches.
        scene->removeAllChildren();
    }
}

TEST_F(EngineTest, ACancelledTouchReachesTheHandlerThatClaimedItOnce) {
    std::vector<std::string> log;
    // Claims every touch but records only cancellations, so the log counts exactly how often a
    // cancellation is delivered.
    struct Canceller : fl::TargetedTouchDelegate {
        std::vector<std::string>* log;
        bool touchBegan(fl::Touch*) override { return true; }
        void touchCancelled(fl::Touch* t) override { log->push_back("cancelled " + std::to_string(t->id())); }
    } c;
    c.log = &log;
    auto& td = fl::Director::instance().touchDispatcher();
    td.addTargetedDelegate(&c, 0, false);
    driver.touchDown(4, {10, 10});
    driver.cancelAll();
    driver.cancelAll(); // nothing is down any more
    // The finger lifts after its touch was cancelled; this must not bring a second cancellation.
    driver.touchUp(4, {10, 10});
    EXPECT_EQ(log, std::vector<std::string>{"cancelled 4"});
    td.removeDelegate(&c);
}
