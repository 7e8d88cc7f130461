// Base pieces: reference counts and the frame's autorelease pool, the engine log and its non-fatal
// assertions, the seedable random source behind arc4random, and the geometry every hit test uses.
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
std::vector<std::string> g_freed;

class Tracked : public fl::Ref {
public:
    explicit Tracked(std::string n) : name(std::move(n)) {}
    ~Tracked() override { g_freed.push_back(name); }
    std::string name;
};

/// Frees another object from its destructor, the way a node frees its children.
class Owner : public Tracked {
public:
    Owner(std::string n, fl::Ref* kid) : Tracked(std::move(n)), child(kid) {}
    ~Owner() override {
        if (child) child->release();
    }
    fl::Ref* child;
};

class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::AutoreleasePool::instance().drain();
        g_freed.clear();
        fl::Log::setEcho(false);
        fl::Log::clear();
    }
};
} // namespace

TEST_F(BaseTest, AnObjectLivesWhileItHasOwnersAndGoesWithTheLast) {
    auto* t = new Tracked("t");
    EXPECT_EQ(t->referenceCount(), 1);
    t->retain();
    t->retain();
    EXPECT_EQ(t->referenceCount(), 3);
    t->release();
    t->release();
    EXPECT_TRUE(g_freed.empty());
    t->release();
    EXPECT_EQ(g_freed, std::vector<std::string>{"t"});
}

TEST_F(BaseTest, ThePoolReleasesOnceForEveryAutoreleaseWhenDrained) {
    fl::AutoreleasePool& pool = fl::AutoreleasePool::instance();
    auto* kept = new Tracked("kept");
    auto* loose = new Tracked("loose");
    auto* twice = new Tracked("twice");
    kept->autorelease();
    kept->retain(); // someone keeps it, as a parent keeps a child
    loose->autorelease();
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    EXPECT_EQ(pool.size(), 4u);
    EXPECT_TRUE(g_freed.empty()); // nothing goes before the frame's end
    pool.drain();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(std::set<std::string>(g_freed.begin(), g_freed.end()),
              (std::set<std::string>{"loose", "twice"}));
    EXPECT_EQ(kept->referenceCount(), 1);
    kept->release();
}

TEST_F(BaseTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    // An object freed by the drain that hands another to the pool from its destructor chain must not
    // have that one released under the same drain.
    struct Late : Tracked {
        Late() : Tracked("late-maker") {}
        ~Late() override {
            auto* l = new Tracked("late");
            l->autorelease();
        }
    };
    (new Late())->autorelease();
    fl::AutoreleasePool::instance().drain();
    EXPECT_EQ(g_freed, std::vector<std::string>{"late-maker"});
    EXPECT_EQ(fl::AutoreleasePool::instance().size(), 1u);
    fl::AutoreleasePool::instance().drain();
    EXPECT_EQ(g_freed, (std::vector<std::string>{"late-maker", "late"}));
}

TEST_F(BaseTest, AnOwnerFreesWhatItHoldsAndRefPtrKeepsObjectsAlive) {
    auto* kid = new Tracked("kid");
    auto* owner = new Owner("owner", kid);
    {
        fl::RefPtr<Tracked> keep(kid);
        owner->release();
        EXPECT_EQ(g_freed, std::vector<std::string>{"owner"});
        EXPECT_EQ(keep->referenceCount(), 1);
    }
    EXPECT_EQ(g_freed, (std::vector<std::string>{"owner", "kid"}));
}

TEST_F(BaseTest, CreateAutoreleasedRunsInitAndDropsRefusedObjects) {
    struct Maker : Tracked {
        Maker() : Tracked("maker") {}
        bool init(bool ok) { return ok; }
    };
    EXPECT_EQ(fl::createAutoreleased<Maker>(false), nullptr);
    EXPECT_EQ(g_freed, std::vector<std::string>{"maker"}); // refused: freed at once
    Maker* m = fl::createAutoreleased<Maker>(true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(fl::AutoreleasePool::instance().size(), 1u);
    fl::AutoreleasePool::instance().drain();
    EXPECT_EQ(g_freed.size(), 2u);
}

TEST_F(BaseTest, AFailedAssertionLogsTheMessageAndWhereItFailedThenCarriesOn) {
    int after = 0;
    FL_ASSERT(1 + 1 == 2, "never written");
    EXPECT_TRUE(fl::Log::lines().empty());
    int line = __LINE__ + 1;
    FL_ASSERT(after == 1, "the sky fell");
    ++after; // execution continues past a failed assertion
    ASSERT_EQ(fl::Log::lines().size(), 2u);
    EXPECT_EQ(fl::Log::lines()[0], "Assert failed: the sky fell");
    EXPECT_NE(fl::Log::lines()[1].find("BaseTest.cpp:" + std::to_string(line)), std::string::npos)
        << fl::Log::lines()[1];
    EXPECT_EQ(after, 1);
}

TEST_F(BaseTest, ReleasingAnObjectWithNoOwnersAssertsInsteadOfFreeingTwice) {
    // A zero-owner object (as seen during destruction) refuses a further release.
    struct Probe : fl::Ref {
        ~Probe() override {
            release(); // what a careless destructor chain might do
        }
    };
    (new Probe())->release();
    EXPECT_TRUE(fl::Log::contains("Assert failed: release of an object with no owners"));
}

TEST_F(BaseTest, LogLinesReachTheSinkAndFormatLikePrintf) {
    std::vector<std::string> seen;
    fl::Log::setSink([&](const std::string& l) { seen.push_back(l); });
    fl::Log::write("texture: cannot read \"%s\": %s (%d)", "X.png", "not a PNG", 7);
    fl::Log::setSink(nullptr);
    fl::Log::write("after");
    EXPECT_EQ(seen, std::vector<std::string>{"texture: cannot read \"X.png\": not a PNG (7)"});
    EXPECT_EQ(fl::Log::lines().size(), 2u);
    EXPECT_TRUE(fl::Log::contains("not a PNG"));
    EXPECT_FALSE(fl::Log::contains("absent text"));
    fl::Log::clear();
    EXPECT_FALSE(fl::Log::contains("after"));
}

TEST_F(BaseTest, TheSameSeedGivesTheSameNumbersAndArc4randomDrawsFromThem) {
    fl::Random::seed(1234);
    std::vector<uint32_t> a;
    for (int i = 0; i < 50; ++i)
        a.push_back(fl::Random::next());
    fl::Random::seed(1234);
    std::vector<uint32_t> b;
    for (int i = 0; i < 50; ++i)
        b.push_back(arc4random());
    EXPECT_EQ(a, b);
    fl::Random::seed(1235);
    EXPECT_NE(fl::Random::next(), a[0]);
}

// Visual effects draw from their own stream of the same seed: however many particle variances or
// tile shakes a frame draws, the game's next choice is the same; and the effects repeat per seed.
TEST_F(BaseTest, EffectDrawsNeverShiftTheGamesNumbers) {
    fl::Random::seed(77);
    std::vector<uint32_t> plain;
    std::vector<int32_t> effects; // draws in [-1e6, 1e6]: a negative one has no unsigned value
    for (int i = 0; i < 20; ++i)
        plain.push_back(arc4random());
    fl::Random::seed(77);
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < i * 7; ++k)
            effects.push_back(static_cast<int32_t>(fl::Random::minusOneToOne() * 1e6f));
        EXPECT_EQ(arc4random(), plain[i]) << i;
    }
    fl::Random::seed(77);
    EXPECT_EQ(static_cast<int32_t>(fl::Random::minusOneToOne() * 1e6f), effects[0]);
    EXPECT_NE(fl::Random::nextEffect(), plain[0]);
}

TEST_F(BaseTest, EffectDrawsNeverShiftTheGamesOwnNumbers) {
    auto gameNumbers = [](int effectDrawsBetween) {
        fl::Random::seed(77);
        std::vector<uint32_t> out;
        for (int i = 0; i < 20; ++i) {
            for (int k = 0; k < effectDrawsBetween; ++k) {
                fl::Random::minusOneToOne();
                fl::Random::nextEffect();
            }
            out.push_back(arc4random());
        }
        return out;
    };
    EXPECT_EQ(gameNumbers(0), gameNumbers(13));
    // ... and the effects stream repeats with the seed too.
    fl::Random::seed(5);
    uint32_t e1 = fl::Random::nextEffect();
    fl::Random::seed(5);
    arc4random();
    EXPECT_EQ(fl::Random::nextEffect(), e1);
}

TEST_F(BaseTest, RandomFractionsCoverTheUnitIntervalEvenly) {
    fl::Random::seed(99);
    const int n = 20000;
    int buckets[10] = {};
    int odd = 0;
    double lo = 1, hi = 0;
    for (int i = 0; i < n; ++i) {
        double f = fl::Random::fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ++buckets[int(f * 10)];
        odd += arc4random() & 1; // the game's (arc4random() AND 1) + 1 coin
        float m = fl::Random::minusOneToOne();
        ASSERT_GE(m, -1.0f);
        ASSERT_LE(m, 1.0f);
    }
    for (int b : buckets)
        EXPECT_NEAR(b, n / 10, n / 50); // within 20 % of the expected 2000
    EXPECT_NEAR(odd, n / 2, n / 25);
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST_F(BaseTest, RectanglesIncludeTheirEdgesAndTransformsInvert) {
    fl::Rect r(10, 20, 100, 50);
    struct Case {
        fl::Vec2 p;
        bool inside;
    } points[] = {
        {{10, 20}, true}, {{110, 70}, true}, {{60, 45}, true}, {{9.9f, 45}, false}, {{60, 70.1f}, false}};
    for (const Case& c : points)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.intersectsRect({110, 70, 5, 5}));  // corners touching
    EXPECT_FALSE(r.intersectsRect({111, 20, 5, 5})); // a hair apart
    EXPECT_TRUE(r.intersectsRect({0, 0, 500, 500})); // one inside the other
    fl::AffineTransform t{0, -2, 3, 0, 5, 7};        // scaled and turned
    fl::Vec2 p = t.inverse().apply(t.apply({4, -9}));
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, -9, 1e-4);
    fl::Rect box = t.applyToRect({0, 0, 2, 1}); // corners (5,7) (5,3) (8,7) (8,3)
    EXPECT_EQ(box, fl::Rect(5, 3, 3, 4));
    fl::AffineTransform singular{0, 0, 0, 0, 1, 1};
    EXPECT_EQ(singular.inverse(), fl::AffineTransform::identity()); // no division by zero
}
