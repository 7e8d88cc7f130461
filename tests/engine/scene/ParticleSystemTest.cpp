// ParticleSystem: emission rate and pool, both motion modes against their formulas, finite duration and
// auto-removal, seeded determinism, the embedded picture, bad files, and the quads it draws.
#include "FreshFolder.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/base/Random.h"
#include "engine/media/Files.h"
#include "engine/media/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelCanvas.h"

#include "../EngineFixture.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <vector>

namespace {

// Runs particle systems in a scene for a counted number of frames and compares the live particles,
// or the quads drawn for them, with values worked out from the description. The asset directory,
// texture cache and random source are shared by the whole program, so the fixture sets all three
// before each test and afterwards empties the cache and puts the directory back. A typical test
// loads a description, may remove its random spreads, adds the system to the scene and steps time
// by 1/60 s a frame. Tests of damaged input write their own files to a scratch folder or read
// prepared ones.
const std::string kData = std::string(FLORIMBO_TEST_DATA) + "/../engine/scene/data";

class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The old directory has to be saved before the next line replaces it, as TearDown restores
        // it.
        previousAssets_ = fl::Files::assetDirectory();
        fl::Files::setAssetDirectory(kData);
        fl::TextureCache::instance().removeAllTextures();
        // A fixed seed makes the random spreads, and so the particle counts, the same in every
        // run.
        fl::Random::seed(1234);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fl::TextureCache::instance().removeAllTextures();
        fl::Files::setAssetDirectory(previousAssets_);
        // With an error code remove_all reports a failure without throwing, so a folder that
        // cannot be deleted does not break the tear-down.
        std::error_code ec;
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
    }

    /// A description from the data folder with every spread set to zero (motion checks).
    static fl::ParticleDescription exact(const std::string& file) {
        fl::ParticleDescription d = fl::ParticleDescription::load(file);
        // With these spreads at zero a particle's state follows from its age alone, which the
        // tests get from its remaining life.
        d.angleVariance = d.speedVariance = d.lifespanVariance = d.startSizeVariance = 0;
        d.sourcePositionVariance = {};
        d.startColorVariance = d.finishColorVariance = {0, 0, 0, 0};
        return d;
    }

    /// A folder for files the test writes; returns the path of `name` in it.
    std::string scratch(const std::string& name, const std::string& text) {
        // The folder is made on the first call and reused, so all files one test writes lie side
        // by side and can refer to each other by name.
        if (scratch_.empty()) {
            scratch_ = fl_test::makeFreshFolder("particles");
            std::filesystem::create_directories(scratch_);
        }
        // The unnamed stream is destroyed at the end of this statement, so the file is written and
        // closed before its path is returned.
        std::ofstream(scratch_ / name) << text;
        return (scratch_ / name).string();
    }

    // Counts lines, not occurrences: a line that holds the text twice counts once.
    static int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : fl::Log::lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path scratch_;
    std::string previousAssets_;
};

TEST_F(ParticleSystemTest, EmitsAtPoolOverLifeAndNeverOverfillsThePool) {
    // 50 particles living 1 s: 50 per second, one every 0.02 s, never more than 50 alive.
    fl::ParticleSystem* p = fl::ParticleSystem::create("gravity_fountain.plist");
    fl::ParticleDescription d = p->description();
    ASSERT_TRUE(d.valid);
    // Without this spread each particle lives exactly 1 s, which the exact counts below need.
    d.lifespanVariance = 0;
    p->initWithDescription(d);
    EXPECT_FLOAT_EQ(p->emissionRate(), 50);
    EXPECT_EQ(p->totalParticles(), 50u);
    scene->addChild(p);
    struct Case {
        int frames;         // frames run so far
        unsigned low, high; // live particles then
    };
    // A birth every 0.02 s is one every 1.2 frames. After 1 frame (0.017 s) there is none, after 3
    // (0.05 s) there are two, after 30 (0.5 s) 25, and after 59 (0.983 s) 49. From 1 s on deaths
    // balance births, so the count may be 49 or 50.
    const Case cases[] = {{1, 0, 0}, {3, 2, 2}, {30, 25, 25}, {59, 49, 49}, {120, 49, 50}, {600, 49, 50}};
    int done = 0;
    for (const Case& c : cases) {
        // The table gives running totals, so only the difference is run and the rows must be in
        // rising order.
        driver.frames(c.frames - done);
        done = c.frames;
        EXPECT_GE(p->particleCount(), c.low) << "after " << c.frames << " frames";
        EXPECT_LE(p->particleCount(), c.high) << "after " << c.frames << " frames";
    }
    EXPECT_TRUE(p->isActive()); // duration -1: forever
}

TEST_F(ParticleSystemTest, GravityParticlesFollowSpeedAngleAndGravity) {
    fl::ParticleSystem* p = fl::ParticleSystem::createWithDescription(exact("gravity_fountain.plist"));
    p->setPosition(300, 200);
    scene->addChild(p);
    // 40 frames are 0.67 s, less than one life, so particles of many ages are alive and none has
    // died yet.
    driver.frames(40);
    ASSERT_GT(p->particleCount(), 10u);
    for (const auto& q : p->particles()) {
        // The life is 1 s, so the age is what is missing from it. Positions are relative to the
        // emitter, hence x near 0 and not 300.
        float age = 1.0f - q.timeToLive;
        // Straight up at 60 points/s, pulled down at 30 points/s^2 (stepped at 1/60 s: within 0.2).
        EXPECT_NEAR(q.pos.x, 0, 1e-3);
        // At age 0.5 this gives 30 - 3.75 = 26.25 points, with a velocity of 60 - 15 = 45.
        EXPECT_NEAR(q.pos.y, 60 * age - 15 * age * age, 0.2) << "age " << age;
        EXPECT_NEAR(q.velocity.y, 60 - 30 * age, 0.6);
        // Colour and spin move linearly from start to finish over the life.
        EXPECT_NEAR(q.color.g, 0.5f + 0.5f * age, 0.02);
        EXPECT_NEAR(q.color.a, 1.0f - age, 0.02);
        EXPECT_NEAR(q.rotation, 90 * age, 1.5);
        EXPECT_FLOAT_EQ(q.size, 8); // finish size -1 keeps the start size
    }
}

TEST_F(ParticleSystemTest, RadiusParticlesOrbitTheEmitterWhileTheRadiusShrinks) {
    fl::ParticleSystem* p = fl::ParticleSystem::create("radius_orbit.plist");
    ASSERT_EQ(p->description().mode, fl::ParticleDescription::Mode::Radius);
    scene->addChild(p);
    // 55 frames are 0.92 s; at 5 per second the births at 0.2, 0.4, 0.6 and 0.8 s have happened.
    driver.frames(55);
    ASSERT_GE(p->particleCount(), 4u);
    for (const auto& q : p->particles()) {
        float age = 2.0f - q.timeToLive;
        // At age 0 the particle is at (-100, 0), left of the emitter. At age 0.5 the angle is 45
        // degrees and the radius 75, so it is near (-53, -53) with size 13.
        float angle = 90 * age * 3.14159265f / 180, radius = 100 - 50 * age;
        EXPECT_NEAR(q.radius, radius, 0.05);
        EXPECT_NEAR(q.pos.x, -std::cos(angle) * radius, 0.1) << "age " << age;
        EXPECT_NEAR(q.pos.y, -std::sin(angle) * radius, 0.1) << "age " << age;
        EXPECT_NEAR(q.size, 16 - 6 * age, 0.05); // 16 to 4 over 2 s
    }
}

TEST_F(ParticleSystemTest, AFiniteDurationStopsEmittingAndTheSystemCanRemoveItself) {
    // 10 particles over 2 s lives: 5 per second for the file's 1 s.
    fl::ParticleSystem* kept = fl::ParticleSystem::create("radius_orbit.plist");
    fl::ParticleSystem* removed = fl::ParticleSystem::create("radius_orbit.plist");
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(kept);
    scene->addChild(removed);
    // 59 frames end just short of the 1 s duration and the 60th reaches it, with the fifth birth
    // falling on that same frame.
    driver.frames(59);
    EXPECT_TRUE(kept->isActive());
    driver.frames(1);
    EXPECT_FALSE(kept->isActive());
    EXPECT_EQ(kept->particleCount(), 5u);
    // Now at 2 s; the first particle was born at 0.2 s and lives until 2.2 s.
    driver.frames(60);
    EXPECT_EQ(kept->particleCount(), 5u); // not emitting any more, nobody has died yet
    driver.frames(66);                    // the last one was born at 1 s: all are gone by 3 s
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->parent(), scene);
    // The self-removing system may be freed by now, so the test looks only at the scene's list and
    // does not touch that pointer.
    EXPECT_EQ(scene->childrenCount(), 1u);
    EXPECT_EQ(scene->children()[0], kept);
}

TEST_F(ParticleSystemTest, SetDurationTurnsAFountainIntoABurst) {
    fl::ParticleDescription d = exact("gravity_fountain.plist");
    fl::ParticleSystem* p = fl::ParticleSystem::createWithDescription(d);
    // Replaces the endless duration from the file; it is set before the system gets its first
    // frame.
    p->setDuration(0.5f);
    scene->addChild(p);
    driver.frames(30);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->particleCount(), 25u); // 0.5 s at 50 per second
    // 89 frames are 1.483 s, just before the last death; the next frame reaches 1.5 s.
    driver.frames(59);
    EXPECT_FALSE(p->isFinished()); // the last one, born at 0.5 s, lives to 1.5 s
    driver.frames(1);
    EXPECT_TRUE(p->isFinished());
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    driver.frames(3);
    // Two births in 3 frames is what a new system gives, so the reset also restarts the emission
    // clock.
    EXPECT_EQ(p->particleCount(), 2u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // Seeding comes before the system is created, so each random draw the system makes falls
        // in the same place of the sequence.
        fl::Random::seed(seed);
        fl::ParticleSystem* p = fl::ParticleSystem::create("gravity_fountain.plist");
        scene->addChild(p);
        driver.frames(45);
        uint64_t hash = 1469598103934665603ull; // FNV-1a over the particle state
        for (const auto& q : p->particles()) {
            // The raw bytes of the floats are hashed, so the runs must agree to the last bit;
            // seven floats in an array have no padding between them.
            float f[] = {q.pos.x, q.pos.y, q.velocity.x, q.velocity.y, q.size, q.color.g, q.timeToLive};
            const auto* bytes = reinterpret_cast<const uint8_t*>(f);
            for (std::size_t i = 0; i < sizeof f; ++i)
                hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        // A system left in the scene would go on drawing from the same random source and change
        // the next run.
        scene->removeChild(p);
        return hash;
    };
    uint64_t first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(ParticleSystemTest, EmbeddedGzipAndZlibPicturesDecode) {
    for (const char* file : {"gravity_fountain.plist", "radius_orbit.plist"}) { // gzip, zlib
        fl::ParticleSystem* p = fl::ParticleSystem::create(file);
        ASSERT_NE(p->texture(), nullptr) << file;
        ASSERT_EQ(p->texture()->width(), 4);
        ASSERT_EQ(p->texture()->height(), 4);
        const auto& px = p->texture()->pixels();
        const uint8_t topLeft[4] = {255, 0, 0, 255}, bottomRight[4] = {255, 255, 255, 64};
        EXPECT_EQ(std::memcmp(px.data(), topLeft, 4), 0) << file;
        // Pixel 15 is the last of the 4 x 4 picture, column 3 of row 3, and starts at byte 60.
        EXPECT_EQ(std::memcmp(px.data() + 15 * 4, bottomRight, 4), 0) << file;
    }
    // The gravity file names "gravity_spark.png", which is not there: the embedded picture stands in,
    // quietly.
    EXPECT_EQ(logLinesWith("particle:"), 0);
}

// A damaged picture that the pack's manifest lists gets a clear stand-in of its size (so a button
// keeps its size); a particle description does not draw that, but its embedded picture.
TEST_F(ParticleSystemTest, AStandInForADamagedPictureGivesWayToTheEmbeddedOne) {
    std::string plist;
    {
        std::ifstream in(kData + "/gravity_fountain.plist");
        plist.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The copy still names gravity_spark.png, so the system first looks for the damaged file
    // written next to it.
    scratch("fountain.plist", plist);
    scratch("gravity_spark.png", "");                                    // cut to nothing
    scratch("manifest.tsv", "name\tkind\twidth\theight\treason\ngravity_spark.png\tpicture\t32\t32\tspark\n");
    fl::Files::setAssetDirectory(scratch_.string());
    fl::Texture* standIn = fl::TextureCache::instance().addImage("gravity_spark.png");
    EXPECT_EQ(standIn->width(), 32) << "the manifest's size";
    fl::ParticleSystem* p = fl::ParticleSystem::create("fountain.plist");
    ASSERT_NE(p->texture(), nullptr);
    EXPECT_EQ(p->texture()->width(), 4) << "the embedded picture, not the clear stand-in";
}

TEST_F(ParticleSystemTest, ABadFileLogsOneLineAndGivesAHarmlessEmptySystem) {
    std::string gravity;
    {
        std::ifstream in(kData + "/gravity_fountain.plist");
        gravity.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto without = [&](const std::string& key) {
        std::string s = gravity;
        // The cut runs from this key's tag to the next one, so the value goes too; searching from
        // at + 1 skips the key itself. The key must exist and have another after it, or the erase
        // would throw or take the closing tags as well.
        std::size_t at = s.find("<key>" + key + "</key>");
        std::size_t next = s.find("<key>", at + 1);
        return s.erase(at, next - at);
    };
    std::string badType = gravity;
    // The replaced text is 20 characters long. This changes the first zero integer in the file,
    // which has to be the one for emitterType, as the expected message shows.
    badType.replace(badType.find("<integer>0</integer>"), 20, "<integer>7</integer>");
    struct Case {
        std::string file, why;
    };
    // An empty reason means that only the general line with the file's path is checked, not the
    // wording after it.
    const Case cases[] = {
        {kData + "/no_such_effect.plist", "no_such_effect.plist"},
        {scratch("garbage.plist", "this is not a property list"), ""},
        {scratch("truncated.plist", gravity.substr(0, gravity.size() / 2)), ""},
        {scratch("no_life.plist", without("particleLifespan")), "particleLifespan"},
        {scratch("bad_type.plist", badType), "emitterType"},
        {scratch("bad_picture_text.plist",
                 [&] {
                     // The file name is taken out so that the embedded data is the only picture
                     // source. The star goes in 8 characters on, right after the string tag, and
                     // is not a base64 character.
                     std::string s = without("textureFileName");
                     std::size_t at = s.find("<string>", s.find("textureImageData"));
                     return s.insert(at + 8, "*");
                 }()),
         "base64"},
    };
    for (const Case& c : cases) {
        fl::Log::clear();
        fl::ParticleSystem* p = fl::ParticleSystem::create(c.file);
        std::string name = std::filesystem::path(c.file).filename().string();
        EXPECT_EQ(logLinesWith("particle: cannot read \"" + c.file + "\": "), 1) << name;
        if (!c.why.empty()) { EXPECT_EQ(logLinesWith(c.why), 1) << name; }
        // Even a failed load keeps the path and type name it was asked for.
        EXPECT_EQ(p->plistFile(), c.file);
        EXPECT_STREQ(p->typeName(), "Particle");
        scene->addChild(p);
        // The empty system is stepped and drawn like any other, so a failed load must hold up in
        // both paths.
        driver.frames(30);
        fl::DrawList list;
        fl::buildDrawList(scene, list);
        EXPECT_TRUE(list.vertices().empty()) << name;
        scene->removeChild(p);
    }
}

// Numbers out of range are clamped when the file is read, with one line naming the file and every
// key it clamped; then the system runs and draws (through the CPU canvas) without an undefined cast.
TEST_F(ParticleSystemTest, NumbersOutOfRangeAreClampedWithOneLineNamingFileAndKeys) {
    const std::string data = FLORIMBO_TEST_DATA;
    struct Case {
        const char* file;
        bool valid;
        std::vector<std::string> said; // in the one line
        std::function<void(const fl::ParticleSystem&)> check;
    };
    const Case cases[] = {
        {"particle_out_of_range.plist", true,
         {"\"maxParticles\" -3e+38 out of range, set to 0", "\"blendFuncSource\" 4.44444e+11",
          "\"finishParticleSize\" 4.5e+22", "\"speed\" 1e+300"},
         [](const fl::ParticleSystem& p) {
             // The negative pool size becomes 0; the three values that are too large stop at the
             // upper limit of their key: 65535, 8192 and 1000000.
             EXPECT_EQ(p.totalParticles(), 0u);
             EXPECT_EQ(p.blendFunc().src, 0xFFFFu);
             EXPECT_EQ(p.description().finishSize, 8192);
             EXPECT_EQ(p.description().speed, 1e6f);
         }},
        {"particle_emitter_type_1e30.plist", false, {"unknown emitterType 1e+30"}, {}},
        {"particle_lifespan_1e-30.plist", true, {"particleLifespan 1e-30 would emit", "capped at 10000"},
         [](const fl::ParticleSystem& p) {
             // Pool over life would be enormous here, so the rate stops at 10000 per second. That
             // is about 167 births a frame, and a life this short ends before the next frame, so
             // only one frame's births can be alive.
             EXPECT_EQ(p.emissionRate(), fl::ParticleDescription::kMaxEmissionRate);
             EXPECT_LE(p.particleCount(), 170u); // a sixtieth of the capped rate, not the whole pool
         }},
        {"particle_grown_huge.plist", true, {"\"startParticleSize\" 4.5e+22", "\"finishParticleSize\" 4.5e+22"},
         [](const fl::ParticleSystem& p) {
             EXPECT_EQ(p.description().startSize, 8192);
             EXPECT_GT(p.particleCount(), 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fl::Log::clear();
        std::string file = data + "/" + c.file;
        fl::ParticleSystem* p = fl::ParticleSystem::create(file);
        // This has to stop the test when it fails, because the next line reads the first entry.
        ASSERT_EQ(fl::Log::lines().size(), 1u);
        const std::string& line = fl::Log::lines()[0];
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(line.rfind("particle: ", 0), 0u) << line;
        EXPECT_NE(line.find("\"" + file + "\""), std::string::npos) << line;
        for (const std::string& s : c.said) EXPECT_NE(line.find(s), std::string::npos) << line;
        EXPECT_EQ(p->description().valid, c.valid);
        p->setPosition(512, 384);
        scene->addChild(p);
        driver.frames(20);
        fl::DrawList list;
        fl::buildDrawList(scene, list);
        std::vector<uint8_t> pixels(64 * 48 * 4);
        fl::PixelCanvas canvas(pixels.data(), 64, 48);
        // Scales 1024 x 768 points to 64 x 48 pixels and turns y over, since rows count downwards:
        // the emitter at (512, 384) lands on (32, 24), the middle of the canvas.
        canvas.setView({64.0f / 1024, 0, 0, -48.0f / 768, 0, 48});
        canvas.drawList(list);
        // The invalid description has no check, and calling an empty std::function would throw.
        // The others run after the 20 frames, so they see live counts.
        if (c.check) c.check(*p);
        scene->removeChild(p);
    }
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleWithItsColourSizeAndSpin) {
    fl::ParticleDescription d = exact("gravity_fountain.plist");
    fl::ParticleSystem* p = fl::ParticleSystem::createWithDescription(d);
    p->setPosition(100, 100);
    p->setScale(2);
    p->setOpacity(128);
    scene->addChild(p);
    driver.frames(20);
    ASSERT_GT(p->particleCount(), 0u);
    fl::DrawList list;
    fl::buildDrawList(scene, list);
    ASSERT_EQ(list.vertices().size(), 4 * p->particleCount());
    // All particles share one texture and blend mode, so they must go out in a single command.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, p->texture());
    EXPECT_EQ(list.commands()[0].blend, fl::BlendFunc::additive());
    for (std::size_t i = 0; i < p->particleCount(); ++i) {
        const auto& q = p->particles()[i];
        // Corners 0 and 3 are opposite, so their midpoint is the centre at any spin; corners 0 and
        // 1 share an edge, which gives side and angle.
        const fl::DrawVertex* v = &list.vertices()[4 * i];
        // Centre: the emitter's world position plus twice the particle's offset.
        float cx = (v[0].x + v[3].x) / 2, cy = (v[0].y + v[3].y) / 2;
        EXPECT_NEAR(cx, 100 + 2 * q.pos.x, 1e-3);
        EXPECT_NEAR(cy, 100 + 2 * q.pos.y, 1e-3);
        // Side: 8 points scaled by 2, turned clockwise by the particle's spin.
        float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;
        EXPECT_NEAR(std::hypot(ex, ey), 16, 1e-3);
        // atan2 grows counterclockwise while the spin is clockwise, hence the minus sign.
        EXPECT_NEAR(-std::atan2(ey, ex) * 180 / 3.14159265f, q.rotation, 1e-2);
        EXPECT_EQ(v[0].color.g, uint8_t(std::lround(q.color.g * 255)));
        // The node's opacity scales alpha only: a particle at alpha 0.75 comes out near 0.75 * 128
        // = 96, with a tolerance of 1 for rounding.
        EXPECT_NEAR(v[0].color.a, q.color.a * 255 * 128 / 255, 1.0);
    }
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEmitterMovesRelativeOnesFollow) {
    fl::ParticleDescription d = exact("gravity_fountain.plist");
    // Without speed, gravity or spin a particle stays where it was born, so any shift in its quad
    // comes from the emitter's move.
    d.speed = 0;
    d.gravity = {};
    d.rotationEnd = 0;
    auto centreOfFirst = [](fl::Node* root) {
        fl::DrawList list;
        fl::buildDrawList(root, list);
        const auto& v = list.vertices();
        // With nothing drawn a point outside the expected ones is returned, so the comparison
        // fails instead of reading a missing vertex.
        return v.empty() ? fl::Vec2(-1, -1) : fl::Vec2((v[0].x + v[3].x) / 2, (v[0].y + v[3].y) / 2);
    };
    fl::ParticleSystem* free = fl::ParticleSystem::createWithDescription(d);
    free->setPosition(200, 300);
    scene->addChild(free);
    driver.frames(3);
    ASSERT_GT(free->particleCount(), 0u);
    free->setPosition(1000000, 1000000); // out of sight: what was emitted stays where it was
    EXPECT_EQ(centreOfFirst(scene), fl::Vec2(200, 300));
    // Removed so that the first quad in the next list belongs to the relative system.
    scene->removeChild(free);

    fl::ParticleSystem* relative = fl::ParticleSystem::createWithDescription(d);
    relative->setPositionType(fl::ParticleSystem::PositionType::Relative);
    relative->setPosition(200, 300);
    scene->addChild(relative);
    driver.frames(3);
    // No frame runs after the move, so the shift by (50, 20) must come from drawing and not from
    // an update.
    relative->setPosition(250, 320);
    EXPECT_EQ(centreOfFirst(scene), fl::Vec2(250, 320));
}

TEST_F(ParticleSystemTest, UpdatesOnlyWhileInARunningScene) {
    fl::ParticleSystem* p = fl::ParticleSystem::create("gravity_fountain.plist");
    // The system spends two spells outside the scene while frames run, so the test holds its own
    // reference until the end.
    p->retain();
    driver.frames(10);
    EXPECT_EQ(p->particleCount(), 0u); // not in a scene yet
    scene->addChild(p);
    driver.frames(10);
    unsigned n = p->particleCount();
    EXPECT_GT(n, 0u);
    scene->removeChild(p);
    driver.frames(10);
    // The count is exactly as before: off stage particles are neither born nor do they age and
    // die.
    EXPECT_EQ(p->particleCount(), n);
    scene->addChild(p); // back in: runs again
    driver.frames(10);
    EXPECT_GT(p->particleCount(), n);
    p->release();
}

TEST_F(ParticleSystemTest, EveryDescriptionOfThePackLoadsEmitsAndDraws) {
    const std::string pack = FLORIMBO_PACK_DIR;
    if (pack.empty() || !std::filesystem::is_directory(pack)) GTEST_SKIP() << "no asset pack in this build";
    fl::Files::setAssetDirectory(pack);
    // Counts the descriptions found, so that a folder without any fails at the end instead of
    // passing unchecked.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pack)) {
        if (entry.path().extension() != ".plist") continue;
        ++files;
        std::string name = entry.path().filename().string();
        fl::Log::clear();
        fl::ParticleSystem* p = fl::ParticleSystem::create(name);
        EXPECT_TRUE(p->description().valid) << name;
        ASSERT_NE(p->texture(), nullptr) << name;
        EXPECT_FALSE(p->texture()->empty()) << name;
        p->setPosition(512, 384);
        scene->addChild(p);
        // 12 frames are 0.2 s, by which time each effect in the pack must have a live particle.
        driver.frames(12);
        EXPECT_GT(p->particleCount(), 0u) << name;
        fl::DrawList list;
        fl::buildDrawList(p, list);
        EXPECT_FALSE(list.vertices().empty()) << name;
        // The text after the check is built only on failure, when the log has a line, so front()
        // is not called on an empty list.
        EXPECT_TRUE(fl::Log::lines().empty()) << name << ": " << fl::Log::lines().front();
        scene->removeChild(p);
    }
    EXPECT_GT(files, 0);
}

} // namespace
