// Composite actions (sequence, spawn, repeat, repeat forever, speed), the call-function actions with
// their node, data and object arguments, callbacks that stop or remove what runs them, and how a
// node's actions are stopped, paused and ended with its cleanup.
#include "ActionTestSupport.h"

#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Fade.h"
#include "engine/action/Instant.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/Speed.h"

using namespace fl;
using fltest::ActionTest;
using fltest::Recorder;

namespace {
/// Callbacks that pull the ground from under the action that calls them.
class Saboteur : public Ref {
public:
    static Saboteur* create() {
        auto* s = new Saboteur();
        s->autorelease();
        return s;
    }
    void stopAll(Ref* node) {
        static_cast<Node*>(node)->stopAllActions();
        ++calls;
    }
    void removeNode(Ref* node) {
        static_cast<Node*>(node)->removeFromParent();
        ++calls;
    }
    void restart(Ref* node) {
        auto* n = static_cast<Node*>(node);
        n->stopAllActions();
        n->runAction(MoveBy::create(0.5f, {0, 100}));
        ++calls;
    }
    int calls = 0;
};
} // namespace

TEST_F(ActionTest, SequencePartsRunInTurnEachFromWhereTheLastLeftTheNode) {
    Node* n = addNode({0, 0});
    n->runAction(Sequence::create(MoveTo::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 60}), nullptr));
    frames(15);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
    EXPECT_NEAR(n->position().y, 0, 1e-3);
    frames(30);
    EXPECT_NEAR(n->position().x, 100, 1e-3);
    EXPECT_NEAR(n->position().y, 30, 1e-3);
    frames(14);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->position(), Vec2(100, 60));
}

TEST_F(ActionTest, InstantPartsFireOnceInTheFrameTheirTimeIsReached) {
    Recorder* r = Recorder::create();
    fl::RefPtr<fl::Ref> keep_r(r); // call targets are not retained
    Node* n = addNode();
    auto call = [&] { return CallFunc::create(r, callfunc_selector(Recorder::call)); };
    n->runAction(Sequence::create(call(), DelayTime::create(0.5f), call(), call(), DelayTime::create(0.25f),
                                  call(), nullptr));
    frames(60);
    EXPECT_EQ(r->log, (std::vector<std::string>{"call@1", "call@30", "call@30", "call@45"}));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // A sequence of instants alone is over in one step.
    n->runAction(Sequence::create(Hide::create(), call(), Show::create(), nullptr));
    frames(1);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(r->log.back(), "call@61");
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsItsPartsTogetherForAsLongAsTheLongest) {
    Node* n = addNode({0, 0});
    n->runAction(Spawn::create(MoveBy::create(1, {60, 0}), FadeOut::create(0.5f), Hide::create(), nullptr));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    frames(29);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    frames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->position(), Vec2(60, 0));
}

TEST_F(ActionTest, RepeatRunsItsRoundsFromTheNodeAsEachRoundFindsIt) {
    struct Case {
        unsigned times;
        int frames;
        float endX;
    } cases[] = {{3, 45, 30}, {1, 15, 10}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        Node* n = addNode();
        n->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), c.times));
        frames(c.frames - 1);
        if (c.frames > 1) { EXPECT_EQ(n->numberOfRunningActions(), 1u); }
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        EXPECT_NEAR(n->position().x, c.endX, 1e-3);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, RepeatForeverNeverEndsAndKeepsItsRhythm) {
    Node* n = addNode();
    auto* forever = RepeatForever::create(RotateBy::create(0.1f, 36));
    n->runAction(forever);
    frames(600);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    EXPECT_EQ(forever->rounds(), 100u);
    EXPECT_NEAR(n->rotation(), 3600, 0.05);
    // A long frame carries its excess into the next rounds instead of dropping it.
    Director::instance().mainLoop(0.25f);
    EXPECT_NEAR(n->rotation(), 3690, 0.05);
    n->stopAction(forever);
    frames(10);
    EXPECT_NEAR(n->rotation(), 3690, 0.05);
}

TEST_F(ActionTest, SpeedScalesTheClockOfItsAction) {
    Node* n = addNode();
    n->runAction(Speed::create(MoveBy::create(1, {60, 0}), 2));
    frames(15);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    frames(15);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->position(), Vec2(60, 0));
}

TEST_F(ActionTest, CallFunctionsPassTheirNodeDataAndObject) {
    Recorder* r = Recorder::create();
    fl::RefPtr<fl::Ref> keep_r(r); // call targets are not retained
    Recorder* payload = Recorder::create();
    fl::RefPtr<fl::Ref> keep_payload(payload); // call targets are not retained
    int data = 7;
    Node* n = addNode();
    n->runAction(Sequence::create(CallFuncN::create(r, callfuncN_selector(Recorder::callN)),
                                  CallFuncND::create(r, callfuncND_selector(Recorder::callND), &data),
                                  CallFuncO::create(r, callfuncO_selector(Recorder::callO), payload),
                                  nullptr));
    frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"N", "ND", "O"}));
    EXPECT_EQ(r->nodes, (std::vector<Ref*>{n, n}));
    EXPECT_EQ(r->datas, std::vector<void*>{&data});
    EXPECT_EQ(r->objects, std::vector<Ref*>{payload});
}

TEST_F(ActionTest, CallFuncOKeepsItsObjectAliveUntilTheActionGoes) {
    Recorder* r = Recorder::create();
    fl::RefPtr<fl::Ref> keep_r(r);          // call targets are not retained
    Recorder* payload = Recorder::create(); // only the action keeps this one
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.5f),
                                  CallFuncO::create(r, callfuncO_selector(Recorder::callO), payload),
                                  nullptr));
    frames(10); // the pool has long let go of the payload: only the action holds it
    EXPECT_EQ(payload->referenceCount(), 1);
    frames(19);
    EXPECT_TRUE(payload->log.empty()); // still a live object, not freed memory
    frames(1);
    ASSERT_EQ(r->objects.size(), 1u);
    EXPECT_EQ(r->objects[0], payload); // handed over, then let go with the finished action
}

TEST_F(ActionTest, ACallbackMayStopRestartOrRemoveTheNodeThatRunsIt) {
    struct Case {
        const char* name;
        SEL_CallFuncN what;
        bool stillInScene;
        Vec2 end;
    } cases[] = {
        {"stops every action", callfuncN_selector(Saboteur::stopAll), true, {10, 0}},
        {"starts another action", callfuncN_selector(Saboteur::restart), true, {10, 100}},
        {"removes the node", callfuncN_selector(Saboteur::removeNode), false, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saboteur* s = Saboteur::create();
        fl::RefPtr<fl::Ref> keep_s(s); // call targets are not retained
        Recorder* r = Recorder::create();
        fl::RefPtr<fl::Ref> keep_r(r); // call targets are not retained
        Node* n = addNode();
        RefPtr<Node> keep(n); // to look at it after it left the scene
        n->runAction(Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFuncN::create(s, c.what),
                                      MoveBy::create(0.25f, {500, 0}),
                                      CallFunc::create(r, callfunc_selector(Recorder::call)), nullptr));
        frames(90);
        EXPECT_EQ(n->parent() != nullptr, c.stillInScene);
        EXPECT_EQ(n->position(), c.end);
        EXPECT_TRUE(r->log.empty()); // nothing of the interrupted sequence ran afterwards
        EXPECT_GE(s->calls, 1);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, ASpawnWhosePartRemovesTheNodeStopsThere) {
    Saboteur* s = Saboteur::create();
    fl::RefPtr<fl::Ref> keep_s(s); // call targets are not retained
    Node* n = addNode();
    RefPtr<Node> keep(n);
    n->runAction(Spawn::createWithTwoActions(MoveBy::create(0.5f, {500, 0}),
                                             CallFuncN::create(s, callfuncN_selector(Saboteur::removeNode))));
    frames(60);
    EXPECT_EQ(s->calls, 1);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_NEAR(n->position().x, 500.0f / 30, 1e-2); // the one frame before the removal
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInASequenceEndsItAndFreesTheNodeSafely) {
    Recorder* r = Recorder::create();
    fl::RefPtr<fl::Ref> keep_r(r); // call targets are not retained
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create(r, callfunc_selector(Recorder::call)), nullptr));
    frames(6);
    EXPECT_EQ(scene->childrenCount(), 0u);
    EXPECT_TRUE(r->log.empty());
    frames(5); // the node is gone now; nothing may touch it
}

TEST_F(ActionTest, StoppingOneByTagOrAllAndCountingWhatRuns) {
    Node* n = addNode();
    Action* a = n->runAction(MoveBy::create(1, {60, 0}));
    Action* b = n->runAction(RotateBy::create(1, 90));
    Action* c = n->runAction(FadeOut::create(1));
    b->setTag(5);
    EXPECT_EQ(n->numberOfRunningActions(), 3u);
    EXPECT_EQ(n->actionByTag(5), b);
    EXPECT_EQ(n->actionByTag(6), nullptr);
    frames(30);
    n->stopActionByTag(5);
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    n->stopAction(a);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(n->position().x, 30, 1e-3); // stopped halfway, where it was
    EXPECT_NEAR(n->rotation(), 45, 1e-3);
    EXPECT_EQ(n->opacity(), 0); // the one left ran to its end
    (void)c;
    n->runAction(MoveBy::create(1, {60, 0}));
    n->runAction(MoveBy::create(1, {0, 60}));
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    frames(10);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
}

TEST_F(ActionTest, ANodesActionsEndWithItsCleanupAndWaitWhileItIsOffStage) {
    Node* parent = addNode();
    Node* kid = Node::create();
    parent->addChild(kid);
    kid->runAction(MoveBy::create(1, {60, 0}));
    parent->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    RefPtr<Node> keepParent(parent);
    parent->removeFromParent(false); // no cleanup: the actions wait off stage
    EXPECT_EQ(kid->numberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(kid->position().x, 30, 1e-3);
    scene->addChild(parent); // back on stage: they carry on
    frames(30);
    EXPECT_EQ(kid->position(), Vec2(60, 0));
    EXPECT_EQ(parent->position(), Vec2(60, 0));
    kid->runAction(MoveBy::create(1, {60, 0}));
    parent->runAction(MoveBy::create(1, {60, 0}));
    parent->removeFromParent(); // with cleanup: the node and its children stop
    EXPECT_EQ(parent->numberOfRunningActions(), 0u);
    EXPECT_EQ(kid->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedActionsHoldAndResumeWhereTheyWere) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(15);
    n->pauseSchedulerAndActions();
    frames(60);
    EXPECT_NEAR(n->position().x, 15, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    n->resumeSchedulerAndActions();
    frames(45);
    EXPECT_EQ(n->position(), Vec2(60, 0));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsStepInTheOrderTheyWereStartedAcrossNodes) {
    Recorder* r = Recorder::create();
    fl::RefPtr<fl::Ref> keep_r(r);
    Node* first = addNode();
    Node* second = addNode();
    second->runAction(CallFuncN::create(r, callfuncN_selector(Recorder::callN)));
    first->runAction(CallFuncN::create(r, callfuncN_selector(Recorder::callN)));
    second->runAction(CallFuncN::create(r, callfuncN_selector(Recorder::callN)));
    frames(1);
    EXPECT_EQ(r->nodes, (std::vector<Ref*>{second, second, first})); // by node, nodes by first start
}
