// The fruit tree job on the real asset pack: what each tree is made of, digging (one dig per piece,
// the gate, no undug piece on the pile), planting, refilling, the spray can's reach and ceiling,
// growth counts, faces, the one harvest entry, picking, and the completion once per tree. Finishing
// every tree is in FruitPlayerTest.cpp.
#include "FruitFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>

namespace {

// Drives the fruit tree scene through real touches and then checks its stage number, node
// positions, opacities and sound log. Most cases open a tree with start(), which also empties the
// sound log, and use the fixture's acts in the order the job demands: dig (stage 7), plant (8),
// refill (14), spray, harvest. The helpers here add the two things growth checks need: a way to
// reach spraying with the finger still down, and drag events sent without a frame between them, so
// that exact event counts can be tested. Strokes with lift set to false leave the finger down for
// the checks that must come before the touch-up.
class FruitView : public FruitTest {
protected:
    /// Digs, plants and refills; then the can comes up and is taken (stage 15, finger down at it).
    fl::Vec2 upToSpraying() {
        // Each act needs the stage the one before it left, so the order is fixed. The finger is
        // still on the can at the end, and the caller has to lift it at the returned point or
        // elsewhere.
        dig();
        plant();
        refill();
        settle(fruit->sprayCan());
        const fl::Vec2 at = centre(fruit->sprayCan());
        down(at.x, at.y);
        return at;
    }
    /// `n` spray drag events over the hole, no frame between them.
    void sprayOver(fl::Vec2 at, int n) {
        // The x alternates between two neighbouring points so that successive events differ. As no
        // frame runs here, anything the scene notices once per frame stays unnoticed until the
        // caller runs one.
        for (int i = 0; i < n; ++i)
            move(at.x + float(i % 2), at.y);
    }
    // Compares with exactly 1 because a grown fruit stops at exactly that scale. A tree without
    // fruits gives true.
    bool allFull() const {
        for (int i = 1; i <= fruit->fruitCount(); ++i)
            if (fruit->fruit(i)->scaleX() != 1.0f) return false;
        return true;
    }
    // Counts how often the loop was started since the log was last cleared, not whether it still
    // plays. The rfind from position 0 is a prefix test, and the " id=" after the name keeps
    // longer file names from matching.
    int loops(const std::string& file) const {
        int n = 0;
        for (const std::string& l : sound->logLines())
            if (l.rfind("loop " + file + " id=", 0) == 0) ++n;
        return n;
    }
};

} // namespace

// --- what each tree is made of -----------------------------------------------------------------------

TEST_F(FruitView, EachTreeBuildsItsSaplingPartsFruitsAndFaces) {
    // One row per tree. The sizes of parts and fruits are checked with ASSERT before the loops
    // index into the scene's lists, so a wrong count ends the test instead of reading past the
    // end.
    struct Case {
        int kind;
        const char* sapling;
        float saplingScale;
        std::vector<std::string> parts; // in growing order
        int fruits;
        const char* face; // mouth picture, or null
    } cases[] = {
        {1, "Root_1.png", 1, {"Fruit_Leaves_1.png"}, 7, "Fruit1_happy.png"},
        {2,
         "Root_2.png",
         1,
         {"Leaves_2_1.png", "Leaves_2_2.png", "Leaves_2_3.png", "Leaves_2_4.png", "Leaves_2_5.png",
          "leaf1.png", "leaf1.png", "leaf1.png"},
         4,
         "Fruit2_happy.png"},
        {3, "Fruit_Leaves_3.png", 0.2f, {"Fruit_Leaves_3.png"}, 2, nullptr},
        {4,
         "Root_4.png",
         1,
         {"Leaves_4_1.png", "Leaves_4_2.png", "Leaves_4_3.png", "Leaves_4_4.png", "Leaves_4_5.png",
          "Leaves_4_6.png", "Leaves_4_7.png", "Leaves_4_8.png", "Leaves_4_9.png", "Leaves_4_10.png"},
         6,
         nullptr},
        {5, "Root_5.png", 1, {"Fruit5_Flower.png", "Fruit_Leaves_5.png"}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        start(c.kind);
        ASSERT_NE(fruit->sapling(), nullptr);
        EXPECT_EQ(imageOf(fruit->sapling()), c.sapling);
        EXPECT_FLOAT_EQ(fruit->sapling()->scaleX(), c.saplingScale);
        EXPECT_GT(fruit->sapling()->position().x, 1100) << "waits right of the window";
        EXPECT_EQ(fruit->sapling()->zOrder(), 2);
        ASSERT_EQ(fruit->growingParts().size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(imageOf(fruit->growingParts()[i]), c.parts[i]) << i;
            // Tree 3 grows from its own sapling: the same node is its one growing part and already
            // stands at 0.2, so the zero-scale check must leave it out.
            if (fruit->growingParts()[i] != fruit->sapling()) {
                EXPECT_FLOAT_EQ(fruit->growingParts()[i]->scaleX(), 0) << i;
            }
        }
        ASSERT_EQ(fruit->fruitCount(), c.fruits);
        for (int i = 1; i <= c.fruits; ++i) {
            ZAVImage* f = fruit->fruit(i);
            EXPECT_EQ(imageOf(f), std::to_string(c.kind) + "Fruit_" + std::to_string(i) + ".png");
            EXPECT_FLOAT_EQ(f->scaleX(), 0);
            // The anchor at the middle of the top edge makes a fruit's position the point it hangs
            // from; growing or stretching extends it downwards from there.
            EXPECT_EQ(f->anchorPoint(), (fl::Vec2{0.5f, 1}));
            EXPECT_EQ(f->zOrder(), 7);
            EXPECT_EQ(f->opacity(), 255);
            if (c.face) {
                ASSERT_NE(fruit->face(i), nullptr);
                EXPECT_EQ(imageOf(fruit->face(i)), c.face);
                EXPECT_EQ(fruit->face(i)->parent(), f);
                EXPECT_FLOAT_EQ(fruit->face(i)->scaleX(), 0);
                EXPECT_FLOAT_EQ(fruit->eyes(i)->scaleX(), 0);
                EXPECT_EQ(fruit->eyes(i)->numberOfRunningActions(), 1u) << "the eyes blink";
            } else {
                EXPECT_EQ(fruit->face(i), nullptr);
            }
        }
    }
    // Two fruits of a kind as placed: kind 1's first and kind 4's last.
    start(1);
    EXPECT_EQ(fruit->fruit(1)->position(), (fl::Vec2{338, 474}));
    start(4);
    EXPECT_EQ(fruit->fruit(6)->position(), (fl::Vec2{648, 477}));
}

TEST_F(FruitView, CreationPlaysTheAmbienceAndPromptsAndBringsTheHammerIn) {
    start(1);
    const auto& l = sound->logLines();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0].rfind("loop Garden Ambience.m4a id=", 0), 0u) << l[0];
    EXPECT_EQ(l[1].rfind("play 8)plant some fruits (2).m4a id=", 0), 0u) << l[1];
    EXPECT_EQ(hostCount("sendScreen Florimbo_Plant_Fruit_View"), 1);
    // Brackets the second prompt: not yet played after 0.55 s, played once by 0.65 s.
    driver.wait(0.55);
    EXPECT_EQ(plays("2) Dig the hole please.m4a"), 0);
    driver.wait(0.1);
    EXPECT_EQ(plays("2) Dig the hole please.m4a"), 1);
    driver.wait(1);
    EXPECT_EQ(hammerNode()->position(), (fl::Vec2{810, 373}));
    EXPECT_FLOAT_EQ(withImage("Plant_Arrow.png")->scaleX(), 1);
    EXPECT_EQ(fruit->plantingStage(), 1);
    EXPECT_EQ(fruit->hammerState(), 1);
    // The sun squashes under a finger; touching it does nothing else.
    tap(712, 650);
    EXPECT_EQ(plays("cloud_press.m4a"), 1);
    EXPECT_EQ(plays("item_select.m4a"), 0);
}

// --- digging ------------------------------------------------------------------------------------------

TEST_F(FruitView, TheFirstDragMovesTheHammerWhereverItStartsAndItStaysOnTheFinger) {
    start(1);
    driver.wait(0.8); // the hammer is still sliding in
    down(300, 600);
    move(320, 610);
    EXPECT_EQ(hammerNode()->position(), (fl::Vec2{320, 610}));
    // Longer than what is left of the slide-in, which is over by 1.65 s after the start. A slide
    // that was not stopped by the drag would have pulled the hammer on to its resting place at
    // 810, 373.
    driver.wait(1.5);
    EXPECT_EQ(hammerNode()->position(), (fl::Vec2{320, 610})) << "taken mid-move, it does not drift";
    up(320, 610);
}

TEST_F(FruitView, EachPieceIsDugOnceHoweverLongTheProbeStaysOverTheHole) {
    start(1);
    settle(hammerNode());
    const fl::Vec2 over = hammerOver(kHole);
    stroke({centre(hammerNode()), over}, 0.25, false);
    // Thirty frames with one small move each, all with the probe over the hole. A dig triggered by
    // mere overlap would repeat here; the counts below must stay at one.
    for (int i = 0; i < 30; ++i) {
        driver.frames(1);
        move(over.x + float(i % 3), over.y);
    }
    EXPECT_EQ(fruit->digCount(), 1);
    EXPECT_EQ(plays("Dig.m4a"), 1);
    auto dust = particles("digging_sand_particale.plist");
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->zOrder(), 50) << "the dust shows above the sand";
    EXPECT_EQ(dust[0]->position(), (fl::Vec2{519, 195}));
    // Pieces come out highest number first, so the first dig shows piece 3 and leaves piece 2
    // hidden.
    EXPECT_TRUE(fruit->flow().hole()->isVisible());
    EXPECT_TRUE(fruit->flow().piece(3)->isVisible());
    EXPECT_FALSE(fruit->flow().piece(2)->isVisible());
    // The piece rides 45 left of and 65 below the finger.
    const fl::Vec2 p = fruit->flow().piece(3)->position();
    // The last of the thirty moves had i = 29, and 29 % 3 = 2, so the finger is at x 619 + 2 = 621
    // and the piece at 576, with y 295 - 65 = 230.
    EXPECT_FLOAT_EQ(p.x, over.x + 2 - 45);
    EXPECT_FLOAT_EQ(p.y, over.y - 65);
    EXPECT_EQ(fruit->plantingStage(), 1);
    // Pile target: out of reach until this first dig.
    EXPECT_EQ(fruit->flow().pileTarget()->position(), (fl::Vec2{254, 160}));
    // Digging alone leaves the stage at 1; bringing the probe to the pile moves it to 2. The piece
    // then leaves the finger and lies exactly on the pile's target.
    move(hammerOver(kPile).x, hammerOver(kPile).y);
    EXPECT_EQ(fruit->plantingStage(), 2);
    EXPECT_EQ(fruit->flow().piece(3)->position(), (fl::Vec2{254, 160}));
    EXPECT_EQ(hammerNode()->zOrder(), 3);
}

TEST_F(FruitView, AnEarlyDigShowsTheArrowFullSizeAtThePileAndTheButtonStepsAsideWhileDragging) {
    start(1);
    driver.wait(0.3); // the arrow is still growing in
    ZAVImage* arrow = static_cast<ZAVImage*>(withImage("Plant_Arrow.png"));
    ASSERT_LT(arrow->scaleX(), 0.5f);
    // The stroke starts away from the hammer and takes a tenth of a second, so the dig happens
    // while the arrow's growing action still runs. The second check after one more second shows
    // that this action no longer changes the scale.
    stroke({{700, 500}, hammerOver(kHole)}, 0.1, false);
    ASSERT_EQ(fruit->digCount(), 1);
    EXPECT_FLOAT_EQ(arrow->scaleX(), 1);
    driver.wait(1);
    EXPECT_FLOAT_EQ(arrow->scaleX(), 1);
    EXPECT_NEAR(arrow->position().x, 268, 1e-3);
    // The arrow bobs by up to 5 around y 280; the extra hundredth absorbs rounding.
    EXPECT_NEAR(arrow->position().y, 280, 5.01) << "bobbing over the pile";
    // During a drag the button's parent is moved far outside the window, so a finger crossing its
    // place cannot press it. The touch-up puts it back at 70, 600.
    EXPECT_GT(withImage("Complete_Menu.png")->parent()->position().x, 1e7);
    up(hammerOver(kHole).x, hammerOver(kHole).y);
    EXPECT_EQ(withImage("Complete_Menu.png")->parent()->position(), (fl::Vec2{70, 600}));
}

TEST_F(FruitView, TheNextPieceWaitsUntilTheFingerWentRightOfTheGate) {
    start(1);
    settle(hammerNode());
    stroke({centre(hammerNode()), hammerOver(kHole), hammerOver(kPile)}, 0.25, false);
    ASSERT_EQ(fruit->plantingStage(), 2);
    // Straight back over the hole, staying left of x 630: nothing is dug.
    stroke({hammerOver(kPile), hammerOver(kHole), {625, 300}, hammerOver(kHole)}, 0.25, false);
    EXPECT_EQ(fruit->plantingStage(), 2);
    EXPECT_EQ(fruit->digCount(), 1);
    EXPECT_EQ(plays("Dig.m4a"), 1);
    move(631, 300);
    EXPECT_EQ(fruit->plantingStage(), 3);
    stroke({{631, 300}, hammerOver(kHole)}, 0.25, false);
    EXPECT_EQ(fruit->digCount(), 2);
    EXPECT_EQ(plays("Dig.m4a"), 2);
    up(hammerOver(kHole).x, hammerOver(kHole).y);
}

TEST_F(FruitView, AnUndugPieceNeverReachesThePile) {
    start(1);
    settle(hammerNode());
    stroke({centre(hammerNode()), hammerOver(kHole), hammerOver(kPile), kRightOfGate});
    ASSERT_EQ(fruit->plantingStage(), 3);
    // To the pile on a path that keeps the probe off the hole.
    stroke({kRightOfGate, {700, 600}, {354, 600}, hammerOver(kPile)});
    EXPECT_EQ(fruit->plantingStage(), 3);
    EXPECT_EQ(fruit->digCount(), 1);
    EXPECT_FALSE(fruit->flow().piece(2)->isVisible());
    // Dug, it goes.
    stroke({hammerOver(kPile), kRightOfGate, hammerOver(kHole), hammerOver(kPile)});
    EXPECT_EQ(fruit->plantingStage(), 4);
}

TEST_F(FruitView, TheThirdPieceSendsTheHammerOffAndTheTouchUpBringsTheSaplingIn) {
    start(1);
    settle(hammerNode());
    stroke({centre(hammerNode()), hammerOver(kHole), hammerOver(kPile), kRightOfGate});
    stroke({kRightOfGate, hammerOver(kHole), hammerOver(kPile), kRightOfGate});
    stroke({kRightOfGate, hammerOver(kHole), hammerOver(kPile)}, 0.25, false);
    // Stage by stage: the pile gives 2, the gate 3, the pile 4, the gate 5 and the third pile 6.
    // The hammer is sent off at once, but only lifting the finger turns 6 into 7 and lets the
    // sapling come.
    EXPECT_EQ(fruit->plantingStage(), 6);
    EXPECT_EQ(fruit->hammerState(), 2);
    EXPECT_EQ(fruit->digCount(), 3);
    EXPECT_EQ(plays("Dig.m4a"), 3);
    EXPECT_EQ(particles("digging_sand_particale.plist").size(), 3u);
    up(hammerOver(kPile).x, hammerOver(kPile).y);
    EXPECT_EQ(fruit->plantingStage(), 7);
    EXPECT_EQ(hammerNode()->zOrder(), 4);
    driver.wait(1.6);
    EXPECT_EQ(hammerNode()->position(), (fl::Vec2{1200, 373}));
    EXPECT_EQ(fruit->sapling()->position(), (fl::Vec2{788, 299}));
}

// --- planting -------------------------------------------------------------------------------------------

TEST_F(FruitView, TheSaplingFollowsAnyDragAndIsPlantedWhereItsProbeMeetsTheHole) {
    // Where each tree ends up once planted, by kind. The sapling jumps to this spot whatever the
    // finger's exact position was at the moment its probe met the hole.
    const fl::Vec2 kPlanted[5] = {{523, 268}, {526, 389}, {524, 196}, {522, 375}, {517, 338}};
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        start(kind);
        dig();
        settle(fruit->sapling());
        // Cleared after the digging so that the single item_select expected below can come only
        // from this loop's touches on the sapling.
        sound->clearLog();
        // A drag that did not start on the sapling moves it too.
        stroke({{300, 650}, {320, 660}}, 0.1, false);
        EXPECT_EQ(fruit->sapling()->position(), (fl::Vec2{320, 660}));
        EXPECT_FLOAT_EQ(withImage("Plant_Arrow.png")->scaleX(), 0);
        up(320, 660);
        // Just too high: the probe hangs short of the hole.
        const float below = kPlantProbe[kind - 1];
        // The finger is held so that the probe is 71 above the hole's centre, which misses; 20
        // above it hits. For tree 1, whose probe hangs 100 below the finger, those are finger
        // heights 366 and 315.
        stroke({centre(fruit->sapling()), {kHole.x, kHole.y + below + 71}}, 0.25, false);
        EXPECT_EQ(fruit->plantingStage(), 7);
        move(kHole.x, kHole.y + below + 20);
        EXPECT_EQ(fruit->plantingStage(), 8);
        EXPECT_EQ(fruit->sapling()->position(), kPlanted[kind - 1]);
        up(kHole.x, kHole.y + below + 20);
        EXPECT_EQ(plays("item_select.m4a"), 1) << "touched where it shows";
        driver.wait(2);
        EXPECT_EQ(fruit->sapling()->position(), kPlanted[kind - 1]);
        EXPECT_EQ(hammerNode()->position(), (fl::Vec2{810, 373})) << "back to be taken";
        EXPECT_FLOAT_EQ(withImage("Plant_Arrow.png")->scaleX(), 1);
    }
}

TEST_F(FruitView, ASaplingPlantedWhileItStillSlidesInStaysInTheHole) {
    start(2);
    dig(); // the touch-up has just started its slide-in
    driver.wait(0.2);
    // Tree 2's probe hangs 130 below the finger, so ending 130 above the hole puts it on the
    // centre. The wait afterwards outlasts the slide-in, which would otherwise carry the planted
    // sapling off to its waiting place.
    stroke({{700, 600}, {kHole.x, kHole.y + 130}}, 0.1);
    ASSERT_EQ(fruit->plantingStage(), 8);
    driver.wait(2);
    EXPECT_EQ(fruit->sapling()->position(), (fl::Vec2{526, 389}));
}

// --- refilling ------------------------------------------------------------------------------------------

TEST_F(FruitView, ThePiecesGoBackLastDugFirstAndTheCanComesUpAtTheTouchUp) {
    start(1);
    dig();
    plant();
    settle(hammerNode());
    // A hammer taken while it still comes back stays on the finger.
    stroke({centre(hammerNode()), hammerOver(kPile)}, 0.25, false);
    EXPECT_EQ(fruit->plantingStage(), 9);
    // Reaching the pile takes a piece up and reaching the hole lays it down, each adding one to
    // the stage: 9 and 10, 11 and 12, 13 and 14. The z order rises with each piece, so later ones
    // lie over earlier ones.
    const struct { int piece, stageAfter, z; } steps[] = {{1, 10, 2}, {2, 12, 3}, {3, 14, 4}};
    fl::Vec2 at = hammerOver(kPile);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.piece);
        // Piece 1 was already taken up by the stroke before the loop, so the first round goes
        // straight to the hole.
        if (s.piece > 1) {
            stroke({at, hammerOver(kPile)}, 0.25, false);
            at = hammerOver(kPile);
        }
        stroke({at, hammerOver(kHole)}, 0.25, false);
        at = hammerOver(kHole);
        EXPECT_EQ(fruit->plantingStage(), s.stageAfter);
        EXPECT_EQ(fruit->flow().piece(s.piece)->position(), (fl::Vec2{519, 195}));
        EXPECT_EQ(fruit->flow().piece(s.piece)->zOrder(), s.z);
    }
    EXPECT_EQ(plays("Dig.m4a"), 3 + 3);
    // All pieces are back and the stage is already 14, yet the can must not move until the finger
    // lifts.
    EXPECT_LT(worldBox(fruit->sprayCan()).maxY(), 0) << "the can still waits";
    up(at.x, at.y);
    EXPECT_EQ(fruit->plantingStage(), 14);
    EXPECT_EQ(fruit->hammerState(), 2);
    driver.wait(1.6);
    EXPECT_EQ(hammerNode()->position(), (fl::Vec2{1200, 373}));
    EXPECT_EQ(fruit->sprayCan()->position(), (fl::Vec2{219, -200}));
}

TEST_F(FruitView, TheToolTakenMidMoveStaysOnTheFinger) {
    start(1);
    dig();
    plant();
    driver.wait(1.0); // the hammer is half-way back
    const fl::Vec2 at = centre(hammerNode());
    // The hammer comes back from x 1200, outside the window; this makes sure it has come far
    // enough for a finger to touch it.
    ASSERT_TRUE(reachable(at));
    down(at.x, at.y);
    EXPECT_EQ(fruit->hammerState(), 1);
    move(600, 500);
    driver.wait(1);
    EXPECT_EQ(hammerNode()->position(), (fl::Vec2{600, 500}));
    up(600, 500);
}

TEST_F(FruitView, TheCanTakenWhileItStillRisesStaysWithTheFinger) {
    start(1);
    dig();
    plant();
    refill(); // its touch-up sends the can up: 0.5 s wait, 1 s rise
    // After the 0.5 s wait the can has risen for 0.7 s of its 1 s, so it is in reach but still
    // moving when touched.
    driver.wait(1.2);
    const fl::Vec2 at = centre(fruit->sprayCan());
    ASSERT_TRUE(reachable(at)) << at.x << "," << at.y;
    down(at.x, at.y);
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kSprayStage);
    move(600, 300);
    driver.wait(1);
    // A held can is placed 160 left of and 300 below the finger, here at 440, 0. An unfinished
    // rise would show as a different position after the second's wait.
    EXPECT_EQ(fruit->sprayCan()->position(), (fl::Vec2{600 - 160, 300 - 300}));
    up(600, 300);
    // Put down, it goes back to rest; taken again on the way, it stays with the finger again.
    driver.wait(0.3);
    const fl::Vec2 again = centre(fruit->sprayCan());
    ASSERT_TRUE(reachable(again));
    down(again.x, again.y);
    move(500, 250);
    driver.wait(1);
    EXPECT_EQ(fruit->sprayCan()->position(), (fl::Vec2{500 - 160, 250 - 300}));
    up(500, 250);
}

// --- the spray can --------------------------------------------------------------------------------------

TEST_F(FruitView, PlayGeometryTheRestingCanIsWellInTheWindowAndHiddenWhenParked) {
    start(1);
    EXPECT_LT(worldBox(fruit->sprayCan()).maxY(), 0) << "waiting below the window";
    const fl::Vec2 at = upToSpraying();
    const fl::Rect rest = worldBox(fruit->sprayCan());
    EXPECT_GE(rest.minY(), 0);
    EXPECT_GE(rest.minX(), 0);
    EXPECT_GT(rest.midY(), 80) << "well into the window";
    EXPECT_LT(rest.maxY(), 492) << "and low enough to spray from";
    EXPECT_TRUE(reachable(at));
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kSprayStage);
    // While it sprays, the finger is on the can and the water leaves its nozzle.
    const fl::Vec2 finger = {440, 200};
    move(finger.x, finger.y);
    const fl::Rect held = worldBox(fruit->sprayCan());
    EXPECT_TRUE(held.containsPoint(finger));
    auto water = particles("Plant_Spray_Particle.plist");
    ASSERT_EQ(water.size(), 1u);
    const fl::Size cs = fruit->sprayCan()->contentSize();
    // The nozzle is a point of the can's own picture, 90 % across and 85 % up, taken through the
    // node's transform to window points. It ties the water's fixed offset from the finger to what
    // the picture shows: a change of the can's image, scale or hold offset must keep the two
    // together.
    const fl::Vec2 nozzle =
        fruit->sprayCan()->nodeToWorldTransform().apply({0.9f * cs.width, 0.85f * cs.height});
    EXPECT_NEAR(water[0]->position().x, nozzle.x, 0.5);
    EXPECT_NEAR(water[0]->position().y, nozzle.y, 0.5);
    EXPECT_EQ(water[0]->position(), (fl::Vec2{finger.x + 60, finger.y + 80}));
    EXPECT_EQ(fruit->sprayBox()->position(), (fl::Vec2{finger.x + 80, finger.y + 120}));
    // Parked at the harvest: gone below the window again.
    sprayOver(finger, 400);
    // The grown tree is noticed in a frame, not in a drag event, so one frame has to pass before
    // the touch-up can enter the harvest.
    driver.frames(1);
    up(finger.x, finger.y);
    ASSERT_TRUE(fruit->harvestEntered());
    driver.wait(1.2);
    EXPECT_LT(worldBox(fruit->sprayCan()).maxY(), 0);
    EXPECT_GT(water[0]->position().x, 999999);
}

TEST_F(FruitView, SprayingAboveTheCeilingMovesNothingAndTheLoopStopsOncePerStart) {
    start(1);
    upToSpraying();
    const fl::Vec2 canAt = fruit->sprayCan()->position();
    // The ceiling is on the finger's height and includes its limit: 493 is ignored altogether,
    // without moving the can or starting the loop, and 492 sprays.
    move(440, 493);
    EXPECT_EQ(fruit->sprayCan()->position(), canAt);
    EXPECT_EQ(loops("Watering.m4a"), 0);
    EXPECT_FLOAT_EQ(fruit->growingParts()[0]->scaleX(), 0);
    move(440, 492);
    EXPECT_NE(fruit->sprayCan()->position(), canAt);
    EXPECT_EQ(loops("Watering.m4a"), 1);
    // Outside the hole's reach nothing grows, but the loop plays on.
    move(900, 450);
    move(910, 450);
    EXPECT_EQ(loops("Watering.m4a"), 1);
    EXPECT_FLOAT_EQ(fruit->growingParts()[0]->scaleX(), 0);
    up(910, 450);
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kPutDownStage);
    EXPECT_EQ(fruit->wateringFlag(), 0);
    // The stop line carries the id of the loop that was started, so this counts the stops of that
    // very sound.
    const std::string stop = "stop " + std::to_string(lastId("Watering.m4a"));
    EXPECT_EQ(soundCount(stop), 1);
    // Taken again from where it rests, and put down again without spraying: no stop without a loop.
    driver.wait(1.1);
    const fl::Vec2 again = centre(fruit->sprayCan());
    // A tap takes the can and puts it down with no drag between, so no loop starts and the earlier
    // stop must not be repeated.
    tap(again.x, again.y);
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kPutDownStage);
    EXPECT_EQ(loops("Watering.m4a"), 1);
    EXPECT_EQ(soundCount(stop), 1);
}

// --- growing --------------------------------------------------------------------------------------------

TEST_F(FruitView, TheFruitsStartAtTheGateAndAreAllFullAtTheirCount) {
    // The counts are drag events, not time. For each tree the last fruit is full 91 events after
    // the first begins to grow, and tree 3 merely starts 20 events sooner.
    const struct {
        int kind;
        int gateAt; // spray drag events until the fruits start
        int fullAt; // until every fruit is full
    } cases[] = {{1, 81, 172}, {2, 81, 172}, {3, 61, 152}, {4, 81, 172}, {5, 81, 172}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        start(c.kind);
        const fl::Vec2 at = upToSpraying();
        // Traced for tree 1: 80 events leave every fruit at 0, the 81st starts them, 172 - 81 - 1
        // = 90 more make 171 with some fruit still short, and the 172nd fills the last.
        sprayOver(at, c.gateAt - 1);
        for (int i = 1; i <= fruit->fruitCount(); ++i)
            EXPECT_FLOAT_EQ(fruit->fruit(i)->scaleX(), 0) << i;
        sprayOver(at, 1);
        EXPECT_GT(fruit->fruit(1)->scaleX(), 0);
        sprayOver(at, c.fullAt - c.gateAt - 1);
        EXPECT_FALSE(allFull());
        driver.frames(1);
        EXPECT_EQ(fruit->grownFlag(), 0);
        sprayOver(at, 1);
        EXPECT_TRUE(allFull());
        // The flag goes up in the next frame only, so a test that needs the harvest must run a
        // frame after its last spray event.
        EXPECT_EQ(fruit->grownFlag(), 0) << "noticed between frames";
        driver.frames(1);
        EXPECT_EQ(fruit->grownFlag(), 1);
        // Parts stop about 1 % above full size; fruits stop exactly at it.
        sprayOver(at, 5);
        for (ZAVImage* part : fruit->growingParts()) {
            EXPECT_GT(part->scaleX(), 1.0f);
            EXPECT_LE(part->scaleX(), 1.0101f);
        }
        EXPECT_TRUE(allFull());
        up(at.x, at.y);
    }
}

TEST_F(FruitView, FacesShowWhenTheFirstFruitIsFullBeforeTheOthers) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        start(kind);
        const fl::Vec2 at = upToSpraying();
        int n = 0;
        // Fruits grow at different moments, so this stops at the event that fills the first one.
        // The limit of 300 ends the loop if it never fills.
        while (fruit->fruit(1)->scaleX() != 1.0f && n < 300) {
            sprayOver(at, 1);
            ++n;
        }
        EXPECT_FLOAT_EQ(fruit->face(1)->scaleX(), 0);
        sprayOver(at, 1); // fruit 1 takes the full-size step again: the faces show
        driver.wait(0.35);
        // Proves the faces did not wait for the whole tree: at least one fruit is still growing
        // while every face is already at full size.
        EXPECT_FALSE(allFull());
        for (int i = 1; i <= fruit->fruitCount(); ++i) {
            EXPECT_FLOAT_EQ(fruit->face(i)->scaleX(), 1) << i;
            EXPECT_FLOAT_EQ(fruit->eyes(i)->scaleX(), 1) << i;
        }
        up(at.x, at.y);
    }
}

// --- the harvest ----------------------------------------------------------------------------------------

TEST_F(FruitView, TheHarvestIsEnteredOnceWhenTheTouchUpSeesTheTreeGrown) {
    start(4);
    const fl::Vec2 at = upToSpraying();
    // 172 events is tree 4's exact count, so the tree is full with no drag left over. That leaves
    // the touch-up as the first event to see the flag at 1; entering the harvest sets it to 2,
    // which keeps it from being entered again.
    sprayOver(at, 172);
    driver.frames(1);
    ASSERT_EQ(fruit->grownFlag(), 1);
    up(at.x, at.y); // the touch-up enters
    EXPECT_TRUE(fruit->harvestEntered());
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kPickStage);
    EXPECT_EQ(fruit->grownFlag(), 2);
    ZAVImage* hand = fruit->hand();
    ASSERT_NE(hand, nullptr);
    // The next drag finds nothing to enter again.
    stroke({{900, 650}, {910, 640}});
    // A second entry would show as another hand or as a replaced one, hence both the pointer and
    // the number of pictures are compared.
    EXPECT_EQ(fruit->hand(), hand);
    EXPECT_EQ(allWithImage("HAND.png").size(), 1u);
    ZAVImage* basket = static_cast<ZAVImage*>(withImage("basket.png"));
    EXPECT_EQ(basket->numberOfRunningActions(), 1u);
    driver.wait(0.6);
    EXPECT_EQ(particles("Plant_Flower_Done_Particle.plist").size(), 1u);
    EXPECT_EQ(plays("Particle.mp3"), 1);
    driver.wait(1.5);
    EXPECT_EQ(basket->position(), (fl::Vec2{800, 121}));
    driver.wait(5);
    EXPECT_EQ(particles("Plant_Flower_Done_Particle.plist").size(), 1u);
}

TEST_F(FruitView, TheHandShowsTheWayUntilADragTouchesAFruit) {
    start(1);
    dig();
    plant();
    refill();
    sprayUntilHarvest(); // enters at a drag
    ASSERT_TRUE(fruit->harvestEntered());
    ZAVImage* hand = fruit->hand();
    ASSERT_NE(hand, nullptr);
    driver.wait(2.5);
    const fl::Vec2 first = fruit->fruit(1)->position();
    // The hand hovers about 50 above the point the fruit hangs from; the tolerance of 12 in height
    // leaves room for its movement.
    EXPECT_NEAR(hand->position().x, first.x, 1);
    EXPECT_NEAR(hand->position().y, first.y + 50, 12) << "pointing at the first fruit";
    // A drag beside every fruit leaves it be.
    stroke({{950, 650}, {960, 640}});
    EXPECT_TRUE(inWindow(hand->position()));
    EXPECT_GT(hand->numberOfRunningActions(), 0u);
    // A pull upwards on a fruit stretches it and puts the hand aside; the fruit stays on the tree.
    const fl::Vec2 f = centre(fruit->fruit(1));
    // An upward pull touches the fruit without picking it, which separates the two effects: the
    // hand goes and the fruit stretches, but opacity stays at 255, the value that marks a fruit
    // still on the tree.
    stroke({f, {f.x, f.y + 10}}, 0.1, false);
    EXPECT_EQ(hand->position(), (fl::Vec2{100000, 100000}));
    EXPECT_EQ(hand->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(fruit->fruit(1)->scaleY(), 1.2f);
    EXPECT_EQ(fruit->fruit(1)->opacity(), 255);
    EXPECT_EQ(plays("Fruit Coming in Basket.m4a"), 0);
    up(f.x, f.y + 10);
    driver.wait(1);
    EXPECT_FLOAT_EQ(fruit->fruit(1)->scaleY(), 1.2f) << "stretched until it is picked";
    // Pulled down it is picked, once, and flies to its slot.
    stroke({f, {f.x, f.y - 10}}, 0.1, false);
    // Further downward moves in the same touch must not pick the fruit again; the single sound
    // below confirms it.
    for (int i = 0; i < 5; ++i)
        move(f.x, f.y - 12 - float(i));
    up(f.x, f.y - 16);
    EXPECT_EQ(fruit->fruit(1)->opacity(), 254);
    EXPECT_EQ(plays("Fruit Coming in Basket.m4a"), 1);
    driver.wait(2.1);
    // In its slot (the drop's last tenth of a second overlaps the flight and adds its share).
    EXPECT_NEAR(fruit->fruit(1)->position().x, 811, 0.01);
    EXPECT_NEAR(fruit->fruit(1)->position().y, 223, 3);
    EXPECT_FLOAT_EQ(fruit->fruit(1)->scaleY(), 1);
    EXPECT_FALSE(fruit->completed());
}

TEST_F(FruitView, TheSinkingCanCannotBeTakenBack) {
    start(3);
    const fl::Vec2 at = upToSpraying();
    // Tree 3 is full after 152 events, 20 fewer than the others.
    sprayOver(at, 152);
    driver.frames(1);
    up(at.x, at.y);
    ASSERT_TRUE(fruit->harvestEntered());
    // Two frames are enough for the can to start sinking and few enough for it to be still in the
    // window, where a touch could reach it.
    driver.frames(2);
    const fl::Vec2 can = centre(fruit->sprayCan());
    ASSERT_TRUE(inWindow(can)) << "still on its way down";
    sound->clearLog();
    tap(can.x, can.y);
    EXPECT_EQ(fruit->plantingStage(), Plant_Fruit_View::kPickStage);
    EXPECT_EQ(plays("item_select.m4a"), 0);
    harvest();
    EXPECT_TRUE(fruit->completed());
}

// --- the end --------------------------------------------------------------------------------------------

TEST_F(FruitView, EachTreeCompletesOnceWithItsStageMarkAndDance) {
    // What differs between trees at the end: the final stage number, which fruit gets opacity 253
    // in place of the 254 of a picked fruit, and whether the fruits pulse or wobble.
    const struct {
        int kind;
        int stage;
        int marked; // fruit at opacity 253, 0 none
        bool pulse;
    } cases[] = {
        {1, 1000, 0, false}, {2, 100, 1, false}, {3, 1008, 2, true}, {4, 100, 1, true}, {5, 10008, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        start(c.kind);
        dig();
        plant();
        refill();
        sprayUntilHarvest();
        driver.wait(2);
        // All but the last picked: no end yet.
        const int n = fruit->fruitCount();
        // With tree 5's single fruit this loop does nothing, and the checks after it hold with no
        // fruit picked at all.
        for (int i = 1; i < n; ++i) {
            const fl::Vec2 f = centre(fruit->fruit(i));
            stroke({f, {f.x, f.y - 12}}, 0.1);
        }
        EXPECT_FALSE(fruit->completed());
        EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 0);
        const fl::Vec2 last = centre(fruit->fruit(n));
        stroke({last, {last.x, last.y - 12}}, 0.1);
        ASSERT_TRUE(fruit->completed());
        EXPECT_EQ(fruit->plantingStage(), c.stage);
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(fruit->fruit(i)->opacity(), i == c.marked ? 253 : 254) << i;
        // More touches end nothing again.
        tap(950, 650);
        stroke({{950, 650}, {950, 600}});
        EXPECT_EQ(plays("tHANK YOU LESSON.m4a"), 1);
        driver.wait(2.5);
        EXPECT_EQ(particles("Flower_Pluck_Particle.plist").size(), 1u);
        const fl::Vec2 at = fruit->fruit(n)->position();
        EXPECT_EQ(particles("Flower_Pluck_Particle.plist")[0]->position(), (fl::Vec2{759, 112}));
        if (c.pulse) {
            EXPECT_GT(fruit->fruit(n)->scaleX(), 1.01f) << "pulsing";
        } else {
            EXPECT_FLOAT_EQ(fruit->fruit(n)->scaleX(), 1);
            EXPECT_NE(fruit->fruit(n)->rotation(), 0) << "wobbling";
        }
        EXPECT_GT(at.x, 700) << "in the basket";
        driver.wait(3);
        EXPECT_EQ(shown("Complete_BG.png"), 1);
        // Entering the harvest plays this sound once, so the ending may add exactly one more.
        EXPECT_EQ(plays("Particle.mp3"), 2);
    }
}

TEST_F(FruitView, TheBoardsLevelListLeadsToTheFruitChoiceAndTheBackKeyToTheLevels) {
    start(5);
    dig();
    plant();
    refill();
    sprayUntilHarvest();
    driver.wait(2);
    harvest();
    // The board appears about 5 s after the last fruit is picked; the further 2 s below let it
    // settle before its button is tapped.
    driver.wait(5.1);
    ASSERT_EQ(shown("Complete_BG.png"), 1);
    driver.wait(2);
    tap(263, 220);
    driver.wait(1.2);
    EXPECT_EQ(screen(), "Choose_Flower");
    EXPECT_EQ(Fruit_Type, 5);
    // The tap has left the fruit scene, so a new one is needed before the back key can be tried
    // from it.
    start(5);
    driver.backKey();
    driver.frames(1);
    EXPECT_EQ(screen(), "Level_screen");
}

TEST_F(FruitView, AnUnknownTreeBuildsNoPlantAndNeverHarvests) {
    // Values just below and just above the valid range of 1 to 5, and a negative one.
    for (int kind : {0, 6, -3}) {
        SCOPED_TRACE(kind);
        start(kind);
        EXPECT_EQ(fruit->fruitCount(), 0);
        EXPECT_EQ(fruit->sapling(), nullptr);
        EXPECT_TRUE(fruit->growingParts().empty());
        dig();
        ASSERT_EQ(fruit->plantingStage(), 7);
        // The fixture's plant() cannot serve here: it uses the sapling, which is null, and looks
        // up the probe's offset by kind, which would be outside its table. The plain drag still
        // brings the stage to 8, so the job goes on without a plant.
        stroke({{700, 500}, {kHole.x, kHole.y + 100}});
        ASSERT_EQ(fruit->plantingStage(), 8);
        refill();
        ASSERT_EQ(fruit->plantingStage(), 14);
        // Far more events than the 172 the slowest real tree needs. With no fruits at all, "every
        // fruit is full" would hold trivially, so this checks that an empty tree is not taken for
        // a grown one.
        sprayUntilHarvest(300);
        driver.wait(1);
        EXPECT_FALSE(fruit->harvestEntered());
        EXPECT_EQ(fruit->grownFlag(), 0);
        tap(600, 400);
        EXPECT_FALSE(fruit->completed());
        EXPECT_EQ(screen(), "Plant_Fruit_View");
        driver.backKey();
        driver.frames(1);
        EXPECT_EQ(screen(), "Level_screen");
    }
}
