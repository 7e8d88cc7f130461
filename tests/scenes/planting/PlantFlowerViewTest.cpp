// The flower planting job on the real asset pack: creation, the varieties and their blooms, the bag's
// tear and tap, the pour, watering (leaves first, then flowers), the can, the hints, picking, the end,
// variety 5's faces, the birds and a variety outside the table. Playing to the board is in
// FlowerPlayerTest.cpp.
#include "FlowerFixture.h"

#include "engine/runtime/Director.h"

#include <set>

namespace {
constexpr float kParked = 99999; // anything beyond this is out of the window

bool parked(const fl::Node* n) {
    return n->position().x > kParked || n->position().y > kParked;
}

struct VarietyCase {
    int variety;
    int flowers;
    const char* flowerPicture; // of flower 1
    fl::Vec2 first, last;      // places of the first and last flowers
    const char* bloom;
    fl::Vec2 bloomAt;
};
const VarietyCase kVarietyCases[] = {
    {1, 10, "1Flower_1.png", {649, 344}, {507, 385}, "Plant_Flower_Done_Particle.plist", {509, 304}},
    {2, 7, "2Flower_1.png", {539, 369}, {564, 179}, "Plant_Flower_Done_Particle.plist", {509, 304}},
    {3, 11, "3Flower_1.png", {636, 394}, {599, 154}, "Sunflower_Plant_Done_Particle.plist", {509, 304}},
    {4, 17, "4Flower_1.png", {537, 461}, {450, 150}, "Rose_Plant_Done_Particle.plist", {513, 312}},
    {5, 7, "5Flower_1.png", {358, 290}, {412, 406}, "Plant_Flower_Done_Particle.plist", {509, 304}},
};
} // namespace

TEST_F(FlowerTest, CreationLaysOutTheGardenThePromptAndTheHints) {
    start(1);
    const auto& l = sound->logLines();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0].rfind("loop Garden Ambience.m4a id=", 0), 0u) << l[0];
    EXPECT_EQ(l[1].rfind("play 7)plant some flowers.m4a id=", 0), 0u) << l[1];
    EXPECT_EQ(plays("Sparrow.m4a"), 1);
    EXPECT_EQ(view->stage(), Plant_Flower_View::TearBag);
    EXPECT_EQ(view->bagTorn(), 1);
    EXPECT_EQ(view->picked(), 0);
    EXPECT_EQ(hostCount("sendScreen Florimbo_Plant_Flower_View"), 1);

    // The hand strokes along the top of the bag, pointing up at it.
    ZAVImage* hand = view->handHint();
    EXPECT_EQ(hand->position(), (fl::Vec2{288, 306}));
    EXPECT_FLOAT_EQ(hand->rotation(), -90);
    driver.wait(2.05);
    EXPECT_NEAR(hand->position().x, 179, 1);
    // The bag and its strip slide in; the arrow grows and bobs over the bag.
    driver.wait(0.5);
    EXPECT_EQ(view->bag()->position(), (fl::Vec2{236, 328}));
    EXPECT_EQ(view->bagStrip()->position(), (fl::Vec2{303, 380}));
    EXPECT_FALSE(view->bagStrip()->isVisible());
    fl::Node* arrow = withImage("Plant_Arrow.png");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->zOrder(), 50);
    EXPECT_FLOAT_EQ(arrow->scaleX(), 1);
    EXPECT_NEAR(arrow->position().x, 242, 1e-3);
    EXPECT_GE(arrow->position().y, 484 - 1e-3);
    EXPECT_LE(arrow->position().y, 494 + 1e-3);
    // The can and the basket wait outside the window.
    EXPECT_EQ(view->wateringCan()->position(), (fl::Vec2{1200, 356}));
    EXPECT_EQ(view->basket()->position(), (fl::Vec2{1200, 121}));
    EXPECT_FALSE(view->wateringProbe()->isVisible());
}

TEST_F(FlowerTest, EachVarietyPlantsItsFlowersAndBloomsWithItsOwnParticles) {
    for (const VarietyCase& c : kVarietyCases) {
        SCOPED_TRACE("variety " + std::to_string(c.variety));
        start(c.variety);
        sound->clearLog();
        ASSERT_EQ(view->variety(), c.variety);
        ASSERT_EQ(view->flowerCount(), c.flowers);
        EXPECT_EQ(imageOf(view->leaves()), "Leaves_" + std::to_string(c.variety) + ".png");
        EXPECT_EQ(view->leaves()->position(), (fl::Vec2{508, 284}));
        EXPECT_FLOAT_EQ(view->leaves()->scaleX(), 0);
        EXPECT_EQ(imageOf(view->flower(1)), c.flowerPicture);
        EXPECT_EQ(view->flower(1)->position(), c.first);
        EXPECT_EQ(view->flower(c.flowers)->position(), c.last);
        EXPECT_EQ(view->flower(c.flowers + 1), nullptr);
        for (int i = 1; i <= c.flowers; ++i)
            EXPECT_FLOAT_EQ(view->flower(i)->scaleX(), 0) << i;
        // Faces on variety 5 only.
        EXPECT_EQ(view->mouth(1) != nullptr, c.variety == 5);

        toWatering();
        waterUntilGrown();
        ASSERT_EQ(view->stage(), Plant_Flower_View::Picking);
        EXPECT_TRUE(particles(c.bloom).empty());
        driver.wait(1.05);
        auto bloom = particles(c.bloom);
        ASSERT_EQ(bloom.size(), 1u);
        EXPECT_EQ(bloom[0]->position(), c.bloomAt);
        EXPECT_EQ(plays("Particle.mp3"), 1);
        // The flowers dance: the odd ones pulse, the even ones rock.
        driver.wait(0.5);
        EXPECT_GT(view->flower(1)->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(view->flower(1)->rotation(), 0);
        EXPECT_NE(view->flower(2)->rotation(), 0);
        EXPECT_FALSE(fl::Log::contains("cannot read"));
    }
}

TEST_F(FlowerTest, TheBagTearsOnceAndOnlyASwipeOverItsStripTearsIt) {
    start(2);
    driver.wait(kBagIn);
    tapBag(); // before the tear the bag does nothing
    driver.wait(0.5);
    EXPECT_EQ(view->stage(), Plant_Flower_View::TearBag);
    EXPECT_EQ(plays("item_select.m4a"), 0);
    drag({400, 600}, {600, 600}, 0.3); // a swipe elsewhere
    EXPECT_EQ(view->stage(), Plant_Flower_View::TearBag);

    swipeStrip();
    EXPECT_EQ(view->stage(), Plant_Flower_View::TapBag);
    EXPECT_EQ(view->bagTorn(), 2);
    EXPECT_EQ(plays("BAG Tear.m4a"), 1);
    EXPECT_TRUE(view->bagStrip()->isVisible());
    EXPECT_EQ(imageOf(view->bag()), "Bag_Open.png");
    EXPECT_TRUE(parked(view->handHint()));
    driver.wait(1.2); // the strip has turned and fallen away, in sequence
    EXPECT_NEAR(view->bagStrip()->position().y, 380 - 500, 1e-3);
    EXPECT_NEAR(view->bagStrip()->rotation(), 400, 1e-3);
    swipeStrip();
    swipeStrip();
    EXPECT_EQ(plays("BAG Tear.m4a"), 1);
    EXPECT_EQ(view->stage(), Plant_Flower_View::TapBag);
}

TEST_F(FlowerTest, TappingTheOpenBagPoursFourSeedsAndBringsTheCanAndItsHint) {
    start(1);
    driver.wait(kBagIn);
    swipeStrip();
    tapBag();
    EXPECT_EQ(view->stage(), Plant_Flower_View::SeedsFalling);
    EXPECT_EQ(plays("item_select.m4a"), 1);
    tapBag(); // the falling stage ignores the bag
    EXPECT_EQ(plays("item_select.m4a"), 1);
    driver.wait(1.5); // moved by (170, 50) and tilted by 55 degrees: Pour_Seeds
    const fl::Vec2 p = {236 + 170 + 50, 328 + 50 + 30};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(view->seed(k)->position(), p) << k;
    EXPECT_NEAR(view->bag()->rotation(), 55, 1e-3);
    driver.wait(2.3); // every seed has landed
    const fl::Vec2 landed[4] = {{50, -220}, {80, -190}, {30, -180}, {65, -150}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(view->seed(k)->position().x, p.x + landed[k - 1].x, 1e-3) << k;
        EXPECT_NEAR(view->seed(k)->position().y, p.y + landed[k - 1].y, 1e-3) << k;
    }
    EXPECT_EQ(view->stage(), Plant_Flower_View::SeedsFalling);
    ASSERT_TRUE(waitForStage(Plant_Flower_View::Watering, 1.5)); // the can arrives 3.5 s after the pour
    EXPECT_NEAR(view->wateringCan()->position().x, 900, 1e-3);
    EXPECT_GT(view->bag()->position().x, 1024 + 75); // gone to the right
    // The can rocks while it waits; the hand, turned down, shows the way from the can to the bed.
    const float r0 = view->wateringCan()->rotation();
    driver.wait(0.1);
    EXPECT_NE(view->wateringCan()->rotation(), r0);
    EXPECT_FLOAT_EQ(view->handHint()->rotation(), 90);
    driver.wait(3.0);
    fl::Vec2 hand = view->handHint()->position();
    EXPECT_TRUE(inWindow(hand)) << hand.x << "," << hand.y;
}

TEST_F(FlowerTest, WateringGrowsTheLeavesFirstAndTheFlowersOnlyPastEightTenths) {
    start(3);
    toWatering();
    takeCan();
    EXPECT_EQ(plays("Watering.m4a"), 1);
    EXPECT_EQ(view->leaves()->scaleX(), 0);
    water(10);
    EXPECT_NEAR(view->leaves()->scaleX(), 0.10f, 1e-4);
    EXPECT_EQ(view->seed(1)->opacity(), 255 - 10 * 15);
    EXPECT_EQ(view->seed(4)->opacity(), 255 - 10 * 15);
    water(69); // 79 events
    EXPECT_NEAR(view->leaves()->scaleX(), 0.79f, 1e-4);
    for (int i = 1; i <= view->flowerCount(); ++i)
        EXPECT_EQ(view->flower(i)->scaleX(), 0) << i;
    EXPECT_EQ(view->seed(1)->opacity(), 0); // faded out in 17 events, and no further
    water(3);
    EXPECT_GT(view->flower(1)->scaleX(), 0);
    EXPECT_NEAR(view->flower(1)->scaleX(), view->flower(11)->scaleX(), 1e-6);
    EXPECT_EQ(view->growthComplete(), 0);
    // The leaves stop a step past their full size; the flowers grow on until one is past it.
    water(60);
    EXPECT_LE(view->leaves()->scaleX(), 1.01f + 1e-4);
    EXPECT_EQ(view->growthComplete(), 2);
    EXPECT_EQ(view->stage(), Plant_Flower_View::Picking);
    EXPECT_GT(view->flower(1)->scaleX(), 1.0f);
    EXPECT_LE(view->flower(1)->scaleX(), 1.02f + 1e-4);
}

TEST_F(FlowerTest, WateringCountsOnlyWithTheFingerInTheCanAndTheProbeOnTheBed) {
    start(1);
    toWatering();
    // A drag that never touches the can moves nothing.
    drag({400, 600}, {640, 350}, 0.5);
    EXPECT_EQ(view->wateringCan()->position(), (fl::Vec2{900, 356}));
    EXPECT_EQ(view->leaves()->scaleX(), 0);
    EXPECT_EQ(plays("Watering.m4a"), 0);
    // Holding the can up in the sky waters nothing.
    fl::Vec2 can = centre(view->wateringCan());
    down(can.x, can.y);
    for (int i = 1; i <= 30; ++i) {
        driver.frames(1);
        move(can.x, can.y + float(i) * 10);
    }
    EXPECT_EQ(view->leaves()->scaleX(), 0);
    EXPECT_EQ(view->seed(1)->opacity(), 255);
    EXPECT_GT(view->wateringCan()->position().y, 600);
    EXPECT_GT(withImage("Complete_Menu.png")->parent()->position().x, 1e7); // out of the way
    up(can.x, can.y + 300);
    EXPECT_EQ(withImage("Complete_Menu.png")->parent()->position(), (fl::Vec2{70, 600}));
}

TEST_F(FlowerTest, TheCanTurnsAtEachTouchKeepsOneWateringLoopAndGoesBackWhenLet_go) {
    start(1);
    toWatering();
    fl::Vec2 can = centre(view->wateringCan());
    const float r0 = view->wateringCan()->rotation();
    down(can.x, can.y);
    EXPECT_NEAR(view->wateringCan()->rotation(), r0 - 45, 1e-3);
    EXPECT_EQ(view->wateringCan()->numberOfRunningActions(), 0u); // no rocking in the hand
    const unsigned first = view->wateringSound();
    EXPECT_EQ(first, lastId("Watering.m4a"));
    // A second finger comes down on the can: the first loop stops, one loop plays.
    driver.frames(1);
    down(can.x, can.y);
    EXPECT_NEAR(view->wateringCan()->rotation(), r0 - 90, 1e-3);
    EXPECT_EQ(soundCount("stop " + std::to_string(first)), 1);
    EXPECT_NE(view->wateringSound(), first);
    const unsigned second = view->wateringSound();
    up(can.x, can.y);
    EXPECT_EQ(soundCount("stop " + std::to_string(second)), 1);
    EXPECT_EQ(view->wateringSound(), 0u);
    driver.wait(2.05);
    EXPECT_EQ(view->wateringCan()->position(), (fl::Vec2{900, 356}));
    EXPECT_NEAR(view->wateringCan()->rotation(), r0 - 90, 1e-3); // letting go does not turn it back
}

TEST_F(FlowerTest, AParkedHandStaysParkedThroughTheWateringHintsStart) {
    start(1);
    driver.wait(kBagIn);
    swipeStrip();
    tapBag();
    ASSERT_TRUE(waitForStage(Plant_Flower_View::Watering));
    // The first watering drag parks the hint at once, before its watering stroke could move it.
    takeCan();
    water(2);
    EXPECT_TRUE(parked(view->handHint()));
    EXPECT_EQ(view->handHint()->numberOfRunningActions(), 0u);
    fl::Vec2 w = wateringPoint();
    up(w.x, w.y);
    driver.wait(6);
    EXPECT_TRUE(parked(view->handHint()));
}

TEST_F(FlowerTest, PickingStartsWithTheCanLeavingTheBasketHoppingInAndTheHandOverTheFirstFlower) {
    start(1);
    toWatering();
    waterUntilGrown();
    ASSERT_EQ(view->stage(), Plant_Flower_View::Picking);
    EXPECT_EQ(view->wateringSound(), 0u);
    EXPECT_EQ(soundCount("stop " + std::to_string(lastId("Watering.m4a"))), 1);
    // The hand goes from above the first flower (after its hops in place) to above the basket.
    driver.wait(2.0);
    EXPECT_NEAR(view->basket()->position().x, 800, 1e-3);
    EXPECT_NEAR(view->basket()->position().y, 121, 1e-3);
    EXPECT_GT(view->wateringCan()->position().x, 1024 + 100);
    fl::Vec2 hand = view->handHint()->position();
    EXPECT_NEAR(hand.x, view->flower(1)->position().x, 1);
    EXPECT_NEAR(hand.y, view->flower(1)->position().y + 50, 11);
    driver.wait(2.0);
    EXPECT_NEAR(view->handHint()->position().x, 800, 1);
    EXPECT_NEAR(view->handHint()->position().y, 121 + 50, 11);
}

TEST_F(FlowerTest, EachTapPicksOneFlowerIntoItsOwnPlaceInTheBasket) {
    start(4); // seventeen flowers, closely packed
    toWatering();
    waterUntilGrown();
    driver.wait(2.1);
    sound->clearLog();
    tap(900, 600); // a tap on no flower picks nothing
    EXPECT_EQ(view->picked(), 0);
    EXPECT_EQ(plays("Pop Up-21.m4a"), 0);
    std::set<std::pair<int, int>> places;
    const fl::Rect basket = view->basket()->boundingBox();
    for (int i = 1; i <= view->flowerCount(); ++i) {
        fl::Vec2 land = view->landingPoint(i);
        places.insert({int(land.x), int(land.y)});
        EXPECT_TRUE(land.x >= 719 && land.x <= 883 && land.y >= 100 && land.y <= 220) << i;
        EXPECT_TRUE(basket.containsPoint(land)) << i;
    }
    EXPECT_EQ(int(places.size()), view->flowerCount());

    // Flower 7 overlaps others: the first unpicked flower under the finger goes, one a tap.
    fl::Vec2 at = view->flower(7)->position();
    tap(at.x, at.y);
    EXPECT_EQ(view->picked(), 1);
    EXPECT_EQ(plays("Pop Up-21.m4a"), 1);
    int gone = 0;
    for (int i = 1; i <= view->flowerCount(); ++i)
        if (view->flower(i)->opacity() == 254) gone = i;
    ASSERT_NE(gone, 0);
    EXPECT_TRUE(parked(view->handHint()));
    driver.wait(2.05);
    fl::Vec2 land = view->landingPoint(gone);
    EXPECT_NEAR(view->flower(gone)->position().x, land.x, 1e-3);
    EXPECT_NEAR(view->flower(gone)->position().y, land.y, 1e-3);
    // A tap where it stood takes the next one there, if any, never the same flower twice.
    pickAll();
    EXPECT_EQ(view->picked(), view->flowerCount());
    EXPECT_EQ(plays("Pop Up-21.m4a"), view->flowerCount());
}

TEST_F(FlowerTest, TheJobEndsOnceAfterTheLastFlowerAndTheLiftedFinger) {
    start(2);
    toWatering();
    waterUntilGrown();
    driver.wait(2.1);
    for (int i = 1; i < view->flowerCount(); ++i) {
        fl::Vec2 c = centre(nextFlower());
        tap(c.x, c.y);
    }
    fl::Vec2 last = centre(nextFlower());
    down(last.x, last.y);
    EXPECT_EQ(view->picked(), view->flowerCount());
    driver.wait(3);
    EXPECT_EQ(view->stage(), Plant_Flower_View::Picking); // the finger is still down
    EXPECT_TRUE(particles("Flower_Pluck_Particle.plist").empty());
    sound->clearLog();
    up(last.x, last.y);
    EXPECT_EQ(view->stage(), Plant_Flower_View::Done);
    driver.wait(1.95);
    EXPECT_TRUE(particles("Flower_Pluck_Particle.plist").empty());
    driver.wait(0.1);
    auto sparkles = particles("Flower_Pluck_Particle.plist");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->position(), (fl::Vec2{837, 130}));
    EXPECT_EQ(plays("Particle.mp3"), 1);
    // Taps while the board is on its way bring no second end.
    tap(600, 600);
    tap(300, 500);
    driver.wait(1.3);
    EXPECT_EQ(shown("Complete_BG.png"), 0);
    driver.wait(0.3);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    tap(600, 600);
    driver.wait(3);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(particles("Flower_Pluck_Particle.plist").size(), 1u);
    EXPECT_EQ(plays("Particle.mp3"), 1);
    EXPECT_EQ(view->starsEarned(), SceneFrame::starsForTicks(view->tickCount()));
}

TEST_F(FlowerTest, VarietyFiveWearsFacesThatShowWhenGrownAndChangeByTheTable) {
    start(5);
    const char* kRows[3] = {"HNWNNWH", "NWNHHWN", "NWWHNHN"};
    auto letter = [](const std::string& picture) {
        return picture == "happy.png" ? 'H' : picture == "normal.png" ? 'N' : picture == "wierd.png" ? 'W' : '?';
    };
    for (int i = 1; i <= 7; ++i) {
        ASSERT_NE(view->mouth(i), nullptr);
        EXPECT_EQ(view->mouth(i)->parent(), view->flower(i));
        EXPECT_EQ(view->eyes(i)->parent(), view->flower(i));
        const fl::Size size = view->flower(i)->contentSize();
        EXPECT_EQ(view->mouth(i)->position(), (fl::Vec2{size.width / 2, size.height / 2}));
        EXPECT_FLOAT_EQ(view->mouth(i)->scaleX(), 0);
        EXPECT_FLOAT_EQ(view->eyes(i)->scaleX(), 0);
    }
    // The eyes blink through their four pictures, 1 s each.
    std::set<std::string> eyes;
    for (int s = 0; s < 4; ++s) {
        eyes.insert(imageOf(view->eyes(3)));
        driver.wait(1.0);
    }
    EXPECT_EQ(eyes.size(), 4u);

    toWatering();
    waterUntilGrown();
    driver.wait(0.35);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FLOAT_EQ(view->mouth(i)->scaleX(), 1) << i;
        EXPECT_FLOAT_EQ(view->eyes(i)->scaleY(), 1) << i;
    }
    // Every 2 s all seven mouths show one row of the table; over a while every row comes.
    std::set<int> rows;
    for (int change = 0; change < 12; ++change) {
        driver.wait(2.0);
        std::string now;
        for (int i = 1; i <= 7; ++i)
            now += letter(imageOf(view->mouth(i)));
        int row = -1;
        for (int r = 0; r < 3; ++r)
            if (now == kRows[r]) row = r;
        EXPECT_NE(row, -1) << now;
        rows.insert(row);
    }
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(FlowerTest, CloudsAndTheSunSquashOnlyUnderTheFinger) {
    start(1);
    driver.wait(0.5);
    fl::Node* sun = withImage("Plant_View_Sun.png");
    ASSERT_NE(sun, nullptr);
    tap(600, 450); // open ground
    EXPECT_EQ(plays("cloud_press.m4a"), 0);
    fl::Vec2 c = sun->position();
    down(c.x, c.y);
    EXPECT_EQ(plays("cloud_press.m4a"), 1);
    driver.wait(0.1);
    EXPECT_NE(sun->scaleX(), sun->scaleY()); // squashed
    up(c.x, c.y);
    driver.wait(0.3);
    EXPECT_FLOAT_EQ(sun->scaleX(), 1);
    EXPECT_FLOAT_EQ(sun->scaleY(), 1);
}

TEST_F(FlowerTest, BirdsComeInPairsEveryTenSecondsAndDoNotPileUp) {
    start(1);
    auto birds = [&] {
        int n = 0;
        for (fl::Node* c : view->children()) {
            const std::string image = imageOf(c);
            if (image.rfind("white_sperrow_", 0) == 0 || image.rfind("Blue_Bird", 0) == 0) ++n;
        }
        return n;
    };
    EXPECT_EQ(birds(), 2);
    driver.wait(10.05);
    EXPECT_EQ(plays("Sparrow.m4a"), 2);
    int most = 0;
    for (int s = 0; s < 60; ++s) {
        driver.wait(1);
        most = std::max(most, birds());
    }
    EXPECT_EQ(plays("Sparrow.m4a"), 8);
    EXPECT_LE(most, 4); // a pair still flying and the next one
}

TEST_F(FlowerTest, AVarietyOutsideTheTableBuildsNoPlantAndIsLeftByTheBackButtonOrKey) {
    for (int variety : {0, 6, -1}) {
        SCOPED_TRACE(variety);
        start(variety);
        EXPECT_EQ(view->variety(), 0);
        EXPECT_EQ(view->flowerCount(), 0);
        EXPECT_EQ(view->leaves(), nullptr);
        EXPECT_EQ(view->flower(1), nullptr);
        toWatering();
        takeCan();
        water(300);
        fl::Vec2 w = wateringPoint();
        up(w.x, w.y);
        EXPECT_EQ(view->stage(), Plant_Flower_View::Watering);
        tap(500, 300);
        EXPECT_EQ(view->stage(), Plant_Flower_View::Watering);
        if (variety == 6) {
            driver.backKey();
        } else {
            tap(70, 600);
        }
        driver.frames(2);
        EXPECT_EQ(screen(), "Level_screen");
    }
}
