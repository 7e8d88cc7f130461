// The garden-care jobs' shared pieces on a bare layer over the real asset pack: a crossing's two legs
// and its flag, the patrol's turns and its fixed middle, and a walk along a fixed path.
#include "scenes/frame/MiniGameFixture.h"

#include "scenes/care/GardenMotion.h"

#include "engine/scene/Layer.h"
#include "toolkit/ZAVImage.h"

namespace {
// Runs crossOnce, walkPatrol and walkPath on one picture at a time and checks where it stands once
// a known time has passed. SetUp puts up the layer that bug() adds to, so the base SetUp has to
// run first. The waits run 0.02 s past a leg's end, so the leg has finished when the position is
// read.
class GardenMotionTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        room = showBareLayer();
    }
    ZAVImage* bug(fl::Vec2 at) {
        return addCritter(room, {"plant_watering_eyal.png", at, 5, nullptr, 0, 0, 0});
    }
    // The node must really be a Sprite, as the cast is unchecked. It reads the flip flag, not the
    // scale, so a squeeze does not disturb it.
    static bool mirrored(const fl::Node* n) { return static_cast<const fl::Sprite*>(n)->isFlipX(); }
    fl::Layer* room = nullptr;
};
} // namespace

TEST_F(GardenMotionTest, ACrossingTakesTheLegItsFlagChoosesAndFlipsTheFlag) {
    const Crossing c = {{7, {100, Per::One, 200, Per::One}, 2, false},
                        {1007, {300, Per::One, 400, Per::One}, 3, true}};
    ZAVImage* b = bug({500, 500});
    int direction = 1;
    for (int leg = 0; leg < 4; ++leg) {
        SCOPED_TRACE(leg);
        // Read before the call, because crossOnce changes direction at once: 1 takes the leg to x
        // 7 and leaves 0, 0 takes the leg to x 1007 and leaves 1.
        const bool first = direction == 1;
        crossOnce(b, direction, c);
        EXPECT_EQ(direction, first ? 0 : 1);
        EXPECT_EQ(mirrored(b), !first);
        driver.wait(first ? 2.02 : 3.02);
        EXPECT_NEAR(b->position().x, first ? 7 : 1007, 0.01);
        EXPECT_GE(b->position().y, first ? 100 : 300);
        EXPECT_LE(b->position().y, first ? 200 : 400);
    }
}

TEST_F(GardenMotionTest, APatrolTurnsAtEachEndAndWalksAroundItsFixedMiddle) {
    struct Case {
        Patrol patrol;
        bool squeezes;
    } cases[] = {
        {{150, 2, false, 0, true}, false},
        {{200, 3, true, 0.8f}, true},
        {{200, 2, false}, false},
    };
    for (const Case& c : cases) {
        const Patrol& p = c.patrol;
        SCOPED_TRACE(p.seconds);
        const fl::Vec2 middle = {500, 300};
        ZAVImage* b = bug(middle);
        // Reach 150 in 2 s gives 4.5 points. The leg back covers 300 points in 2 s, so the 0.02 s
        // overrun moves the bug about 3 points past the turn, still within that.
        const float frames = p.reach / p.seconds * 0.06f; // a few frames of walking: where the legs meet
        walkPatrol(b, middle, p);
        EXPECT_EQ(mirrored(b), p.outMirrored) << "turned at once";
        driver.wait(p.seconds + 0.02);
        EXPECT_NEAR(b->position().x, middle.x + p.reach, frames);
        EXPECT_EQ(mirrored(b), !p.outMirrored);
        // This leg spans both sides of the middle, twice the reach, in the same time as the first.
        driver.wait(p.seconds);
        EXPECT_NEAR(b->position().x, middle.x - p.reach, frames);
        EXPECT_NEAR(b->position().y, middle.y, 0.01);
        if (c.squeezes) {
            driver.wait(0.4);
            EXPECT_NEAR(b->scaleX(), p.squeeze, 0.01);
            driver.wait(1.2);
            EXPECT_NEAR(b->scaleX(), 1, 0.01);
        }
        if (p.forever) {
            // Round two walks the same way round the same middle, it does not drift.
            EXPECT_EQ(mirrored(b), p.outMirrored);
            driver.wait(p.seconds);
            EXPECT_NEAR(b->position().x, middle.x + p.reach, frames);
            driver.wait(p.seconds);
            EXPECT_NEAR(b->position().x, middle.x - p.reach, frames);
        }
        b->removeFromParent();
    }
}

TEST_F(GardenMotionTest, AWalkAlongAPathMovesTurnsAndMirrorsInTurn) {
    // The steps end at 1, 1.5, 1.5 and 2.5 s, as the mirror takes no time.
    const PathStep steps[] = {
        {PathStep::Move, {600, 400}, 0, 1},
        {PathStep::Turn, {}, -60, 0.5f},
        {PathStep::MirrorY, {}, 0, 0, true},
        {PathStep::Move, {700, 400}, 0, 1},
    };
    ZAVImage* b = bug({500, 400});
    b->applyAction(walkPath(steps, int(std::size(steps))));
    driver.wait(1.02);
    EXPECT_NEAR(b->position().x, 600, 0.01);
    // Still unflipped at 1.02 s, since the mirror waits for the turn to end.
    EXPECT_FALSE(b->isFlipY());
    driver.wait(0.5);
    EXPECT_NEAR(b->rotation(), -60, 0.01);
    EXPECT_TRUE(b->isFlipY());
    driver.wait(1);
    EXPECT_NEAR(b->position().x, 700, 0.01);
}
