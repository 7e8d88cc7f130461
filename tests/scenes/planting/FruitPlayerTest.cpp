// A scripted child plants, sprays and harvests each of the five fruit trees to the level-complete
// board on the real asset pack, on several seeds: it takes the hammer, the sapling, the spray can and
// the fruits where their pictures show, and aims the invisible probes through the tool they hang from.
#include "FruitFixture.h"

#include "engine/base/Log.h"

namespace {
struct TreeRun {
    int kind;
    uint64_t seed;
};

class FruitPlayer : public FruitTest, public ::testing::WithParamInterface<TreeRun> {};

std::string runName(const ::testing::TestParamInfo<TreeRun>& info) {
    return "Tree" + std::to_string(info.param.kind) + "Seed" + std::to_string(info.param.seed);
}
} // namespace

TEST_P(FruitPlayer, AChildPlantsTheTreeAndPicksEveryFruitToTheBoard) {
    const TreeRun run = GetParam();
    start(run.kind, run.seed);
    ASSERT_NE(fruit, nullptr);

    dig();
    ASSERT_EQ(fruit->digCount(), 3);
    ASSERT_EQ(fruit->plantingStage(), 7);
    plant();
    ASSERT_EQ(fruit->plantingStage(), 8);
    refill();
    ASSERT_EQ(fruit->plantingStage(), 14);
    const int moves = sprayUntilHarvest();
    ASSERT_TRUE(fruit->harvestEntered()) << "after " << moves << " spray drags";
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kPickStage);
    for (int i = 1; i <= fruit->fruitCount(); ++i)
        EXPECT_FLOAT_EQ(fruit->fruit(i)->scaleX(), 1) << "fruit " << i;

    driver.wait(2); // the basket hops in
    harvest();
    ASSERT_TRUE(fruit->completed());
    EXPECT_EQ(screen(), "Plant_Fruit_View") << "a touch went somewhere it should not";
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
    driver.wait(1.9);
    EXPECT_TRUE(particles("Flower_Pluck_Particle.plist").empty());
    driver.wait(0.2);
    EXPECT_EQ(particles("Flower_Pluck_Particle.plist").size(), 1u);
    driver.wait(2.8);
    EXPECT_EQ(shown("Complete_BG.png"), 0);
    driver.wait(0.2);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(fruit->starsEarned(), 3) << "the tree job always gives three";
    // Every fruit lies in the basket (the top ones on the pile above its rim).
    ZAVImage* basket = static_cast<ZAVImage*>(withImage("basket.png"));
    ASSERT_NE(basket, nullptr);
    const fl::Rect box = worldBox(basket);
    for (int i = 1; i <= fruit->fruitCount(); ++i) {
        const fl::Rect f = worldBox(fruit->fruit(i));
        EXPECT_TRUE(box.intersectsRect(f)) << "fruit " << i << " at " << f.midX() << "," << f.midY();
        EXPECT_GT(f.midX(), box.minX()) << i;
        EXPECT_LT(f.midX(), box.maxX()) << i;
    }
    driver.wait(1.5);
    const auto stars = allWithImage("Complete_STAR_img.png");
    ASSERT_EQ(stars.size(), 3u);
    for (fl::Node* star : stars)
        EXPECT_FLOAT_EQ(star->scaleX(), 1.1f) << "three stars settle bigger in the planting jobs";
    // Replay from the board: the same tree from the start, in a fresh scene.
    tap(517, 220);
    driver.wait(1.2);
    auto* again = layer<Plant_Fruit_View>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, fruit);
    EXPECT_EQ(again->kind(), run.kind);
    EXPECT_EQ(again->plantingStage(), 1);
    EXPECT_EQ(again->digCount(), 0);
    EXPECT_FALSE(again->harvestEntered());
    EXPECT_FALSE(fl::Log::contains("cannot read"));
}

INSTANTIATE_TEST_SUITE_P(EveryTree, FruitPlayer,
                         ::testing::Values(TreeRun{1, 1}, TreeRun{2, 1}, TreeRun{3, 1}, TreeRun{4, 1},
                                           TreeRun{5, 1}, TreeRun{1, 7}, TreeRun{2, 7}, TreeRun{3, 7},
                                           TreeRun{4, 7}, TreeRun{5, 7}, TreeRun{1, 2026}, TreeRun{2, 2026},
                                           TreeRun{3, 2026}, TreeRun{4, 2026}, TreeRun{5, 2026}),
                         runName);
