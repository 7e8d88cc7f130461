// Progress timers on the SDL software renderer: the part a bar or a full sweep shows lands where the
// node's box is and turns with the node, right angles included (the game's vertical bars are turned
// 90 degrees), in the timer's tint and opacity. One design point is one pixel; colours within 3.
#include "RenderFixture.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;

class ProgressTimerRenderTest : public QuadrantRenderTest {};

struct TimerCase {
    const char* name;
    fl::ProgressTimer::Type type;
    float percentage;
    float rotation;
    Rgb topLeft, topRight, bottomLeft, bottomRight; // at the centres of the box's quadrants
};

TEST_F(ProgressTimerRenderTest, ShownPartTurnsWithTheNodeAtEveryAngle) {
    using Type = fl::ProgressTimer::Type;
    // A bar that grows from the picture's right edge (change rate (1, 0), midpoint (1, 1)).
    const TimerCase cases[] = {
        {"full bar", Type::Bar, 100, 0, kRed, kGreen, kBlue, kWhite},
        {"half bar", Type::Bar, 50, 0, kBlack, kGreen, kBlack, kWhite},
        {"half bar turned 90: a vertical bar from the bottom", Type::Bar, 50, 90, kBlack, kBlack, kWhite,
         kGreen},
        {"full bar turned 90", Type::Bar, 100, 90, kBlue, kRed, kWhite, kGreen},
        {"half bar turned 180", Type::Bar, 50, 180, kWhite, kBlack, kGreen, kBlack},
        {"half bar turned 270", Type::Bar, 50, 270, kGreen, kWhite, kBlack, kBlack},
        {"full sweep turned 90", Type::Radial, 100, 90, kBlue, kRed, kWhite, kGreen},
        {"quarter sweep", Type::Radial, 25, 0, kBlack, kGreen, kBlack, kBlack},
    };
    fl::ProgressTimer* timer = fl::ProgressTimer::create(fl::Sprite::createWithTexture(texture));
    timer->setBarChangeRate({1, 0});
    timer->setMidpoint({1, 1});
    timer->setPosition(200, 300);
    timer->setScale(2); // box 136..264 x 236..364
    scene->addChild(timer);
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setType(c.type);
        timer->setMidpoint(c.type == Type::Bar ? fl::Vec2(1, 1) : fl::Vec2(0.5f, 0.5f));
        timer->setPercentage(c.percentage);
        timer->setRotation(c.rotation);
        draw();
        EXPECT_TRUE(near(at(168, 332), c.topLeft, kTolerance)) << at(168, 332);
        EXPECT_TRUE(near(at(232, 332), c.topRight, kTolerance)) << at(232, 332);
        EXPECT_TRUE(near(at(168, 268), c.bottomLeft, kTolerance)) << at(168, 268);
        EXPECT_TRUE(near(at(232, 268), c.bottomRight, kTolerance)) << at(232, 268);
    }
}

TEST_F(ProgressTimerRenderTest, DrawsInItsTintAndOpacity) {
    fl::ProgressTimer* timer = fl::ProgressTimer::create(fl::Sprite::createWithTexture(texture));
    timer->setType(fl::ProgressTimer::Type::Bar);
    timer->setPercentage(100);
    timer->setPosition(200, 300);
    timer->setScale(2);
    timer->setColor({255, 128, 0});
    timer->setOpacity(128);
    scene->addChild(timer);
    draw();
    // White at half opacity over black, tinted orange.
    EXPECT_TRUE(near(at(232, 268), {128, 64, 0}, kTolerance)) << at(232, 268);
}

} // namespace
