// ZAVLayer: the plain and colour forms, what they draw, their sizes, and window points read in a
// layer's own space.
#include "toolkit/ZAVLayer.h"

#include "engine/render/DrawList.h"

#include "NodeWrapperFixture.h"

#include <algorithm>

namespace {

using ZAVLayerTest = NodeWrapperTest;

// The plain form takes its size from the window. It gives the scene a node to hold others, without
// drawing and without listening for touches until that is switched on.
TEST_F(ZAVLayerTest, APlainLayerIsTransparentAndCoversTheWindow) {
    ZAVLayer* layer = ZAVLayer::layerAdd(scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->typeName(), "Layer");
    EXPECT_EQ(layer->parent(), scene);
    EXPECT_EQ(layer->contentSize(), fl::Size(1024, 768));
    EXPECT_EQ(layer->position(), fl::Vec2(0, 0));
    EXPECT_FALSE(layer->checkTouchEnabled());

    fl::DrawList list;
    fl::buildDrawList(scene, list);
    // Neither the scene nor the plain layer adds a draw command, so whatever the colour tests find
    // in the list comes from their own layers.
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(list.vertices().empty());
}

TEST_F(ZAVLayerTest, ColourLayersAreFilledWithTheTruncatedColour) {
    // Each value keeps its low byte: 300 becomes 44, and 511 is 256 + 255 and becomes 255. With
    // four values and no size, the layer fills the window.
    ZAVLayer* full = ZAVLayer::layerAdd(scene, 300, 0, 511, 128);
    ASSERT_NE(full, nullptr);
    EXPECT_STREQ(full->typeName(), "LayerColor");
    EXPECT_EQ(full->parent(), scene);
    EXPECT_EQ(full->color(), (fl::Color3B{44, 0, 255}));
    EXPECT_EQ(full->opacity(), 128);
    EXPECT_EQ(full->contentSize(), fl::Size(1024, 768));

    // The last two values are width and height. The alpha of 456 wraps to 200.
    ZAVLayer* sized = ZAVLayer::layerAdd(scene, 10, 20, 30, 256 + 200, 300, 100);
    EXPECT_STREQ(sized->typeName(), "LayerColor");
    EXPECT_EQ(sized->opacity(), 200);
    EXPECT_EQ(sized->contentSize(), fl::Size(300, 100));

    // Both draw a filled rectangle: the window and 300 x 100 from the origin.
    fl::DrawList list;
    fl::buildDrawList(scene, list);
    // Each filled layer gives four corner vertices. The sized layer was added second, so its
    // corners are entries 4 to 7.
    ASSERT_EQ(list.vertices().size(), 8u);
    // Starting from 0 is enough because the rectangle begins at the origin: its largest x and y
    // are its width and height.
    float maxX = 0, maxY = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        maxX = std::max(maxX, list.vertices()[i].x);
        maxY = std::max(maxY, list.vertices()[i].y);
        EXPECT_EQ(list.vertices()[i].color, (fl::Color4B{10, 20, 30, 200}));
    }
    EXPECT_FLOAT_EQ(maxX, 300);
    EXPECT_FLOAT_EQ(maxY, 100);

    sized->applyContentSize(50, 60);
    EXPECT_EQ(sized->contentSize(), fl::Size(50, 60));
}

TEST_F(ZAVLayerTest, WindowPointsInTheLayersOwnSpace) {
    ZAVLayer* outer = ZAVLayer::layerAdd(scene);
    outer->applyPosition(10, 10);
    ZAVLayer* inner = ZAVLayer::layerAdd(outer, 0, 0, 0, 255, 200, 200);
    inner->applyPosition(100, 50);
    // Parent offsets add up: the inner layer's corner is at (10 + 100, 10 + 50) = (110, 60) in the
    // window, so (150, 80) lies at (40, 20) in it. For the outer layer just 10 is taken off each
    // axis.
    EXPECT_EQ(inner->ZAVconvertToNodeSpace({150, 80}), fl::Vec2(40, 20));
    EXPECT_EQ(outer->ZAVconvertToNodeSpace({150, 80}), fl::Vec2(140, 70));

    // A rotated layer: a quarter turn clockwise about its bottom-left corner (layers ignore their
    // anchor for position, so the corner sits at the position).
    inner->applyAnchorPoint(0, 0);
    // After a quarter turn clockwise the layer's x axis points down and its y axis points right. A
    // point 20 right and 30 down of the corner therefore reads as x = 30, y = 20. The checks allow
    // a small error for the rotation arithmetic.
    inner->applyRotation(90);
    fl::Vec2 p = inner->ZAVconvertToNodeSpace({110 + 20, 60 - 30}); // 20 right, 30 down of the corner
    EXPECT_NEAR(p.x, 30, 1e-3);
    EXPECT_NEAR(p.y, 20, 1e-3);
}

TEST_F(ZAVLayerTest, CheckTouchEnabledFollowsTheLayersSwitch) {
    ZAVLayer* layer = ZAVLayer::layerAdd(scene, 0, 0, 0, 0);
    EXPECT_FALSE(layer->checkTouchEnabled());
    layer->setTouchEnabled(true);
    EXPECT_TRUE(layer->checkTouchEnabled());
    // A layer registers as a standard touch delegate, and the cast picks that base for the
    // look-up. A menu registers as a targeted one.
    EXPECT_TRUE(fl::Director::instance().touchDispatcher().isRegistered(
        static_cast<fl::StandardTouchDelegate*>(layer)));
}

TEST_F(ZAVLayerTest, AccessorsAndActions) {
    ZAVLayer* layer = ZAVLayer::layerAdd(scene, 255, 255, 255, 255, 100, 100);
    layer->applyPositionX(5);
    layer->applyPositionY(6);
    EXPECT_EQ(layer->fetchPosition(), fl::Vec2(5, 6));
    layer->applyScale(2);
    EXPECT_FLOAT_EQ(layer->fetchScale(), 2);
    // Only y changes here: x keeps the 2 that the uniform scale gave it.
    layer->applyScaleY(4);
    EXPECT_FLOAT_EQ(layer->fetchScaleX(), 2);
    EXPECT_FLOAT_EQ(layer->fetchScaleY(), 4);
    layer->applyTag(3);
    EXPECT_EQ(layer->fetchTag(), 3);
    layer->applyHidden(true);
    fl::DrawList list;
    fl::buildDrawList(scene, list);
    // The layer is opaque white and would be drawn if shown, so the empty list is due to hiding
    // alone.
    EXPECT_TRUE(list.commands().empty());

    ZAVLayer* child = ZAVLayer::layerAdd(layer);
    layer->applyReorder(child, -2);
    EXPECT_EQ(child->zOrder(), -2);
    layer->applyAction(fl::ActionInterval::create(0.1f));
    EXPECT_EQ(layer->fetchRunAction(), 1u);
    // An action of 0.1 s lasts 6 frames at 60 per second, so 7 frames pass its end. The layer is
    // still hidden here, which shows that hiding does not stop its actions.
    frames(7);
    EXPECT_EQ(layer->fetchRunAction(), 0u);
}

} // namespace
