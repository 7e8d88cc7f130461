// A scripted child plays the vegetable job to the level-complete screen for every vegetable, on
// several seeds, on the real asset pack. It touches only where a picture shows in the window: the
// hammer, the bag, the can and the vegetables; the invisible probe and spray box are aimed through
// the tool that carries them, at its fixed offset. With FLORIMBO_PLAYER_SCRIPTS set, each run is
// also written as a script that the game program replays after the menus, for a look at the shots.
#include "VegetableFixture.h"

namespace {

class VegetablePlayer : public VegetableTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    /// Takes the hammer and digs the holes in order, aiming the probe at each one.
    void digHoles() {
        ASSERT_TRUE(until([&] { return !veg->hammer()->numberOfRunningActions(); }, 3));
        const fl::Vec2 grip = centre(visiblePart(veg->hammer(), 30));
        press(grip);
        run(1);
        for (int i = 1; i <= veg->holeCount(); ++i) {
            slide(probeAim(veg->holeBack(i)->position()));
            ASSERT_EQ(veg->stage(), i + 1) << "hole " << i;
            EXPECT_TRUE(showsInWindow(veg->holeBack(i)));
        }
        lift();
        run(30);
        shotHere("holes");
    }
    /// Tears the bag open at its top, where the hand strokes, and pours into every hole.
    void sow() {
        ASSERT_TRUE(until([&] { return !veg->bag()->numberOfRunningActions(); }, 3));
        const fl::Rect bag = visiblePart(veg->bag(), 0), flap = worldBox(veg->flap());
        // The top of the bag, inside the torn strip's box.
        const fl::Vec2 top = {bag.midX(), std::min(bag.maxY(), flap.maxY()) - 12};
        ASSERT_TRUE(bag.containsPoint(top));
        touch(top);
        run(1);
        ASSERT_NE(veg->bag()->imageName(), "Bag_Close.png");
        for (int k = 1; k <= veg->holeCount(); ++k) {
            ASSERT_TRUE(until([&] { return !veg->bag()->numberOfRunningActions(); }, 5)) << "pour " << k;
            const fl::Rect b = visiblePart(veg->bag(), 20);
            ASSERT_GT(b.size.width, 0) << "the bag is out of the window at pour " << k;
            const fl::Vec2 p = {b.midX(), b.midY()};
            touch(p);
            run(1);
            ASSERT_EQ(veg->pourCount(), k - 1) << "poured before the tilt";
            until([&] { return veg->pourCount() >= k; }, 3);
            ASSERT_EQ(veg->pourCount(), k);
        }
    }
    /// Takes the can up once it has risen and sprays each hole until what grows there is ripe.
    void spray() {
        ASSERT_TRUE(until([&] { return veg->canInUse() && !veg->sprayCan()->numberOfRunningActions(); }, 8));
        const fl::Vec2 grip = centre(visiblePart(veg->sprayCan(), 6));
        press(grip);
        run(1);
        for (int h = 1; h <= veg->holeCount() && !harvesting(); ++h) {
            const fl::Vec2 aim = sprayAim(veg->holeBack(h)->position());
            slide(aim, 20);
            for (int n = 0; n < 120 && !holeRipe(h) && !harvesting(); ++n) {
                to({aim.x + ((n & 1) ? 6.f : -6.f), aim.y});
                run(1);
            }
            ASSERT_TRUE(holeRipe(h) || harvesting()) << "hole " << h;
        }
        shotHere("grown");
        lift();
        run(1);
    }
    bool harvesting() const { return veg->stage() == (veg->kind() == 6 ? 7 : 12); }
    bool holeRipe(int h) const {
        if (veg->kind() != 6) return veg->grown(h);
        static const int kCobsOf[3][2] = {{1, 0}, {2, 3}, {4, 5}};
        for (int c : kCobsOf[h - 1])
            if (c && veg->corn(c)->opacity() != 254 && !harvesting()) return false;
        return true;
    }
    /// Pulls each vegetable up by its picture once the basket is in.
    void harvest() {
        ASSERT_TRUE(harvesting());
        ASSERT_TRUE(until([&] { return !veg->sprayCan()->numberOfRunningActions(); }, 2));
        for (int i = 1; i <= veg->produceCount(); ++i) {
            ZAVImage* item = veg->produce(i);
            const fl::Rect v = visiblePart(item, 6);
            ASSERT_GT(v.size.width, 0) << i;
            const fl::Vec2 p = {v.midX(), v.minY() + v.size.height * 0.4f};
            ASSERT_TRUE(clearOfFrame(p));
            press(p);
            run(1);
            to({p.x, p.y + 6});
            run(1);
            to({p.x, p.y + 12});
            run(1);
            lift();
            run(1);
            EXPECT_EQ(item->opacity(), 254) << "vegetable " << i;
        }
        run(150);
        shotHere("basket");
    }
};

TEST_P(VegetablePlayer, AChildGrowsAndHarvestsTheVegetablesToTheBoard) {
    const auto [kind, seed] = GetParam();
    start(kind, uint64_t(seed));
    if (HasFatalFailure()) return;
    digHoles();
    if (HasFatalFailure()) return;
    sow();
    if (HasFatalFailure()) return;
    spray();
    if (HasFatalFailure()) return;
    harvest();
    if (HasFatalFailure()) return;
    EXPECT_EQ(veg->stage(), kind == 6 ? 8 : 13);
    pause(4.1);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(veg->starsEarned(), 3);
    EXPECT_EQ(screen(), "Plant_Vegetable_View") << "a touch went somewhere it should not";
    EXPECT_FALSE(fl::Log::contains("cannot read"));
    keepScript("vegetable-" + std::to_string(kind) + "-" + std::to_string(seed) + ".txt");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VegetablePlayer,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 6), ::testing::Values(1, 5)));

} // namespace
