// A scripted child plants, waters and picks each flower variety to the level-complete board on the
// real asset pack, on several seeds: it chooses the variety on the choice screen, swipes over the top
// of the bag, taps the bag, carries the can over the seeds until the flowers are out, taps every
// flower into the basket and, on the board, goes back to the variety choice. It touches only where a
// picture shows inside the window, never on the back-to-levels button.
#include "FlowerFixture.h"

#include "scenes/menus/Choose_Flower.h"

#include <tuple>

namespace {
constexpr float kChoiceIntro = 3.0f; // the variety screen takes touches

class FlowerPlayer : public FlowerTest, public ::testing::WithParamInterface<std::tuple<int, uint64_t>> {
protected:
    static bool reachable(fl::Vec2 p) { return MiniGameTest::reachable(p, 10); }
    /// A point of the picture the child can touch: inside its box and inside the window.
    void expectOnPicture(const fl::Node* n, fl::Vec2 p, const char* what) {
        EXPECT_TRUE(n->isVisible()) << what;
        EXPECT_TRUE(worldBox(n).containsPoint(p)) << what;
        EXPECT_TRUE(reachable(p)) << what << " at " << p.x << "," << p.y;
    }
    void chooseVariety(int variety) {
        type = 1;
        show(Choose_Flower::scene());
        driver.wait(kChoiceIntro);
        auto* choice = layer<Choose_Flower>();
        ASSERT_NE(choice, nullptr);
        fl::Node* card = choice->varieties[variety - 1];
        expectOnPicture(card, centre(card), "variety card");
        tapNode(card);
        for (int f = 0; f < 8 * 60 && !(screen() == "Plant_Flower_View" && transition().empty()); ++f)
            driver.frames(1);
        ASSERT_EQ(screen(), "Plant_Flower_View");
        view = layer<Plant_Flower_View>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->variety(), variety);
    }
    void openBag() {
        driver.wait(kBagIn);
        const fl::Rect bag = worldBox(view->bag());
        const float y = bag.maxY() - 20; // across the top of the bag, where its strip lies
        expectOnPicture(view->bag(), {bag.midX(), y}, "top of the bag");
        drag({bag.minX() - 40, y}, {bag.maxX() - 8, y}, 0.5);
        ASSERT_EQ(view->stage(), Plant_Flower_View::TapBag);
        driver.wait(0.5);
        const fl::Vec2 c = centre(view->bag());
        expectOnPicture(view->bag(), c, "open bag");
        tap(c.x, c.y);
        ASSERT_TRUE(waitForStage(Plant_Flower_View::Watering));
    }
    /// Carries the can over the seeds and waters there until the flowers are out.
    void waterTheBed() {
        const fl::Vec2 can = centre(view->wateringCan());
        expectOnPicture(view->wateringCan(), can, "watering can");
        for (int k = 1; k <= kSeedCount; ++k)
            EXPECT_TRUE(inWindow(view->seed(k)->position())) << k;
        waterUntilGrown();
        ASSERT_EQ(view->stage(), Plant_Flower_View::Picking);
        expectOnPicture(view->wateringCan(), wateringPoint(), "can under the finger");
    }
    void pickTheFlowers() {
        driver.wait(2.0); // the basket has hopped in
        while (ZAVImage* f = nextFlower()) {
            const fl::Vec2 c = centre(f);
            expectOnPicture(f, c, "flower");
            const int before = view->picked();
            tap(c.x, c.y);
            ASSERT_EQ(view->picked(), before + 1);
            driver.wait(0.3);
        }
    }
    static constexpr int kSeedCount = Plant_Flower_View::kSeedCount;
};
} // namespace

TEST_P(FlowerPlayer, AChildPlantsWatersAndPicksToTheBoardAndBackToTheChoice) {
    const auto [variety, seed] = GetParam();
    fl::Random::seed(seed);
    chooseVariety(variety);
    openBag();
    waterTheBed();
    pickTheFlowers();
    EXPECT_EQ(view->stage(), Plant_Flower_View::Done);
    EXPECT_EQ(screen(), "Plant_Flower_View") << "a touch went somewhere it should not";

    // Every flower is in the basket.
    driver.wait(2.1);
    const fl::Rect basket = worldBox(view->basket());
    for (int i = 1; i <= view->flowerCount(); ++i)
        EXPECT_TRUE(basket.containsPoint(view->flower(i)->position())) << i;
    EXPECT_EQ(particles("Flower_Pluck_Particle.plist").size(), 1u);
    driver.wait(1.5);
    ASSERT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(view->starsEarned(), SceneFrame::starsForTicks(view->tickCount()));

    // The board's level-list button leads back to the variety choice, of flowers.
    fl::Node* levelList = nullptr;
    for (fl::Node* n : allWithImage("Complete_Menu.png"))
        if (n->parent() && n->parent()->zOrder() == 20000) levelList = n;
    ASSERT_NE(levelList, nullptr);
    expectOnPicture(levelList, centre(levelList), "level-list button");
    tapNode(levelList);
    driver.wait(1.1);
    EXPECT_EQ(screen(), "Choose_Flower");
    EXPECT_EQ(type, 1);
    EXPECT_FALSE(fl::Log::contains("cannot read"));
    EXPECT_FALSE(fl::Log::contains("Assert failed"));
}

INSTANTIATE_TEST_SUITE_P(EveryVarietyOnThreeSeeds, FlowerPlayer,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5),
                                            ::testing::Values(uint64_t(1), uint64_t(7), uint64_t(2027))));
