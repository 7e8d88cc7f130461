// ZAV canned effects and frame animations: where each effect puts the node at once, how long it
// waits, its easing at mid-move, where it ends; the shake's sixteen points; pop and squash scales
// from the window; frame animations play their pictures in order and end on the last.
#include "toolkit/ZAVActionEffects.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVFrameAnimation.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVString.h"

#include "engine/action/EaseCurves.h"

#include "NodeWrapperFixture.h"

#include <functional>
#include <string>

namespace {

using Curve = float (*)(float);

// Drives effects and picture animations one frame at a time and compares the node's position,
// scale, picture and number of running actions with values worked out by hand. A test puts a node
// into the fixture's scene, starts the effect, steps to just before an expected boundary and then
// one frame further, so an end that comes too early or too late shows. Times are therefore counted
// in frames of 1/60 s: a delay of 1 s is frames(60). Tests for another window set the design
// resolution before building the node and the effect, and SetUp restores 1024 x 768 for the next
// test.
class ZAVActionEffectsTest : public NodeWrapperTest {
protected:
    fl::Node* nodeAt(float x, float y) {
        fl::Node* n = fl::Node::create();
        n->setPosition(x, y);
        scene->addChild(n);
        return n;
    }
    // The default tolerance only absorbs float rounding. Callers widen it where a long distance is
    // multiplied by a curve value, as at the middle of a slide.
    void expectAt(fl::Node* n, float x, float y, float tolerance = 1e-3f) {
        EXPECT_NEAR(n->position().x, x, tolerance);
        EXPECT_NEAR(n->position().y, y, tolerance);
    }
};

// One row per slide. The far point lies one whole window away from the node: 200 + 768 = 968
// above, 200 - 768 = -568 below, 100 - 1024 = -924 to the left and 100 + 1024 = 1124 to the right.
struct SlideCase {
    int effect;
    float startX, startY; // at once, for a node at (100, 200) on 1024 x 768
    float endX, endY;
    Curve curve;
};

// With a duration of 0.5 s and a delay of 1 s, the slide should take 60 frames of waiting and 30
// of moving. The "From" effects jump out of the window at the call itself, before any frame has
// run, so the node is not seen at its final place during the delay.
TEST_F(ZAVActionEffectsTest, SlidesJumpAtOnceWaitTheDelayAndEaseToTheirEnd) {
    const SlideCase cases[] = {
        {FromTop, 100, 968, 100, 200, fl::ease::backOut},
        {FromBottom, 100, -568, 100, 200, fl::ease::backOut},
        {FromLeft, -924, 200, 100, 200, fl::ease::backOut},
        {FromRight, 1124, 200, 100, 200, fl::ease::bounceOut},
        {ToTop, 100, 200, 100, 968, fl::ease::backIn},
        {ToBottom, 100, 200, 100, -568, fl::ease::backIn},
        {ToLeft, 100, 200, -924, 200, fl::ease::backIn},
        {ToRight, 100, 200, 1124, 200, fl::ease::backIn},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.effect);
        fl::Node* n = nodeAt(100, 200);
        // A scale other than 1 makes the later check meaningful: a slide that reset the scale to
        // the design scale of this window, 1, would be caught.
        n->setScale(0.5f);
        ZAVActionEffects::ZAVEntryAction(n, 0.5f, 1.0f, c.effect);
        expectAt(n, c.startX, c.startY);
        frames(60); // the delay
        expectAt(n, c.startX, c.startY);
        frames(15); // half the move
        // Half the time gives the curve's value at 0.5, not half the way. The expected point is
        // start + (end - start) * k on each axis, so an axis on which start and end agree must not
        // move.
        float k = c.curve(0.5f);
        expectAt(n, c.startX + (c.endX - c.startX) * k, c.startY + (c.endY - c.startY) * k, 0.05f);
        // 15 + 14 frames are 29 of the 30 the move needs, so the action must still be there. The
        // next single frame ends it.
        frames(14);
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        expectAt(n, c.endX, c.endY);
        EXPECT_FLOAT_EQ(n->scaleX(), 0.5f); // slides leave the scale alone
        n->removeFromParent();
    }
}

TEST_F(ZAVActionEffectsTest, SquashIgnoresTheDelayAndEndsAtTheDesignScale) {
    // A 2048 x 1152 window: POSX 2, POSY 1.5, design scale 1.75.
    fl::Director::instance().setDesignResolutionSize({2048, 1152});
    fl::Node* n = nodeAt(10, 10);
    n->setScale(3);
    // This move lasts 1 s, longer than the squash, so it serves as a witness: it must be counted
    // beside the squash and still be running after it.
    n->runAction(ZAVMoveBy::applyMove(1, 100, 0)); // other effects leave running actions alone
    // The delay of 5 s would hide every change below if it were honoured. The duration of 0.2 s is
    // that of one step, not of the whole squash.
    ZAVActionEffects::ZAVEntryAction(n, 0.2f, 5.0f, Squash);
    // After the first step, 0.2 s or 12 frames, only x is pressed to 0.9 of the design scale: 0.9
    // * 1.75 = 1.575. The second step swaps the axes and the third brings both to 1.75. The node's
    // starting scale of 3 plays no part in these values.
    frames(12);
    EXPECT_NEAR(n->scaleX(), 0.9f * 1.75f, 1e-4);
    EXPECT_NEAR(n->scaleY(), 1.75f, 1e-4);
    frames(12);
    EXPECT_NEAR(n->scaleX(), 1.75f, 1e-4);
    EXPECT_NEAR(n->scaleY(), 0.9f * 1.75f, 1e-4);
    frames(11);
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 1u); // 0.6 s: only the move is left
    EXPECT_FLOAT_EQ(n->scaleX(), 1.75f);
    EXPECT_FLOAT_EQ(n->scaleY(), 1.75f);
}

TEST_F(ZAVActionEffectsTest, PopShrinksAfterTheDelayAndGrowsBackToTheDesignScale) {
    fl::Director::instance().setDesignResolutionSize({2048, 1536}); // design scale 2
    fl::Node* n = nodeAt(10, 10);
    // The duration counts for each half of the pop: 30 frames of delay, 15 to shrink to 0.8 * 2 =
    // 1.6, and 15 to grow to 2. The node keeps its own scale of 1 until the delay is over.
    ZAVActionEffects::ZAVEntryAction(n, 0.25f, 0.5f, Pop);
    frames(30);
    EXPECT_FLOAT_EQ(n->scaleX(), 1);
    frames(15);
    EXPECT_NEAR(n->scaleX(), 1.6f, 1e-4);
    EXPECT_NEAR(n->scaleY(), 1.6f, 1e-4);
    frames(15);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(n->scaleX(), 2);
    EXPECT_FLOAT_EQ(n->scaleY(), 2);
}

TEST_F(ZAVActionEffectsTest, ShakeStopsTheNodeAndVisitsItsSixteenPoints) {
    // POSX = 2, POSY = 1.5, and step 4 rises by H / 1024 = 1.125.
    fl::Director::instance().setDesignResolutionSize({2048, 1152});
    fl::Node* n = nodeAt(100, 200);
    n->runAction(ZAVRepeatForever::applyRepeatForever(ZAVMoveBy::applyMove(1, 50, 0)));
    ZAVActionEffects::ZAVEntryAction(n, 1.0f, 0.0f, Shake);
    // One action, not two: the endless move has been stopped and only the shake is left. A
    // surviving move would drift by 50 a second and spoil the points below.
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // Each point is an offset from the starting place (100, 200), not from the point before. The
    // first is 100 + 3 * 2 = 106 and 200 + 3 * 1.5 = 204.5; the third is 100 - 5 * 2 = 90. The
    // last is the starting place itself, so the shake leaves no displacement.
    const fl::Vec2 expected[16] = {{106, 204.5f}, {100, 194},    {90, 200},     {106, 201.125f},
                                   {106, 204.5f}, {100, 192.5f}, {90, 200},     {106, 204.5f},
                                   {100, 194},    {90, 200},     {106, 204.5f}, {106, 204.5f},
                                   {100, 194},    {90, 200},     {106, 204.5f}, {100, 200}};
    // A frame of no length gets the empty delay out of the way, so that each following frame of
    // 0.03 s ends exactly on one of the points.
    fl::Director::instance().mainLoop(0); // the zero delay
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step + 1);
        fl::Director::instance().mainLoop(0.03f);
        expectAt(n, expected[step].x, expected[step].y, 1e-3f);
    }
    EXPECT_EQ(n->numberOfRunningActions(), 0u); // 0.48 s in all
}

TEST_F(ZAVActionEffectsTest, UnknownEffectsAndShortFormsOfTheCall) {
    fl::Node* n = nodeAt(100, 200);
    // Numbers outside the known effects must neither start an action nor move the node, and the
    // call with a null node only has to return.
    ZAVActionEffects::ZAVEntryAction(n, 0.2f, 0, 11);
    ZAVActionEffects::ZAVEntryAction(n, 0.2f, 0, -1);
    ZAVActionEffects::ZAVEntryAction(nullptr, 0.2f, 0, Pop);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    expectAt(n, 100, 200);

    // No delay: the squash ends after three steps of 0.1 s.
    ZAVActionEffects::ZAVEntryAction(n, 0.1f, Squash);
    frames(17);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // No duration either: the node is at its end point after one frame.
    ZAVActionEffects::ZAVEntryAction(n, FromLeft);
    expectAt(n, -924, 200);
    frame();
    expectAt(n, 100, 200);
}

// Runs each effect on three kinds of node in a window that is not the default, so that distances
// come from the window: 200 + 600 = 800 upwards and 100 - 1280 = -1180 to the left. Every pair
// gets a fresh node, because effects may leave it displaced or rescaled.
TEST_F(ZAVActionEffectsTest, EveryEffectOnEveryNodeKindFollowsTheWindowSize) {
    // A 1280 x 600 window: POSX 1.25, POSY 0.78125, design scale 1.015625.
    fl::Director::instance().setDesignResolutionSize({1280, 600});
    const float s = 1.015625f;
    picture("kind.png", 30, 20);
    struct Kind {
        const char* name;
        std::function<fl::Node*()> make; // at (100, 200) in the scene
        bool inItsOwnMenu;               // the item leaves with its menu
    };
    const Kind kinds[] = {
        {"sprite", [&]() -> fl::Node* { return ZAVImage::imageAdd(scene, "kind.png", 100, 200); }, false},
        {"menu item",
         [&]() -> fl::Node* {
             ZAVButtonImage* item = ZAVButtonImage::imageAdd("kind.png", "kind.png");
             // The item is added at (0, 0) and then placed itself, so the effect acts on the item
             // inside its menu. The "menu" kind below moves the menu that btnAdd returns instead.
             ZAVButton::btnAdd(item, scene, 0, 0);
             item->applyPosition(100, 200);
             return item;
         },
         true},
        {"menu",
         [&]() -> fl::Node* {
             return ZAVButton::btnAdd(ZAVButtonImage::imageAdd("kind.png", "kind.png"), scene, 100, 200);
         },
         false},
    };
    struct Effect {
        int effect;
        fl::Vec2 atOnce; // where the node stands right after the call (and through the delay)
        fl::Vec2 end;
        float endScale; // 0.5 is the node's own scale, left alone
        int frames;     // 1/60 s frames until the effect is over, with duration 0.25 and delay 0.5
        float midDelayScaleX;
    };
    // Frames are delay plus movement: a slide takes 30 + 15 = 45 and a pop 30 + 2 * 15 = 60. The
    // shake ends after 0.98 s, which is 58.8 frames, so its end is seen at frame 59.
    const Effect effects[] = {
        {FromTop, {100, 800}, {100, 200}, 0.5f, 45, 0.5f},
        {FromBottom, {100, -400}, {100, 200}, 0.5f, 45, 0.5f},
        {FromLeft, {-1180, 200}, {100, 200}, 0.5f, 45, 0.5f},
        {FromRight, {1380, 200}, {100, 200}, 0.5f, 45, 0.5f},
        {ToTop, {100, 200}, {100, 800}, 0.5f, 45, 0.5f},
        {ToBottom, {100, 200}, {100, -400}, 0.5f, 45, 0.5f},
        {ToLeft, {100, 200}, {-1180, 200}, 0.5f, 45, 0.5f},
        {ToRight, {100, 200}, {1380, 200}, 0.5f, 45, 0.5f},
        {Pop, {100, 200}, {100, 200}, s, 60, 0.5f},
        {Shake, {100, 200}, {100, 200}, 0.5f, 59, 0.5f},   // 0.5 + 16 x 0.03
        {Squash, {100, 200}, {100, 200}, s, 45, 0.9f * s}, // no delay: three steps of 0.25
    };
    for (const Kind& kind : kinds) {
        for (const Effect& e : effects) {
            SCOPED_TRACE(std::string(kind.name) + ", effect " + std::to_string(e.effect));
            fl::Node* n = kind.make();
            n->setScale(0.5f);
            ZAVActionEffects::ZAVEntryAction(n, 0.25f, 0.5f, e.effect);
            expectAt(n, e.atOnce.x, e.atOnce.y);
            frames(15); // a quarter of a second: still waiting, except the squash
            if (e.effect != Squash) expectAt(n, e.atOnce.x, e.atOnce.y);
            EXPECT_NEAR(n->scaleX(), e.midDelayScaleX, 1e-4);
            // 15 frames have already run, so this stops one short of the end: for a slide 15 + 29
            // = 44, and the single frame after it must finish the effect.
            frames(e.frames - 16);
            EXPECT_EQ(n->numberOfRunningActions(), 1u) << "over a frame early";
            frame();
            EXPECT_EQ(n->numberOfRunningActions(), 0u) << "still running";
            expectAt(n, e.end.x, e.end.y);
            EXPECT_NEAR(n->scaleX(), e.endScale, 1e-5);
            EXPECT_NEAR(n->scaleY(), e.endScale, 1e-5);
            (kind.inItsOwnMenu ? n->parent() : n)->removeFromParent();
        }
    }
}

class ZAVFrameAnimationTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        // The base must go first: it creates the asset folder into which picture() writes.
        NodeWrapperTest::SetUp();
        // The widths differ, 10 to 50, so a test can tell from the size of the node that the fifth
        // picture is really in place and not just its name.
        for (int i = 1; i <= 5; ++i)
            picture("germs_blast_" + std::to_string(i) + ".png", 10 * i, 8);
        picture("still.png", 4, 4);
    }
    ZAVArray* blastNames() {
        auto* names = new ZAVArray();
        names->autorelease();
        for (int i = 1; i <= 5; ++i)
            names->setObject(ZAVString::stringWithFormat("germs_blast_%d.png", i));
        return names;
    }
};

// Five pictures of 0.1 s take 30 frames. The list grows only when the name changes, so it holds
// the order of pictures without their lengths; "still.png" must be gone by the first frame.
TEST_F(ZAVFrameAnimationTest, FivePicturesAtATenthEachLastHalfASecondAndEndOnTheFifth) {
    ZAVImage* blast = ZAVImage::imageAdd(scene, "still.png", 50, 50);
    blast->applyAction(ZAVFrameAnimation::applyFrame(0.1f, blastNames()));
    std::vector<std::string> shown;
    for (int f = 1; f <= 29; ++f) {
        frame();
        if (shown.empty() || shown.back() != blast->imageName()) shown.push_back(blast->imageName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"germs_blast_1.png", "germs_blast_2.png", "germs_blast_3.png",
                                               "germs_blast_4.png", "germs_blast_5.png"}));
    EXPECT_EQ(blast->fetchRunAction(), 1u);
    frame();
    EXPECT_EQ(blast->fetchRunAction(), 0u);
    // Further frames after the end show that the last picture stays and the original "still.png"
    // does not come back.
    frames(10);
    EXPECT_EQ(blast->imageName(), "germs_blast_5.png");
    EXPECT_FLOAT_EQ(blast->fetchWidth(), 50);
}

// A picture lasts 6 frames: the second shows from frame 6 to 11 and the third from frame 12. Then
// 12 + 18 = 30 ends the first round and 90 more make three others.
TEST_F(ZAVFrameAnimationTest, FrameBoundariesAndForeverAnimations) {
    ZAVImage* blast = ZAVImage::imageAdd(scene, "still.png", 50, 50);
    blast->applyAction(
        ZAVRepeatForever::applyRepeatForever(ZAVFrameAnimation::applyFrame(0.1f, blastNames())));
    frames(6); // 0.1 s: the second picture shows from here
    EXPECT_EQ(blast->imageName(), "germs_blast_2.png");
    frames(5);
    EXPECT_EQ(blast->imageName(), "germs_blast_2.png");
    frames(1);
    EXPECT_EQ(blast->imageName(), "germs_blast_3.png");
    frames(18 + 30 * 3); // three more rounds: back at the start of a round
    EXPECT_EQ(blast->imageName(), "germs_blast_1.png");
    EXPECT_EQ(blast->fetchRunAction(), 1u);
}

TEST_F(ZAVFrameAnimationTest, TheArrayIsNotKeptAndBadElementsAreLeftOut) {
    // Not autoreleased, unlike blastNames(), so the release() below gives up the test's only
    // reference while the animation is still to be run.
    auto* names = new ZAVArray();
    names->setObject(ZAVString::stringWithFormat("germs_blast_%d.png", 3));
    names->setObject(ZAVMoveBy::applyMove(1, 1, 1));
    names->setObject(ZAVString::stringWithFormat("germs_blast_%d.png", 4));
    fl::Animate* animate = ZAVFrameAnimation::applyFrame(0.25f, names);
    names->release(); // the caller's array goes at once; the animation must not need it
    ASSERT_NE(animate, nullptr);
    // The move at index 1 is dropped and logged, leaving two pictures of 0.25 s, or 0.5 s.
    // Left-out elements take up no time.
    EXPECT_EQ(animate->animation()->frames().size(), 2u);
    EXPECT_FLOAT_EQ(animate->duration(), 0.5f);
    EXPECT_EQ(logLinesWith("ZAVFrameAnimation: element 1"), 1);

    ZAVImage* blast = ZAVImage::imageAdd(scene, "still.png", 50, 50);
    blast->applyAction(animate);
    frames(30);
    EXPECT_EQ(blast->imageName(), "germs_blast_4.png");

    // Even without an array the result is an animation of zero length rather than null, so a
    // caller can use it without a check.
    fl::Animate* none = ZAVFrameAnimation::applyFrame(0.1f, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_FLOAT_EQ(none->duration(), 0);
}

} // namespace
