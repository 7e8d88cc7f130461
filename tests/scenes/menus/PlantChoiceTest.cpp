// The two plant choice screens: the kind sets `type` and the variety screen reads it when it is
// built; each variety sets its number and leads to the planting screen of its kind; the intros, the
// vegetable ring and its touch lock, the back buttons, the fireworks over a choice.
#include "MenusFixture.h"

#include "scenes/menus/Choose_Flower.h"
#include "scenes/menus/Choose_Plant.h"
#include "toolkit/ZAVImage.h"

#include <set>

namespace {
// Indexed by kind minus 1. These are the resting centres of the three pictures on the 1024 by 768
// design area, so a tap there hits its picture only once the intro has brought it in.
constexpr fl::Vec2 kKindPlace[3] = {{539, 503}, {251, 215}, {835, 215}};
constexpr float kPlantIntro = 2.3f;                // the third kind arrives at 2.2 s
// Slot 0 is a filler so that the kind itself is the index. The 1.6 s for vegetables is also an
// upper bound of sorts: their ring first turns at 2 s and locks touches again, so a tap must fit
// in between or wait for the turn to end.
constexpr float kIntro[4] = {0, 3.0f, 6.6f, 1.6f}; // by kind: when the variety screen takes touches
// In the order top, left, bottom, right around the middle (549, 352); y grows upwards, so 596 is
// the top arm. CrossArmsFollowTheChosenNumber relies on this order.
constexpr fl::Vec2 kCross[4] = {{549, 596}, {207, 352}, {549, 112}, {889, 352}};

class PlantChoiceTest : public MenusTest {
protected:
    // The kind must be in `type` before scene() runs. The screen is returned with its intro still
    // to play, so callers wait before they tap.
    Choose_Flower* varietyScreen(int kind) {
        type = kind;
        show(Choose_Flower::scene());
        return layer<Choose_Flower>();
    }
    // True once the whole box has left the design area on at least one side. A box that just
    // touches an edge from outside, such as one with maxX 0, counts as gone.
    static bool offScreen(const fl::Node* n) {
        fl::Rect b = worldBox(n);
        return b.maxX() <= 0 || b.minX() >= 1024 || b.maxY() <= 0 || b.minY() >= 768;
    }
};
} // namespace

TEST_F(PlantChoiceTest, KindChoiceSetsTypeAndTheVarietyScreenBuildsThatKind) {
    struct Case {
        int kind;
        int varieties;
        fl::Vec2 start; // where the varieties start from
        bool grow;      // they start at scale 0
    } cases[] = {{1, 5, {512, 384}, true}, {2, 5, {512, 1200}, true}, {3, 6, {512, 384}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The round before left its kind in `type`; the reset keeps that from passing for this
        // round's choice.
        resetGameState();
        show(Choose_Plant::scene());
        driver.wait(kPlantIntro);
        auto* plant = layer<Choose_Plant>();
        sound->clearLog();
        double t0 = now();
        tap(kKindPlace[c.kind - 1].x, kKindPlace[c.kind - 1].y);
        EXPECT_EQ(type, c.kind);
        // The lock comes with the tap itself, so no second kind can be picked during the three
        // seconds before the screen changes.
        EXPECT_FALSE(plant->isTouchEnabled());
        EXPECT_EQ(plays("Pop Up-8.m4a"), 1);
        // Delays are pinned from both sides: nothing at 1.95 s and the burst at 2.05 s puts it at
        // 2 s, give or take a few frames. The change of screen at 3 s is bracketed the same way.
        runUntil(t0, 1.95);
        EXPECT_TRUE(particles("Fireworks.plist").empty());
        runUntil(t0, 2.05);
        ASSERT_EQ(particles("Fireworks.plist").size(), 1u);
        EXPECT_EQ(particles("Fireworks.plist")[0]->zOrder(), 8);
        EXPECT_EQ(plays("Pop Up-8.m4a"), 2);
        runUntil(t0, 2.95);
        EXPECT_EQ(screen(), "Choose_Plant");
        runUntil(t0, 3.05);
        EXPECT_EQ(transition(), "SlideInR");
        ASSERT_EQ(screen(), "Choose_Flower");
        Choose_Flower* v = layer<Choose_Flower>();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->varietyCount, c.varieties);
        for (int n = 1; n <= c.varieties; ++n)
            EXPECT_EQ(imageOf(v->varieties[n - 1]),
                      "Plant_Type" + std::to_string(c.kind) + "_" + std::to_string(n) + ".png");
        // A screen built now, before any of its actions ran, shows where the pictures start.
        Choose_Flower* fresh = Choose_Flower::create();
        // `type` still holds the chosen kind, so this second screen gets the same pictures. It is
        // never shown, which keeps them at their starting point, while those of `v` may already be
        // moving.
        ASSERT_NE(fresh, nullptr);
        for (int n = 1; n <= c.varieties; ++n) {
            ZAVImage* pic = fresh->varieties[n - 1];
            EXPECT_FLOAT_EQ(pic->position().x, c.start.x) << n;
            EXPECT_FLOAT_EQ(pic->position().y, c.start.y) << n;
            EXPECT_FLOAT_EQ(pic->scaleX(), c.grow ? 0.0f : 1.0f) << n;
        }
        // With five varieties, index 5 is the unused sixth slot and must be null. With six, the
        // same index expression would point past the last picture, hence the condition.
        if (c.varieties < 6) {
            EXPECT_EQ(fresh->varieties[c.varieties], nullptr);
        }
    }
}

TEST_F(PlantChoiceTest, ChosenKindGoesToTheCentreWhileTheOthersLeave) {
    struct Case {
        int kind;
        // The order is cyclic: the kind after the chosen one goes left and the one after that goes
        // right. For kind 2 that is 3 to the left and 1, wrapping round, to the right.
        int toLeft, toRight;  // which pictures end left and right
        fl::Vec2 left, right; // where they end
    } cases[] = {{1, 2, 3, {251 - 500, 215}, {835 + 500, 215}},
                 {2, 3, 1, {251 - 500, 215}, {835 + 500, 215}},
                 {3, 1, 2, {251 - 500, 215}, {835 + 500, 215}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        show(Choose_Plant::scene());
        driver.wait(kPlantIntro);
        auto* plant = layer<Choose_Plant>();
        double t0 = now();
        tap(kKindPlace[c.kind - 1].x, kKindPlace[c.kind - 1].y);
        // Just short of the change of screen at 3 s, while `plant` is still the running layer and
        // its moves are over.
        runUntil(t0, 2.95);
        ZAVImage* chosen = plant->kinds[c.kind - 1];
        EXPECT_NEAR(chosen->position().x, 512, 0.5);
        EXPECT_NEAR(chosen->position().y, 384, 0.5);
        EXPECT_NEAR(plant->kinds[c.toLeft - 1]->position().x, c.left.x, 0.5);
        EXPECT_NEAR(plant->kinds[c.toLeft - 1]->position().y, c.left.y, 0.5);
        EXPECT_NEAR(plant->kinds[c.toRight - 1]->position().x, c.right.x, 0.5);
        EXPECT_NEAR(plant->kinds[c.toRight - 1]->position().y, c.right.y, 0.5);
        // Carries the clock to about 4.15 s, past the slide to the next screen, so the following
        // round does not start in the middle of a transition.
        driver.wait(1.2);
    }
}

TEST_F(PlantChoiceTest, KindScreenIgnoresTouchesUntilItsIntroEnds) {
    show(Choose_Plant::scene());
    // Kind 1 is tapped because it has already arrived: a miss cannot explain the ignored tap, only
    // the lock can. The 0.3 s below completes kPlantIntro.
    driver.wait(2.0); // the first kind stands in its place, the third still flies
    tap(kKindPlace[0].x, kKindPlace[0].y);
    EXPECT_EQ(type, 0);
    driver.wait(0.3);
    tap(kKindPlace[0].x, kKindPlace[0].y);
    EXPECT_EQ(type, 1);
}

TEST_F(PlantChoiceTest, EachFlowerAndFruitSetsItsNumberAndLeadsToItsPlanting) {
    struct Kind {
        int kind;
        // Points at the global that this kind's choice writes, so one loop can check both kinds.
        int* variety;
        const char* scene;
        const char* transition;
    } kinds[] = {{1, &Flower_Type, "Plant_Flower_View", "ProgressInOut"},
                 {2, &Fruit_Type, "Plant_Fruit_View", "SlideInR"}};
    for (const Kind& k : kinds) {
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(std::to_string(k.kind) + "/" + std::to_string(n));
            // A choice locks the screen and leaves it, so each variety needs a newly built one.
            Choose_Flower* v = varietyScreen(k.kind);
            driver.wait(kIntro[k.kind]);
            ASSERT_TRUE(v->isTouchEnabled());
            host->clear();
            double t0 = now();
            tapNode(v->varieties[n - 1]);
            EXPECT_EQ(*k.variety, n);
            EXPECT_FALSE(v->isTouchEnabled());
            // After the first second the chosen one stands in the middle and the others on the cross.
            runUntil(t0, 1.02);
            EXPECT_NEAR(v->varieties[n - 1]->position().x, 549, 0.5);
            EXPECT_NEAR(v->varieties[n - 1]->position().y, 352, 0.5);
            // Compared as sets because only the four places matter here, not who stands where. Two
            // pictures on one arm would merge into a single entry and leave three against the
            // expected four.
            std::set<std::pair<int, int>> arms, expected;
            for (fl::Vec2 p : kCross)
                expected.insert({int(p.x), int(p.y)});
            for (int o = 1; o <= 5; ++o)
                if (o != n)
                    arms.insert({int(std::lround(v->varieties[o - 1]->position().x)),
                                 int(std::lround(v->varieties[o - 1]->position().y))});
            EXPECT_EQ(arms, expected);
            runUntil(t0, 1.5);
            EXPECT_NEAR(v->varieties[n - 1]->scaleX(), 1.5f, 1e-3); // swollen, about to spin
            runUntil(t0, 2.6);
            for (int o = 1; o <= 5; ++o)
                if (o != n) {
                    EXPECT_TRUE(offScreen(v->varieties[o - 1])) << o;
                }
            runUntil(t0, 2.95);
            EXPECT_EQ(screen(), "Choose_Flower");
            runUntil(t0, 3.05);
            EXPECT_EQ(screen(), k.scene);
            EXPECT_EQ(transition(), k.transition);
            // The host log was cleared after the intro, so this single request belongs to the
            // choice and the way out.
            EXPECT_EQ(hostCount("hideMore"), 1);
        }
    }
}

TEST_F(PlantChoiceTest, CrossArmsFollowTheChosenNumber) {
    // Choosing the third flower sends 2 up, 1 left, 4 down and 5 right.
    Choose_Flower* v = varietyScreen(1);
    driver.wait(kIntro[1]);
    double t0 = now();
    tapNode(v->varieties[2]);
    runUntil(t0, 1.02);
    const int armOf[5] = {1, 0, -1, 2, 3}; // picture -> arm index (top, left, bottom, right)
    for (int o = 1; o <= 5; ++o) {
        // The chosen flower has no arm, and its -1 would index before the start of kCross. For
        // flower 2, armOf[1] is 0, which gives the top arm at (549, 596).
        if (armOf[o - 1] < 0) continue;
        EXPECT_NEAR(v->varieties[o - 1]->position().x, kCross[armOf[o - 1]].x, 0.5) << o;
        EXPECT_NEAR(v->varieties[o - 1]->position().y, kCross[armOf[o - 1]].y, 0.5) << o;
    }
}

TEST_F(PlantChoiceTest, FruitIntroLeavesTheThirdAndFifthTilted) {
    Choose_Flower* v = varietyScreen(2);
    driver.wait(kIntro[2]);
    const float tilt[5] = {0, 0, 30, 0, 60};
    for (int n = 1; n <= 5; ++n) {
        // Whole turns made during the intro are dropped: 390 degrees counts as 30. fmod keeps the
        // sign, so a picture at -330 would fail although it looks the same.
        float r = std::fmod(v->varieties[n - 1]->rotation(), 360.0f);
        EXPECT_NEAR(r, tilt[n - 1], 0.01) << n;
    }
    EXPECT_TRUE(v->isTouchEnabled());
    EXPECT_NEAR(v->varieties[0]->position().x, 544, 0.5);
    EXPECT_NEAR(v->varieties[0]->position().y, 335, 0.5);
}

TEST_F(PlantChoiceTest, VegetableRingTurnsAndIgnoresTapsWhileTurning) {
    // Place k belongs to picture k + 1 until the first turn.
    constexpr fl::Vec2 kRing[6] = {{518, 581}, {231, 454}, {221, 197}, {534, 108}, {850, 209}, {839, 461}};
    Choose_Flower* v = varietyScreen(3);
    driver.wait(1.6);
    ASSERT_TRUE(v->isTouchEnabled());
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(v->varieties[k]->position().x, kRing[k].x, 0.5) << k;
    // The ring turns at 2 s: picture k takes the place of picture k + 1, the last the first's.
    driver.wait(0.5);
    EXPECT_FALSE(v->isTouchEnabled());
    // tapNode aims at the picture where it is now, in mid-turn, so the tap does land on it and
    // only the touch lock can reject it.
    tapNode(v->varieties[0]);
    EXPECT_EQ(Veg_Type, 0);
    driver.wait(1.0);
    EXPECT_TRUE(v->isTouchEnabled());
    for (int k = 0; k < 6; ++k) {
        // The modulo closes the ring: the last picture, k = 5, goes to place 6 % 6 = 0, at (518,
        // 581).
        EXPECT_NEAR(v->varieties[k]->position().x, kRing[(k + 1) % 6].x, 0.5) << k;
        EXPECT_NEAR(v->varieties[k]->position().y, kRing[(k + 1) % 6].y, 0.5) << k;
    }
}

TEST_F(PlantChoiceTest, EachVegetableSetsItsNumberAndPilesUpInTheMiddle) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        Choose_Flower* v = varietyScreen(3);
        driver.wait(3.2); // still, after the first turn
        ASSERT_TRUE(v->isTouchEnabled());
        double t0 = now();
        tapNode(v->varieties[k - 1]);
        EXPECT_EQ(Veg_Type, k);
        EXPECT_EQ(v->varieties[k - 1]->zOrder(), 10);
        // Checked right after the tap: the repeating `anim` must stop at the choice, since all six
        // pictures have to be gathered at the centre just before 3 s.
        EXPECT_FALSE(v->isScheduled(schedule_selector(Choose_Flower::anim)));
        runUntil(t0, 2.95);
        for (ZAVImage* pic : v->varieties) {
            EXPECT_NEAR(pic->position().x, 512, 0.5);
            EXPECT_NEAR(pic->position().y, 384, 0.5);
        }
        EXPECT_EQ(particles("Fireworks.plist").size(), 1u);
        runUntil(t0, 3.05);
        EXPECT_EQ(screen(), "Plant_Vegetable_View");
        EXPECT_EQ(transition(), "SlideInR");
    }
}

TEST_F(PlantChoiceTest, ATapOnTwoOverlappingVegetablesChoosesBothTheHigherLast) {
    Choose_Flower* v = varietyScreen(3);
    driver.wait(3.2);
    // Puts picture 5 at 30 to the right of picture 2. The tap 20 to the right of picture 2 is then
    // 10 to the left of picture 5's position, inside both.
    v->varieties[4]->setPosition(v->varieties[1]->position() + fl::Vec2{30, 0});
    fl::Vec2 p = centre(v->varieties[1]) + fl::Vec2{20, 0};
    tap(p.x, p.y);
    // Both pictures take the same tap, in rising order, so the 2 written first is overwritten by
    // 5. Each choice also raises its picture and plays its own pop, hence the two pops below.
    EXPECT_EQ(Veg_Type, 5);
    EXPECT_EQ(v->varieties[1]->zOrder(), 10);
    EXPECT_EQ(v->varieties[4]->zOrder(), 10);
    EXPECT_EQ(plays("Pop Up-8.m4a"), 2);
}

TEST_F(PlantChoiceTest, BackButtonsTurnThePageBackwards) {
    struct Case {
        // A function instead of a finished scene, so that each screen is built only when its round
        // begins, after `type` is set.
        fl::Scene* (*make)();
        float x;
        const char* to;
    } cases[] = {{&Choose_Plant::scene, 165, "Level_screen"}, {&Choose_Flower::scene, 145, "Choose_Plant"}};
    type = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        show(c.make());
        // Longer than the intro of either screen: 2.3 s for the kinds and 3.0 s for the flowers.
        driver.wait(3.1);
        sound->clearLog();
        tap(c.x, 630);
        EXPECT_EQ(plays("button.m4a"), 1);
        driver.frames(1);
        EXPECT_EQ(screen(), c.to);
        EXPECT_EQ(transition(), "PageTurn");
        // 1 means backwards; a forward turn would give 0 and any other transition -1.
        EXPECT_EQ(pageTurnBackwards(), 1);
        driver.wait(1.1);
    }
}

TEST_F(PlantChoiceTest, UnknownKindShowsNoVarietiesAndOnlyTheWayBack) {
    // No kind 7 exists. The screen must still build, with a count of 0, and its back button must
    // work.
    Choose_Flower* v = varietyScreen(7);
    EXPECT_EQ(v->varietyCount, 0);
    EXPECT_TRUE(allWithImage("Plant_Type7_1.png").empty());
    driver.wait(2.1);
    tap(145, 630);
    driver.frames(1);
    EXPECT_EQ(screen(), "Choose_Plant");
}

TEST_F(PlantChoiceTest, FireworksGoOffTwoSecondsAfterTheChoiceOverTheMiddle) {
    struct Case {
        const char* name;
        int kind;        // `type` while the screen is built; 0: the kind screen
        float settle;    // until the screen takes touches
        // The vegetable entry taps the second place of the ring, which holds picture 2 only until
        // the turn at 2 s; the settle time of 1.6 s comes before that.
        fl::Vec2 choice; // a kind or a variety
        fl::Vec2 at;
        int z;
    } cases[] = {
        {"kind screen", 0, kPlantIntro, kKindPlace[1], {509, 355}, 8},
        {"flowers", 1, kIntro[1], {328, 456}, {509, 335}, 100},
        {"vegetables", 3, kIntro[3], {231, 454}, {509, 335}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type = c.kind;
        // Kind 0 doubles as the switch to the kind screen; any other value builds the variety
        // screen for it.
        show(c.kind ? Choose_Flower::scene() : Choose_Plant::scene());
        driver.wait(c.settle);
        sound->clearLog();
        double t0 = now();
        tap(c.choice.x, c.choice.y);
        runUntil(t0, 1.95);
        EXPECT_TRUE(particles("Fireworks.plist").empty());
        runUntil(t0, 2.05);
        auto bursts = particles("Fireworks.plist");
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_FLOAT_EQ(bursts[0]->position().x, c.at.x);
        EXPECT_FLOAT_EQ(bursts[0]->position().y, c.at.y);
        EXPECT_FLOAT_EQ(bursts[0]->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(bursts[0]->scaleY(), 1.0f);
        EXPECT_EQ(bursts[0]->zOrder(), c.z);
        EXPECT_EQ(plays("Pop Up-8.m4a"), 2); // the choice, then the burst
        // Runs past the change of screen at 3 s and its transition, so the next round's particle
        // count starts without this burst.
        driver.wait(2);
    }
}
