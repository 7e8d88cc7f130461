// ProgressTimer: the shown part of the picture for bar and radial timers, and what it draws.
#include "engine/scene/ProgressTimer.h"

#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"

#include "../EngineFixture.h"

#include <cmath>
#include <functional>

using namespace fl;

namespace {

// Cross products of neighbouring corners add up to twice the signed area, and fabs drops the sign,
// so either winding will do. The modulo joins the last corner to the first; an empty list gives 0.
float area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// An empty polygon leaves the starting values in place, so Rect is handed a width of -1e9 - 1e9 =
// -2e9, which cannot pass for a real shape.
Rect bounds(const std::vector<Vec2>& p) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 q : p) {
        x0 = std::fmin(x0, q.x);
        y0 = std::fmin(y0, q.y);
        x1 = std::fmax(x1, q.x);
        y1 = std::fmax(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

class ProgressTimerTest : public EngineTest {
protected:
    // The sides differ so that mixing up width and height shows. Type, midpoint and percentage
    // stay at their defaults, which the radial tests build on.
    ProgressTimer* timer() {
        std::vector<uint8_t> rgba(40 * 20 * 4, 255);
        Texture* t = Texture::createFromPixels(40, 20, rgba);
        return ProgressTimer::create(Sprite::createWithTexture(t));
    }
};

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpointAlongTheAxesOfTheirRate) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        Rect shown; // fractions of the content size
    };
    // A rate of 1 scales an axis by the percentage, a rate of 0 leaves it whole. The start is
    // midpoint x (1 - shown extent): from the right at 25 percent that is 1 x (1 - 0.25) = 0.75,
    // from the centre at 50 percent 0.5 x 0.5 = 0.25.
    const Case cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, 25, Rect(0, 0, 0.25f, 1)},
        {"from the right", {1, 0.5f}, {1, 0}, 25, Rect(0.75f, 0, 0.25f, 1)},
        {"from the bottom", {0.5f, 0}, {0, 1}, 60, Rect(0, 0, 1, 0.6f)},
        {"from the top right corner", {1, 1}, {1, 1}, 50, Rect(0.5f, 0.5f, 0.5f, 0.5f)},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, Rect(0.25f, 0, 0.5f, 1)},
        {"full", {1, 1}, {1, 0}, 100, Rect(0, 0, 1, 1)},
        {"rate zero is always whole", {0, 0}, {0, 0}, 0, Rect(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* t = timer();
        t->setType(ProgressTimer::Type::Bar);
        t->setMidpoint(c.midpoint);
        t->setBarChangeRate(c.rate);
        t->setPercentage(c.percentage);
        Rect b = bounds(t->visiblePolygon());
        EXPECT_NEAR(b.minX(), c.shown.minX(), 1e-5);
        EXPECT_NEAR(b.minY(), c.shown.minY(), 1e-5);
        EXPECT_NEAR(b.size.width, c.shown.size.width, 1e-5);
        EXPECT_NEAR(b.size.height, c.shown.size.height, 1e-5);
    }
    // No percentage is set here: a fresh bar is expected to show nothing, unlike the zero-rate row
    // above, which is whole even at 0.
    ProgressTimer* empty = timer();
    empty->setType(ProgressTimer::Type::Bar);
    EXPECT_TRUE(empty->visiblePolygon().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    ProgressTimer* t = timer();
    const float quarters[] = {0, 25, 50, 75, 100};
    for (float p : quarters) {
        SCOPED_TRACE(p);
        t->setPercentage(p);
        // The polygon lies in a unit square, so area is the shown share. Area and percentage agree
        // at whole eighths of a turn but not between: 6.25 percent would cover 0.125 x tan(22.5
        // degrees), about 0.052.
        EXPECT_NEAR(area(t->visiblePolygon()), p / 100, 1e-5);
    }
    t->setPercentage(25); // the top-right quarter
    Rect b = bounds(t->visiblePolygon());
    EXPECT_NEAR(b.minX(), 0.5f, 1e-5);
    EXPECT_NEAR(b.minY(), 0.5f, 1e-5);
    EXPECT_NEAR(b.maxX(), 1, 1e-5);
    t->setReverseDirection(true); // the top-left quarter
    b = bounds(t->visiblePolygon());
    EXPECT_NEAR(b.minX(), 0, 1e-5);
    EXPECT_NEAR(b.maxX(), 0.5f, 1e-5);
    EXPECT_NEAR(b.minY(), 0.5f, 1e-5);
    // An eighth from the centre is the triangle up to the top-right corner.
    t->setReverseDirection(false);
    // Reaching the corner at 45 degrees means the angle is measured in the unit square; in the 40
    // x 20 picture the corner lies about 63 degrees from vertical.
    t->setPercentage(12.5f);
    EXPECT_NEAR(area(t->visiblePolygon()), 0.125f, 1e-5);
    // Centre in a corner: a quarter of the sweep already covers the whole picture.
    t->setMidpoint({0, 0});
    t->setPercentage(25);
    EXPECT_NEAR(area(t->visiblePolygon()), 1, 1e-5);
}

TEST_F(ProgressTimerTest, PercentagesAreClampedAndTheSpriteSetsTheSize) {
    ProgressTimer* t = timer();
    EXPECT_EQ(t->contentSize(), Size(40, 20));
    t->setPercentage(150);
    EXPECT_FLOAT_EQ(t->percentage(), 100);
    t->setPercentage(-3);
    EXPECT_FLOAT_EQ(t->percentage(), 0);
    t->setPercentage(NAN);
    EXPECT_FLOAT_EQ(t->percentage(), 0);
    ProgressTimer* none = ProgressTimer::create(nullptr);
    // Half full, so the empty list below comes from the missing sprite and not from a zero
    // percentage.
    none->setPercentage(50);
    DrawList list;
    none->draw(list, AffineTransform::identity(), 255);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(ProgressTimerTest, DrawsTheShownPartOfThePictureInWindowPoints) {
    ProgressTimer* t = timer();
    t->setType(ProgressTimer::Type::Bar);
    t->setMidpoint({0, 0});
    t->setBarChangeRate({1, 0});
    t->setPercentage(50);
    t->setPosition(100, 100); // anchor in the middle: the picture spans (80, 90) to (120, 110)
    scene->addChild(t);
    DrawList list;
    buildDrawList(scene, list);
    // Half a bar is one rectangle, drawn as two triangles.
    ASSERT_EQ(list.indices().size(), 6u);
    float maxX = -1, maxU = -1;
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.x, 80 - 1e-3);
        maxX = std::fmax(maxX, v.x);
        maxU = std::fmax(maxU, v.u);
    }
    // Half of 40 points from the left edge at 80 ends at 100. The texture coordinate stops at 0.5
    // too, so the picture is cut off, not squeezed.
    EXPECT_NEAR(maxX, 100, 1e-3);
    EXPECT_NEAR(maxU, 0.5f, 1e-5);
}

TEST_F(ProgressTimerTest, DrawsInItsSpritesTintAndOpacity) {
    ProgressTimer* t = timer();
    t->setPercentage(100);
    scene->addChild(t);
    // Builds a new list on each call, so it sees the latest setters. EXPECT_FALSE does not stop
    // the test, hence the second check before the first vertex is read.
    auto drawnColour = [&] {
        DrawList list;
        buildDrawList(scene, list);
        EXPECT_FALSE(list.vertices().empty());
        return list.vertices().empty() ? Color4B{} : list.vertices()[0].color;
    };
    struct Case {
        const char* how;
        std::function<void()> set;
        Color4B drawn;
    };
    // The rows share one timer and run in order, so each starts from the look the last one left.
    // The third must show white at 200, with nothing carried over from {1, 2, 3, 77}.
    const Case cases[] = {
        {"the timer's own setters pass on",
         [&] {
             t->setOpacity(128);
             t->setColor({10, 20, 30});
         },
         {10, 20, 30, 128}},
        {"a sprite set up on its own",
         [&] {
             t->sprite()->setOpacity(77);
             t->sprite()->setColor({1, 2, 3});
         },
         {1, 2, 3, 77}},
        {"a fresh sprite brings its own look",
         [&] {
             std::vector<uint8_t> rgba(8 * 8 * 4, 255);
             Sprite* s = Sprite::createWithTexture(Texture::createFromPixels(8, 8, rgba));
             s->setOpacity(200);
             t->setSprite(s);
         },
         {255, 255, 255, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.set();
        Color4B got = drawnColour();
        EXPECT_EQ(got.r, c.drawn.r);
        EXPECT_EQ(got.g, c.drawn.g);
        EXPECT_EQ(got.b, c.drawn.b);
        EXPECT_EQ(got.a, c.drawn.a);
    }
}

} // namespace
