// A scripted child plays the watering job to the level-complete board on the real asset pack, for
// several seeds: it taps each creature where it shows, waits for the can, grips it where it stands and
// slides it over the flowers one after the other, touching only what shows inside the window, quickly
// enough for three stars; then it replays from the board.
#include "scenes/care/WateringFixture.h"

namespace {
class WateringPlayer : public WateringTest, public ::testing::WithParamInterface<uint64_t> {};
} // namespace

TEST_P(WateringPlayer, AChildWatersEveryFlowerToTheBoardWithThreeStars) {
    start(GetParam());
    clearCreatures();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(reachable(centre(can)));
    gripCan();
    waterAll();
    ASSERT_FALSE(HasFatalFailure());
    finalDrag();
    up(finger.x, finger.y);
    EXPECT_EQ(screen(), "Plant_Watering_View") << "a touch went somewhere it should not";
    ASSERT_TRUE(w->finished());
    for (int k = 1; k <= Plant_Watering_View::kFlowerCount; ++k)
        EXPECT_TRUE(gone(sad.at(k - 1))) << "no sad flower is left, " << k;
    EXPECT_EQ(particles("Sunflower_done_paricale.plist").size(), 9u);
    EXPECT_EQ(plays("Particle.mp3"), 9);

    driver.wait(2.1);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(w->starsEarned(), 3) << "finished after " << now() << " s";
    driver.wait(1.5);
    EXPECT_EQ(shown("Complete_STAR_img.png"), 3);

    // Replay from the board: a fresh job.
    tap(517, 220);
    driver.wait(1.2);
    auto* again = layer<Plant_Watering_View>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, w);
    EXPECT_FALSE(again->finished());
    EXPECT_EQ(again->creaturesTapped(), 0);
    EXPECT_EQ(again->happyOpacity(1), 0);
    // Every picture, particle description and sound the run asked for was in the pack.
    EXPECT_FALSE(fl::Log::contains("cannot read"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WateringPlayer, ::testing::Values(1, 2, 3, 4, 5, 6));
