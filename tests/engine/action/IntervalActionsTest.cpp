// Timed actions on their own: end states, timing at frame boundaries, the short way of RotateTo,
// jump arcs, blinking, and reverse() bringing a node back.
#include "ActionTestSupport.h"

#include "engine/action/Blink.h"
#include "engine/action/Delay.h"
#include "engine/action/Fade.h"
#include "engine/action/Instant.h"
#include "engine/action/Jump.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Tint.h"

#include <functional>

using namespace fl;
using fltest::ActionTest;

namespace {

struct EndCase {
    const char* name;
    std::function<void(Node*)> prepare; // the node starts at (10, 20), scale 1, angle 0, opaque, white
    std::function<Action*()> make;      // each lasts 1 s
    std::function<void(Node*)> check;
};

void noPrep(Node*) {}

const std::vector<EndCase>& endCases() {
    static const std::vector<EndCase> cases = {
        {"MoveTo", noPrep, [] { return MoveTo::create(1, {300, -40}); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(300, -40)); }},
        {"MoveBy", noPrep, [] { return MoveBy::create(1, {5, -7}); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(15, 13)); }},
        {"ScaleTo uniform", noPrep, [] { return ScaleTo::create(1, 0.8f); },
         [](Node* n) { EXPECT_EQ(n->scaleX(), 0.8f); EXPECT_EQ(n->scaleY(), 0.8f); }},
        {"ScaleTo x/y", noPrep, [] { return ScaleTo::create(1, 0.9f, 1.1f); },
         [](Node* n) { EXPECT_EQ(n->scaleX(), 0.9f); EXPECT_EQ(n->scaleY(), 1.1f); }},
        {"ScaleBy", [](Node* n) { n->setScaleX(2); n->setScaleY(3); }, [] { return ScaleBy::create(1, 1.5f, 0.5f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 3); EXPECT_FLOAT_EQ(n->scaleY(), 1.5f); }},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 400); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 430); }},
        {"JumpTo", noPrep, [] { return JumpTo::create(1, {110, 60}, 30, 3); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(110, 60)); }},
        {"JumpBy", noPrep, [] { return JumpBy::create(1, {-10, 0}, 30, 2); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(0, 20)); }},
        {"FadeOut", noPrep, [] { return FadeOut::create(1); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"FadeIn from transparent", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        {"FadeTo", noPrep, [] { return FadeTo::create(1, 128); }, [](Node* n) { EXPECT_EQ(n->opacity(), 128); }},
        {"TintTo", noPrep, [] { return TintTo::create(1, 255, 0, 40); },
         [](Node* n) { EXPECT_EQ(n->color(), (Color3B{255, 0, 40})); }},
        {"TintBy clamps", [](Node* n) { n->setColor({200, 200, 200}); },
         [] { return TintBy::create(1, -55, -100, 300); },
         [](Node* n) { EXPECT_EQ(n->color(), (Color3B{145, 100, 255})); }},
        {"Blink restores visibility", noPrep, [] { return Blink::create(1, 5); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"DelayTime changes nothing", noPrep, [] { return DelayTime::create(1); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(10, 20)); EXPECT_EQ(n->opacity(), 255); }},
    };
    return cases;
}

} // namespace

TEST_F(ActionTest, EveryTimedActionEndsAfterExactlySixtyFramesInItsEndState) {
    for (const EndCase& c : endCases()) {
        SCOPED_TRACE(c.name);
        Node* n = addNode({10, 20});
        c.prepare(n);
        n->runAction(c.make());
        frames(59);
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << "finished a frame early";
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << "not finished after 60 frames";
        c.check(n);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, DurationsEndOnTheFrameTheirTimeIsReached) {
    // Float durations and summed 1/60 s steps must agree: d seconds is round(d * 60) frames.
    const float durations[] = {0.03f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 1.0f / 3, 1.7f, 2.5f, 10.0f};
    for (float d : durations) {
        SCOPED_TRACE(d);
        int expected = int(std::lround(d * 60));
        Node* n = addNode();
        n->runAction(MoveBy::create(d, {60, 0}));
        frames(expected - 1);
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        EXPECT_LT(n->position().x, 60);
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        EXPECT_EQ(n->position().x, 60);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, FirstStepCountsItsTimeAndMovesProportionally) {
    Node* n = addNode();
    n->runAction(MoveTo::create(1, {600, 0}));
    frames(1);
    EXPECT_NEAR(n->position().x, 10, 1e-3);
    frames(29);
    EXPECT_NEAR(n->position().x, 300, 1e-3);
}

TEST_F(ActionTest, ZeroDurationIntervalFinishesInOneStepAtItsEnd) {
    Node* n = addNode();
    n->runAction(MoveTo::create(0, {5, 6}));
    frames(1);
    EXPECT_EQ(n->position(), Vec2(5, 6));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RotateToTakesTheShortWayRound) {
    struct Case {
        float from, to, middle, end;
    };
    const Case cases[] = {
        {0, 90, 45, 90},        // plain
        {0, 270, -45, -90},     // 270 clockwise is 90 the other way
        {350, 10, 360, 370},    // across 0/360, forward
        {765, 90, 67.5f, 90},   // more than a whole turn first comes into (-360, 360)
        {-170, 170, -180, -190} // across 180, backward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        frames(30);
        EXPECT_NEAR(n->rotation(), c.middle, 1e-3);
        frames(30);
        EXPECT_NEAR(n->rotation(), c.end, 1e-3);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, JumpByHopsInArcsOfItsHeightAndLandsBetweenHops) {
    Node* n = addNode({10, 20});
    n->runAction(JumpBy::create(1, {100, 0}, 50, 2));
    frames(15); // middle of the first hop
    EXPECT_NEAR(n->position().x, 35, 1e-3);
    EXPECT_NEAR(n->position().y, 70, 1e-3);
    frames(15); // between the hops: on the line
    EXPECT_NEAR(n->position().y, 20, 1e-3);
    frames(15); // top of the second hop
    EXPECT_NEAR(n->position().y, 70, 1e-3);
    frames(15);
    EXPECT_EQ(n->position(), Vec2(110, 20));
}

TEST_F(ActionTest, BlinkHidesHalfOfEveryCycle) {
    // Three cycles over 1 s, 20 frames each: hidden for the first half of a cycle, shown for the
    // second, so the node is already visible when the blinking ends.
    Node* n = addNode();
    n->runAction(Blink::create(1, 3));
    int hidden = 0;
    std::vector<int> changes;
    bool was = true;
    for (int i = 1; i <= 59; ++i) {
        frames(1);
        if (!n->isVisible()) ++hidden;
        if (n->isVisible() != was) changes.push_back(i);
        was = n->isVisible();
    }
    EXPECT_NEAR(hidden, 30, 1);
    EXPECT_EQ(changes, (std::vector<int>{1, 10, 20, 30, 40, 50})); // hide, show, three times
    frames(1);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BlinkStoppedHalfwayGivesVisibilityBack) {
    Node* n = addNode();
    Action* a = n->runAction(Blink::create(1, 1));
    frames(10); // in the hidden half
    ASSERT_FALSE(n->isVisible());
    n->stopAction(a);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTest, FadeStartsFromTheCurrentOpacity) {
    Node* n = addNode();
    n->setOpacity(100);
    n->runAction(FadeIn::create(1));
    frames(30);
    EXPECT_NEAR(n->opacity(), 178, 1); // halfway from 100 to 255
}

TEST_F(ActionTest, ReverseBringsTheNodeBack) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Case cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, {40, -30}); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, {40, 10}, 20, 2); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 75); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 4); }},
        {"TintBy", [] { return TintBy::create(0.5f, -40, -80, -120); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode({10, 20});
        n->setColor({200, 200, 200});
        FiniteTimeAction* a = c.make();
        n->runAction(Sequence::createWithTwoActions(a, a->reverse()));
        frames(60);
        EXPECT_NEAR(n->position().x, 10, 1e-3);
        EXPECT_NEAR(n->position().y, 20, 1e-3);
        EXPECT_NEAR(n->rotation(), 0, 1e-3);
        EXPECT_NEAR(n->scaleX(), 1, 1e-5);
        EXPECT_NEAR(n->scaleY(), 1, 1e-5);
        EXPECT_EQ(n->color(), (Color3B{200, 200, 200}));
        n->removeFromParent();
    }
}

TEST_F(ActionTest, OppositeInstantsAndFades) {
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
}

TEST_F(ActionTest, CloneIsAFreshCopyThatRunsOnItsOwn) {
    Node* a = addNode({0, 0});
    Node* b = addNode({100, 100});
    MoveBy* move = MoveBy::create(1, {10, 10});
    a->runAction(move);
    frames(30);
    b->runAction(move->clone());
    frames(60);
    EXPECT_EQ(a->position(), Vec2(10, 10));
    EXPECT_EQ(b->position(), Vec2(110, 110));
}

TEST_F(ActionTest, InstantActionsChangeTheNodeOnTheFirstStep) {
    Node* n = addNode();
    n->runAction(Hide::create());
    n->runAction(Place::create({7, 8}));
    EXPECT_TRUE(n->isVisible()); // nothing before the frame
    frames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->position(), Vec2(7, 8));
    n->runAction(ToggleVisibility::create());
    frames(1);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWait) {
    Node* loose = Node::create();
    RefPtr<Node> keep(loose);
    loose->runAction(MoveTo::create(0.1f, {50, 50}));
    frames(10);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose);
    frames(6);
    EXPECT_EQ(loose->position(), Vec2(50, 50));
}

// Moves and jumps stack: each adds its own share to wherever the node is, so a move and a hop in
// place run together, and a node the game parks during a move stays parked.
TEST_F(ActionTest, MovesAndJumpsStackOnWhateverElseMovedTheNode) {
    Node* sign = addNode({530, 227});
    sign->runAction(MoveTo::create(1.5f, {530, 200}));
    sign->runAction(RepeatForever::create(JumpBy::create(1, {0, 0}, 10, 2)));
    frames(15); // 0.25 s: a sixth of the move, and the first of two hops a second at its top (10 high)
    EXPECT_NEAR(sign->position().y, 227 - 27 * 0.25f / 1.5f + 10 * 4 * 0.5f * 0.5f, 1e-2);
    frames(75); // 1.5 s: the move is done and the hop is back on the ground
    EXPECT_NEAR(sign->position().x, 530, 1e-3);
    EXPECT_NEAR(sign->position().y, 200, 1e-2);
    frames(15);
    EXPECT_GT(sign->position().y, 200 + 5); // hopping in place at the move's end
    EXPECT_NEAR(sign->position().x, 530, 1e-3);

    Node* parked = addNode({0, 0});
    parked->runAction(MoveTo::create(1, {100, 0}));
    frames(30);
    parked->setPosition({1000000, 0});
    frames(30);
    EXPECT_NEAR(parked->position().x, 1000050, 1); // only the move's own share added, never pulled back

    Node* alone = addNode({0.1f, 0.3f});
    alone->runAction(MoveTo::create(0.7f, {123.456f, 789.012f}));
    frames(42);
    EXPECT_EQ(alone->position(), (fl::Vec2{123.456f, 789.012f})) << "alone, a move ends exactly on its point";
}
