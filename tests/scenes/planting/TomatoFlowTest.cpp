// The tomato flow of the vegetable job (kind 5) on the real asset pack: what it builds, the dig,
// plant and refill machine as the tomato runs it, the leaves and then the tomatoes growing by their
// steps per spray pass, the spray ceiling, the sinking can, pulling the tomatoes down (tomato 1 only
// once the harvest has begun), and the completion once.
#include "VegetableFixture.h"

namespace {

class TomatoTest : public VegetableTest {
protected:
    void SetUp() override {
        VegetableTest::SetUp();
        start(5);
    }
    /// The finger that puts the spray box over the sapling.
    fl::Vec2 sprayOnPlant() const {
        const fl::Rect plant = worldBox(veg->sapling());
        return sprayAim({plant.midX(), plant.minY() + 100}, 400);
    }
    /// One spray pass (a drag event over the sapling).
    void pass(int n) {
        const fl::Vec2 aim = sprayOnPlant();
        to({aim.x + ((n & 1) ? 2.f : -2.f), aim.y});
        run(1);
    }
    bool leavesFull() const {
        for (int i = 1; i <= Plant_Vegetable_View::kLeafCount; ++i)
            if (veg->leaf(i)->scaleY() < 1) return false;
        return true;
    }
};

TEST_F(TomatoTest, TheTomatoBuildsItsPitSaplingLeavesAndTomatoesInPlaceOfHolesAndBag) {
    EXPECT_TRUE(allWithImage("vagetable_sand2.png").empty());
    EXPECT_TRUE(allWithImage("Bag_Close.png").empty());
    EXPECT_EQ(allWithImage("Sand_Hole.png").size(), 1u);
    for (const char* piece : {"Sand_Part1.png", "Sand_Part2.png", "Sand_Part3.png"})
        EXPECT_EQ(allWithImage(piece).size(), 1u) << piece;
    EXPECT_EQ(allWithImage("seed1.png").size(), 3u) << "the three targets";
    EXPECT_EQ(shown("Sand_Hole.png"), 0);
    EXPECT_TRUE(near(veg->sapling()->position(), {1200, 299}));
    EXPECT_EQ(allWithImage("Tomato_Leaf.png").size(), 8u);
    EXPECT_EQ(veg->produceCount(), 4);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(veg->tomato(j)->scale(), 0);
        ASSERT_NE(veg->face(j), nullptr);
        EXPECT_EQ(veg->face(j)->parent(), veg->tomato(j));
    }
    EXPECT_EQ(veg->face(5), nullptr);
    EXPECT_EQ(veg->hammer()->zOrder(), 2);
    EXPECT_TRUE(near(veg->arrow()->position(), {498, 307}, 5.01f));
    EXPECT_TRUE(near(veg->tomato(1)->position(), {324, 454}));
    EXPECT_TRUE(near(veg->leaf(8)->position(), {436, 409}));
    EXPECT_EQ(veg->tomato(4)->zOrder(), 8);
}

TEST_F(TomatoTest, DiggingNeedsTheGateAndAnUndugPieceNeverReachesThePile) {
    ASSERT_TRUE(until([&] { return !veg->hammer()->numberOfRunningActions(); }, 3));
    press(centre(visiblePart(veg->hammer(), 30)));
    run(1);
    slide(probeAim(flow().digTarget()->position()));
    EXPECT_EQ(veg->digCount(), 1);
    for (int n = 0; n < 8; ++n) { // lingering over the hole digs once
        to({at.x + ((n & 1) ? 3.f : -3.f), at.y});
        run(1);
    }
    EXPECT_EQ(plays("Dig.m4a"), 1);
    slide(probeAim(flow().pileTarget()->position()));
    EXPECT_EQ(veg->stage(), 2);
    // Back over the hole without passing the gate: nothing is dug.
    slide(probeAim(flow().digTarget()->position()));
    EXPECT_EQ(veg->stage(), 2);
    EXPECT_EQ(veg->digCount(), 1);
    // Up, clear of the hole, and right through the gate; then to the pile over the top, undug.
    slide({at.x, 600});
    slide({760, 600});
    EXPECT_EQ(veg->stage(), 3);
    EXPECT_EQ(veg->digCount(), 1);
    slide({probeAim(flow().pileTarget()->position()).x, 600});
    slide(probeAim(flow().pileTarget()->position()));
    EXPECT_EQ(veg->stage(), 3);
    EXPECT_FALSE(flow().piece(2)->isVisible());
    lift();
}

TEST_F(TomatoTest, ASaplingSnappedDuringItsSlideInStaysPlanted) {
    digTomatoPit();
    ASSERT_FALSE(HasFatalFailure());
    // At once, before the slide-in has even begun: the child drags from where it will arrive.
    EXPECT_TRUE(near(veg->sapling()->position(), {1200, 299}, 1) ||
                veg->sapling()->numberOfRunningActions() > 0);
    const fl::Vec2 hole = flow().digTarget()->position();
    press({760, 300});
    run(1);
    slide({hole.x - 50, hole.y + 200});
    ASSERT_EQ(veg->stage(), 8);
    lift();
    pause(2);
    EXPECT_TRUE(near(veg->sapling()->position(), {480, 389}));
    EXPECT_TRUE(near(veg->hammer()->position(), {810, 373}));
}

TEST_F(TomatoTest, LeavesGrowFirstThenEachTomatoByItsOwnStepAndTheHarvestBeginsInTheLastPass) {
    digTomatoPit();
    plantSapling();
    refillPit();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(veg->hammer()->position().x, 1024) << "the hammer has left";
    takeCan();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(veg->stage(), 14);
    // Beside the plant nothing grows; above the ceiling the can does not even move.
    const fl::Vec2 can = veg->sprayCan()->position();
    to({300, 450});
    run(1);
    EXPECT_TRUE(near(veg->sprayCan()->position(), can));
    EXPECT_EQ(plays("Watering.m4a"), 0);
    to({900, 100});
    run(1);
    EXPECT_EQ(plays("Watering.m4a"), 1);
    EXPECT_EQ(veg->leaf(1)->scaleY(), 0);
    // 0.02 of s a pass, summed in double and kept as float, falls just short of s at 50: 51 passes.
    int n = 1;
    for (; n <= 51; ++n) {
        EXPECT_FALSE(leavesFull()) << n;
        pass(n);
        EXPECT_EQ(veg->tomato(4)->scale(), 0) << "no tomato before the leaves are full, pass " << n;
    }
    EXPECT_TRUE(leavesFull());
    // From the next pass on, every full leaf gives each tomato one step of its own size: eight a pass.
    const int ripeAt[4] = {135, 114, 93, 83};
    int seenRipe[4] = {0, 0, 0, 0};
    for (; n <= 140 && veg->stage() == 14; ++n) {
        pass(n);
        for (int j = 0; j < 4; ++j)
            if (!seenRipe[j] && veg->tomato(j + 1)->opacity() != 255) seenRipe[j] = n;
    }
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(seenRipe[j], ripeAt[j]) << "tomato " << j + 1;
    EXPECT_NEAR(veg->tomato(4)->scaleY(), 1, 0.004 + 1e-5) << "at most one step above s";
    // The pass that made the last one ripe began the harvest, before any touch-up.
    EXPECT_EQ(veg->stage(), 15);
    EXPECT_EQ(veg->tomato(1)->opacity(), 253);
    for (int j = 2; j <= 4; ++j)
        EXPECT_EQ(veg->tomato(j)->opacity(), 254);
    EXPECT_EQ(particles("Vegetable_Done_Particle.plist").size(), 4u);
    EXPECT_EQ(plays("Particle.mp3"), 4);
    EXPECT_EQ(soundCount("stop " + std::to_string(lastId("Watering.m4a"))), 1);
    EXPECT_FALSE(veg->canInUse());
    // Another finger on the sinking can does not bring the spraying back.
    const fl::Rect sinking = visiblePart(veg->sprayCan(), 2);
    ASSERT_GT(sinking.size.width, 0);
    pressOther(centre(sinking));
    run(1);
    to(sprayOnPlant());
    run(1);
    EXPECT_EQ(veg->stage(), 15);
    lift();
    EXPECT_EQ(veg->stage(), 15);
    EXPECT_EQ(plays("Watering.m4a"), 1);
}

TEST_F(TomatoTest, TomatoesArePulledDownOnceEachAndTheJobCompletesOnce) {
    toTomatoHarvest();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(until([&] { return !veg->sprayCan()->numberOfRunningActions(); }, 2));
    // Pulled upwards: stretched only.
    pull(3, 12);
    EXPECT_EQ(veg->tomato(3)->opacity(), 254);
    EXPECT_FLOAT_EQ(veg->tomato(3)->scaleY(), 1.2f);
    EXPECT_EQ(plays("Pop Up-21.m4a"), 0);
    // Down: picked, once.
    pull(3, -12);
    EXPECT_EQ(veg->tomato(3)->opacity(), 255);
    pull(3, -12);
    EXPECT_EQ(plays("Pop Up-21.m4a"), 1);
    pull(2, -12);
    pull(4, -12);
    touch({900, 600});
    EXPECT_EQ(veg->stage(), 15) << "tomato 1 is still on the plant";
    pull(1, -12);
    EXPECT_EQ(veg->tomato(1)->opacity(), 254);
    EXPECT_EQ(veg->stage(), 16);
    EXPECT_TRUE(near(veg->basket()->position(), {733, 80}));
    for (int t = 0; t < 4; ++t)
        touch({900, 600});
    pause(2.6); // a second's wait, a second's flight, half a second's shrink
    EXPECT_TRUE(near(veg->tomato(1)->position(), {677, 159}));
    EXPECT_FLOAT_EQ(veg->tomato(1)->scale(), 0.7f);
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 0);
    pause(0.4);
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
    auto done = particles("Plant_Flower_Done_Particle.plist");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(near(done[0]->position(), {739, 112}));
    pause(1.05);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    pause(3);
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
}

} // namespace
