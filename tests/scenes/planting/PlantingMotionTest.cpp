// The planting jobs' shared pieces on a bare layer over the real asset pack: birds that cross and go,
// growth steps and their limits, ripeness, expressions from a table, the arrow's bob, the basket's
// hops and the seed bag's tear and pour.
#include "scenes/frame/MiniGameFixture.h"

#include "scenes/planting/PlantingMotion.h"

#include "engine/scene/Layer.h"
#include "toolkit/ZAVImage.h"

#include <set>

namespace {
// Gives each test an empty layer in a running scene, so the helpers under test act on a parent
// whose children come from that test alone.
class PlantingMotionTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        fl::Scene* s = fl::Scene::create();
        room = fl::Layer::create();
        s->addChild(room);
        show(s);
    }
    // Counts direct children by image name prefix. Flapping changes the frame number at the end of
    // the name, so comparing whole names would miss a bird in mid-flap.
    int birdsIn(fl::Node* parent) const {
        int n = 0;
        for (fl::Node* c : parent->children()) {
            std::string image = imageOf(c);
            if (image.rfind("white_sperrow_", 0) == 0 || image.rfind("Blue_Bird", 0) == 0) ++n;
        }
        return n;
    }
    // Not retained here; it stays valid as a child of the scene shown in SetUp.
    fl::Layer* room = nullptr;
};
} // namespace

TEST_F(PlantingMotionTest, BirdsCrossTheSkyAndAreRemovedOutsideTheWindow) {
    std::set<std::string> kinds;
    // The kind is drawn at random, so one seed could show a single kind; the eight rounds together
    // must bring both.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        fl::Random::seed(seed);
        // Without this the sound count would add up over the rounds and fail from the second one
        // on.
        sound->clearLog();
        sendBirds(room);
        EXPECT_EQ(plays("Sparrow.m4a"), 1);
        ASSERT_EQ(birdsIn(room), 2);
        for (fl::Node* c : room->children()) {
            if (c->zOrder() != 15) continue;
            EXPECT_FLOAT_EQ(c->position().x, 1200);
            EXPECT_GE(c->position().y, 0);
            EXPECT_LT(c->position().y, 768);
            // Five letters are enough to tell the kinds apart: "white" or "Blue_".
            kinds.insert(imageOf(c).substr(0, 5));
        }
        driver.wait(0.5);
        driver.wait(6.0 + 7.0); // the longest wait and the flight
        EXPECT_EQ(birdsIn(room), 0) << seed;
    }
    EXPECT_EQ(kinds.size(), 2u); // both the sparrow and the blue bird came
}

TEST_F(PlantingMotionTest, EachBirdFlapsWaitsItsDrawAndFliesToItsKindsTargetIn6s) {
    for (uint64_t seed : {3u, 11u, 40u}) {
        SCOPED_TRACE(seed);
        // The draws each bird makes, in order: its kind's coin, its height, its wait.
        fl::Random::seed(seed);
        // Holds what each bird should draw, worked out beforehand from the same seed. Both birds'
        // draws come from one sequence, so the first bird's three must be taken before the
        // second's, and in this order.
        struct Draw {
            bool blue;
            float y, wait;
        } draws[2];
        for (Draw& d : draws) {
            d.blue = (arc4random() & 1) != 0;
            d.y = float(arc4random() % 768);
            // The mask gives whole seconds from 0 to 7, which is why waiting 7 + 6 s covers the
            // slowest bird.
            d.wait = float(arc4random() & 7);
        }
        // Seeding again rewinds the sequence, so sendBirds gets the numbers just recorded.
        fl::Random::seed(seed);
        sendBirds(room);
        std::vector<fl::Node*> birds;
        for (fl::Node* c : room->children())
            if (c->zOrder() == 15 && c->parent()) birds.push_back(c);
        ASSERT_EQ(birds.size(), 2u);
        for (int b = 0; b < 2; ++b) {
            const Draw& d = draws[b];
            fl::Node* bird = birds[size_t(b)];
            EXPECT_EQ(imageOf(bird), d.blue ? "Blue_Bird1.png" : "white_sperrow_1.png") << b;
            EXPECT_EQ(bird->position(), (fl::Vec2{1200, d.y})) << b;
            // Keeps the bird readable after the layer drops it, since parent() is still asked
            // then; the release at the end of the round balances this.
            bird->retain();
        }
        driver.wait(0.1);
        EXPECT_NE(imageOf(birds[0]), draws[0].blue ? "Blue_Bird1.png" : "white_sperrow_1.png"); // flapping
        // Each is at its target at the end of its wait and 6 s of flight, and gone right after.
        double t = 0.1, lastSeen[2] = {0, 0};
        fl::Vec2 lastAt[2];
        // The slowest bird ends at 7 + 6 = 13 s, so 14 s leaves room to see it gone. Position and
        // time are noted before each frame runs, so the last values kept are from just before
        // removal.
        while (t < 14) {
            for (int b = 0; b < 2; ++b)
                if (birds[size_t(b)]->parent()) {
                    lastSeen[b] = t;
                    lastAt[b] = birds[size_t(b)]->position();
                }
            driver.frames(1);
            t += 1.0 / 60;
        }
        for (int b = 0; b < 2; ++b) {
            const Draw& d = draws[b];
            EXPECT_NEAR(lastSeen[b], d.wait + 6.0, 2.5 / 60) << b;
            // The crossing is 1300 points in 6 s, on average about 3.6 a frame, so the tolerance
            // absorbs the last frames before the target.
            EXPECT_NEAR(lastAt[b].x, -100, 40) << b;
            EXPECT_NEAR(lastAt[b].y, d.blue ? 600 : 700, 30) << b;
            EXPECT_EQ(birds[size_t(b)]->parent(), nullptr) << b;
        }
        for (fl::Node* bird : birds)
            bird->release();
    }
}

TEST_F(PlantingMotionTest, GrowthStepsStopAtTheirLimit) {
    struct Case {
        const char* what;
        // Set and compared as plain scales, so one unit is a scale of 1 here.
        float start; // units of s
        GrowStep row;
        bool grew;
        float after; // units of s
    };
    // The last field of a row is the snap point: with 0.8, a part at 0.85 jumps to 1.0 instead of
    // 0.87, while one at 0.5 takes its usual step to 0.52.
    const Case kCases[] = {
        {"below the limit grows", 0.5f, {0.01f}, true, 0.51f},
        {"at the limit still grows once", 1.0f, {0.02f}, true, 1.02f},
        {"past the limit is grown", 1.02f, {0.02f}, false, 1.02f},
        {"below-only stops at the limit", 1.0f, {0.02f, 1, true}, false, 1.0f},
        {"a snap sets the limit exactly", 0.85f, {0.02f, 1, false, 0.8f}, true, 1.0f},
        {"before the snap point it steps", 0.5f, {0.02f, 1, false, 0.8f}, true, 0.52f},
        {"a flat sprout reads its height", 0.0f, {0.05f}, true, 0.05f},
    };
    for (const Case& c : kCases) {
        ZAVImage* part = ZAVImage::imageAdd(room, "Leaves_1.png", 100, 100);
        // The flat sprout starts with width 1 and height 0. Ending at 0.05 both ways shows that
        // the step is counted from the height and then written to both axes.
        part->setScaleX(c.start == 0 ? 1 : c.start);
        part->setScaleY(c.start);
        EXPECT_EQ(growStep(part, c.row), c.grew) << c.what;
        EXPECT_NEAR(part->scaleY(), c.after, 1e-5) << c.what;
        EXPECT_NEAR(part->scaleX(), c.after, 1e-5) << c.what;
    }
    EXPECT_FALSE(growStep(nullptr, {0.01f}));
}

TEST_F(PlantingMotionTest, RipeningMarksRevealsTheFaceAndBurstsOnce) {
    ZAVImage* veg = ZAVImage::imageAdd(room, "onion.png", 300, 200);
    static constexpr int kEyes[] = {4, 1, 2, 3, 2, 1, 4};
    Face face = addFace(veg, {"veg3_happy.png", "veg3_happy.png", "veg_3_eye_%d.png", kEyes, 0.5f, {0.5f, 0.25f}});
    ASSERT_NE(face.mouth, nullptr);
    EXPECT_EQ(face.mouth->parent(), veg);
    EXPECT_FLOAT_EQ(face.mouth->scaleX(), 0);
    EXPECT_FLOAT_EQ(face.eyes->scaleX(), 0);
    EXPECT_FLOAT_EQ(face.mouth->position().y, veg->contentSize().height * 0.25f);
    // Past one frame of 0.5 s but short of two, so the eyes show the second entry of kEyes, which
    // is 1.
    driver.wait(0.6);
    EXPECT_EQ(imageOf(face.eyes), "veg_3_eye_1.png"); // second frame of the list

    const RipeRow row = {254, "Vegetable_Done_Particle.plist"};
    int shown = 0;
    EXPECT_NE(ripen(room, veg, face, row, shown), nullptr);
    // A second call on ripe produce must return null and leave the counter, sound and particles as
    // they were; the checks below count one of each.
    EXPECT_EQ(ripen(room, veg, face, row, shown), nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(veg->opacity(), 254);
    EXPECT_EQ(plays("Particle.mp3"), 1);
    auto bursts = particles("Vegetable_Done_Particle.plist");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->position(), (fl::Vec2{300, 220}));
    EXPECT_EQ(bursts[0]->zOrder(), 100);
    driver.wait(0.35);
    EXPECT_FLOAT_EQ(face.mouth->scaleX(), 1);
    EXPECT_FLOAT_EQ(face.eyes->scaleY(), 1);
}

TEST_F(PlantingMotionTest, ExpressionsFollowTheirTableRow) {
    // One string is one row and its letter i belongs to mouth i: row 1, "NWN", gives normal,
    // wierd, normal.
    static constexpr const char* kRows[] = {"HNW", "NWN", "WWH"};
    const MouthPictures pictures = {"happy.png", "normal.png", "wierd.png"};
    std::vector<ZAVImage*> mouths;
    for (int i = 0; i < 3; ++i)
        mouths.push_back(ZAVImage::imageAdd(room, "happy.png", 10, 10));
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        fl::Random::seed(seed);
        const int r = randomExpression(mouths, kRows, pictures);
        // Stops the test on a bad row number, because it indexes kRows just below.
        ASSERT_TRUE(r >= 0 && r < 3);
        drawn.insert(r);
        for (int i = 0; i < 3; ++i) {
            const char letter = kRows[r][i];
            const std::string want = letter == 'H' ? "happy.png" : letter == 'N' ? "normal.png" : "wierd.png";
            EXPECT_EQ(imageOf(mouths[size_t(i)]), want) << seed << " " << i;
        }
    }
    // Every row must turn up within the thirty seeds, so a draw that never reaches the first or
    // last row fails.
    EXPECT_EQ(drawn.size(), 3u);
}
