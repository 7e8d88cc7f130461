// ZAVParticle: the creation function places and runs the system as its file says, particleChange only
// logs, and the accessors act on the system.
#include "toolkit/ZAVParticle.h"

#include "NodeWrapperFixture.h"

#include "engine/base/Random.h"
#include "engine/render/DrawList.h"

#include <filesystem>
#include <fstream>

namespace {

// Writes a small particle file, loads it through ZAVParticle::particleAdd and steps frames,
// comparing particle counts, vertices and log lines with what the file's numbers imply. One test
// names a file that does not exist. SetUp has to run the base set-up first and leave the seed, the
// picture and the plist in place before a test creates its system. The tests keep plain pointers
// to their systems, which stay valid because the scene holds a reference.
class ZAVParticleTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        NodeWrapperTest::SetUp();
        // A fixed seed makes the random spread of the angle, 90 plus or minus 45 degrees, the same
        // on every run.
        fl::Random::seed(5);
        picture("spark.png", 8, 8);
        // A burst: 20 particles over 0.5 s lives for 0.25 s.
        std::ofstream(fl::Files::fullPath("Burst.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>duration</key><real>0.25</real>
  <key>emitterType</key><integer></integer>
  <key>particleLifespan</key><real>0.5</real>
  <key>angle</key><real>90</real><key>angleVariance</key><real>45</real>
  <key>speed</key><real>100</real>
  <key>startParticleSize</key><real>10</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>0</real>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";
    }
};

TEST_F(ZAVParticleTest, ParticleAddPlacesTheSystemAndItRunsAsItsFileSays) {
    ZAVParticle* p = ZAVParticle::particleAdd(scene, "Burst.plist", 509, 355);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), scene);
    EXPECT_EQ(p->zOrder(), 0);
    EXPECT_EQ(p->tag(), fl::kNodeTagInvalid);
    EXPECT_EQ(p->plistFile(), "Burst.plist");
    EXPECT_STREQ(p->typeName(), "Particle");
    EXPECT_FLOAT_EQ(p->fetchPositionX(), 509);
    EXPECT_FLOAT_EQ(p->fetchPositionY(), 355);
    EXPECT_EQ(p->referenceCount(), 2); // the scene and the pool
    frames(15);                        // 0.25 s at 40 per second: 10 particles, then it stops
    EXPECT_EQ(p->particleCount(), 10u);
    EXPECT_FALSE(p->isActive());
    fl::DrawList list;
    fl::buildDrawList(scene, list);
    // Each live particle is drawn as a quad: 10 x 4 = 40 vertices.
    EXPECT_EQ(list.vertices().size(), 40u);
    // 30 frames are 0.5 s, one whole particle lifespan, so even the last particle emitted has
    // expired and the stopped system adds none.
    frames(30);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(p->parent(), scene); // the scenes keep their systems: no removal on finish
    EXPECT_EQ(logLinesWith("particle:"), 0);
}

TEST_F(ZAVParticleTest, AMissingFileGivesAQuietEmptySystem) {
    ZAVParticle* p = ZAVParticle::particleAdd(scene, "Nothing_Here.plist", 10, 20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), scene);
    EXPECT_EQ(logLinesWith("particle: cannot read \"Nothing_Here.plist\""), 1);
    frames(10);
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST_F(ZAVParticleTest, ParticleChangeOnlyLogs) {
    ZAVParticle* p = ZAVParticle::particleAdd(scene, "Burst.plist", 0, 0);
    frames(3);
    // No frame runs between this reading and the last check, so a different count could only come
    // from particleChange.
    unsigned before = p->particleCount();
    p->particleChange("Other.plist");
    EXPECT_EQ(logLinesWith("Assert failed: ZAVParticle: particle change not implemented."), 1);
    EXPECT_EQ(p->plistFile(), "Burst.plist");
    EXPECT_EQ(p->particleCount(), before);
}

TEST_F(ZAVParticleTest, AccessorsActOnTheSystem) {
    ZAVParticle* p = ZAVParticle::particleAdd(scene, "Burst.plist", 0, 0);
    p->applyPosition(7878787, 89898);
    // Both numbers are whole and below 2^24, so a float holds them exactly and plain equality
    // works.
    EXPECT_EQ(p->fetchPosition(), fl::Vec2(7878787, 89898));
    p->applyPositionX(12);
    p->applyPositionY(34);
    EXPECT_EQ(p->position(), fl::Vec2(12, 34));
    p->applyScaleX(1.5f);
    p->applyScaleY(0.5f);
    EXPECT_FLOAT_EQ(p->fetchScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(p->fetchScaleY(), 0.5f);
    p->applyScale(2);
    EXPECT_FLOAT_EQ(p->fetchScale(), 2);
    p->applyRotation(30);
    EXPECT_FLOAT_EQ(p->fetchRotation(), 30);
    p->applyHidden(true);
    EXPECT_FALSE(p->isVisible());
    frames(5);
    EXPECT_GT(p->particleCount(), 0u); // hidden systems keep running
    fl::DrawList list;
    fl::buildDrawList(scene, list);
    // The count above shows there are live particles, so the empty list comes from the hiding.
    EXPECT_TRUE(list.vertices().empty());
    p->applyHidden(false);
    EXPECT_TRUE(p->isVisible());
}

} // namespace
