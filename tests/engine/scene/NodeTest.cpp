// Node geometry (transforms, bounding boxes with anchor, scale and rotation, node space), z-order.
#include "../EngineFixture.h"

#include "engine/scene/Layer.h"
#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"

namespace {
// Builds small node trees and compares transforms, boxes, child order and life-cycle calls with
// results worked out by hand. The plain TEST cases use nodes that never join a scene; the TEST_F
// cases take the fixture's scene, because entering, leaving, actions and clean-up depend on a
// running one. Rectangles are compared by corner and size within 0.001, since rotation leaves
// small rounding errors. The life-cycle nodes all write to one shared list, which a test must
// clear before it starts.
void expectRect(const fl::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}
} // namespace

TEST(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    // Each box comes from size 100 x 40 at (100, 100). Scaled by 2 and 0.5 about its centre it is
    // 200 x 20, so it starts at 100 - 100 = 0 and 100 - 10 = 90. A negative scale must still give
    // a positive width.
    struct Case {
        float ax, ay, sx, sy, rot;
        fl::Rect expected;
    } cases[] = {
        {0.5f, 0.5f, 1, 1, 0, {50, 80, 100, 40}},     // centred on (100, 100)
        {0, 0, 1, 1, 0, {100, 100, 100, 40}},         // bottom-left at the position
        {0.5f, 0.5f, 2, 0.5f, 0, {0, 90, 200, 20}},   // scaled about the anchor
        {0.5f, 0.5f, 1, 1, 90, {80, 50, 40, 100}},    // quarter turn: width and height swap
        {0.5f, 0.5f, -1, 1, 0, {50, 80, 100, 40}},    // mirrored: same box
    };
    for (const Case& c : cases) {
        fl::Node* n = fl::Node::create();
        n->setContentSize({100, 40});
        n->setAnchorPoint({c.ax, c.ay});
        n->setPosition(100, 100);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rot);
        SCOPED_TRACE(testing::Message() << "anchor " << c.ax << "," << c.ay << " scale " << c.sx << "," << c.sy
                                        << " rot " << c.rot);
        fl::Rect r = n->boundingBox();
        expectRect(r, c.expected.minX(), c.expected.minY(), c.expected.size.width, c.expected.size.height);
    }
}

TEST(NodeGeometry, RotationIsClockwiseInDegrees) {
    fl::Node* n = fl::Node::create();
    n->setRotation(90);
    fl::Vec2 p = n->nodeToParentTransform().apply({1, 0}); // +x turns to -y when clockwise
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
}

TEST(NodeGeometry, IgnoringTheAnchorPlacesTheCornerAtThePosition) {
    fl::Node* n = fl::Node::create();
    n->setContentSize({100, 40});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setIgnoreAnchorPointForPosition(true);
    n->setPosition(10, 20);
    expectRect(n->boundingBox(), 10, 20, 100, 40);
    n->setScale(2); // still scales about the anchor, with the corner as the position
    // The unscaled box starts at (10, 20), so its anchor is at (60, 40). Doubled about that point,
    // 200 x 80 starts at 60 - 100 = -40 and 40 - 40 = 0.
    expectRect(n->boundingBox(), -40, 0, 200, 80);
}

TEST(NodeGeometry, WorldTransformAndNodeSpaceRoundTrip) {
    fl::Node* parent = fl::Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2);
    parent->setRotation(30);
    fl::Node* child = fl::Node::create();
    child->setPosition(10, 5);
    child->setRotation(-45);
    parent->addChild(child);
    fl::Vec2 world = child->convertToWorldSpace({3, 4});
    fl::Vec2 local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 3, 1e-4);
    EXPECT_NEAR(local.y, 4, 1e-4);
    // The round trip would also pass if both directions shared one mistake, so the child's origin
    // is compared with where the parent puts the child's position.
    fl::Vec2 origin = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, parent->convertToWorldSpace({10, 5}).x, 1e-4);
}

TEST(NodeTree, ChildrenDrawByZWithTiesInArrivalOrder) {
    fl::Node* root = fl::Node::create();
    fl::Node* a = fl::Node::create();
    fl::Node* b = fl::Node::create();
    fl::Node* c = fl::Node::create();
    fl::Node* d = fl::Node::create();
    root->addChild(a, 1);
    root->addChild(b, 0);
    root->addChild(c, 1);
    root->addChild(d, -1);
    // The test sorts before each look, so it fixes the order after a sort and says nothing of the
    // order in between.
    root->sortChildren();
    EXPECT_EQ(root->children(), (std::vector<fl::Node*>{d, b, a, c}));
    root->reorderChild(a, 1); // re-ordering to the same z moves it behind its equals
    root->sortChildren();
    EXPECT_EQ(root->children(), (std::vector<fl::Node*>{d, b, c, a}));
    EXPECT_EQ(root->childByTag(-1), d);
}

TEST(NodeTree, AddingANullOrParentedChildAssertsAndChangesNothing) {
    fl::Log::setEcho(false);
    // The log is shared, so it is emptied first; otherwise a line from earlier code could satisfy
    // the checks below.
    fl::Log::clear();
    fl::Node* root = fl::Node::create();
    fl::Node* other = fl::Node::create();
    fl::Node* kid = fl::Node::create();
    root->addChild(nullptr);
    root->addChild(kid);
    other->addChild(kid);
    // The refused calls must leave both parents as they were: the child stays with root, and the
    // other node gets nothing.
    EXPECT_EQ(root->childrenCount(), 1u);
    EXPECT_EQ(other->childrenCount(), 0u);
    EXPECT_TRUE(fl::Log::contains("Assert failed: Node::addChild: child is null"));
    EXPECT_TRUE(fl::Log::contains("Assert failed: Node::addChild: child already has a parent"));
    // A node under itself, directly or through its children, would make the tree a loop.
    fl::Log::clear();
    root->addChild(root);
    fl::Node* grandchild = fl::Node::create();
    kid->addChild(grandchild);
    // The child has to lose its parent first, or the next addChild would be refused for having a
    // parent and the loop check would not be reached.
    kid->removeFromParent();
    grandchild->addChild(kid);
    EXPECT_EQ(root->childrenCount(), 0u);
    EXPECT_EQ(grandchild->childrenCount(), 0u);
    EXPECT_EQ(fl::Log::lines().size(), 4u); // two failed assertions, two lines each
    EXPECT_TRUE(fl::Log::contains("Assert failed: Node::addChild: a node cannot be its own descendant"));
    // The conversion goes up through the parents, so with a loop in the tree it would not return.
    EXPECT_EQ(grandchild->convertToWorldSpace({1, 2}), fl::Vec2(1, 2)); // and transforms still end
}

TEST_F(EngineTest, RemovingAChildStopsItsActionsAndTimers) {
    fl::Node* kid = fl::Node::create();
    scene->addChild(kid);
    // The action lasts 5 seconds and no frame is run, so it cannot end by itself; the count can
    // drop to 0 only through the removal.
    kid->runAction(fl::ActionInterval::create(5));
    EXPECT_EQ(kid->numberOfRunningActions(), 1u);
    // Removal gives up the tree's reference, so the test holds its own to read the node
    // afterwards.
    kid->retain();
    kid->removeFromParent();
    EXPECT_EQ(kid->numberOfRunningActions(), 0u);
    kid->release();
}

namespace {
std::vector<std::string> g_life;
// Each override records its line before it calls the base method, which passes the call on to the
// children. Recording afterwards would list children before their parent.
class Life : public fl::Node {
public:
    std::string name;
    static Life* make(std::string n) {
        auto* l = fl::createAutoreleased<Life>();
        l->name = std::move(n);
        return l;
    }
    void onEnter() override {
        g_life.push_back(name + " enter");
        fl::Node::onEnter();
    }
    void onExit() override {
        g_life.push_back(name + " exit");
        fl::Node::onExit();
    }
    void cleanup() override {
        g_life.push_back(name + " cleanup");
        fl::Node::cleanup();
    }
};
} // namespace

TEST_F(EngineTest, ABranchEntersParentFirstAndIsCleanedUpWithItsParent) {
    g_life.clear();
    Life* parent = Life::make("parent");
    Life* kid = Life::make("kid");
    parent->addChild(kid);
    EXPECT_TRUE(g_life.empty()); // nothing runs off stage
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(kid->isRunning());
    Life* late = Life::make("late");
    kid->addChild(late); // joining a running branch enters at once
    // Removal takes the whole branch off stage before it cleans up any of it, so all three exits
    // come before the first cleanup.
    parent->removeFromParent();
    EXPECT_EQ(g_life, (std::vector<std::string>{"parent enter", "kid enter", "late enter", "parent exit", "kid exit",
                                                "late exit", "parent cleanup", "kid cleanup", "late cleanup"}));
}
