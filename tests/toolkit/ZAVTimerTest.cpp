// ZAVTimer: every form fires at the right frames of a running scene stepped at 60 frames a second,
// and pausing, cancelling and the per-frame update work on the node's own timers.
#include "toolkit/ZAVTimer.h"

#include "engine/action/Action.h"

#include "NodeWrapperFixture.h"

#include <vector>

namespace {

// Records the frame (counted by the test) and elapsed time of every call.
class Ticker : public fl::Node {
public:
    explicit Ticker(const int* frame) : frame_(frame) {}
    void tick(float dt) {
        ticks.push_back(*frame_);
        elapsed.push_back(dt);
    }
    void other(float) { others.push_back(*frame_); }
    void update(float dt) override { updates.push_back(*frame_); }

    std::vector<int> ticks, others, updates;
    std::vector<float> elapsed;

private:
    const int* frame_;
};

class ZAVTimerTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        NodeWrapperTest::SetUp();
        ticker = new Ticker(&frameNo);
        scene->addChild(ticker);
        ticker->release(); // the scene owns it
        ASSERT_TRUE(ticker->isRunning());
    }
    /// Runs frames up to and including frame number `last` (frames after the set-up count from 1).
    void runTo(int last) {
        while (frameNo < last) {
            ++frameNo;
            frame();
        }
    }

    int frameNo = 0;
    Ticker* ticker = nullptr;
};

const fl::SEL_SCHEDULE kTick = schedule_selector(Ticker::tick);
const fl::SEL_SCHEDULE kOther = schedule_selector(Ticker::other);

TEST_F(ZAVTimerTest, EveryFrame) {
    ZAVTimer::ZAVSchedule(ticker, kTick);
    runTo(5);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NEAR(ticker->elapsed[0], 1 / 60.f, 1e-6);
}

TEST_F(ZAVTimerTest, EveryInterval) {
    ZAVTimer::ZAVSchedule(ticker, kTick, 0.5f);
    runTo(100);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{30, 60, 90}));
    EXPECT_FLOAT_EQ(ticker->elapsed[0], 0.5f);
}

TEST_F(ZAVTimerTest, DelayThenIntervalForTheGivenRepeats) {
    // First after 0.25 s (frame 15), then every 0.5 s, 2 more times.
    ZAVTimer::ZAVSchedule(ticker, kTick, 0.5f, 2, 0.25f);
    runTo(300);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{15, 45, 75}));
}

TEST_F(ZAVTimerTest, OnceAfterTheDelay) {
    ZAVTimer::ZAVScheduleOnce(ticker, kTick, 0.1f);
    runTo(120);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{6}));
    EXPECT_FALSE(ticker->isScheduled(kTick));
}

TEST_F(ZAVTimerTest, UnscheduleOneOrAll) {
    ZAVTimer::ZAVSchedule(ticker, kTick);
    ZAVTimer::ZAVSchedule(ticker, kOther, 0.05f); // frames 3, 6, ...
    ZAVTimer::ZAVScheduleUpdate(ticker);
    runTo(3);
    ZAVTimer::ZAVUnschedule(ticker, kTick);
    runTo(6);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ticker->others, (std::vector<int>{3, 6}));
    EXPECT_EQ(ticker->updates.size(), 6u);

    ZAVTimer::ZAVUnscheduleAllSelectors(ticker);
    runTo(20);
    EXPECT_EQ(ticker->others, (std::vector<int>{3, 6}));
    EXPECT_FALSE(ticker->isScheduled(kOther));
}

TEST_F(ZAVTimerTest, PauseAndResumeHoldTimersAndActions) {
    ZAVTimer::ZAVSchedule(ticker, kTick, 0.1f); // frames 6, 12, ...
    ticker->runAction(fl::ActionInterval::create(0.2f));
    runTo(3);
    ZAVTimer::ZAVPauseSchedulerAndActions(ticker);
    runTo(50);
    EXPECT_TRUE(ticker->ticks.empty());
    EXPECT_EQ(ticker->numberOfRunningActions(), 1u);
    ZAVTimer::ZAVResumeSchedulerAndActions(ticker);
    // 3 frames had passed before the pause: the timer needs 3 more, the 12-frame action 9 more.
    runTo(53);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{53}));
    runTo(58);
    EXPECT_EQ(ticker->numberOfRunningActions(), 1u);
    runTo(59);
    EXPECT_EQ(ticker->numberOfRunningActions(), 0u);
}

TEST_F(ZAVTimerTest, PerFrameUpdateAndADirectCall) {
    ZAVTimer::ZAVScheduleUpdate(ticker);
    runTo(4);
    EXPECT_EQ(ticker->updates, (std::vector<int>{1, 2, 3, 4}));
    ZAVTimer::ZAVUnscheduleUpdate(ticker);
    runTo(10);
    EXPECT_EQ(ticker->updates.size(), 4u);

    ZAVTimer::ZAVUpdate(ticker, 0.25f); // now, without a frame
    EXPECT_EQ(ticker->updates, (std::vector<int>{1, 2, 3, 4, 10}));
}

TEST_F(ZAVTimerTest, ANodeOutsideARunningSceneWaitsUntilItJoinsOne) {
    auto* loose = new Ticker(&frameNo);
    ZAVTimer::ZAVSchedule(loose, kTick);
    runTo(5);
    EXPECT_TRUE(loose->ticks.empty());
    scene->addChild(loose);
    runTo(7);
    EXPECT_EQ(loose->ticks, (std::vector<int>{6, 7}));
    loose->release();
}

} // namespace
