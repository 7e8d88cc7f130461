// Timers: firing counts at frame boundaries, re-scheduling, repeat and delay, pause.
#include "../EngineFixture.h"

#include "engine/scene/Node.h"

#include <vector>

namespace {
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
    EXPECT_EQ(node->ticks, 3);
    driver.wait(2);
    EXPECT_EQ(node->ticks, 4);
    for (float dt : node->dts) EXPECT_NEAR(dt, 10.0f, 1e-3);
}

TEST_F(SchedulerTest, SchedulingAPendingSelectorKeepsItsElapsedTime) {
    // A second tap within the delay must not postpone the first one.
    node->schedule(schedule_selector(Counter::tick), 0, 0, 1.0f);
    driver.wait(0.5);
    node->schedule(schedule_selector(Counter::tick), 0, 0, 1.0f);
    driver.wait(0.45);
    EXPECT_EQ(node->ticks, 0);
    driver.wait(0.1);
    EXPECT_EQ(node->ticks, 1);
    driver.wait(2);
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(SchedulerTest, RescheduleTakesTheNewInterval) {
    node->schedule(schedule_selector(Counter::tick), 1.0f);
    driver.wait(0.5);
    node->schedule(schedule_selector(Counter::tick), 2.0f);
    driver.wait(1.45);
    EXPECT_EQ(node->ticks, 0);
    driver.wait(0.1);
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(SchedulerTest, RepeatCountsCallsAfterTheFirstAndDelayComesFirst) {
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
    driver.wait(0.55);
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(SchedulerTest, NodeOutsideARunningSceneDoesNotTick) {
    auto* loose = new Counter();
    loose->autorelease();
    loose->retain();
    loose->schedule(schedule_selector(Counter::tick), 0.1f);
    driver.wait(1);
    EXPECT_EQ(loose->ticks, 0);
    scene->addChild(loose);
    driver.wait(1);
    EXPECT_GE(loose->ticks, 9);
    loose->release();
}

TEST_F(SchedulerTest, RemovedNodeStopsItsTimersAndIsFreedSafely) {
    node->schedule(schedule_selector(Counter::tick), 0.1f);
    driver.wait(0.5);
    int before = node->ticks;
    node->removeFromParent();
    driver.wait(1); // the node is gone: its timer must not fire on freed memory
    EXPECT_GT(before, 0);
}
