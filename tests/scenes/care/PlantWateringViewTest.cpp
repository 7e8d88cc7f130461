// The watering job on the real asset pack: the prompt, the creatures and their blasts, the can's
// arrival at the touch-up after the sixth, the 26 steps of a flower, the lowest-numbered flower first,
// the end after one more drag and the board's rating, the can's tilt, letting go anywhere, the
// sparrow's perches, the fly's resting height, and leaving mid-job. A whole run is in
// PlantWateringPlayerTest.cpp.
#include "scenes/care/WateringFixture.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr fl::Vec2 kTappedAway = {89898, 88898};

/// The blast sprite standing at `at` (a blast is moved to the touch point when its creature goes).
fl::Sprite* blastAt(const std::vector<fl::Node*>& nodes, fl::Vec2 at) {
    for (fl::Node* n : nodes)
        if (auto* s = dynamic_cast<fl::Sprite*>(n); s && s->imageName().rfind("germs_blast_", 0) == 0 &&
                                                    std::abs(s->position().x - at.x) < 0.01f &&
                                                    std::abs(s->position().y - at.y) < 0.01f)
            return s;
    return nullptr;
}

} // namespace

TEST_F(WateringTest, CreationStartsTheAmbienceAndThePromptFollowsAtEightTenthsOfASecond) {
    start();
    const auto& l = sound->logLines();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].rfind("loop Garden Ambience.m4a id=", 0), 0u) << l[0];
    EXPECT_EQ(plays("Flying_Bee.m4a"), 1);
    EXPECT_EQ(plays("bugs.m4a"), 1);
    driver.wait(0.75);
    EXPECT_EQ(plays("Water the flowers.m4a"), 0);
    driver.wait(0.1);
    EXPECT_EQ(plays("Water the flowers.m4a"), 1);
    // The can waits outside the window; the hand rides on the fly.
    EXPECT_GT(can->position().x, 1024 + worldBox(can).size.width / 2 - 1);
    fl::Node* hand = withImage("HAND.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), fly);
    for (int k = 1; k <= Plant_Watering_View::kFlowerCount; ++k)
        EXPECT_EQ(w->happyOpacity(k), 0) << k;
}

TEST_F(WateringTest, ATappedCreatureGoesAwayWithItsOwnTintedBlastAndItsSoundStops) {
    struct Case {
        const char* name;
        int index; // in creatures(): fly, big red, small red, ayal, eyal 1, eyal 2
        fl::Color3B tint;
        const char* ownSound; // its looped sound, stopped by the tap ("" none)
    } cases[] = {
        {"fly", 0, {246, 231, 0}, "Flying_Bee.m4a"}, {"big red bug", 1, {181, 22, 21}, "bugs.m4a"},
        {"small red bug", 2, {181, 22, 21}, ""},     {"small ayal bug", 3, {231, 65, 142}, ""},
        {"eyal bug 1", 4, {83, 178, 0}, ""},         {"eyal bug 2", 5, {83, 178, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        fl::Node* creature = creatures().at(c.index);
        const unsigned ownId = *c.ownSound ? lastId(c.ownSound) : 0;
        const fl::Vec2 at = pressWhenReachable(creature);
        EXPECT_EQ(creature->position(), kTappedAway);
        EXPECT_EQ(creature->numberOfRunningActions(), 0u);
        EXPECT_GE(w->creaturesTapped(), 1);
        EXPECT_GE(plays("small_girms_kill.m4a"), 1);
        if (ownId) {
            EXPECT_EQ(soundCount("stop " + std::to_string(ownId)), 1);
        }
        fl::Sprite* blast = blastAt(std::vector<fl::Node*>(w->children().begin(), w->children().end()), at);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->color().r, c.tint.r);
        EXPECT_EQ(blast->color().g, c.tint.g);
        EXPECT_EQ(blast->color().b, c.tint.b);
        driver.wait(0.45);
        EXPECT_EQ(blast->imageName(), "germs_blast_5.png");
        up(at.x, at.y);
        if (creature == fly) {
            EXPECT_EQ(withImage("HAND.png"), nullptr) << "the hand leaves with the fly";
        }
        // Its timer no longer brings it back.
        driver.wait(31);
        EXPECT_EQ(creature->position(), kTappedAway);
    }
}

TEST_F(WateringTest, TheCanComesAtTheTouchUpAfterTheSixthCreatureNotAtTheTap) {
    start();
    auto all = creatures();
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (!gone(all[i])) tapWhenReachable(all[i]);
    ASSERT_FALSE(gone(all.back())) << "the last creature went with an earlier tap";
    const fl::Vec2 at = pressWhenReachable(all.back());
    EXPECT_EQ(w->creaturesTapped(), 6);
    driver.frames(30); // the finger stays down: nothing comes yet
    EXPECT_TRUE(particles("full_screen_star_paricale.plist").empty());
    EXPECT_GT(can->position().x, 1100);
    up(at.x, at.y);
    EXPECT_EQ(w->creaturesTapped(), 0);
    ASSERT_EQ(particles("full_screen_star_paricale.plist").size(), 1u);
    EXPECT_EQ(particles("full_screen_star_paricale.plist")[0]->zOrder(), 50);
    driver.wait(1);
    EXPECT_GT(can->position().x, 1100) << "the can waits 1 s";
    driver.wait(3.05);
    EXPECT_NEAR(can->position().x, 900, 0.01);
    EXPECT_NEAR(can->position().y, 356, 0.01);
    // A new hand hint shows the way from the can to the flowers.
    fl::Node* hand = withImage("HAND.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), w);
    EXPECT_EQ(hand->zOrder(), 100);
    EXPECT_TRUE(inWindow(hand->position()));
}

TEST_F(WateringTest, AFlowerTakesTwentyFiveStepsOfTenAndATwentySixthThatFinishesIt) {
    start();
    clearCreatures();
    gripCan();
    struct Step {
        int events; // drag events over flower 5, in all
        int happy, sad;
    } steps[] = {{1, 10, 245}, {2, 20, 235}, {25, 250, 5}, {26, 255, 0}};
    // Over flower 5 alone (the middle one); the first drag event takes the can there in one go.
    const fl::Vec2 at = over(5);
    fl::Node* sad5 = sad.at(4);
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.events);
        wiggle(at, s.events - done);
        done = s.events;
        EXPECT_EQ(w->happyOpacity(5), s.happy);
        if (s.sad > 0) {
            EXPECT_EQ(int(sad5->opacity()), s.sad);
        }
    }
    EXPECT_EQ(sad5->position(), (fl::Vec2{89898, 89898}));
    EXPECT_EQ(int(sad5->opacity()), 0);
    auto sparkle = particles("Sunflower_done_paricale.plist");
    ASSERT_EQ(sparkle.size(), 1u) << "one sparkle, at the finishing step only";
    const fl::Vec2 flower = happy.at(4)->position();
    EXPECT_EQ(sparkle[0]->position(), (fl::Vec2{flower.x, flower.y + 50}));
    EXPECT_EQ(plays("Particle.mp3"), 1);
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9})
        EXPECT_EQ(w->happyOpacity(k), 0) << k;
}

TEST_F(WateringTest, WhereTheCanMeetsTwoFlowersTheLowerNumberedOneIsWateredFirst) {
    start();
    clearCreatures();
    gripCan();
    // The hit area's box between flowers 1 and 2, over both of their boxes.
    const fl::Vec2 one = over(1), two = over(2);
    const fl::Vec2 between = {(one.x + two.x) / 2, (one.y + two.y) / 2};
    wiggle(between, 25);
    EXPECT_EQ(w->happyOpacity(1), 250);
    EXPECT_EQ(w->happyOpacity(2), 0);
    wiggle(between, 1);
    EXPECT_EQ(w->happyOpacity(1), 255);
    EXPECT_EQ(w->happyOpacity(2), 0);
    wiggle(between, 3);
    EXPECT_EQ(w->happyOpacity(2), 30);
}

TEST_F(WateringTest, TheJobEndsAtTheDragAfterTheNinthFlowerAndTheBoardRatesTheFrozenCount) {
    struct Case {
        double lastDragAt; // seconds since the start
        int stars;
    } cases[] = {{0, 3}, {45, 2}, {65, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDragAt);
        start();
        clearCreatures();
        gripCan();
        waterAll();
        // The ninth flower is done, but the test of the end waits for another drag.
        EXPECT_FALSE(w->finished());
        EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 0);
        driver.wait(std::max(0.0, c.lastDragAt - now()));
        finalDrag();
        ASSERT_TRUE(w->finished());
        EXPECT_FALSE(w->canHeld());
        EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
        EXPECT_EQ(soundCount("stop " + std::to_string(lastId("Watering.m4a"))), 1);
        EXPECT_EQ(particles("full_screen_star_paricale.plist").size(), 2u);
        EXPECT_EQ(w->happyOpacity(1), 254) << "the end cannot come twice";
        const unsigned long long endFrame = driver.frameCount();
        driver.frames(1);
        finalDrag();
        up(finger.x, finger.y);
        EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
        // The can leaves and can no longer be picked up.
        driver.wait(0.6);
        EXPECT_NEAR(can->position().x, 1500, 0.01);
        EXPECT_EQ(int(can->opacity()), 254);
        const int selects = plays("item_select.m4a");
        tap(1000, 356);
        EXPECT_EQ(plays("item_select.m4a"), selects);
        // The board 2 s after the end.
        driver.frames(int(119 - (driver.frameCount() - endFrame)));
        EXPECT_EQ(shown("Complete_BG.png"), 0);
        driver.frames(2);
        EXPECT_EQ(shown("Complete_BG.png"), 1);
        EXPECT_EQ(w->starsEarned(), c.stars);
        // The three bursts start together, 1 s after the board.
        driver.wait(0.95);
        EXPECT_TRUE(particles("Complete_banner_Star.plist").empty());
        driver.wait(0.1);
        EXPECT_EQ(particles("Complete_banner_Star.plist").size(), 1u);
        EXPECT_EQ(particles("Complete_Star_Blue_Particle.plist").size(), 1u);
        EXPECT_EQ(particles("Complete_Star_Pink_Particle.plist").size(), 1u);
        EXPECT_EQ(screen(), "Plant_Watering_View");
    }
}

TEST_F(WateringTest, TheCanTiltsToPourAndStandsUprightAgainHoweverOftenItIsUsed) {
    start();
    clearCreatures();
    for (int use = 1; use <= 7; ++use) {
        SCOPED_TRACE(use);
        gripCan();
        driver.wait(0.55);
        EXPECT_NEAR(can->rotation(), -40, 0.01);
        slide({700, 200});
        up(finger.x, finger.y);
        driver.wait(1.0);
        EXPECT_NEAR(can->rotation(), 0, 0.01) << "upright when the turn ends";
        driver.wait(1.5); // wobbling at its stand now
        EXPECT_GE(can->rotation(), -0.01);
        EXPECT_LE(can->rotation(), 5.01);
        EXPECT_NEAR(can->position().x, 900, 0.01);
    }
}

TEST_F(WateringTest, LiftingTheFingerAnywhereLetsGoOfTheCan) {
    start();
    clearCreatures();
    gripCan();
    slide({600, 250});
    const unsigned watering = lastId("Watering.m4a");
    ASSERT_NE(watering, 0u);
    // The lift is reported away from the can (a flick): the can is let go all the same.
    up(200, 100);
    EXPECT_FALSE(w->canHeld());
    EXPECT_EQ(soundCount("stop " + std::to_string(watering)), 1);
    EXPECT_TRUE(w->soundMayStart());
    driver.wait(1.3);
    const fl::Vec2 stand = can->position();
    EXPECT_NEAR(stand.x, 900, 0.01);
    // A later drag elsewhere leaves the can alone and starts no water.
    drag({300, 650}, {350, 600}, 0.3);
    EXPECT_EQ(can->position(), stand);
    EXPECT_EQ(plays("Watering.m4a"), 1);
    // Picking it up again and dragging starts the water sound again.
    gripCan();
    slide({700, 250});
    EXPECT_EQ(plays("Watering.m4a"), 2);
    up(finger.x, finger.y);
}

TEST_F(WateringTest, TheSparrowReactsOnlyWhileSittingAndLandsOnItsPerchEveryTime) {
    const fl::Vec2 perches[3][2] = {
        {{939, 681}, {508, 707}}, {{978, 127}, {138, 670}}, {{737, 706}, {346, 707}}};
    bool seen[3] = {};
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        start(seed);
        // Flying in (state 0): a tap on it does nothing.
        for (int f = 0; f < 60 * 5 && !reachable(centre(sparrow)); ++f)
            driver.frames(1);
        ASSERT_EQ(w->sparrowState(), 0);
        tapNode(sparrow);
        EXPECT_EQ(plays("Sparrow.m4a"), 0);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // Sitting on the first perch, picture 5, wings still.
            for (int f = 0; f < 60 * 10 && w->sparrowState() != 1; ++f)
                driver.frames(1);
            ASSERT_EQ(w->sparrowState(), 1);
            const int p = w->sparrowPerch();
            seen[p - 1] = true;
            EXPECT_NEAR(sparrow->position().x, perches[p - 1][0].x, 0.01);
            EXPECT_NEAR(sparrow->position().y, perches[p - 1][0].y, 0.01);
            driver.wait(0.5);
            EXPECT_EQ(imageOf(sparrow), "white_sperrow_5.png");
            // Tap: a hop to the second perch; taps during the hop do nothing.
            tapNode(sparrow);
            EXPECT_EQ(w->sparrowState(), 2);
            driver.wait(1);
            const int calls = plays("Sparrow.m4a");
            tapNode(sparrow);
            EXPECT_EQ(plays("Sparrow.m4a"), calls);
            driver.wait(1.05);
            EXPECT_EQ(w->sparrowState(), 3);
            EXPECT_NEAR(sparrow->position().x, perches[p - 1][1].x, 0.01);
            EXPECT_NEAR(sparrow->position().y, perches[p - 1][1].y, 0.01);
            driver.wait(1);
            EXPECT_EQ(imageOf(sparrow), "white_sperrow_5.png") << "the wings stop when it sits";
            EXPECT_EQ(sparrow->numberOfRunningActions(), 0u);
            // Tap: it flies away and comes back 3 s later, flying in afresh.
            tapNode(sparrow);
            EXPECT_EQ(w->sparrowState(), 0);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(WateringTest, TheFlyRestsWithinTheWindowAfterItsTwoCrossings) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        start(seed);
        driver.wait(16.1);
        const fl::Rect box = worldBox(fly);
        EXPECT_NEAR(fly->position().x, 1024, 0.01);
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxY(), 768);
        driver.wait(8);
        EXPECT_NEAR(fly->position().x, 1024, 0.01) << "it stays there";
    }
}

TEST_F(WateringTest, LeavingMidJobByTheButtonOrTheBackKeyGoesToTheLevelList) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "back key");
        start();
        clearCreatures();
        gripCan();
        slide({600, 300});
        up(finger.x, finger.y);
        sound->clearLog();
        leaveJob(button);
        EXPECT_EQ(screen(), "Level_screen");
        EXPECT_EQ(transition(), "");
        EXPECT_EQ(soundCount("stopAll"), 1);
        EXPECT_EQ(plays("button.m4a"), button ? 1 : 0);
    }
}
