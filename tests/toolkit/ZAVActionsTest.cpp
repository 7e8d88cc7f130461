// ZAV action builders: every builder's action ends on the frame its time is reached, in the right end
// state; the relative ZAVRotateTo; list forms of sequences and spawns; call-function actions; grid
// effect builders' timings.
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVGridEffects.h"
#include "toolkit/ZAVString.h"

#include "NodeWrapperFixture.h"

#include <cmath>
#include <functional>

namespace {

// Runs actions made by the ZAV builders on nodes of the fixture's scene and checks both when they
// end and what they leave behind. Most builders go through one table, endCases(), whose rows pair
// a function that makes a half-second action with a check of the node; a single test walks the
// table and looks one frame before the end and at the end. The remaining tests cover what a table
// row cannot show: lists cut off by null, arrays with foreign elements, the frame in which
// callbacks run, and endless or empty actions.
class ZAVActionsTest : public NodeWrapperTest {
protected:
    /// A node at (10, 20), scale 1, angle 10, opaque, visible, in the running scene.
    fl::Node* node() {
        fl::Node* n = fl::Node::create();
        n->setPosition(10, 20);
        n->setRotation(10);
        scene->addChild(n);
        return n;
    }
};

// A row holds a function rather than a finished action, so the action is made inside the running
// test and a fresh one is used each time. The check assumes the node as node() sets it up, at (10,
// 20) with angle 10.
struct EndCase {
    const char* name;
    std::function<fl::Action*()> make; // every action lasts 0.5 s = 30 frames
    std::function<void(fl::Node*)> check;
};

// Failures are reported at these lines, not at the caller's, so the table test adds the row's name
// with SCOPED_TRACE.
void at(fl::Node* n, float x, float y) {
    EXPECT_NEAR(n->position().x, x, 1e-3);
    EXPECT_NEAR(n->position().y, y, 1e-3);
}
void scaled(fl::Node* n, float sx, float sy) {
    EXPECT_NEAR(n->scaleX(), sx, 1e-5);
    EXPECT_NEAR(n->scaleY(), sy, 1e-5);
}

// The common inner action of the ease rows. An ease may change the path but not the length or the
// end, so each of those rows must arrive at (300, -40) after the same 30 frames. Every call
// returns a new action, since each ease needs its own.
fl::MoveTo* moveTo300() {
    return ZAVMoveTo::applyMove(0.5f, 300, -40);
}

// Expected values follow from the node's starting state: MoveBy gives 10 + 5 = 15 and 20 - 7 = 13,
// and RotateTo adds to the angle, 10 + 30 = 40, instead of ending at 30. The opacity rows show the
// conversion to a byte: 127.9 is cut to 127, and 300 becomes 300 - 256 = 44. A new row must last
// exactly 0.5 s, or the shared test fails.
const std::vector<EndCase>& endCases() {
    static const std::vector<EndCase> cases = {
        {"MoveTo", [] { return moveTo300(); }, [](fl::Node* n) { at(n, 300, -40); }},
        {"MoveBy", [] { return ZAVMoveBy::applyMove(0.5f, 5, -7); }, [](fl::Node* n) { at(n, 15, 13); }},
        {"ScaleTo one factor", [] { return ZAVScaleTo::applyScale(0.5f, 0.8f); },
         [](fl::Node* n) { scaled(n, 0.8f, 0.8f); }},
        {"ScaleTo two factors", [] { return ZAVScaleTo::applyScale(0.5f, 0.9f, 1.1f); },
         [](fl::Node* n) { scaled(n, 0.9f, 1.1f); }},
        {"ScaleBy one factor", [] { return ZAVScaleBy::applyScale(0.5f, 3); },
         [](fl::Node* n) { scaled(n, 3, 3); }},
        {"ScaleBy two factors", [] { return ZAVScaleBy::applyScale(0.5f, 2, 0.5f); },
         [](fl::Node* n) { scaled(n, 2, 0.5f); }},
        {"RotateBy", [] { return ZAVRotateBy::applyRotate(0.5f, 30); },
         [](fl::Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 40); }},
        {"RotateTo is relative", [] { return ZAVRotateTo::applyRotate(0.5f, 30); },
         [](fl::Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 40); }},
        {"RotateTo by a negative angle", [] { return ZAVRotateTo::applyRotate(0.5f, -5); },
         [](fl::Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 5); }},
        {"JumpTo", [] { return ZAVJumpTo::applyJump(0.5f, 100, 50, 30, 2); },
         [](fl::Node* n) { at(n, 100, 50); }},
        {"JumpBy", [] { return ZAVJumpBy::applyJump(0.5f, 40, 0, 30, 3); },
         [](fl::Node* n) { at(n, 50, 20); }},
        {"FadeOut", [] { return ZAVFadeOut::applyFadeOut(0.5f); },
         [](fl::Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"FadeTo truncates", [] { return ZAVFadeTo::applyFade(0.5f, 127.9f); },
         [](fl::Node* n) { EXPECT_EQ(n->opacity(), 127); }},
        {"FadeTo keeps the low byte", [] { return ZAVFadeTo::applyFade(0.5f, 300); },
         [](fl::Node* n) { EXPECT_EQ(n->opacity(), 44); }},
        {"FadeOut then FadeIn",
         [] {
             // The node starts opaque, so a fade-in alone could pass without doing anything.
             // Fading out first makes the final 255 proof that it worked.
             return ZAVSequence::applySequence(ZAVFadeOut::applyFadeOut(0.25f), ZAVFadeIn::applyFadeIn(0.25f),
                                               nullptr);
         },
         [](fl::Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        {"DelayTime", [] { return ZAVDelayTime::applyDelayTime(0.5f); }, [](fl::Node* n) { at(n, 10, 20); }},
        {"ActionInterval", [] { return ZAVActionInterval::applyActionInterval(0.5f); },
         [](fl::Node* n) { at(n, 10, 20); }},
        {"Sequence of two moves",
         [] {
             // The relative move reaches (20, 20) and the absolute one then goes to (0, 0). In the
             // other order the node would end at (10, 0), so the row also checks the order.
             return ZAVSequence::applySequence(ZAVMoveBy::applyMove(0.25f, 10, 0),
                                               ZAVMoveTo::applyMove(0.25f, 0, 0), nullptr);
         },
         [](fl::Node* n) { at(n, 0, 0); }},
        {"Sequence with two actions",
         [] {
             // Unequal parts, 0.4 s + 0.1 s, show that the lengths are added up.
             return ZAVSequence::applyWithTwoActions(ZAVDelayTime::applyDelayTime(0.4f),
                                                     ZAVMoveBy::applyMove(0.1f, 1, 1));
         },
         [](fl::Node* n) { at(n, 11, 21); }},
        {"Spawn lasts its longest part",
         [] {
             // All parts start together and the longest, the move of 0.5 s, decides the length.
             // The scaling is over after 15 frames and must keep its result until the end.
             return ZAVSpawn::applySpawn(ZAVMoveBy::applyMove(0.5f, 10, 0), ZAVScaleTo::applyScale(0.25f, 2),
                                         ZAVHide::create(), nullptr);
         },
         [](fl::Node* n) {
             at(n, 20, 20);
             scaled(n, 2, 2);
             EXPECT_FALSE(n->isVisible());
         }},
        {"Spawn with two actions",
         [] {
             // Here the longer part comes second, so a spawn that simply took the length of its
             // first part would end after 6 frames and fail.
             return ZAVSpawn::applyWithTwoActions(ZAVMoveBy::applyMove(0.1f, 1, 0),
                                                  ZAVDelayTime::applyDelayTime(0.5f));
         },
         [](fl::Node* n) { at(n, 11, 20); }},
        {"Repeat", [] { return ZAVRepeat::applyRepeat(ZAVMoveBy::applyMove(0.25f, 10, 0), 2); },
         [](fl::Node* n) { at(n, 30, 20); }},
        {"EaseBackIn", [] { return ZAVEaseBackIn::applyAction(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseBackOut", [] { return ZAVEaseBackOut::applyAction(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseBackInOut", [] { return ZAVEaseBackInOut::applyAction(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseIn", [] { return ZAVEaseIn::applyEaseIn(moveTo300(), 2); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseOut", [] { return ZAVEaseOut::applyEaseOut(moveTo300(), 3); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseInOut", [] { return ZAVEaseInOut::applyEaseInOut(moveTo300(), 2); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseElastic", [] { return ZAVEaseElastic::applyEaseElastic(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseElastic with a period", [] { return ZAVEaseElastic::applyEaseElastic(moveTo300(), 0.5f); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseElasticIn", [] { return ZAVEaseElasticIn::applyEaseElasticIn(moveTo300(), 0.4f); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseElasticOut", [] { return ZAVEaseElasticOut::applyEaseElasticOut(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseElasticInOut", [] { return ZAVEaseElasticInOut::applyEaseElasticInOut(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseBounce", [] { return ZAVEaseBounce::applyEaseBounce(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseBounceIn", [] { return ZAVEaseBounceIn::applyEaseBounceIn(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseBounceOut", [] { return ZAVEaseBounceOut::applyEaseBounceOut(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        {"EaseBounceInOut", [] { return ZAVEaseBounceInOut::applyEaseBounceInOut(moveTo300()); },
         [](fl::Node* n) { at(n, 300, -40); }},
        // Grid effects only deform the picture: the node's own state stays, the effect lasts its time.
        {"Shaky3D", [] { return ZAVShaky3D::applyShaky3D(0.5f, 4, 3, 5, false); },
         [](fl::Node* n) { at(n, 10, 20); }},
        {"Waves3D", [] { return ZAVWaves3D::applyWaves3D(0.5f, 4, 3, 2, 10); },
         [](fl::Node* n) { at(n, 10, 20); }},
        {"FlipX3D", [] { return ZAVFlipX3D::applyFlipX3D(0.5f); }, [](fl::Node*) {}},
        {"FlipY3D", [] { return ZAVFlipY3D::applyFlipY3D(0.5f); }, [](fl::Node*) {}},
        {"Ripple3D", [] { return ZAVRipple3D::applyRipple3D(0.5f, 4, 3, 10, 10, 50, 2, 5); },
         [](fl::Node*) {}},
        {"Liquid", [] { return ZAVLiquid::applyLiquid(0.5f, 4, 3, 2, 5); }, [](fl::Node*) {}},
        {"Waves", [] { return ZAVWaves::applyWaves(0.5f, 4, 3, 2, 5, true, false); }, [](fl::Node*) {}},
        {"Twirl", [] { return ZAVTwirl::applyTwirl(0.5f, 4, 3, 10, 10, 1, 2); }, [](fl::Node*) {}},
        {"ShakyTiles3D", [] { return ZAVShakyTiles3D::applyShakyTiles3D(0.5f, 4, 3, 5, true); },
         [](fl::Node*) {}},
        {"ShatteredTiles3D", [] { return ZAVShatteredTiles3D::applyShatteredTiles3D(0.5f, 4, 3, 5, false); },
         [](fl::Node*) {}},
        {"ShuffleTiles", [] { return ZAVShuffleTiles::applyShuffleTiles(0.5f, 4, 3, 7); }, [](fl::Node*) {}},
        {"FadeOutTRTiles", [] { return ZAVFadeOutTRTiles::applyFadeOutTRTiles(0.5f, 4, 3); },
         [](fl::Node*) {}},
        {"FadeOutBLTiles", [] { return ZAVFadeOutBLTiles::applyFadeOutBLTiles(0.5f, 4, 3); },
         [](fl::Node*) {}},
        {"FadeOutUpTiles", [] { return ZAVFadeOutUpTiles::applyFadeOutUpTiles(0.5f, 4, 3); },
         [](fl::Node*) {}},
        {"FadeOutDownTiles", [] { return ZAVFadeOutDownTiles::applyFadeOutDownTiles(0.5f, 4, 3); },
         [](fl::Node*) {}},
        {"TurnOffTiles", [] { return ZAVTurnOffTiles::applyTurnOffTiles(0.5f, 4, 3); }, [](fl::Node*) {}},
        {"WavesTiles3D", [] { return ZAVWavesTiles3D::applyWavesTiles3D(0.5f, 4, 3, 2, 5); },
         [](fl::Node*) {}},
        {"JumpTiles3D", [] { return ZAVJumpTiles3D::applyJumpTiles3D(0.5f, 4, 3, 2, 5); }, [](fl::Node*) {}},
        {"SplitRows", [] { return ZAVSplitRows::applySplitRows(0.5f, 3); }, [](fl::Node*) {}},
        {"SplitCols", [] { return ZAVSplitCols::applySplitCols(0.5f, 3); }, [](fl::Node*) {}},
        {"Lens3D", [] { return ZAVLens3D::applyLens3D(0.5f, 4, 3, 10, 10, 30); }, [](fl::Node*) {}},
    };
    return cases;
}

// Each row gets a new node, because the checks count from its starting state. An action of 0.5 s
// must be present after 29 frames and gone after 30; only then is the end state looked at. The
// node is removed so that the rows do not pile up in the scene.
TEST_F(ZAVActionsTest, EveryBuilderEndsOnItsLastFrameInItsEndState) {
    for (const EndCase& c : endCases()) {
        SCOPED_TRACE(c.name);
        fl::Node* n = node();
        fl::Action* action = c.make();
        ASSERT_NE(action, nullptr);
        n->runAction(action);
        frames(29);
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << "ended a frame early";
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << "still running after 0.5 s";
        c.check(n);
        n->removeFromParent();
    }
}

// Both turns are made while the angle is 0, yet the second must add its 90 to the angle found when
// it starts. Turning to an absolute 90 would leave the node at 90 after the second turn as well.
TEST_F(ZAVActionsTest, RotateToTwiceByNinetyEndsAtOneHundredEighty) {
    fl::Node* n = node();
    n->setRotation(0);
    n->runAction(ZAVSequence::applySequence(ZAVRotateTo::applyRotate(1, 90), ZAVRotateTo::applyRotate(1, 90),
                                            nullptr));
    frames(60);
    EXPECT_FLOAT_EQ(n->rotation(), 90);
    frames(60);
    EXPECT_FLOAT_EQ(n->rotation(), 180);

    // The game's wobble: +5, back by 5, then no turn at all.
    n->runAction(ZAVSequence::applySequence(ZAVRotateTo::applyRotate(0.1f, 5),
                                            ZAVRotateTo::applyRotate(0.1f, -5),
                                            ZAVRotateTo::applyRotate(0.1f, 0), nullptr));
    // Each part lasts 6 frames. The first gives 180 + 5 = 185, the second returns to 180, and the
    // last, a turn by 0, must hold 180 rather than turn to angle 0.
    frames(6);
    EXPECT_FLOAT_EQ(n->rotation(), 185);
    frames(12);
    EXPECT_FLOAT_EQ(n->rotation(), 180);
}

TEST_F(ZAVActionsTest, SequenceListsEndAtTheFirstNull) {
    fl::Node* n = node();
    // The null in the middle ends the list, so the move by 100 behind it must not be taken in.
    // Otherwise there would be two actions and a length of 0.2 s.
    fl::Sequence* s = ZAVSequence::applySequence(ZAVMoveBy::applyMove(0.1f, 1, 0), nullptr,
                                                 ZAVMoveBy::applyMove(0.1f, 100, 0));
    EXPECT_EQ(s->actions().size(), 1u);
    EXPECT_FLOAT_EQ(s->duration(), 0.1f);
    // Instant actions count as parts too, and the closing null is not one of them.
    EXPECT_EQ(ZAVSpawn::applySpawn(ZAVHide::create(), ZAVShow::create(), nullptr)->actions().size(), 2u);
    // A list that starts with its null is an empty sequence: it ends at once.
    fl::Sequence* empty = ZAVSequence::applySequence(nullptr);
    ASSERT_NE(empty, nullptr);
    // An empty sequence can be run like any other and must be gone after one frame instead of
    // staying on the node.
    n->runAction(empty);
    frame();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

/// A C variable argument list as a caller of applyWithVariableList builds it.
fl::Sequence* sequenceOf(fl::FiniteTimeAction* first, ...) {
    // The first action is a named parameter, because va_start needs one to find the rest. It is
    // handed over apart from the list, which holds only what follows it. va_end has to be called
    // in this same function, after the builder has read the list.
    va_list rest;
    va_start(rest, first);
    fl::Sequence* s = ZAVSequence::applyWithVariableList(first, rest);
    va_end(rest);
    return s;
}
fl::Spawn* spawnOf(fl::FiniteTimeAction* first, ...) {
    va_list rest;
    va_start(rest, first);
    fl::Spawn* s = ZAVSpawn::applyWithVariableList(first, rest);
    va_end(rest);
    return s;
}

// The same two moves are built into several sequences and spawns, but only one of these is run.
// Most checks look at the parts and lengths: in sequence 0.2 + 0.3 = 0.5 s, side by side the
// longer one, 0.3 s.
TEST_F(ZAVActionsTest, ArrayAndVariableListFormsBuildTheSameActions) {
    fl::FiniteTimeAction* a = ZAVMoveBy::applyMove(0.2f, 10, 0);
    fl::FiniteTimeAction* b = ZAVMoveBy::applyMove(0.3f, 0, 10);
    // The closing null is cast because an ellipsis carries no parameter type; this way it is
    // passed as the same kind of pointer as the actions before it.
    fl::Sequence* fromList = sequenceOf(a, b, static_cast<fl::FiniteTimeAction*>(nullptr));
    ASSERT_EQ(fromList->actions().size(), 2u);
    // Comparing pointers shows that the sequence holds the very actions it was given, in their
    // order, and not copies.
    EXPECT_EQ(fromList->actions()[0], a);
    EXPECT_EQ(fromList->actions()[1], b);
    EXPECT_FLOAT_EQ(fromList->duration(), 0.5f);
    fl::Spawn* spawn = spawnOf(a, b, static_cast<fl::FiniteTimeAction*>(nullptr));
    EXPECT_EQ(spawn->actions().size(), 2u);
    EXPECT_FLOAT_EQ(spawn->duration(), 0.3f);

    // Arrays: anything that is not a finite action is left out, with an assertion line.
    ZAVArray* items = ZAVArray::setObjects(a, ZAVString::stringWithFormat("not an action"), b, nullptr);
    fl::Sequence* fromArray = ZAVSequence::applyWithArray(items);
    ASSERT_EQ(fromArray->actions().size(), 2u);
    EXPECT_EQ(fromArray->actions()[1], b);
    // The log names the element by its index in the array, counted from 0. SetUp clears the log,
    // so the single line can only come from this test.
    EXPECT_EQ(logLinesWith("Assert failed: ZAVSequence: element 1"), 1);
    EXPECT_EQ(ZAVSpawn::applyWithArray(items)->actions().size(), 2u);
    // A null array gives an empty sequence, not a null pointer, so the result can be used
    // directly.
    EXPECT_EQ(ZAVSequence::applyWithArray(nullptr)->actions().size(), 0u);

    fl::Node* n = node();
    // Running the sequence built from the array shows that it still works with an element left
    // out: 0.5 s takes the node from (10, 20) to (20, 30).
    n->runAction(fromArray);
    frames(30);
    at(n, 20, 30);
}

// Receives the callbacks and notes each as a name with the frame number, such as "plain@30", so
// one comparison covers which were called, in what order and when. The arguments are kept as plain
// pointers without ownership; the test only compares them with what it passed in.
class Callee : public fl::Ref {
public:
    static Callee* create() { return fl::createAutoreleased<Callee>(); }
    bool init() { return true; }
    void plain() { calls.push_back("plain@" + std::to_string(frame)); }
    void withNode(fl::Ref* n) {
        calls.push_back("node@" + std::to_string(frame));
        node = n;
    }
    // Also overwrites the node noted by withNode, so after a whole sequence the field holds the
    // argument of the later callback.
    void withData(fl::Ref* n, void* d) {
        calls.push_back("data@" + std::to_string(frame));
        node = n;
        data = d;
    }
    void withObject(fl::Ref* o) {
        calls.push_back("object@" + std::to_string(frame));
        object = o;
    }
    std::vector<std::string> calls;
    fl::Ref* node = nullptr;
    fl::Ref* object = nullptr;
    void* data = nullptr;
    // Set from outside by the loop that runs the frames; the callbacks only read it. It has to be
    // up to date before a frame starts, or the notes carry the wrong number.
    int frame = 0;
};

TEST_F(ZAVActionsTest, CallFunctionsRunInTheFrameTheirSequenceReachesThem) {
    // The reference held here keeps the callee alive through all the frames and while its notes
    // are read, since create() hands out an autoreleased object.
    fl::RefPtr<Callee> keep(Callee::create());
    Callee* callee = keep.get();
    fl::Node* n = node();
    // Only the address of this local goes into the action, so it must outlive the run. It does, as
    // all the frames run inside this function.
    int marker = 42;
    ZAVString* payload = ZAVString::stringWithFormat("seed%d.png", 1);
    // The first delay ends at frame 30, and both callbacks after it run in that frame because they
    // take no time. The second delay adds 6 frames, so the last two run in frame 36, again
    // together and in list order.
    n->runAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(0.5f), ZAVCallFunc::create(callee, callfunc_selector(Callee::plain)),
        ZAVCallFuncN::create(callee, callfuncN_selector(Callee::withNode)),
        ZAVDelayTime::applyDelayTime(0.1f),
        ZAVCallFuncND::create(callee, callfuncND_selector(Callee::withData), &marker),
        ZAVCallFuncO::create(callee, callfuncO_selector(Callee::withObject), payload), nullptr));
    // The callee's own field is the loop counter, so a callback inside frame() sees the number of
    // the current frame, counted from 1. Going on to 40 leaves four frames in which a repeated
    // call would show up.
    for (callee->frame = 1; callee->frame <= 40; ++callee->frame)
        frame();
    EXPECT_EQ(callee->calls, (std::vector<std::string>{"plain@30", "node@30", "data@36", "object@36"}));
    EXPECT_EQ(callee->node, n);
    EXPECT_EQ(callee->data, &marker);
    EXPECT_EQ(callee->object, payload);
}

// A round is 10 to the right and 10 back, 30 frames in all. After 15 frames the node is at the far
// point, x = 20.
TEST_F(ZAVActionsTest, RepeatForeverKeepsGoingAndTheEmptyActionEndsAtOnce) {
    fl::Node* n = node();
    n->runAction(ZAVRepeatForever::applyRepeatForever(ZAVSequence::applySequence(
        ZAVMoveBy::applyMove(0.25f, 10, 0), ZAVMoveBy::applyMove(0.25f, -10, 0), nullptr)));
    frames(15);
    at(n, 20, 20);
    // 15 + 615 = 630 frames are 21 rounds of 30, so the node must be back at its start. Many
    // rounds are run so that an error which builds up from one to the next would become visible.
    frames(615); // 21 whole rounds in all
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    at(n, 10, 20);
    // Clears the endless action, so the counts below concern the empty action alone.
    n->stopAllActions();

    n->runAction(ZAVAction::create());
    // Even an action that does nothing is listed once it is started; it is taken off in the next
    // frame, not during runAction.
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

} // namespace
