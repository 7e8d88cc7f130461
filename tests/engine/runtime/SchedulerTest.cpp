// Timers: firing counts at frame boundaries, re-scheduling, repeat and delay, pause.
#include "../EngineFixture.h"

#include "engine/scene/Node.h"

#include <vector>

namespace {
// Counts timer and per-frame callbacks on a node in the running scene while the driver advances
// time in steps of 1/60 s. Tests schedule a selector, let a stretch of time pass, and compare the
// counts just before and just after a call is due. A second node type changes the schedule from
// inside its own callbacks, to check that the scheduler survives edits made while it is iterating.
// Timers advance only while their node is in the running scene and not paused.
class Counter : public fl::Node {
public:
    int ticks = 0, others = 0, updates = 0;
    std::vector<float> dts;
    void tick(float dt) {
        ++ticks;
        dts.push_back(dt);
    }
    void other(float) { ++others; }
    void update(float) override { ++updates; }
};
} // namespace

class SchedulerTest : public EngineTest {
protected:
    // The base SetUp goes first because it provides the scene. After autorelease the scene's child
    // list is what keeps the node alive, so the raw pointer is good only until the node is
    // removed.
    void SetUp() override {
        EngineTest::SetUp();
        node = new Counter();
        node->autorelease();
        scene->addChild(node);
    }
    Counter* node = nullptr;
};

TEST_F(SchedulerTest, TenSecondTimerFiresThreeTimesBy39sAndFourBy41s) {
    node->schedule(schedule_selector(Counter::tick), 10.0f);
    driver.wait(39);
    // Calls fall due at 10, 20 and 30 s; the fourth, at 40 s, lies between the two checks.
    EXPECT_EQ(node->ticks, 3);
    driver.wait(2);
    EXPECT_EQ(node->ticks, 4);
    // The callback receives the time since its previous call, here the interval, not the length of
    // the frame.
    for (float dt : node->dts) EXPECT_NEAR(dt, 10.0f, 1e-3);
}

TEST_F(SchedulerTest, SchedulingAPendingSelectorKeepsItsElapsedTime) {
    // A second tap within the delay must not postpone the first one.
    node->schedule(schedule_selector(Counter::tick), 0, 0, 1.0f);
    driver.wait(0.5);
    node->schedule(schedule_selector(Counter::tick), 0, 0, 1.0f);
    // Now 0.95 s after the first request but only 0.45 s after the second. The call comes at 1.0
    // s; had the second request restarted the delay, it would come at 1.5 s.
    driver.wait(0.45);
    EXPECT_EQ(node->ticks, 0);
    driver.wait(0.1);
    EXPECT_EQ(node->ticks, 1);
    driver.wait(2);
    // The second request was merged into the first, so no further call is waiting.
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(SchedulerTest, RescheduleTakesTheNewInterval) {
    node->schedule(schedule_selector(Counter::tick), 1.0f);
    driver.wait(0.5);
    node->schedule(schedule_selector(Counter::tick), 2.0f);
    // Total 1.95 s. The old interval would have fired at 1.0 s; the new one fires at 2.0 s,
    // counting the 0.5 s already elapsed.
    driver.wait(1.45);
    EXPECT_EQ(node->ticks, 0);
    driver.wait(0.1);
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(SchedulerTest, RepeatCountsCallsAfterTheFirstAndDelayComesFirst) {
    // Calls come at 0.5, 1.5 and 2.5 s: one after the delay plus two repeats. The timer then
    // removes itself, which the isScheduled check confirms.
    node->schedule(schedule_selector(Counter::tick), 1.0f, 2, 0.5f);
    driver.wait(0.49);
    EXPECT_EQ(node->ticks, 0);
    driver.wait(0.02);
    EXPECT_EQ(node->ticks, 1);
    driver.wait(10);
    EXPECT_EQ(node->ticks, 3);
    EXPECT_FALSE(node->isScheduled(schedule_selector(Counter::tick)));
}

TEST_F(SchedulerTest, OnceAndUnscheduleAndEveryFrame) {
    node->scheduleOnce(schedule_selector(Counter::tick), 0.25f);
    // With no interval given the selector runs once a frame, hence 60 calls in 60 frames.
    node->schedule(schedule_selector(Counter::other));
    node->scheduleUpdate();
    driver.frames(60);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(node->others, 60);
    EXPECT_EQ(node->updates, 60);
    node->unschedule(schedule_selector(Counter::other));
    node->unscheduleUpdate();
    driver.frames(10);
    EXPECT_EQ(node->others, 60);
    EXPECT_EQ(node->updates, 60);
}

TEST_F(SchedulerTest, PausedNodeWaitsAndResumesWhereItWas) {
    node->schedule(schedule_selector(Counter::tick), 1.0f);
    driver.wait(0.5);
    node->pauseSchedulerAndActions();
    driver.wait(5);
    EXPECT_EQ(node->ticks, 0);
    node->resumeSchedulerAndActions();
    // Running time is 0.5 + 0.55 = 1.05 s, just past the interval; the 5 s spent paused do not
    // count.
    driver.wait(0.55);
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(SchedulerTest, NodeOutsideARunningSceneDoesNotTick) {
    auto* loose = new Counter();
    loose->autorelease();
    // Nothing else holds the node while it has no parent, so this reference carries it past the
    // end-of-frame release. The release at the end of the test balances it.
    loose->retain();
    loose->schedule(schedule_selector(Counter::tick), 0.1f);
    driver.wait(1);
    EXPECT_EQ(loose->ticks, 0);
    scene->addChild(loose);
    driver.wait(1);
    // About 10 calls fit into one second; the bound leaves room for one fewer.
    EXPECT_GE(loose->ticks, 9);
    loose->release();
}

TEST_F(SchedulerTest, RemovedNodeStopsItsTimersAndIsFreedSafely) {
    node->schedule(schedule_selector(Counter::tick), 0.1f);
    driver.wait(0.5);
    // The count is copied out because the node pointer dangles once the node is removed.
    int before = node->ticks;
    node->removeFromParent();
    driver.wait(1); // the node is gone: its timer must not fire on freed memory
    EXPECT_GT(before, 0);
}

namespace {
/// Timer callbacks that change the schedule under the scheduler's feet.
class Meddler : public fl::Node {
public:
    int selfStops = 0, spawned = 0, removals = 0;
    void stopMyself(float) {
        ++selfStops;
        unschedule(schedule_selector(Meddler::stopMyself));
    }
    // The new timer is added while the current one is being called, and its 0.1 s counts from this
    // call.
    void startAnother(float) {
        schedule(schedule_selector(Meddler::another), 0.1f);
        unschedule(schedule_selector(Meddler::startAnother));
    }
    void another(float) { ++spawned; }
    void leave(float) {
        ++removals;
        removeFromParent(); // frees this node: nothing of it may be touched afterwards
    }
};
} // namespace

TEST_F(SchedulerTest, UnscheduleAllStopsEveryTimerAndTheUpdate) {
    node->schedule(schedule_selector(Counter::tick), 0.1f);
    node->schedule(schedule_selector(Counter::other), 0.2f);
    node->scheduleUpdate();
    driver.wait(1);
    EXPECT_EQ(node->ticks, 10);
    EXPECT_EQ(node->others, 5);
    EXPECT_EQ(node->updates, 60);
    node->unscheduleAllSelectors();
    driver.wait(1);
    EXPECT_EQ(node->ticks, 10);
    EXPECT_EQ(node->others, 5);
    EXPECT_EQ(node->updates, 60);
    EXPECT_FALSE(node->isScheduled(schedule_selector(Counter::tick)));
}

TEST_F(SchedulerTest, ALongFrameFiresATimerOnceForEveryIntervalItSpans) {
    node->schedule(schedule_selector(Counter::tick), 0.1f);
    // Calls the main loop directly to get one 0.35 s frame. Calls are due at 0.1, 0.2 and 0.3 s,
    // and each is passed 0.1 rather than the whole frame time.
    fl::Director::instance().mainLoop(0.35f);
    EXPECT_EQ(node->ticks, 3);
    for (float dt : node->dts) EXPECT_NEAR(dt, 0.1f, 1e-5);
    driver.wait(0.05); // the 0.05 s left over counts toward the next call
    EXPECT_EQ(node->ticks, 4);
}

TEST_F(SchedulerTest, TimersFromAMomentOnEveryFrameAfterADelay) {
    struct Case {
        const char* name;
        float interval, delay;
        unsigned repeat;
        // Frame numbers are seconds times 60: a 0.25 s delay ends on frame 15, and a zero interval
        // then fires on 16 and 17. Without a delay the first call waits one full interval, so 0.2
        // s gives 12 and 24.
        std::vector<int> firingFrames; // within the first 40 frames
    } cases[] = {
        {"every frame after a 0.25 s delay, twice more", 0, 0.25f, 2, {15, 16, 17}},
        {"every 0.2 s, no delay, once more", 0.2f, 0, 1, {12, 24}},
        {"every 0.1 s after 0.5 s, for ever", 0.1f, 0.5f, fl::Node::kRepeatForever, {30, 36}},
        {"once after 0.4 s", 0, 0.4f, 0, {24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* n = new Counter();
        n->autorelease();
        scene->addChild(n);
        n->schedule(schedule_selector(Counter::tick), c.interval, c.repeat, c.delay);
        std::vector<int> fired;
        for (int f = 1; f <= 40; ++f) {
            int before = n->ticks;
            driver.frames(1);
            if (n->ticks != before) fired.push_back(f);
        }
        EXPECT_EQ(fired, c.firingFrames);
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesScheduleOthersOrRemoveTheirNode) {
    auto* m = new Meddler();
    m->autorelease();
    scene->addChild(m);
    m->schedule(schedule_selector(Meddler::stopMyself), 0.1f);
    m->schedule(schedule_selector(Meddler::startAnother), 0.1f);
    driver.wait(1.05);
    EXPECT_EQ(m->selfStops, 1);
    EXPECT_EQ(m->spawned, 9); // started at 0.1 s, every 0.1 s after
    EXPECT_FALSE(m->isScheduled(schedule_selector(Meddler::startAnother)));
    m->unscheduleAllSelectors();

    auto* leaver = new Meddler();
    leaver->autorelease();
    scene->addChild(leaver);
    leaver->schedule(schedule_selector(Meddler::leave), 0.1f);
    leaver->scheduleUpdate();
    // Scheduled after the leaver, so the scheduler still has to reach this timer in the pass where
    // the leaver's node disappears.
    node->schedule(schedule_selector(Counter::tick), 0.1f); // a neighbour in the same timer list
    driver.wait(1); // the leaver is freed in its first call; the scheduler carries on
    // The two left are the fixture's node and m. The leaver's own counter cannot be checked
    // because its memory is gone.
    EXPECT_EQ(scene->childrenCount(), 2u);
    EXPECT_EQ(node->ticks, 10);
}
