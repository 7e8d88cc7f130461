// The vegetable job's rules on the real asset pack: what each kind builds, the digging order, the
// tear and the pours, growth by steps per hole (20 steps, grown at the 21st; corn by its cobs'
// thresholds), the spray can's ceiling and sound, the can that cannot be taken up again during the
// harvest, pulling the wrong way, the completion once and only when due, and the frame's ways out.
#include "VegetableFixture.h"

#include "scenes/menus/Choose_Flower.h"

#include <map>
#include <set>

namespace {

// --- what each kind builds ------------------------------------------------------------------------------

struct Census {
    // Kinds -3, 0 and 7 stand for values the job does not know; they expect no holes, no seeds and
    // no vegetables, only the common sprites. Kind 5 has no row here.
    int kind;
    // Seeds come four to a hole: 7 holes give 28 and corn's 3 holes give 12. The produce count
    // need not follow the holes, as corn bears 5 cobs over its 3.
    int holes, seeds, produce;
    // For an unknown kind this names a picture that must be absent, since the expected count
    // beside it is 0.
    const char* producePicture;
    int faces;
    // Where the arrow points before any digging, compared within 5.5 points.
    fl::Vec2 arrow;
};
const Census kCensus[] = {
    {1, 7, 28, 7, "beat.png", 7, {230, 329}},  {2, 7, 28, 7, "CARROT.png", 7, {230, 329}},
    {3, 7, 28, 7, "onion.png", 7, {230, 329}}, {4, 7, 28, 7, "Cabbage.png", 0, {230, 329}},
    {6, 3, 12, 5, "corn.png", 5, {512, 317}},  {0, 0, 0, 0, "beat.png", 0, {230, 329}},
    {7, 0, 0, 0, "beat.png", 0, {230, 329}},   {-3, 0, 0, 0, "beat.png", 0, {230, 329}},
};

class VegetableCensus : public VegetableTest, public ::testing::WithParamInterface<Census> {};

TEST_P(VegetableCensus, EachKindBuildsItsHolesSeedsVegetablesAndFaces) {
    const Census c = GetParam();
    start(c.kind);
    EXPECT_EQ(int(allWithImage("vagetable_sand2.png").size()), c.holes);
    EXPECT_EQ(int(allWithImage("vagetable_sand1.png").size()), c.holes);
    EXPECT_EQ(int(allWithImage("seed1.png").size()), c.seeds);
    EXPECT_EQ(int(allWithImage(c.producePicture).size()), c.produce);
    EXPECT_EQ(veg->produceCount(), c.produce);
    EXPECT_EQ(int(allWithImage("Bag_Close.png").size()), c.holes ? 1 : 0);
    int faces = 0;
    // A slot without a face returns null, so walking every slot up to the limit counts the faces
    // that exist and would also catch one too many.
    for (int i = 1; i <= Plant_Vegetable_View::kMaxFaces; ++i)
        faces += veg->face(i) != nullptr;
    EXPECT_EQ(faces, c.faces);
    if (c.kind == 6) {
        EXPECT_EQ(int(allWithImage("corn_root.png").size()), 3);
    }
    // Common sprites and the frame, whatever the kind.
    EXPECT_EQ(shown("Hammer.png"), 1);
    EXPECT_EQ(shown("Spray.png"), 1);
    EXPECT_EQ(shown("basket.png"), 1);
    EXPECT_EQ(shown("Plant_Sky.png"), 1);
    EXPECT_EQ(int(allWithImage("Complete_Menu.png").size()) >= 1, true);
    EXPECT_EQ(plays("Garden Ambience.m4a"), 1);
    EXPECT_EQ(plays("plant some vegie .m4a"), 1);
    EXPECT_EQ(hostCount("sendScreen Florimbo_Plant_Vegetable_View"), 1);
    EXPECT_TRUE(near(veg->arrow()->position(), c.arrow, 5.5f));

    // The faces change expression every second; the cabbage (and an unknown kind) has none to change.
    std::set<std::string> mouths;
    // The set collects each picture seen after a whole second. In the expression rows checked
    // further down, every row holds all three moods, so a single change can fill the set; the
    // other seconds make sure that no further picture turns up.
    for (int t = 0; t < 12; ++t) {
        pause(1);
        for (int i = 1; i <= c.faces; ++i)
            mouths.insert(veg->face(i)->imageName());
    }
    if (c.faces) {
        const std::string k = std::to_string(c.kind);
        EXPECT_EQ(mouths, (std::set<std::string>{"veg" + k + "_happy.png", "veg" + k + "_normal.png",
                                                 "veg" + k + "_wierd.png"}));
        EXPECT_EQ(veg->face(1)->scale(), 0) << "faces stay hidden until their vegetable has grown";
    } else {
        for (const char* m : {"veg4_happy.png", "veg4_normal.png", "veg4_wierd.png"})
            EXPECT_TRUE(allWithImage(m).empty());
    }

    // Touches anywhere do nothing harmful; the back key leads to the level list.
    drag({500, 400}, {300, 200}, 0.3);
    // This is the place where the bag's strip will later be torn, touched here while no hole has
    // been dug.
    tap(230, 440);
    tap(450, 40);
    driver.frames(2);
    EXPECT_EQ(screen(), "Plant_Vegetable_View");
    driver.backKey();
    driver.frames(2);
    EXPECT_EQ(screen(), "Level_screen");
}

// A test name may hold only letters, digits and underscores, so 3 is added to keep the minus sign
// out: kind -3 becomes kind0 and kind 7 becomes kind10.
INSTANTIATE_TEST_SUITE_P(EveryKind, VegetableCensus, ::testing::ValuesIn(kCensus),
                         [](const auto& info) { return "kind" + std::to_string(info.param.kind + 3); });

TEST_F(VegetableTest, EachDrawShowsItsRowOfExpressionsOnTheFaces) {
    // The scene's expression table, faces in vegetable order, for draws r = 0, 1, 2.
    const struct {
        int kind;
        const char* rows[3];
    } tables[] = {{1, {"HNWNNWH", "NWNHHWN", "NWWHNHN"}},
                  {3, {"HNWNNWH", "NWNHHWN", "NWWHNHN"}},
                  {5, {"HNWN", "NWNH", "NWWH"}},
                  {6, {"HNWNW", "NWNHH", "NWWHN"}}};
    // Each letter is one face: H is happy, N normal and W wierd. For kind 5 and draw 0 the row
    // HNWN asks for veg5_happy.png on face 1 and veg5_wierd.png on face 3.
    for (const auto& table : tables) {
        SCOPED_TRACE(table.kind);
        start(table.kind);
        std::set<int> drawn;
        // Seeds are tried until each of the three draws has come up; the limit of 39 seeds keeps
        // the loop finite.
        for (uint64_t seed = 1; drawn.size() < 3 && seed < 40; ++seed) {
            fl::Random::seed(seed);
            const int r = int(arc4random() % 3);
            drawn.insert(r);
            // The draw above used up the first random number. Seeding again with the same value
            // makes Random_Expression start from that same number, so r tells which row it must
            // show.
            fl::Random::seed(seed);
            veg->Random_Expression(0);
            const std::string row = table.rows[r];
            for (size_t i = 0; i < row.size(); ++i) {
                const char* mood = row[i] == 'H' ? "_happy.png" : row[i] == 'N' ? "_normal.png" : "_wierd.png";
                EXPECT_EQ(veg->face(int(i) + 1)->imageName(), "veg" + std::to_string(table.kind) + mood)
                    << "r " << r << " face " << i + 1;
            }
        }
        // Without this check the test could pass with a row never tried, should the seeds run out
        // first.
        EXPECT_EQ(drawn.size(), 3u);
    }
}

TEST_F(VegetableTest, AnUnknownKindIsLeftByTheBackToLevelsButton) {
    start(9);
    tap(70, 600);
    driver.frames(2);
    EXPECT_EQ(screen(), "Level_screen");
}

// --- digging ----------------------------------------------------------------------------------------------

TEST_F(VegetableTest, HolesAreDugInOrderOnceEachByTheProbeUnderTheHammer) {
    start(2);
    // The first drag moves the hammer wherever the finger touched.
    press({600, 500});
    // One frame is run after each finger event here, so that the job can act on it before the next
    // one arrives.
    run(1);
    to({610, 505});
    run(1);
    EXPECT_TRUE(near(veg->hammer()->position(), {610, 505}));
    // The probe rides 180 points left of and 180 below the hammer: 610 - 430 and 505 - 325 are
    // both 180. To dig a hole the finger must therefore be aimed away from it, which is what
    // probeAim works out.
    EXPECT_TRUE(near(veg->probe()->position(), {430, 325}));
    // Hole 3 first: nothing; hole 1: dug; lingering over it digs nothing more.
    slide(probeAim(veg->holeBack(3)->position()));
    // The stage counts the digging: it starts at 1 and rises by one for each hole dug in turn.
    // Passing over hole 3 while hole 1 is due leaves it at 1.
    EXPECT_EQ(veg->stage(), 1);
    EXPECT_EQ(plays("Dig.m4a"), 0);
    slide(probeAim(veg->holeBack(1)->position()));
    EXPECT_EQ(veg->stage(), 2);
    // Ten small moves, 3 points to either side, send fresh drag events while the probe stays over
    // the hole just dug. The sound and the sand must still have been started only once.
    for (int n = 0; n < 10; ++n) {
        to({at.x + ((n & 1) ? 3.f : -3.f), at.y});
        run(1);
    }
    EXPECT_EQ(plays("Dig.m4a"), 1);
    EXPECT_EQ(particles("digging_sand_particale.plist").size(), 1u);
    EXPECT_TRUE(veg->holeBack(1)->isVisible());
    EXPECT_FALSE(veg->holeBack(2)->isVisible());
    EXPECT_TRUE(near(veg->arrow()->position(), {483, 346}, 5.5f)) << "the arrow leads to hole 2";
    // Hole 1 is already dug, so the rest follow in order without lifting the finger, taking the
    // stage from 2 to 8.
    for (int i = 2; i <= 7; ++i)
        slide(probeAim(veg->holeBack(i)->position()));
    lift();
    EXPECT_EQ(veg->stage(), 8);
    EXPECT_EQ(plays("Dig.m4a"), 7);
    EXPECT_EQ(veg->hammerState(), 0);
    pause(0.6);
    EXPECT_FLOAT_EQ(veg->holeBack(7)->scale(), 1);
    // The hammer has gone; the bag and its strip slid in; later drags move nothing.
    pause(1.1);
    // The window is 1024 points wide, so a larger x means the hammer has left on the right.
    EXPECT_GT(veg->hammer()->position().x, 1024);
    EXPECT_TRUE(near(veg->bag()->position(), {236, 358}));
    EXPECT_TRUE(near(veg->flap()->position(), {303, 410}));
    const fl::Vec2 hammer = veg->hammer()->position();
    // The digging is over at stage 8, so a drag that would have carried the hammer before must now
    // leave it where it went.
    drag({500, 300}, {400, 200}, 0.2);
    EXPECT_TRUE(near(veg->hammer()->position(), hammer));
}

// --- the bag ----------------------------------------------------------------------------------------------

TEST_F(VegetableTest, TheHiddenStripTearsOnlyOnceTheHolesAreDugAndEachPourTiltsTheBagFurther) {
    start(1);
    tap(230, 440); // the strip's place before the bag came in: nothing
    EXPECT_EQ(plays("BAG Tear.m4a"), 0);
    digHoles();
    ASSERT_FALSE(HasFatalFailure());
    // A tap on the closed bag before the tear pours nothing.
    ASSERT_TRUE(until([&] { return !veg->bag()->numberOfRunningActions(); }, 3));
    touch(veg->bag()->position());
    run(2);
    EXPECT_EQ(veg->stage(), 8);
    EXPECT_FALSE(veg->flap()->isVisible());
    // The very point that did nothing at the start now tears the strip, because the stage has
    // reached 8.
    touch({230, 440});
    EXPECT_EQ(veg->stage(), 9);
    EXPECT_EQ(plays("BAG Tear.m4a"), 1);
    EXPECT_EQ(veg->bag()->imageName(), "Bag_Open.png");
    EXPECT_TRUE(veg->flap()->isVisible());
    EXPECT_GT(veg->hand()->position().x, 1024) << "the hand has gone";
    // The first pour: the tap tilts the bag; a second tap while the seeds fall does nothing.
    run(2);
    touch(veg->bag()->position());
    // Stage 9 is the open bag ready to pour and stage 10 a pour in progress. The job falls back to
    // 9 after each pour, and only there does a tap on the bag start another.
    EXPECT_EQ(veg->stage(), 10);
    pause(1.0);
    touch(veg->bag()->position());
    EXPECT_EQ(veg->stage(), 10);
    ASSERT_TRUE(until([&] { return veg->pourCount() == 1; }, 2));
    // Each pour adds 55 degrees to the tilt, so the second one below ends at 110.
    EXPECT_NEAR(veg->bag()->rotation(), 55, 0.01);
    pause(2.3); // the last seed starts after 1.2 s and falls for 1 s
    for (int j = 1; j <= 4; ++j)
        EXPECT_TRUE(worldBox(veg->seed(j)).intersectsRect(worldBox(veg->holeBack(1)))) << "seed " << j;
    EXPECT_GT(veg->seed(5)->position().x, 10000) << "the next hole's seeds wait out of sight";
    ASSERT_TRUE(until([&] { return veg->stage() == 9; }, 4));
    EXPECT_EQ(plays("item_select.m4a"), 2);
    touch(veg->bag()->position());
    ASSERT_TRUE(until([&] { return veg->pourCount() == 2; }, 3));
    EXPECT_NEAR(veg->bag()->rotation(), 110, 0.01) << "the bag is never turned back upright";
}

// Corn runs through its own stage numbers: 4 when its three holes are dug, 101 while the finger
// that tore the strip is still down, 5 when ready to pour and 200 during a pour.
TEST_F(VegetableTest, CornTearsOnTouchUpAndATapBesideTheBagKeepsItReady) {
    start(6);
    digHoles();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(veg->stage(), 4);
    EXPECT_EQ(veg->hammerState(), 2);
    ASSERT_TRUE(until([&] { return !veg->bag()->numberOfRunningActions(); }, 3));
    EXPECT_TRUE(near(veg->bag()->position(), {336, 358}));
    const fl::Vec2 top = {330, 440};
    press(top);
    run(1);
    EXPECT_EQ(veg->stage(), 101);
    to({top.x, top.y - 150}); // over the bag, but torn bags pour only after the finger lifts
    run(1);
    EXPECT_EQ(veg->stage(), 101);
    lift();
    EXPECT_EQ(veg->stage(), 5);
    // A touch that misses the bag must not use up the ready state, or the child could no longer
    // pour.
    touch({700, 500}); // beside the bag
    EXPECT_EQ(veg->stage(), 5);
    touch(veg->bag()->position());
    EXPECT_EQ(veg->stage(), 200);
    ASSERT_TRUE(until([&] { return veg->stage() == 5; }, 6));
    EXPECT_EQ(veg->pourCount(), 1);
}

// --- growing ----------------------------------------------------------------------------------------------

class VegetableGrowth : public VegetableTest, public ::testing::WithParamInterface<int> {
protected:
    /// A finger that puts the spray box over hole h and no other hole.
    fl::Vec2 soloAim(int h) {
        // Only the size of the box is read from the scene. Its place is worked out for each trial
        // finger point from the fixed offset, so the search moves nothing in the job.
        const fl::Rect box0 = worldBox(veg->sprayBox());
        const float half = box0.size.width / 2;
        const fl::Vec2 base = sprayAim(veg->holeBack(h)->position());
        // The search goes in steps of 5 points around the plain aim, from the lowest row upwards,
        // and takes the first point that fits. Up to 60 points vertically and 120 sideways are
        // tried.
        for (float dy = -60; dy <= 60; dy += 5)
            for (float dx = -120; dx <= 120; dx += 5) {
                const fl::Vec2 p = {base.x + dx, base.y + dy};
                // The finger has to stay at or below 295, since the can does not follow it above
                // its ceiling, and at least 10 points inside the window's left, right and bottom
                // edges.
                if (p.y > 295 || p.y < 10 || p.x < 10 || p.x > 1014) continue;
                const fl::Vec2 c = {p.x + kSprayBoxOffset.x, p.y + kSprayBoxOffset.y};
                const fl::Rect box = {c.x - half, c.y - half, 2 * half, 2 * half};
                // The box must touch hole h and miss every other hole; a box over two holes would
                // grow both and spoil the count of steps.
                bool only = box.intersectsRect(worldBox(veg->holeBack(h)));
                for (int o = 1; o <= veg->holeCount() && only; ++o)
                    if (o != h && box.intersectsRect(worldBox(veg->holeBack(o)))) only = false;
                if (only) return p;
            }
        // This failure does not stop the test by itself; the plain aim is returned so that the
        // caller still has a point to use.
        ADD_FAILURE() << "no spot sprays hole " << h << " alone";
        return base;
    }
    // The finger swings one point to either side of p with the parity of n, so consecutive events
    // differ in position and each counts as a drag. One event followed by one frame is the unit in
    // which growth is measured.
    void sprayEvent(fl::Vec2 p, int n) {
        to({p.x + ((n & 1) ? 1.f : -1.f), p.y});
        run(1);
    }
};

TEST_P(VegetableGrowth, AVegetableGrowsTwentyStepsUnderItsOwnHoleAndIsGrownAtTheTwentyFirst) {
    start(GetParam());
    digHoles();
    sow();
    ASSERT_FALSE(HasFatalFailure());
    takeCan();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(veg->stage(), 11);
    const int h = 1;
    const fl::Vec2 p = soloAim(h);
    // The sound may have played earlier in the job, so the checks below compare with this count
    // and not with zero.
    const int bursts = plays("Particle.mp3");
    for (int n = 1; n <= 20; ++n) {
        sprayEvent(p, n); // the first straight from the can
        // Each event adds 0.05 to the scale: 0.05 after the first, 0.5 after the tenth and 1 after
        // the twentieth. Full size alone does not make the vegetable grown; the next event finds
        // it so.
        EXPECT_NEAR(veg->vegetable(h)->scaleY(), 0.05 * n, 1e-5) << n;
        EXPECT_EQ(veg->vegetable(h)->scaleX(), veg->vegetable(h)->scaleY());
        EXPECT_FALSE(veg->grown(h)) << n;
        // The seeds fade by 15 with each step. Event 17 brings them to 255 - 255 = 0, and from
        // event 18 on the value has to be held at 0.
        EXPECT_EQ(veg->seed(4 * (h - 1) + 1)->opacity(), std::max(0, 255 - 15 * n)) << n;
    }
    for (int o = 1; o <= 7; ++o)
        if (o != h) {
            EXPECT_EQ(veg->vegetable(o)->scaleY(), 0) << "vegetable " << o << " grew too";
        }
    sprayEvent(p, 21);
    EXPECT_TRUE(veg->grown(h));
    EXPECT_TRUE(veg->burstShown(h));
    EXPECT_EQ(plays("Particle.mp3"), bursts + 1);
    for (int n = 22; n < 40; ++n)
        sprayEvent(p, n);
    EXPECT_EQ(plays("Particle.mp3"), bursts + 1) << "the burst plays once";
    EXPECT_EQ(particles("Vegetable_Done_Particle.plist").size(), 1u);
    // One more step would give 1.05, far beyond the few rounding steps this comparison allows, so
    // events 22 to 39 are shown to have added nothing.
    EXPECT_FLOAT_EQ(veg->vegetable(h)->scaleY(), 1.0000001f) << "a grown vegetable grows no more";
    EXPECT_EQ(veg->seed(4 * (h - 1) + 1)->opacity(), 0);
    // The cabbage has no face, so this part applies to the other three kinds, whose face and eyes
    // come up to full size within 0.4 s.
    if (veg->face(h)) {
        pause(0.4);
        EXPECT_FLOAT_EQ(veg->face(h)->scale(), 1);
        EXPECT_FLOAT_EQ(veg->eyes(h)->scale(), 1);
    }
    EXPECT_EQ(veg->stage(), 11) << "the harvest waits for all seven";
}

INSTANTIATE_TEST_SUITE_P(KindsOneToFour, VegetableGrowth, ::testing::Values(1, 2, 3, 4));

TEST_F(VegetableGrowth, CornPlantsGrowFirstThenEachCobToItsOwnThreshold) {
    start(6);
    digHoles();
    sow();
    ASSERT_FALSE(HasFatalFailure());
    takeCan();
    ASSERT_FALSE(HasFatalFailure());
    // Hole 2 carries plant 1 with cobs 2 (threshold 0.8) and 3 (0.6).
    const fl::Vec2 p = soloAim(2);
    int n = 0;
    // Here n starts at 0, so this loop sends 20 events and leaves the plant at full size with no
    // cob begun.
    for (; n < 20; ++n)
        sprayEvent(p, n);
    EXPECT_NEAR(veg->vegetable(1)->scaleY(), 1, 1e-5);
    EXPECT_EQ(veg->corn(2)->scaleY(), 0) << "the cobs wait for the plant";
    std::map<int, int> ripeAt; // cob -> the spray event that found it ripe
    // The cobs also grow by 0.05 an event. Events 21 to 32 take cob 3 to 0.6 and event 33 finds it
    // ripe; events 21 to 36 take cob 2 to 0.8 and event 37 finds it ripe.
    for (; n < 60; ++n) {
        sprayEvent(p, n);
        // During growth an opacity of 254 marks a ripe cob, a difference the eye does not notice.
        // Only the first event that shows it is kept, and n + 1 turns the count from zero into a
        // count from one.
        for (int c : {2, 3})
            if (!ripeAt.count(c) && veg->corn(c)->opacity() == 254) ripeAt[c] = n + 1;
    }
    EXPECT_EQ(ripeAt[2], 37); // 20 plant steps, the 21st event starts the cobs: 16 steps to 0.8
    EXPECT_EQ(ripeAt[3], 33); // 12 steps to 0.6
    EXPECT_NEAR(veg->corn(3)->scaleY(), 0.6, 1e-5);
    EXPECT_EQ(veg->corn(1)->scaleY(), 0) << "cob 1 is on another plant";
    EXPECT_TRUE(veg->burstShown(2));
    EXPECT_FALSE(veg->burstShown(1));
    EXPECT_EQ(particles("Sunflower_done_paricale.plist").size(), 2u);
    EXPECT_EQ(veg->stage(), 6);
}

// --- spraying -------------------------------------------------------------------------------------------

TEST_F(VegetableTest, TheCanStaysUnderItsCeilingAndItsSoundLastsOneSprayDrag) {
    start(3);
    digHoles();
    sow();
    ASSERT_FALSE(HasFatalFailure());
    takeCan();
    ASSERT_FALSE(HasFatalFailure());
    // The resting place is kept to show that a finger above the ceiling leaves the can exactly
    // there, though the can has been taken up.
    const fl::Vec2 can = veg->sprayCan()->position();
    to({300, 420}); // above the ceiling: nothing moves, nothing sounds
    run(1);
    EXPECT_TRUE(near(veg->sprayCan()->position(), can));
    EXPECT_EQ(plays("Watering.m4a"), 0);
    to({300, 290});
    run(1);
    EXPECT_TRUE(near(veg->sprayCan()->position(), {300, 290}));
    // The spray box sits 80 points right of and 120 above the can, which is why the finger stays
    // well below the hole it waters.
    EXPECT_TRUE(near(veg->sprayBox()->position(), {380, 410}));
    to({320, 280});
    run(1);
    EXPECT_EQ(plays("Watering.m4a"), 1);
    // The log names a stopped sound by its number, so the number of this very start is needed to
    // prove that lifting the finger ended this sound.
    const unsigned id = lastId("Watering.m4a");
    lift();
    EXPECT_EQ(soundCount("stop " + std::to_string(id)), 1);
    // Stage 100 is the can put down between two sprays: watering is still allowed, and taking the
    // can up again returns the job to stage 11.
    EXPECT_EQ(veg->stage(), 100);
    EXPECT_TRUE(veg->wateringAllowed());
    pause(1.1);
    EXPECT_TRUE(near(veg->sprayCan()->position(), {502, 44}));
    // Taken up again from where it rests, the next spray drag starts the sound afresh.
    takeCan();
    EXPECT_EQ(veg->stage(), 11);
    to({300, 200});
    run(1);
    EXPECT_EQ(plays("Watering.m4a"), 2);
    lift();
}

// --- the harvest ----------------------------------------------------------------------------------------

class VegetableHarvest : public VegetableTest, public ::testing::WithParamInterface<int> {};

TEST_P(VegetableHarvest, TheSinkingCanCannotBeTakenUpAgainAndPullingDownOnlyStretches) {
    const int kind = GetParam();
    start(kind);
    digHoles();
    sow();
    ASSERT_FALSE(HasFatalFailure());
    takeCan();
    ASSERT_FALSE(HasFatalFailure());
    // Spray until the harvest begins; at that very moment another finger comes down on the can,
    // which has only begun to sink, and sprays with it over a hole.
    for (int h = 1; h <= veg->holeCount() && !harvesting(); ++h) {
        // The limit of 120 events a hole keeps a vegetable that never ripens from hanging the
        // test; the stage check below then reports it. Both loops also stop as soon as the harvest
        // begins, so the can is caught just as it starts to sink.
        for (int n = 0; n < 120 && !holeRipe(h) && !harvesting(); ++n)
            sprayOver(h, 1);
    }
    const int harvestStage = kind == 6 ? 7 : 12;
    ASSERT_EQ(veg->stage(), harvestStage);
    EXPECT_FALSE(veg->canInUse());
    EXPECT_EQ(particles("full_screen_star_paricale.plist").size(), kind == 6 ? 0u : 1u);
    const fl::Rect can = visiblePart(veg->sprayCan(), 2);
    // If the can were already out of sight, the touch below would land on nothing and the test
    // would prove nothing.
    ASSERT_GT(can.size.width, 0) << "the can should still show as it sinks";
    const float grownScale = veg->produce(1)->scaleY();
    pressOther(centre(can));
    run(1);
    EXPECT_EQ(veg->stage(), harvestStage);
    slide(sprayAim(veg->holeBack(1)->position()));
    lift();
    EXPECT_EQ(veg->stage(), harvestStage);
    // The one start belongs to the spraying that grew the vegetables.
    EXPECT_EQ(plays("Watering.m4a"), 1) << "no spraying after the harvest began";
    EXPECT_EQ(veg->produce(1)->scaleY(), grownScale);
    EXPECT_EQ(veg->produce(1)->opacity(), 255);
    // Pulled downwards: stretched, not picked; then upwards: picked, once.
    pause(1.2);
    const int pops = plays("Pop Up-21.m4a");
    // A negative pull goes downwards. It must stretch the vegetable in height only and leave it in
    // the ground, still ready for a proper pull.
    pull(2, -12);
    EXPECT_EQ(veg->produce(2)->opacity(), 255);
    EXPECT_FLOAT_EQ(veg->produce(2)->scaleY(), 1.2f);
    EXPECT_FLOAT_EQ(veg->produce(2)->scaleX(), 1);
    EXPECT_EQ(plays("Pop Up-21.m4a"), pops);
    pull(2, 12);
    // In the harvest the opacity serves as a mark: 255 is still to be picked and 254 has been
    // picked.
    EXPECT_EQ(veg->produce(2)->opacity(), 254);
    EXPECT_EQ(plays("Pop Up-21.m4a"), pops + 1);
    pause(2.6);
    const fl::Vec2 slot = kind == 6 ? fl::Vec2{526, 132} : fl::Vec2{519, 88};
    EXPECT_TRUE(near(veg->produce(2)->position(), slot));
    EXPECT_FLOAT_EQ(veg->produce(2)->scale(), kind == 6 ? 0.4f : 0.5f);
    EXPECT_EQ(plays("Pop Up-21.m4a"), pops + 1);
}

TEST_P(VegetableHarvest, TheJobCompletesOnceWhenTheLastOneIsInAndTheBasketIsOnTheGround) {
    const int kind = GetParam();
    start(kind);
    toHarvest();
    ASSERT_FALSE(HasFatalFailure());
    // Everything but the last, quickly, before the basket has landed; touch-ups complete nothing.
    const int n = veg->produceCount();
    for (int i = 1; i < n; ++i)
        pull(i, 12);
    // A finger lifted with one vegetable left must not finish the job.
    touch({600, 600});
    EXPECT_NE(veg->stage(), kind == 6 ? 8 : 13);
    pull(n, 12);
    // The job is complete at the last pull itself, before that vegetable has flown to the basket.
    EXPECT_EQ(veg->stage(), kind == 6 ? 8 : 13);
    EXPECT_TRUE(near(veg->basket()->position(), {530, 80})) << "the basket is put where it lands";
    // The basket was still on its way down. Its movement has to be stopped when it is set in
    // place, or it would go on moving with the vegetables aimed at it.
    EXPECT_EQ(veg->basket()->numberOfRunningActions(), 0u);
    EXPECT_GT(veg->produce(1)->numberOfRunningActions(), 1u) << "the dance runs beside the flight";
    // Further touches in the completed stage must not start the ending again; the sound and the
    // particles are counted below to show it.
    for (int t = 0; t < 5; ++t)
        touch({600, 600});
    pause(3.05);
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
    auto done = particles("Plant_Flower_Done_Particle.plist");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(near(done[0]->position(), kind == 6 ? fl::Vec2{527, 115} : fl::Vec2{559, 163}));
    EXPECT_EQ(shown("Complete_BG.png"), 0);
    // The thanks come about 3 s after the last pull and the board about 1 s later, hence the wait
    // of 4.1 s in the tests that only want the board.
    pause(1.05);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    pause(3);
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
    EXPECT_EQ(shown("Complete_BG.png"), 1);
    EXPECT_EQ(veg->starsEarned(), 3);
}

// These three cover a kind with faces, the cabbage without them, and corn with its own stages and
// basket slots.
INSTANTIATE_TEST_SUITE_P(SowingKinds, VegetableHarvest, ::testing::Values(1, 4, 6));

// --- the frame's ways out -------------------------------------------------------------------------------

TEST_F(VegetableTest, ReplayKeepsTheVegetableAndTheLevelListLeadsToTheVarieties) {
    // Either button leaves the finished job, so each needs a job played through from the start.
    for (const char* button : {"replay", "level"}) {
        SCOPED_TRACE(button);
        start(6);
        toHarvest();
        ASSERT_FALSE(HasFatalFailure());
        harvest();
        ASSERT_FALSE(HasFatalFailure());
        pause(4.1);
        ASSERT_EQ(shown("Complete_BG.png"), 1);
        // Kept only to compare addresses; it is not followed once the replay has put another view
        // in its place.
        Plant_Vegetable_View* before = veg;
        if (std::string(button) == "replay") {
            tap(517, 220);
            driver.wait(1.2);
            auto* again = layer<Plant_Vegetable_View>();
            ASSERT_NE(again, nullptr);
            EXPECT_NE(again, before);
            EXPECT_EQ(again->kind(), 6);
            // The choice of vegetable lives in this global, outside the view, and has to survive
            // the change of view for the replay to build corn again.
            EXPECT_EQ(Veg_Type, 6);
            EXPECT_EQ(again->stage(), 1);
            EXPECT_EQ(again->pourCount(), 0);
            EXPECT_EQ(again->corn(1)->opacity(), 255);
        } else {
            tap(263, 220);
            driver.wait(1.2);
            EXPECT_EQ(screen(), "Choose_Flower");
        }
    }
}

} // namespace

namespace {

// --- a child hammering the glass ----------------------------------------------------------------------

class VegetableHammering : public VegetableTest, public ::testing::WithParamInterface<int> {};

// The run is repeatable: the job gets seed 11 and the touches seed 99.
TEST_P(VegetableHammering, RandomTapsAndDragsInEveryStageNeverBreakTheJob) {
    start(GetParam(), 11);
    // Half the touches aim at what the job shows (tools, bag, holes, produce), half anywhere; the
    // back-to-levels button is left alone.
    fl::Random::seed(99);
    // The random part runs from 0 to 0.9999, so lo can come up and hi stays just out of reach.
    auto pick = [&](float lo, float hi) { return lo + float(arc4random() % 10000) / 10000.f * (hi - lo); };
    auto somewhere = [&]() -> fl::Vec2 {
        // The list is made anew for each touch, and a target's box is read when it is chosen, so
        // the aim follows whatever has moved. Kinds without a bag return null there and leave it
        // out.
        std::vector<fl::Node*> targets = {veg->hammer(), veg->sprayCan(), veg->basket()};
        if (veg->bag()) targets.push_back(veg->bag());
        for (int i = 1; i <= veg->produceCount(); ++i)
            targets.push_back(veg->produce(i));
        fl::Vec2 p = {pick(0, 1024), pick(0, 768)};
        if (arc4random() & 1) {
            const fl::Rect b = worldBox(targets[arc4random() % targets.size()]);
            p = {pick(b.minX(), b.maxX()), pick(b.minY(), b.maxY())};
        }
        // A point on the frame's button would leave the scene and end the run early, so it is
        // pushed 150 points to the right.
        if (!clearOfFrame(p)) p.x += 150;
        return p;
    };
    for (int n = 0; n < 300; ++n) {
        press(somewhere());
        run(1);
        const int moves = int(arc4random() % 12);
        // Up to 11 moves follow each press, and every one may jump across the window, which a real
        // finger could not do.
        for (int m = 0; m < moves; ++m) {
            to(somewhere());
            run(1);
        }
        lift();
        run(int(arc4random() % 20));
    }
    EXPECT_EQ(screen(), "Plant_Vegetable_View");
    const int stage = veg->stage();
    RecordProperty("stage", stage);
    // Stages 1 to 16 are the ordinary ones; 100, 101 and 200 are the states in between, such as
    // the can put down or corn being poured.
    EXPECT_TRUE((stage >= 1 && stage <= 16) || stage == 100 || stage == 101 || stage == 200) << stage;
    for (int i = 1; i <= veg->produceCount(); ++i) {
        const int o = veg->produce(i)->opacity();
        EXPECT_TRUE(o >= 253 && o <= 255) << "produce " << i << " opacity " << o;
    }
    EXPECT_EQ(plays("tHANK YOU LESSON.m4a") > 0, veg->stage() == (GetParam() == 5 ? 16 : GetParam() == 6 ? 8 : 13));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VegetableHammering, ::testing::Values(1, 3, 4, 5, 6));

} // namespace
