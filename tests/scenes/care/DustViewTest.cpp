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

TEST_F(DustTest, LitterLetGoUnderTheBackToLevelsButtonMovesOutWhereAFingerReachesIt) {
    // The button takes every touch on it first, so litter left under it could never be picked again.
    struct Drop {
        fl::Vec2 at;
        bool under; // the item's box reaches under the button
    };
    const Drop kDrops[] = {{{70, 600}, true}, {{40, 560}, true}, {{110, 650}, true}, {{60, 680}, true},
                           {{170, 600}, false}, {{60, 720}, false}};
    for (const Drop& drop : kDrops) {
        SCOPED_TRACE(std::to_string(drop.at.x) + "," + std::to_string(drop.at.y));
        start();
        carry(3, drop.at);
        driver.wait(0.5);
        ASSERT_EQ(dust->litterState(3), 0);
        const fl::Rect button = worldBox(withImage("Complete_Menu.png"));
        const fl::Rect box = worldBox(litter(3));
        EXPECT_FALSE(box.intersectsRect(button));
        if (!drop.under) {
            EXPECT_EQ(litter(3)->position(), drop.at);
            continue;
        }
        EXPECT_EQ(litter(3)->position().y, drop.at.y);
        EXPECT_LT(box.minX() - button.maxX(), 10) << "right beside the button";
        // ... and it still goes in the bin.
        carry(3, kBinMouth);
        EXPECT_EQ(dust->litterState(3), 2);
        EXPECT_EQ(screen(), "Dust_View");
    }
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
    // Left in the corner beside the bin but not on it: stays where it was last moved and hops out of
    // the hand.
    fl::Vec2 from = centre(litter(3));
    down(from.x, from.y);
    move(500, 450);
    move(260, 300);
    EXPECT_EQ(litter(3)->position(), (fl::Vec2{500, 450}));
    up(260, 300);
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

// In every layout a child who drags litter onto the dustbin, lid or body, bins it: copying the hand
// hint with item 1, then every other item dragged straight onto the bin's body from where it lies.
TEST_F(DustTest, LitterDraggedOntoTheBinLidOrBodyGoesInInEveryLayout) {
    std::map<int, int> seen;
    for (uint64_t seed = 1; seen.size() < 3 && seed < 60; ++seed) {
        start(seed);
        if (seen.count(dust->litterLayout())) continue;
        seen[dust->litterLayout()] = 1;
        SCOPED_TRACE("layout " + std::to_string(dust->litterLayout()));
        // The hand's path: from above item 1 to 50 above the bin's back part.
        fl::Node* back = withImage("dust_bin_back_part.png");
        ASSERT_NE(back, nullptr);
        carry(1, {back->position().x, back->position().y + 50});
        EXPECT_EQ(dust->litterState(1), 2) << "copying the hand left item 1 beside the bin";
        fl::Rect body = worldBox(withImage("dust_bin_Top_part.png"));
        for (int item = 2; item <= Dust_View::kLitterCount; ++item) {
            waitForLid();
            // Alternate between the lower body and the middle of the bin.
            const fl::Vec2 onBody = {body.midX(), item % 2 ? body.minY() + 40 : body.midY()};
            carry(item, onBody);
            EXPECT_EQ(dust->litterState(item), 2) << "item " << item;
        }
    }
    EXPECT_EQ(seen.size(), 3u);
}

// A plain tap on litter that lies over the bin picks it up and lets it go again: only a drag bins it.
TEST_F(DustTest, APlainTapOnLitterLyingOverTheBinDoesNotBinIt) {
    start();
    fl::Node* item = litter(4);
    fl::Rect body = worldBox(withImage("dust_bin_Top_part.png"));
    item->setPosition({body.midX(), body.midY()}); // as if it had come to rest there
    tap(body.midX(), body.midY());
    EXPECT_EQ(dust->litterState(4), 0);
    driver.wait(0.5);
    // A short wobble of the finger is still a tap.
    down(body.midX(), body.midY());
    driver.frames(1);
    move(body.midX() + 4, body.midY() + 3);
    up(body.midX() + 4, body.midY() + 3);
    EXPECT_EQ(dust->litterState(4), 0);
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
    // Tapped again in flight, it sets off again from where it is; the new flight stacks on what is
    // left of the first, and the crow still ends off the window, further out than one flight goes.
    at = centre(crow);
    tap(at.x, at.y);
    driver.wait(4.1);
    fl::Rect box = GameTest::worldBox(crow);
    EXPECT_TRUE(box.maxX() < 0 || box.minY() > 768) << box.minX() << "," << box.minY();
    EXPECT_LT(crow->position().x, -200);
    EXPECT_EQ(crow->numberOfRunningActions(), 2u) << "only the two flapping loops go on";
    EXPECT_LT(crow->scaleX(), 0.7f * 0.5f);
}

TEST_F(DustTest, TheGardenMovesOnItsOwnByItsTables) {
    start();
    // The hand hint hops over item 1, glides to the bin, hops there and glides back, 50 above each.
    const fl::Vec2 item = litter(1)->position() + fl::Vec2{0, 50};
    const fl::Vec2 binHint = {151, 350};
    // Moments (seconds after the scene came up) chosen where each motion stands still or is half way,
    // so that a frame either side changes little. Angles are compared modulo 360.
    enum What { X, Y, Rot, Scale };
    struct Moment {
        double at;
        const char* picture;
        What what;
        float value, tolerance;
    } moments[] = {
        {1.0, "Dust_Spider_2.png", Rot, 5, 0.2f},
        {1.0, "Ant_Dust.png", Scale, 1.1f, 0.01f},
        {1.0, "Dust_Insect_1_1.png", Scale, 1.2f, 0.01f},
        {2.0, "Dust_Spider_2.png", Rot, 0, 0.2f},
        {2.0, "Ant_Dust.png", Scale, 1.0f, 0.01f},
        {2.0, "Dust_Insect_1_1.png", Scale, 1.0f, 0.01f},
        // The bug: its first 2 s leg along the path.
        {2.0, "Dust_Bug_2.png", X, 580, 0.5f},
        {2.0, "Dust_Bug_2.png", Y, 109, 0.5f},
        {3.0, "Plant_rays.png", Rot, 30, 0.3f},
        {3.0, "Sun_Dust.png", Rot, 30, 0.3f},
        {3.5, "HAND.png", X, (item.x + binHint.x) / 2, 6},
        {3.5, "HAND.png", Y, (item.y + binHint.y) / 2, 6},
        {5.5, "HAND.png", X, (item.x + binHint.x) / 2, 6},
        {5.5, "HAND.png", Y, (item.y + binHint.y) / 2, 6},
        // The ant: each 5 s leg to the next corner, then a 1 s turn relative to where it points.
        {5.5, "Ant_Dust.png", X, 352, 0.5f},
        {5.5, "Ant_Dust.png", Y, 214, 0.5f},
        {8.5, "Ant_Dust.png", X, 380, 2},
        {8.5, "Ant_Dust.png", Rot, 120, 0.5f},
        {11.5, "Ant_Dust.png", X, 408, 0.5f},
        {11.5, "Ant_Dust.png", Y, 413, 0.5f},
        {14.5, "Ant_Dust.png", Rot, 285, 0.5f},
        {17.5, "Ant_Dust.png", X, 722, 0.5f},
        {17.5, "Ant_Dust.png", Y, 477, 0.5f},
        {20.5, "Ant_Dust.png", Rot, 155, 0.5f},
        {23.5, "Ant_Dust.png", X, 816, 0.5f},
        {23.5, "Ant_Dust.png", Y, 261, 0.5f},
        {26.5, "Ant_Dust.png", Rot, 155, 0.5f},
        {26.5, "Ant_Dust.png", X, 584, 3},
    };
    std::stable_sort(std::begin(moments), std::end(moments),
                     [](const Moment& a, const Moment& b) { return a.at < b.at; });
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string(m.picture) + " at " + std::to_string(m.at));
        driver.wait(m.at - now);
        now = m.at;
        fl::Node* n = withImage(m.picture);
        ASSERT_NE(n, nullptr);
        float got = m.what == X       ? n->position().x
                    : m.what == Y     ? n->position().y
                    : m.what == Scale ? n->scaleX()
                                      : n->rotation();
        if (m.what == Rot) got = std::fmod(std::fmod(got, 360.0f) + 360.0f + 180.0f, 360.0f) - 180.0f;
        float want = m.what == Rot ? std::fmod(m.value + 180.0f, 360.0f) - 180.0f : m.value;
        EXPECT_NEAR(got, want, m.tolerance);
    }
}

TEST_F(DustTest, TheBinWobblesEveryFiveSecondsAndShudders) {
    start();
    fl::Node* parts[] = {withImage("dust_bin_back_part.png"), withImage("dust_bin_Top_part.png")};
    // Widest and tallest each part gets within a stretch of frames.
    auto extremes = [&](double seconds) {
        std::array<fl::Vec2, 2> most{};
        for (int f = 0; f < int(seconds * 60 + 0.5); ++f) {
            driver.frames(1);
            for (int i = 0; i < 2; ++i)
                most[i] = {std::max(most[i].x, parts[i]->scaleX()), std::max(most[i].y, parts[i]->scaleY())};
        }
        return most;
    };
    // Still for 5 s, the five squeezes in 0.5 s, still again for 5 s: once every 5.5 s.
    struct Stretch {
        double seconds;
        float most; // widest and tallest
    } stretches[] = {{4.9, 1.0f}, {0.7, 1.1f}, {4.8, 1.0f}, {0.7, 1.1f}};
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(s.seconds);
        auto most = extremes(s.seconds);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(most[i].x, s.most, 1e-4) << i;
            EXPECT_NEAR(most[i].y, s.most, 1e-4) << i;
            EXPECT_FLOAT_EQ(parts[i]->scaleX(), 1.0f) << i;
            EXPECT_FLOAT_EQ(parts[i]->scaleY(), 1.0f) << i;
        }
    }
    // Something landing in the bin: 1 s later both parts turn 5 degrees and back.
    carry(1, kBinMouth);
    driver.wait(1.1);
    for (fl::Node* part : parts)
        EXPECT_NEAR(part->rotation(), 5, 0.5f);
    driver.wait(0.3);
    for (fl::Node* part : parts)
        EXPECT_NEAR(part->rotation(), 0, 1e-3);
}

TEST_F(DustTest, WithoutItsPicturesTheJobStillRunsToTheBoard) {
    // An empty asset folder: every picture and particle description is missing. The scene says so,
    // file by file, and carries on: touches, timers and the level-complete screen run as before.
    const std::filesystem::path empty = dataDir / "no-assets";
    std::filesystem::create_directories(empty);
    fl::Files::setAssetDirectory(empty.string());
    fl::TextureCache::instance().removeAllTextures();
    start();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(fl::Log::contains("texture: cannot read \"Sky_Dust.png\""));
    drag({500, 500}, {50, 700}, 0.5);
    tap(600, 300);
    dust->scheduleOnce(schedule_selector(SceneFrame::Complete_Screen_Method), 1);
    driver.wait(5);
    EXPECT_EQ(screen(), "Dust_View");
    EXPECT_EQ(dust->starsEarned(), 3);
    EXPECT_EQ(plays("Star.m4a"), 3);
    EXPECT_TRUE(fl::Log::contains("particle: cannot read \"Complete_banner_Star.plist\""));
    driver.backKey();
    driver.frames(1);
    EXPECT_EQ(screen(), "Level_screen");
}
