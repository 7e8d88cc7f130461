// A scripted child plays the vegetable job to the level-complete screen for every vegetable, on
// several seeds, on the real asset pack. It touches only where a picture shows in the window: the
// hammer, the bag, the can and the vegetables; the invisible probe and spray box are aimed through
// the tool that carries them, at its fixed offset. With FLORIMBO_PLAYER_SCRIPTS set, each run is
// also written as a script that the game program replays after the menus, for a look at the shots.
#include "VegetableFixture.h"

namespace {

class VegetablePlayer : public VegetableTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(VegetablePlayer, AChildGrowsAndHarvestsTheVegetablesToTheBoard) {
    const auto [kind, seed] = GetParam();
    start(kind, uint64_t(seed));
    if (HasFatalFailure()) return;
    if (kind == 5) {
        toTomatoHarvest();
        if (HasFatalFailure()) return;
        pickTomatoes();
    } else {
        toHarvest();
        if (HasFatalFailure()) return;
        harvest();
    }
    if (HasFatalFailure()) return;
    EXPECT_EQ(veg->stage(), kind == 5 ? 16 : kind == 6 ? 8 : 13);
    pause(4.1);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(veg->starsEarned(), 3);
    EXPECT_EQ(screen(), "Plant_Vegetable_View") << "a touch went somewhere it should not";
    EXPECT_FALSE(fl::Log::contains("cannot read"));
    keepScript("vegetable-" + std::to_string(kind) + "-" + std::to_string(seed) + ".txt");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VegetablePlayer,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6), ::testing::Values(1, 5, 9)));

} // namespace
