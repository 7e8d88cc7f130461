// Scene transitions as drawn: every kind starts on the outgoing scene and ends on the incoming one,
// and at its middle the kinds show what they are made of (a half blend, a split at the right place,
// a wipe, the back of a turned page). The outgoing scene is plain red, the incoming plain blue.
#include "RenderFixture.h"

#include "engine/action/Grid.h"
#include "engine/scene/Layer.h"
#include "engine/transition/Transitions.h"

namespace {

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::kTolerance;
using rendertest::near;
using rendertest::Rgb;

class TransitionRenderTest : public rendertest::RenderTest {
protected:
    static fl::Scene* plain(fl::Color4B colour) {
        fl::Scene* s = fl::Scene::create();
        s->addChild(fl::LayerColor::create(colour));
        return s;
    }
    /// Runs a fresh red scene, then starts transition `kind` (1 s) from it towards a blue scene.
    fl::TransitionScene* start(int kind) {
        fl::Director::instance().replaceScene(plain({255, 0, 0, 255}));
        driver.frames(1);
        fl::TransitionScene* t = fl::createTransition(kind, 1.0f, plain({0, 0, 255, 255}));
        fl::Director::instance().replaceScene(t);
        driver.frames(1);
        return t;
    }
    void show(fl::TransitionScene* t, float progress) {
        t->showProgress(progress);
        draw();
    }
};

const fl::Vec2 kProbes[] = {{60, 60}, {512, 384}, {960, 700}, {60, 700}, {960, 60}, {300, 500}, {700, 250}};

TEST_F(TransitionRenderTest, EveryKindStartsOnTheOutgoingSceneAndEndsOnTheIncomingOne) {
    open(256, 192);
    for (int kind = 0; kind < fl::kTransitionKinds; ++kind) {
        SCOPED_TRACE(fl::transitionKindName(kind));
        fl::TransitionScene* t = start(kind);
        ASSERT_NE(t, nullptr);
        show(t, 0);
        for (fl::Vec2 p : kProbes)
            EXPECT_TRUE(near(at(p.x, p.y), kRed, kTolerance)) << p.x << "," << p.y << at(p.x, p.y);
        show(t, 1);
        for (fl::Vec2 p : kProbes)
            EXPECT_TRUE(near(at(p.x, p.y), kBlue, kTolerance)) << p.x << "," << p.y << at(p.x, p.y);
    }
}

TEST_F(TransitionRenderTest, CrossFadeIsHalfBlendedAtItsMiddle) {
    show(start(0), 0.5f);
    for (fl::Vec2 p : kProbes)
        EXPECT_TRUE(near(at(p.x, p.y), {127, 0, 128}, kTolerance)) << at(p.x, p.y);
}

TEST_F(TransitionRenderTest, FadeIsBlackAtItsMiddleAndHalfwayDarkBetween) {
    fl::TransitionScene* t = start(1);
    show(t, 0.5f);
    EXPECT_TRUE(near(at(512, 384), kBlack, kTolerance)) << at(512, 384);
    show(t, 0.25f);
    EXPECT_TRUE(near(at(512, 384), {127, 0, 0}, kTolerance)) << at(512, 384);
    show(t, 0.75f);
    EXPECT_TRUE(near(at(512, 384), {0, 0, 127}, kTolerance)) << at(512, 384);
}

TEST_F(TransitionRenderTest, SlidesAndMovesSplitTheCanvasWhereTheEasedEdgeIs) {
    // At the middle the eased edge has come three quarters of the way in.
    struct Case {
        int kind;
        fl::Vec2 outgoing, incoming; // a point on each side of the edge, 6 points from it
    };
    const Case cases[] = {
        {26, {250, 384}, {262, 384}}, // SlideInR: edge at x 256
        {25, {774, 384}, {762, 384}}, // SlideInL: edge at x 768
        {27, {512, 186}, {512, 198}}, // SlideInT: edge at y 192
        {24, {512, 582}, {512, 570}}, // SlideInB: edge at y 576
        {12, {250, 384}, {262, 384}}, // MoveInR
        {10, {512, 582}, {512, 570}}, // MoveInB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fl::transitionKindName(c.kind));
        show(start(c.kind), 0.5f);
        EXPECT_TRUE(near(at(c.outgoing.x, c.outgoing.y), kRed, kTolerance)) << at(c.outgoing.x, c.outgoing.y);
        EXPECT_TRUE(near(at(c.incoming.x, c.incoming.y), kBlue, kTolerance))
            << at(c.incoming.x, c.incoming.y);
    }
}

TEST_F(TransitionRenderTest, WipesRevealTheIncomingSceneThroughTheirShape) {
    struct Case {
        int kind;
        std::vector<fl::Vec2> incoming, outgoing;
    };
    const Case cases[] = {
        {16, {{500, 384}, {20, 20}}, {{524, 384}, {1000, 700}}}, // ProgressHorizontal: left half
        {21, {{512, 394}, {20, 740}}, {{512, 374}, {1000, 20}}}, // ProgressVertical: top half
        {17, {{512, 384}, {270, 200}}, {{250, 384}, {20, 20}}},  // ProgressInOut: centre 512 x 384
        {18, {{250, 384}, {20, 20}}, {{512, 384}, {270, 200}}},  // ProgressOutIn: the reverse
        {20, {{700, 384}, {1000, 20}}, {{300, 384}, {20, 740}}}, // ProgressRadialCW: right half
        {19, {{300, 384}, {20, 740}}, {{700, 384}, {1000, 20}}}, // ProgressRadialCCW: left half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fl::transitionKindName(c.kind));
        show(start(c.kind), 0.5f);
        for (fl::Vec2 p : c.incoming)
            EXPECT_TRUE(near(at(p.x, p.y), kBlue, kTolerance)) << p.x << "," << p.y << at(p.x, p.y);
        for (fl::Vec2 p : c.outgoing)
            EXPECT_TRUE(near(at(p.x, p.y), kRed, kTolerance)) << p.x << "," << p.y << at(p.x, p.y);
    }
}

TEST_F(TransitionRenderTest, PageTurnShowsThePaperBackOverBothScenes) {
    show(start(14), 0.5f);
    int paper = 0, red = 0, blue = 0;
    for (int y = 20; y < 768; y += 40)
        for (int x = 20; x < 1024; x += 40) {
            Rgb c = at(float(x), float(y));
            if (near(c, kRed, kTolerance))
                ++red;
            else if (near(c, kBlue, kTolerance))
                ++blue;
            else if (c.r > 120 && c.r >= c.b && std::abs(c.r - c.g) < 40)
                ++paper; // the shaded paper tone
        }
    EXPECT_GT(paper, 20);
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    // The page lifts from the bottom-right corner: that corner shows the incoming scene first.
    EXPECT_TRUE(near(at(1000, 20), kBlue, kTolerance)) << at(1000, 20);
}

TEST_F(TransitionRenderTest, SplitColumnsMoveAlternatelyUpAndDown) {
    show(start(28), 0.5f); // eased half way: each column has moved 384 points
    EXPECT_TRUE(near(at(170, 700), kRed, kTolerance)) << at(170, 700); // first column, up
    EXPECT_TRUE(near(at(170, 200), kBlue, kTolerance)) << at(170, 200);
    EXPECT_TRUE(near(at(512, 200), kRed, kTolerance)) << at(512, 200); // middle column, down
    EXPECT_TRUE(near(at(512, 700), kBlue, kTolerance)) << at(512, 700);
}

TEST_F(TransitionRenderTest, TurnOffTilesUncoversAboutHalfTheTilesAtItsMiddle) {
    show(start(30), 0.5f);
    int blue = 0, total = 0;
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 16; ++i, ++total)
            if (near(at(i * 64 + 32, j * 64 + 32), kBlue, kTolerance)) ++blue;
    EXPECT_EQ(blue, total / 2);
}

TEST_F(TransitionRenderTest, GridEffectsInsideATransitionStillDraw) {
    // A layer of the incoming scene drawn through a grid, inside the transition's own picture.
    fl::Director::instance().replaceScene(plain({255, 0, 0, 255}));
    driver.frames(1);
    fl::Scene* in = fl::Scene::create();
    fl::LayerColor* layer = fl::LayerColor::create({0, 0, 255, 255});
    in->addChild(layer);
    auto* grid = new fl::GridBase(1, 1, {1024, 768}, true);
    for (int k = 0; k < 4; ++k)
        grid->tileCorner(0, 0, k).x += 512; // the picture moves half a canvas right
    layer->setGrid(grid);
    grid->release();
    fl::TransitionScene* t = fl::createTransition(0, 1.0f, in);
    fl::Director::instance().replaceScene(t);
    driver.frames(1);
    show(t, 1.0f);
    EXPECT_TRUE(near(at(700, 384), kBlue, kTolerance)) << at(700, 384);
    EXPECT_TRUE(near(at(300, 384), kBlack, kTolerance)) << at(300, 384);
}

} // namespace
