// The bug spraying job on the real asset pack: the tap table (sound, drop point, blast, tap order),
// several creatures in one touch, who comes back after a hit, the hand that follows the small blue
// bug until it is hit, and free play without a counter or a board. The scripted child that hits every
// creature is BugsPlayer below.
#include "scenes/frame/MiniGameFixture.h"

#include "scenes/care/Bug_Killing_View.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace {

struct Creature {
    const char* name;
    const char* picture; // at the start
    int occurrence;      // which node of that picture (green bug 1 and 2, pink bug 1 and 2 share one)
    const char* sound;
    fl::Vec2 drop;
    fl::Color3B tint;
};
// In tap order: blast k and last creature hit k for row k.
const Creature kTable[Bug_Killing_View::kCreatureCount] = {
    {"fly", "plant_watering_fly1.png", 0, "small_girms_kill.m4a", {1200, 789}, {229, 135, 9}},
    {"big red bug", "plant_watering_rwdbug1.png", 0, "Small Germ.m4a", {1400, 256}, {181, 22, 21}},
    {"small red bug", "plant_watering_redbug_small1.png", 0, "germ.m4a", {1100, 11}, {181, 22, 21}},
    {"green bug 1", "bug_killing_eyal_1_1.png", 0, "germ.m4a", {89898, 88898}, {74, 201, 6}},
    {"green bug 2", "bug_killing_eyal_1_1.png", 1, "Small Germ.m4a", {1223, 460}, {74, 201, 6}},
    {"eyal bug", "plant_watering_eyal.png", 0, "germ.m4a", {8948, 888}, {74, 201, 6}},
    {"worm", "bug_killing_worams.png", 0, "Small Germ.m4a", {8948, 888}, {234, 106, 144}},
    {"spongy bug", "bug_killing_spongybug1.png", 0, "small_girms_kill.m4a", {1124, 374}, {255, 0, 0}},
    {"bee", "bug_killing_fly_1.png", 0, "small_girms_kill.m4a", {1154, 374}, {242, 229, 20}},
    {"butterfly", "bug_killing_buterfly_1_1.png", 0, "Small Germ.m4a", {-300, 554}, {116, 69, 151}},
    {"spider", "bug_killing_spider_1.png", 0, "germ.m4a", {1114, 554}, {41, 11, 63}},
    {"small blue bug", "bug_killing_blue_eayal_1.png", 0, "small_girms_kill.m4a", {1114, 554}, {38, 88, 168}},
    {"pink bug 1", "bug_killing_pimkeyal_1.png", 0, "Small Germ.m4a", {-100, 554}, {231, 65, 141}},
    {"pink bug 2", "bug_killing_pimkeyal_1.png", 1, "small_girms_kill.m4a", {-200, 554}, {231, 65, 141}},
};

class BugsTest : public MiniGameTest {
protected:
    Bug_Killing_View* start(uint64_t seed = 1) {
        fl::Random::seed(seed);
        sound->clearLog();
        show(Bug_Killing_View::scene());
        bugs = layer<Bug_Killing_View>();
        creatures.clear();
        blasts.clear();
        for (const Creature& c : kTable)
            creatures.push_back(allWithImage(c.picture).at(size_t(c.occurrence)));
        for (fl::Node* n : bugs->children())
            if (imageOf(n) == "germs_blast_1.png") blasts.push_back(n);
        return bugs;
    }
    /// A point of creature k's box that no other creature's box covers, well inside the window.
    bool clearPoint(int k, fl::Vec2& out) const {
        const fl::Rect box = worldBox(creatures[size_t(k)]);
        if (box.size.height < 20 || box.size.width < 20) return false;
        for (float fy : {0.5f, 0.3f, 0.7f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                const fl::Vec2 p = {box.minX() + box.size.width * fx, box.minY() + box.size.height * fy};
                if (!reachable(p)) continue;
                bool alone = true;
                for (size_t j = 0; j < creatures.size(); ++j)
                    alone = alone && (j == size_t(k) || !worldBox(creatures[j]).containsPoint(p));
                if (alone) {
                    out = p;
                    return true;
                }
            }
        return false;
    }
    /// Waits (up to 2 minutes) until creature k (0-based) can be touched alone, then puts a finger
    /// down there (the creature is dropped at once; its moves go on from there in the next frames).
    bool pressAlone(int k, fl::Vec2& at) {
        for (int f = 0; f < 120 * 60; ++f) {
            if (clearPoint(k, at)) {
                down(at.x, at.y);
                return true;
            }
            driver.frames(1);
        }
        return false;
    }
    static bool near(fl::Vec2 a, fl::Vec2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }

    Bug_Killing_View* bugs = nullptr;
    std::vector<fl::Node*> creatures; // in tap order
    std::vector<fl::Node*> blasts;    // blast k at k - 1
};

} // namespace

TEST_F(BugsTest, EachCreatureHasItsSoundDropPointAndTintedBlast) {
    start();
    ASSERT_EQ(blasts.size(), size_t(Bug_Killing_View::kCreatureCount));
    for (int k = 0; k < Bug_Killing_View::kCreatureCount; ++k) {
        const Creature& c = kTable[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(blasts[size_t(k)]->color().r, c.tint.r);
        EXPECT_EQ(blasts[size_t(k)]->color().g, c.tint.g);
        EXPECT_EQ(blasts[size_t(k)]->color().b, c.tint.b);
        sound->clearLog();
        fl::Vec2 at;
        ASSERT_TRUE(pressAlone(k, at)) << "never alone within reach";
        EXPECT_EQ(plays(c.sound), 1);
        EXPECT_EQ(bugs->lastCreatureHit(), k + 1);
        EXPECT_TRUE(near(creatures[size_t(k)]->position(), c.drop)) << creatures[size_t(k)]->position().x;
        EXPECT_TRUE(near(blasts[size_t(k)]->position(), at));
        driver.frames(1);
        up(at.x, at.y);
        driver.wait(0.45);
        EXPECT_EQ(imageOf(blasts[size_t(k)]), "germs_blast_5.png");
    }
}

TEST_F(BugsTest, OneTouchOnOverlappingCreaturesHitsEachAndTheLastInTableOrderIsTheLastHit) {
    start();
    // The fly and the bee set off from the same spot at the right edge.
    driver.frames(5);
    fl::Node* fly = creatures[0];
    fl::Node* bee = creatures[8];
    const fl::Rect both = worldBox(fly);
    const fl::Vec2 p = {1000, both.midY()};
    ASSERT_TRUE(worldBox(fly).containsPoint(p));
    ASSERT_TRUE(worldBox(bee).containsPoint(p));
    sound->clearLog();
    down(p.x, p.y);
    EXPECT_EQ(plays("small_girms_kill.m4a"), 2);
    EXPECT_TRUE(near(fly->position(), kTable[0].drop));
    EXPECT_TRUE(near(bee->position(), kTable[8].drop));
    EXPECT_TRUE(near(blasts[0]->position(), p));
    EXPECT_TRUE(near(blasts[8]->position(), p));
    EXPECT_EQ(bugs->lastCreatureHit(), 9);
    driver.frames(1);
    up(p.x, p.y);
    // A tap on a blast itself does nothing.
    driver.frames(1);
    sound->clearLog();
    tap(p.x, p.y);
    EXPECT_EQ(plays("small_girms_kill.m4a"), 0);
}

TEST_F(BugsTest, MostCreaturesComeBackByTheirOwnTimersAndSomeStayAway) {
    struct Case {
        int k;         // 0-based, tap order
        double within; // seconds after the hit by which it shows in the window again (0: never)
    } cases[] = {
        {1, 30.1}, // big red bug: the end of the crossing it was on, then its next one
        {3, 2.1},  // green bug 1: its next 2 s call
        {6, 5.1},  // worm: its next pop-up
        {11, 25},  // small blue bug: walks back in from the right
        {5, 0},    // eyal bug: it never moves
    };
    // (Where green bug 2 and pink bug 2 get to depends on where their patrol was when they were hit:
    // the walk goes on from the drop point.)
    for (const Case& c : cases) {
        SCOPED_TRACE(kTable[c.k].name);
        start();
        fl::Vec2 at;
        ASSERT_TRUE(pressAlone(c.k, at));
        up(at.x, at.y);
        fl::Node* creature = creatures[size_t(c.k)];
        const double limit = c.within > 0 ? c.within : 60;
        bool back = false;
        for (int f = 0; f < int(limit * 60) && !back; ++f) {
            driver.frames(1);
            const fl::Rect box = worldBox(creature);
            back = inWindow({box.midX(), box.midY()});
        }
        EXPECT_EQ(back, c.within > 0);
    }
}

TEST_F(BugsTest, TheHandFollowsTheSmallBlueBugUntilItIsHitAndNeverComesBack) {
    start();
    fl::Node* hand = withImage("HAND.png");
    ASSERT_NE(hand, nullptr);
    fl::Node* blue = creatures[11];
    // It hops and glides to just behind where the bug was at the last 2 s call: never far from it.
    for (int f = 0; f < 6 * 60; ++f) {
        driver.frames(1);
        const fl::Vec2 h = hand->position(), b = blue->position();
        ASSERT_LT(std::hypot(h.x - (b.x - 140), h.y - (b.y + 80)), 160) << f;
    }
    fl::Vec2 at;
    ASSERT_TRUE(pressAlone(11, at));
    up(at.x, at.y);
    EXPECT_EQ(int(hand->opacity()), 254);
    EXPECT_GT(hand->position().x, 10000);
    driver.wait(30);
    EXPECT_GT(hand->position().x, 10000);
    EXPECT_EQ(hand->numberOfRunningActions(), 0u);
    EXPECT_TRUE(inWindow(blue->position())) << "the bug itself is back";
}

TEST_F(BugsTest, FreePlayHasNoCounterNoBoardAndIsLeftByTheButtonOrTheBackKey) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "back key");
        start();
        driver.wait(70);
        EXPECT_EQ(bugs->tickCount(), 0);
        EXPECT_EQ(shown("Complete_BG.png"), 0);
        EXPECT_EQ(screen(), "Bug_Killing_View");
        EXPECT_EQ(plays("Water the flowers.m4a") + plays("lOOKS sO DIRTY.m4a"), 0) << "no voice prompt";
        sound->clearLog();
        leaveJob(button);
        EXPECT_EQ(screen(), "Level_screen");
        EXPECT_EQ(soundCount("stopAll"), 1);
        EXPECT_EQ(plays("button.m4a"), button ? 1 : 0);
    }
}

TEST_F(BugsTest, TheOnceDrawnChoicesComeOutEveryWay) {
    std::set<int> paths, spots, eyals, modes;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        start(seed);
        paths.insert(bugs->spiderPath());
        spots.insert(bugs->greenBug1Spot());
        eyals.insert(bugs->eyalBugSpot());
        modes.insert(bugs->pinkBug1Mode());
    }
    EXPECT_EQ(paths, (std::set<int>{1, 2}));
    EXPECT_EQ(spots, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(eyals, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(modes, (std::set<int>{1, 2}));
}

TEST_F(BugsTest, TheBlueBirdCrossesTheSkyAndComesBackAtHalfSize) {
    start();
    fl::Node* bird = withImage("Blue_Bird1.png");
    ASSERT_NE(bird, nullptr);
    EXPECT_NEAR(bird->scaleX(), 0.3, 1e-4);
    EXPECT_FLOAT_EQ(bird->rotation(), 20);
    EXPECT_EQ(bird->zOrder(), 2);
    driver.wait(14.95);
    EXPECT_NEAR(bird->position().x, -100, 5); // 80 points a second
    EXPECT_NEAR(bird->position().y, 730, 0.01);
    driver.wait(0.15); // gone, back at the start, and on its way again at half size
    EXPECT_GT(bird->position().x, 1000);
    EXPECT_NEAR(bird->scaleX(), 0.5, 1e-4);
    driver.wait(15);
    EXPECT_NEAR(bird->position().x, -100, 2);
    EXPECT_TRUE(imageOf(bird).rfind("Blue_Bird", 0) == 0);
}

// A scripted child hits all fourteen creatures, each where it shows, for several seeds.
class BugsPlayer : public BugsTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(BugsPlayer, AChildHitsEveryCreature) {
    start(GetParam());
    std::set<int> hit;
    // The child taps whichever creature shows well inside the window, the next one not yet hit first.
    for (int f = 0; f < 10 * 60 * 60 && hit.size() < std::size(kTable); ++f) {
        bool tapped = false;
        for (int k = 0; k < Bug_Killing_View::kCreatureCount && !tapped; ++k) {
            if (hit.count(k)) continue;
            // The part of it that shows, a little inside the window's edges.
            const fl::Rect box = worldBox(creatures[size_t(k)]);
            const float x0 = std::max(box.minX(), 15.f), x1 = std::min(box.maxX(), 1009.f);
            const float y0 = std::max(box.minY(), 15.f), y1 = std::min(box.maxY(), 753.f);
            if (x1 - x0 < 20 || y1 - y0 < 20) continue;
            const fl::Vec2 c = {(x0 + x1) / 2, (y0 + y1) / 2};
            if (!reachable(c)) continue;
            sound->clearLog();
            down(c.x, c.y);
            tapped = true;
            // Everything under the finger is hit: the drop points say which.
            for (int j = 0; j < Bug_Killing_View::kCreatureCount; ++j)
                if (near(creatures[size_t(j)]->position(), kTable[j].drop)) hit.insert(j);
            driver.frames(1);
            up(c.x, c.y);
            EXPECT_TRUE(hit.count(k)) << kTable[k].name;
            EXPECT_GE(plays(kTable[k].sound), 1);
        }
        driver.frames(tapped ? 20 : 1);
    }
    EXPECT_EQ(hit.size(), std::size(kTable));
    for (int k = 0; k < Bug_Killing_View::kCreatureCount; ++k)
        EXPECT_TRUE(hit.count(k)) << kTable[k].name;
    EXPECT_EQ(screen(), "Bug_Killing_View") << "a tap went somewhere it should not";
    EXPECT_FALSE(fl::Log::contains("cannot read"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, BugsPlayer, ::testing::Values(1, 2, 3, 4, 5));
