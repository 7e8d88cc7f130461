// The garden clean-up job on the real asset pack: layouts, the hand hint, litter into the bin and
// back out of the child's hand, the lid, the corner around the bin, the spider, the creatures and the
// crow. Finishing the job is in DustPlayerTest.cpp.
#include "scenes/frame/MiniGameFixture.h"

#include "scenes/care/Dust_View.h"

#include <map>

namespace {
constexpr fl::Vec2 kBinMouth = {200, 420}; // over the bin, just above the ignored corner

class DustTest : public MiniGameTest {
protected:
    Dust_View* start(uint64_t seed = 1) {
        fl::Random::seed(seed);
        show(Dust_View::scene());
        dust = layer<Dust_View>();
        return dust;
    }
    static std::string litterName(int item) { return "Garbage (" + std::to_string(item) + ").png"; }
    fl::Node* litter(int item) const { return withImage(litterName(item)); }
    fl::Vec2 centre(const fl::Node* n) const {
        fl::Rect b = worldBox(n);
        return {b.midX(), b.midY()};
    }
    void waitForLid() {
        for (int f = 0; f < 300 && dust->lidState() != 2; ++f)
            driver.frames(1);
    }
    /// Picks the item up where it lies and drags it to `to`.
    void carry(int item, fl::Vec2 to) { drag(centre(litter(item)), to, 0.5); }
    /// A finger drawn across the spider, from beside it to its other side.
    void swipeSpider() { drag({170, 720}, {20, 700}, 0.5); }
    fl::Vec2 backToLevelsAt() const { return withImage("Complete_Menu.png")->parent()->position(); }
    Dust_View* dust = nullptr;
};
} // namespace

TEST_F(DustTest, CreationStartsTheAmbienceThePromptAndTheCreatures) {
    start();
    const auto& l = sound->logLines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0].rfind("loop Garden Ambience.m4a id=", 0), 0u) << l[0];
    EXPECT_EQ(l[1].rfind("play lOOKS sO DIRTY.m4a id=", 0), 0u) << l[1];
    EXPECT_EQ(plays("Flying_Bee.m4a"), 1);
    EXPECT_EQ(plays("bugs.m4a"), 1);
    EXPECT_EQ(dust->lidState(), 2);
    EXPECT_EQ(dust->crowState(), 0);
    // The hand hint floats 50 above litter item 1, pointing down at it.
    fl::Node* hand = withImage("HAND.png");
    ASSERT_NE(hand, nullptr);
    fl::Vec2 item = litter(1)->position();
    EXPECT_NEAR(hand->position().x, item.x, 1e-3);
    EXPECT_NEAR(hand->position().y, item.y + 50, 1e-3);
    EXPECT_FLOAT_EQ(hand->rotation(), 90);
    EXPECT_EQ(hand->numberOfRunningActions(), 1u);
}

TEST_F(DustTest, LayoutsComeWithEqualOddsAndPlaceTheLitterByTheirTable) {
    const fl::Vec2 kItem11[3] = {{940, 295}, {946, 456}, {354, 445}};
    const fl::Vec2 kItem1[3] = {{840, 415}, {393, 100}, {244, 522}};
    std::map<int, int> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        fl::Random::seed(seed);
        Dust_View* d = Dust_View::create();
        ASSERT_NE(d, nullptr);
        int layout = d->litterLayout();
        ASSERT_TRUE(layout >= 1 && layout <= 3) << layout;
        ++seen[layout];
        auto position = [&](int item) {
            for (fl::Node* c : d->children())
                if (imageOf(c) == litterName(item)) return c->position();
            return fl::Vec2{-1, -1};
        };
        EXPECT_EQ(position(11), kItem11[layout - 1]) << seed;
        EXPECT_EQ(position(1), kItem1[layout - 1]) << seed;
        if (seed % 50 == 0) driver.frames(1); // let the pool free the layers
    }
    for (int layout = 1; layout <= 3; ++layout) {
        EXPECT_GT(seen[layout], 70) << layout;
        EXPECT_LT(seen[layout], 130) << layout;
    }
}

TEST_F(DustTest, LitterDroppedOnTheBinFliesInAndTheLidClosesBehindIt) {
    start();
    fl::Vec2 from = centre(litter(1));
    down(from.x, from.y);
    driver.frames(1);
    EXPECT_EQ(dust->litterState(1), 1);
    EXPECT_EQ(dust->lidState(), 1);
    EXPECT_EQ(imageOf(withImage("dust_bin_back_part_open.png")), "dust_bin_back_part_open.png");
    EXPECT_GT(withImage("HAND.png")->position().x, 99999); // the hint goes once item 1 is picked
    move(600, 600);
    driver.frames(1);
    EXPECT_EQ(litter(1)->position(), (fl::Vec2{600, 600}));
    EXPECT_GT(backToLevelsAt().x, 1e7); // out of the way while the child drags
    move(kBinMouth.x, kBinMouth.y);
    up(kBinMouth.x, kBinMouth.y);
    EXPECT_EQ(backToLevelsAt(), (fl::Vec2{70, 600}));
    EXPECT_EQ(dust->litterState(1), 2);
    EXPECT_EQ(plays("Dustbin.m4a"), 1);
    EXPECT_EQ(plays("item_select.m4a"), 1);
    driver.wait(1.0);
    EXPECT_EQ(dust->lidState(), 1); // still flying in: 0.3 + 0.5 + 0.3 s
    driver.wait(0.2);
    EXPECT_EQ(dust->lidState(), 2);
    EXPECT_NE(withImage("dust_bin_back_part.png"), nullptr);
    EXPECT_EQ(litter(1)->position(), (fl::Vec2{114, 162}));
}

TEST_F(DustTest, LitterDroppedBesideTheBinHopsAndCanBePickedAgain) {
    start();
    carry(2, {600, 600});
    EXPECT_EQ(dust->litterState(2), 0);
    EXPECT_EQ(dust->lidState(), 2);
    EXPECT_EQ(plays("Dustbin.m4a"), 0);
    driver.wait(0.15);
    EXPECT_GT(litter(2)->position().y, 600); // the hop
    driver.wait(0.3);
    EXPECT_EQ(litter(2)->position(), (fl::Vec2{600, 600}));
    carry(2, kBinMouth);
    EXPECT_EQ(dust->litterState(2), 2);
}

TEST_F(DustTest, NothingCanBePickedWhileTheLidIsOpen) {
    start();
    carry(1, kBinMouth);
    fl::Vec2 second = centre(litter(2));
    tap(second.x, second.y);
    EXPECT_EQ(dust->litterState(2), 0);
    EXPECT_EQ(plays("item_select.m4a"), 1);
    swipeSpider(); // nor the spider
    EXPECT_FALSE(dust->spiderBinned());
    waitForLid();
    down(second.x, second.y);
    EXPECT_EQ(dust->litterState(2), 1);
}

TEST_F(DustTest, DragsInTheCornerAroundTheBinMoveNothing) {
    start();
    // Left beside the bin but outside it: stays where it was last moved and hops out of the hand.
    fl::Vec2 from = centre(litter(3));
    down(from.x, from.y);
    move(500, 450);
    move(150, 300);
    EXPECT_EQ(litter(3)->position(), (fl::Vec2{500, 450}));
    up(150, 300);
    EXPECT_EQ(dust->litterState(3), 0);
    // Stopped at the bin's edge, then the finger slides into the corner: it still goes in.
    driver.wait(0.5);
    from = centre(litter(3));
    down(from.x, from.y);
    move(280, 420);
    move(200, 300);
    EXPECT_EQ(litter(3)->position(), (fl::Vec2{280, 420}));
    up(200, 300);
    EXPECT_EQ(dust->litterState(3), 2);
}

TEST_F(DustTest, OneTouchPicksEveryItemUnderTheFingerAndEachIsDroppedOnItsOwn) {
    start();
    fl::Vec2 pile = {600, 560};
    carry(4, pile);
    driver.wait(0.5);
    carry(5, {pile.x + 20, pile.y}); // overlapping item 4
    driver.wait(0.5);
    sound->clearLog();
    down(pile.x + 10, pile.y);
    EXPECT_EQ(dust->litterState(4), 1);
    EXPECT_EQ(dust->litterState(5), 1);
    EXPECT_EQ(plays("item_select.m4a"), 2);
    // Both follow the finger to the same point; released over the bin, both go in.
    driver.frames(1);
    move(kBinMouth.x, kBinMouth.y);
    up(kBinMouth.x, kBinMouth.y);
    EXPECT_EQ(dust->litterState(4), 2);
    EXPECT_EQ(dust->litterState(5), 2);
    EXPECT_EQ(plays("Dustbin.m4a"), 2);
}

TEST_F(DustTest, TheSpiderGoesInWhenAFingerPassesOverItWithTheLidClosed) {
    start();
    fl::Node* spider = withImage("Dust_Spider_2.png");
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->anchorPoint(), (fl::Vec2{0.5f, 1}));
    // No touch-down on it: the finger comes from elsewhere and passes over it.
    down(300, 720);
    driver.frames(1);
    move(50, 720);
    EXPECT_TRUE(dust->spiderBinned());
    up(20, 720);
    EXPECT_EQ(plays("germ.m4a"), 1);
    EXPECT_EQ(dust->lidState(), 1);
    driver.wait(2.9);
    EXPECT_EQ(dust->lidState(), 1);
    driver.wait(0.2);
    EXPECT_EQ(dust->lidState(), 2);
    EXPECT_EQ(spider->position(), (fl::Vec2{137, 257}));
    EXPECT_FLOAT_EQ(spider->scaleX(), 0);
}

TEST_F(DustTest, SquashedCreaturesBlastInTheirColourAndFadeOnce) {
    struct Case {
        const char* picture;
        const char* sound;
        fl::Color3B tint;
    } cases[] = {{"Dust_Bug_2.png", "Small Germ.m4a", {255, 0, 0}},
                 {"Ant_Dust.png", "Small Germ.m4a", {91, 23, 9}},
                 {"Dust_Insect_1_1.png", "small_girms_kill.m4a", {222, 70, 144}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        start();
        fl::Node* creature = withImage(c.picture);
        ASSERT_NE(creature, nullptr);
        unsigned chatter = lastId("bugs.m4a");
        sound->clearLog();
        fl::Vec2 at = centre(creature);
        tap(at.x, at.y);
        EXPECT_EQ(plays(c.sound), 1);
        EXPECT_EQ(soundCount("stop " + std::to_string(chatter)),
                  std::string(c.picture) == "Dust_Bug_2.png" ? 1 : 0);
        fl::Node* blast = nullptr;
        for (fl::Node* n : dust->children())
            if (imageOf(n).rfind("playarea_gems_blast_", 0) == 0) blast = n;
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->color(), c.tint);
        EXPECT_NEAR(blast->position().x, at.x, 1e-3);
        EXPECT_NEAR(blast->position().y, at.y, 1e-3);
        driver.wait(0.6);
        EXPECT_EQ(creature->opacity(), 0);
        EXPECT_EQ(imageOf(blast), "playarea_gems_blast_5.png");
        at = centre(creature);
        tap(at.x, at.y);
        EXPECT_EQ(plays(c.sound), 1) << "a creature is squashed once";
    }
}

TEST_F(DustTest, ACaughtFlySpinsAndFallsOutOfTheWindow) {
    start();
    fl::Node* fly = withImage("plant_watering_fly1.png");
    ASSERT_NE(fly, nullptr);
    driver.wait(3); // well inside the window by now
    fl::Vec2 at = centre(fly);
    ASSERT_TRUE(inWindow(at));
    tap(at.x, at.y);
    EXPECT_EQ(plays("germ.m4a"), 1);
    std::string wing = imageOf(fly);
    driver.wait(2.6);
    EXPECT_EQ(imageOf(fly), wing); // the wings stopped
    EXPECT_NEAR(fly->position().x, at.x, 1e-3);
    EXPECT_NEAR(fly->position().y, at.y - 1200, 1e-3);
    EXPECT_NEAR(std::fmod(fly->rotation(), 360.0f), 0, 1e-3);
}

TEST_F(DustTest, TheBeeStopsBuzzingAtTheTouchUpAfterBothFlyersAreCaught) {
    start();
    fl::Node* fly = withImage("plant_watering_fly1.png");
    fl::Node* bee = withImage("bug_killing_fly_1.png");
    unsigned buzz = lastId("Flying_Bee.m4a");
    const std::string stop = "stop " + std::to_string(buzz);
    driver.wait(3);
    fl::Vec2 at = centre(fly);
    tap(at.x, at.y);
    at = centre(bee);
    ASSERT_TRUE(inWindow(at));
    down(at.x, at.y);
    driver.frames(1);
    EXPECT_EQ(plays("germ.m4a"), 2);
    EXPECT_EQ(soundCount(stop), 0); // caught, still buzzing
    up(at.x, at.y);
    EXPECT_EQ(soundCount(stop), 1);
}

TEST_F(DustTest, TheCrowCanBeTappedAwayOnlyAfterItsSecondLanding) {
    start();
    fl::Node* crow = withImage("Dust_BIrd_animation1.png");
    ASSERT_NE(crow, nullptr);
    driver.wait(9); // first landing at 8 s
    EXPECT_EQ(crow->position(), (fl::Vec2{650, 691}));
    EXPECT_EQ(dust->crowState(), 1);
    fl::Vec2 at = centre(crow);
    tap(at.x, at.y);
    driver.wait(1);
    EXPECT_EQ(crow->position(), (fl::Vec2{650, 691}));
    driver.wait(7); // second landing at 16 s
    EXPECT_EQ(dust->crowState(), 2);
    EXPECT_EQ(crow->position(), (fl::Vec2{191, 650}));
    EXPECT_NEAR(crow->scaleX(), 0.7f, 1e-5);
    EXPECT_EQ(plays("Crow.m4a"), 2);
    EXPECT_EQ(soundCount("stop " + std::to_string(lastId("Crow.m4a"))), 1);
    at = centre(crow);
    tap(at.x, at.y);
    driver.wait(1);
    EXPECT_LT(crow->position().x, 191);
    // Tapped again in flight, it sets off again from where it is and still ends off the window.
    at = centre(crow);
    tap(at.x, at.y);
    driver.wait(4.1);
    EXPECT_NEAR(crow->position().x, -200, 1e-3);
    EXPECT_NEAR(crow->position().y, 741, 1e-3);
    EXPECT_LT(crow->scaleX(), 0.7f * 0.5f);
}
