// A scripted child plays the garden clean-up to its end on the real asset pack, once per litter
// layout: it finds the litter by picture and drags it into the bin, draws a finger over the spider
// and taps the creatures where they are, touching only what shows inside the window. Also the rules
// of the end: everything is needed, the celebration happens once, the board follows 2 s later.
#include "scenes/frame/MiniGameFixture.h"

#include "scenes/care/Dust_View.h"

namespace {
constexpr fl::Vec2 kBinMouth = {200, 420};

class DustPlayer : public MiniGameTest, public ::testing::WithParamInterface<int> {
protected:
    /// The first seed whose run lays the litter out in `layout`.
    uint64_t seedForLayout(int layout) {
        for (uint64_t seed = 1; seed < 1000; ++seed) {
            fl::Random::seed(seed);
            Dust_View* d = Dust_View::create();
            if (d && d->litterLayout() == layout) {
                driver.frames(1);
                return seed;
            }
        }
        return 0;
    }
    void start(uint64_t seed) {
        fl::Random::seed(seed);
        show(Dust_View::scene());
        dust = layer<Dust_View>();
        // What the child sees at the start, found by picture.
        fly = withImage("plant_watering_fly1.png");
        bee = withImage("bug_killing_fly_1.png");
        bug = withImage("Dust_Bug_2.png");
        ant = withImage("Ant_Dust.png");
        insect = withImage("Dust_Insect_1_1.png");
    }
    static bool reachable(fl::Vec2 p) { return MiniGameTest::reachable(p, 30); }
    /// The child waits for the lid to shut before the next piece.
    void waitForLid() {
        for (int f = 0; f < 300 && dust->lidState() != 2; ++f)
            driver.frames(1);
    }
    void clearLitter() {
        for (int item = 1; item <= Dust_View::kLitterCount; ++item) {
            waitForLid();
            fl::Node* piece = withImage("Garbage (" + std::to_string(item) + ").png");
            ASSERT_NE(piece, nullptr) << item;
            fl::Vec2 at = centre(piece);
            ASSERT_TRUE(reachable(at)) << item;
            drag(at, kBinMouth, 0.5);
            EXPECT_EQ(dust->litterState(item), 2) << item;
        }
    }
    void binSpider() {
        waitForLid();
        drag({170, 720}, {20, 700}, 0.5);
        EXPECT_TRUE(dust->spiderBinned());
    }
    /// Taps the creature once it shows well inside the window.
    void tapWhenReachable(fl::Node* creature, const char* what) {
        for (int f = 0; f < 30 * 60; ++f) {
            fl::Vec2 at = centre(creature);
            if (reachable(at)) {
                tap(at.x, at.y);
                return;
            }
            driver.frames(1);
        }
        ADD_FAILURE() << what << " never came within reach";
    }
    void hitCreatures() {
        tapWhenReachable(fly, "fly");
        tapWhenReachable(bee, "bee");
        tapWhenReachable(bug, "bug");
        tapWhenReachable(ant, "ant");
        tapWhenReachable(insect, "insect");
    }
    Dust_View* dust = nullptr;
    fl::Node *fly = nullptr, *bee = nullptr, *bug = nullptr, *ant = nullptr, *insect = nullptr;
};
} // namespace

TEST_P(DustPlayer, AChildFinishesTheJobAndGetsTheBoard) {
    const int layout = GetParam();
    uint64_t seed = seedForLayout(layout);
    ASSERT_NE(seed, 0u);
    start(seed);
    ASSERT_EQ(dust->litterLayout(), layout);
    clearLitter();
    binSpider();
    hitCreatures();
    EXPECT_EQ(screen(), "Dust_View") << "a tap went somewhere it should not";
    ASSERT_TRUE(dust->finished());
    EXPECT_EQ(plays("nEW AGAIN.m4a"), 1);
    auto celebration = particles("Yellow_Bg_Done.plist");
    ASSERT_EQ(celebration.size(), 1u);
    EXPECT_EQ(celebration[0]->position(), (fl::Vec2{509, 304}));
    EXPECT_EQ(celebration[0]->zOrder(), 10);

    driver.wait(1.9);
    EXPECT_EQ(shown("Complete_BG.png"), 0);
    driver.wait(0.2);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_GT(celebration[0]->position().x, 999999); // moved out of sight under the board
    EXPECT_EQ(dust->starsEarned(), SceneFrame::starsForTicks(dust->tickCount()));
    driver.wait(1.5);
    EXPECT_EQ(shown("Complete_STAR_img.png"), dust->starsEarned());

    // Replay from the board: the job starts again from scratch.
    tap(517, 220);
    driver.wait(1.2);
    auto* again = layer<Dust_View>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, dust);
    EXPECT_FALSE(again->finished());
    EXPECT_FALSE(again->spiderBinned());
    for (int item = 1; item <= Dust_View::kLitterCount; ++item)
        EXPECT_EQ(again->litterState(item), 0);
    // Every picture, particle description and sound the run asked for was in the pack.
    EXPECT_FALSE(fl::Log::contains("cannot read"));
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, DustPlayer, ::testing::Values(1, 2, 3));

class DustEnd : public DustPlayer {};

TEST_F(DustEnd, TheJobIsNotDoneWhileTheSpiderHangsAndEndsOnlyOnce) {
    start(1);
    clearLitter();
    hitCreatures();
    tap(600, 300); // touch-ups with everything but the spider done
    EXPECT_FALSE(dust->finished());
    EXPECT_EQ(plays("nEW AGAIN.m4a"), 0);
    EXPECT_TRUE(particles("Yellow_Bg_Done.plist").empty());
    binSpider();
    EXPECT_TRUE(dust->finished());
    tap(600, 300);
    tap(800, 600);
    driver.wait(1);
    EXPECT_EQ(plays("nEW AGAIN.m4a"), 1);
    EXPECT_EQ(particles("Yellow_Bg_Done.plist").size(), 1u);
    driver.wait(5);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
}
