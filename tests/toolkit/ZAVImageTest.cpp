// ZAVImage: creation forms, the in-place picture swap, the sprite-frame look-ups and the accessors
// with conversions (alpha and tint bytes, the inverted anchor switch).
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVMemoryManagement.h"

#include "NodeWrapperFixture.h"

#include <cmath>
#include <limits>

namespace {

// The two pictures differ in width and in height, so a swap from one to the other shows in each
// dimension.
class ZAVImageTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        NodeWrapperTest::SetUp();
        picture("leaf.png", 40, 20);
        picture("flower.png", 64, 32);
    }
};

TEST_F(ZAVImageTest, ImageAddPlacesTheSpriteInItsParent) {
    ZAVImage* placed = ZAVImage::imageAdd(scene, "leaf.png", 100, 200);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), scene);
    EXPECT_EQ(placed->position(), fl::Vec2(100, 200));
    EXPECT_EQ(placed->zOrder(), 0);
    EXPECT_EQ(placed->tag(), fl::kNodeTagInvalid);
    EXPECT_STREQ(placed->typeName(), "Sprite");
    EXPECT_EQ(placed->imageName(), "leaf.png");
    EXPECT_FLOAT_EQ(placed->fetchWidth(), 40);
    EXPECT_FLOAT_EQ(placed->fetchHeight(), 20);
    EXPECT_TRUE(placed->isRunning());

    // Without coordinates the sprite is still added to the parent, at the parent's origin.
    ZAVImage* unplaced = ZAVImage::imageAdd(scene, "leaf.png");
    EXPECT_EQ(unplaced->parent(), scene);
    EXPECT_EQ(unplaced->position(), fl::Vec2(0, 0));

    ZAVImage* loose = ZAVImage::imageAdd("flower.png");
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_FLOAT_EQ(loose->fetchWidth(), 64);
    // Autoreleased: the scene holds the added ones, the pool the loose one.
    EXPECT_EQ(placed->referenceCount(), 2);
    // A loose sprite has just the pool's reference, while the placed one has the parent's as well.
    EXPECT_EQ(loose->referenceCount(), 1);
    // The frame that follows empties the pool. Without this retain the loose sprite would be freed
    // there, and reading its count would touch freed memory.
    loose->retain();
    frame();
    EXPECT_EQ(placed->referenceCount(), 1);
    EXPECT_EQ(loose->referenceCount(), 1);
    loose->release();
}

TEST_F(ZAVImageTest, AMissingPictureGivesAnEmptySpriteAndALogLine) {
    ZAVImage* image = ZAVImage::imageAdd(scene, "no_such_picture.png", 10, 10);
    // A failed load still returns a sprite, with size 0 and its place in the parent, so a caller
    // that tests for null will not notice the failure. The log line is the sign of it.
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->fetchWidth(), 0);
    EXPECT_GE(logLinesWith("no_such_picture.png"), 1);
}

TEST_F(ZAVImageTest, ImageChangeKeepsTransformAndRunningActions) {
    ZAVImage* image = ZAVImage::imageAdd(scene, "leaf.png", 300, 400);
    // Each property is set to something other than its usual default, so a swap that rebuilt the
    // sprite or reset its state would be caught below.
    image->applyScaleX(2);
    image->applyScaleY(3);
    image->applyRotation(45);
    image->applyAnchorPoint(0, 1);
    image->applyFlipX(true);
    image->applyColor(10, 20, 30);
    image->applyAction(fl::ActionInterval::create(1.0f));
    frames(10);
    ASSERT_EQ(image->fetchRunAction(), 1u);

    // The swap happens in the same object: the pointer, the parent and the running action stay,
    // while texture, rectangle, size and name change.
    image->imageChange("flower.png");

    EXPECT_EQ(image->imageName(), "flower.png");
    // The texture must be the very object the cache holds under that file name, not a second load
    // of it.
    EXPECT_EQ(image->texture(), fl::TextureCache::instance().textureForKey("flower.png"));
    EXPECT_FLOAT_EQ(image->fetchWidth(), 64);
    EXPECT_FLOAT_EQ(image->fetchHeight(), 32);
    // The rectangle has to grow with the new picture. The old 40 x 20 would show just a part of
    // it.
    EXPECT_EQ(image->textureRect(), fl::Rect(0, 0, 64, 32));
    EXPECT_EQ(image->fetchPosition(), fl::Vec2(300, 400));
    EXPECT_FLOAT_EQ(image->fetchScaleX(), 2);
    EXPECT_FLOAT_EQ(image->fetchScaleY(), 3);
    EXPECT_FLOAT_EQ(image->fetchRotation(), 45);
    EXPECT_EQ(image->anchorPoint(), fl::Vec2(0, 1));
    EXPECT_TRUE(image->isFlipX());
    EXPECT_EQ(image->color(), (fl::Color3B{10, 20, 30}));
    EXPECT_EQ(image->fetchRunAction(), 1u);
    // The action goes on to its end on the new picture: 1 s is 60 frames, 10 have run.
    frames(49);
    // That makes 59 of the 60 frames, so the action is still running. Two more pass the end. Had
    // the swap restarted it, it would still be running then.
    EXPECT_EQ(image->fetchRunAction(), 1u);
    frames(2);
    EXPECT_EQ(image->fetchRunAction(), 0u);
}

TEST_F(ZAVImageTest, AlphaIsTruncatedToAnIntegerAndKeepsItsLowByte) {
    // -1 truncates to -1, which as an unsigned integer is 0xffffffff: low byte 255. Values beyond
    // any integer (NaN, infinities) give 0.
    struct Case {
        float alpha;
        uint8_t opacity;
    } cases[] = {{0, 0},
                 {200, 200},
                 {127.9f, 127},
                 {255.9f, 255},
                 {256, 0},
                 {300, 44},
                 {-1, 255},
                 {-0.5f, 0},
                 {-255.5f, 1},
                 {65536 + 7.5f, 7},
                 {1e10f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 0}};
    ZAVImage* image = ZAVImage::imageAdd(scene, "leaf.png", 0, 0);
    // One sprite serves all the cases, so each value also has to replace the one before it.
    // Traced: 300 is 256 + 44 and gives 44, -255.5 truncates to -255 and gives 1, and 65543.5
    // truncates to 65543, which is 65536 + 7, and gives 7.
    for (const Case& c : cases) {
        image->applyAlpha(c.alpha);
        EXPECT_EQ(image->opacity(), c.opacity) << "alpha " << c.alpha;
        // The getter returns the stored byte as a float, so what is read back can differ from what
        // was set: after 300 it gives 44.
        EXPECT_EQ(image->fetchAlpha(), float(c.opacity)) << "alpha " << c.alpha;
    }
    // 1e10 is past 32 bits and a multiple of 256: the wrap does not depend on an integer cast.
    EXPECT_EQ(ZAVLowByte(1e10 + 3), 3);

    // The same conversion on buttons and menus.
    ZAVButtonImage* item = ZAVButtonImage::imageAdd("leaf.png", "flower.png");
    ZAVButton* menu = ZAVButton::btnAdd(item, scene, 50, 50);
    // The button hands the converted value on to its picture, so both must show 44. For the menu,
    // -2 wraps to 254.
    item->applyAlpha(300);
    menu->applyAlpha(-2);
    EXPECT_EQ(item->opacity(), 44);
    EXPECT_EQ(item->normalImage()->opacity(), 44);
    EXPECT_EQ(menu->fetchAlpha(), 254.0f);
}

TEST_F(ZAVImageTest, TintValuesKeepTheirLowByte) {
    ZAVImage* image = ZAVImage::imageAdd(scene, "leaf.png", 0, 0);
    // Tint values wrap and are not clamped: 300 becomes 44, -1 becomes 255 and 256 becomes 0. A
    // caller who passes 256 for full brightness gets none.
    image->applyColor(300, -1, 256);
    EXPECT_EQ(image->color(), (fl::Color3B{44, 255, 0}));
    image->applyColor(255, 128, 0);
    EXPECT_EQ(image->color(), (fl::Color3B{255, 128, 0}));

    ZAVButtonImage* item = ZAVButtonImage::imageAdd("leaf.png", "flower.png");
    // Buttons take fractions, which are cut off before the wrap: 300.7 becomes 300 and then 44,
    // 255.9 becomes 255. The tint also reaches the normal and the selected picture.
    item->applyColor(300.7f, 255.9f, -1.0f);
    EXPECT_EQ(item->color(), (fl::Color3B{44, 255, 255}));
    EXPECT_EQ(item->normalImage()->color(), (fl::Color3B{44, 255, 255}));
    EXPECT_EQ(item->selectedImage()->color(), (fl::Color3B{44, 255, 255}));
}

TEST_F(ZAVImageTest, IgnoreAnchorFlagIsInvertedWhenSetAndReportedAsIs) {
    ZAVImage* image = ZAVImage::imageAdd(scene, "leaf.png", 100, 100); // 40 x 20, anchor at the centre
    // The setter turns its argument round and the getter does not, so passing false makes the
    // getter return true. Writing back a value that was read flips the setting.
    image->applyIgnoreAnchorePoint(false);
    EXPECT_TRUE(image->ignoreAnchorPointForPosition());
    EXPECT_TRUE(image->fetchIgnoreAnchorePoint());
    EXPECT_EQ(image->boundingBox(), fl::Rect(100, 100, 40, 20)); // placed by its bottom-left corner

    image->applyIgnoreAnchorePoint(true);
    EXPECT_FALSE(image->ignoreAnchorPointForPosition());
    EXPECT_FALSE(image->fetchIgnoreAnchorePoint());
    // With the anchor at the centre, half the size is taken off the position: 100 - 20 = 80 and
    // 100 - 10 = 90.
    EXPECT_EQ(image->boundingBox(), fl::Rect(80, 90, 40, 20)); // placed by its anchor

    // Menus ignore their anchor by default; passing true makes the menu use it.
    ZAVButton* menu = ZAVButton::btnAdd(ZAVButtonImage::imageAdd("leaf.png", "flower.png"), scene, 10, 10);
    EXPECT_TRUE(menu->fetchIgnoreAnchorePoint());
    menu->applyIgnoreAnchorePoint(true);
    EXPECT_FALSE(menu->fetchIgnoreAnchorePoint());
}

TEST_F(ZAVImageTest, SettersReachTheNode) {
    ZAVImage* image = ZAVImage::imageAdd(scene, "leaf.png", 0, 0);
    image->applyPosition(12, 34);
    image->applyPositionX(56);
    // Setting x leaves the y of 34 from the call before it. The y setter is then checked the same
    // way against x.
    EXPECT_EQ(image->fetchPosition(), fl::Vec2(56, 34));
    image->applyPositionY(78);
    EXPECT_FLOAT_EQ(image->fetchPositionX(), 56);
    EXPECT_FLOAT_EQ(image->fetchPositionY(), 78);
    image->applyScale(1.5f);
    EXPECT_FLOAT_EQ(image->fetchScale(), 1.5f);
    EXPECT_FLOAT_EQ(image->fetchScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(image->fetchScaleY(), 1.5f);
    image->applyTag(7);
    EXPECT_EQ(image->fetchTag(), 7);
    EXPECT_EQ(scene->childByTag(7), image);

    // The argument is the opposite of visibility: true hides the sprite.
    image->applyHidden(true);
    EXPECT_FALSE(image->isVisible());
    image->applyHidden(false);
    EXPECT_TRUE(image->isVisible());

    image->applyFlipY(true);
    EXPECT_TRUE(image->isFlipY());
    EXPECT_FALSE(image->isFlipX());

    ZAVImage* first = ZAVImage::imageAdd("leaf.png");
    ZAVImage* second = ZAVImage::imageAdd("flower.png");
    image->addObject(first);
    image->addObject(second);
    EXPECT_EQ(first->parent(), image);
    EXPECT_EQ(first->zOrder(), 0);
    // The new order value can be read at once, but the child list is looked at only after
    // sortChildren. The first child was added before the second, so finding it at the back shows
    // that the sort went by order value and not by time of adding.
    image->applyReorder(first, 5);
    EXPECT_EQ(first->zOrder(), 5);
    image->sortChildren();
    EXPECT_EQ(image->children().back(), first);
}

TEST_F(ZAVImageTest, SpriteFramesAndFrameNames) {
    // A null frame gives null and, as the empty log at the end of this test shows, no message. An
    // unknown frame name, in contrast, is logged.
    EXPECT_EQ(ZAVImage::imageAddWithSpriteFrame(nullptr), nullptr);

    fl::Texture* sheet = fl::TextureCache::instance().addImage("flower.png");
    // The frame is a 16 x 12 piece of the 64 x 32 sheet. A sprite made from it shares the sheet's
    // texture but takes its rectangle and size from the frame.
    fl::SpriteFrame* petal = fl::SpriteFrame::create(sheet, fl::Rect(8, 4, 16, 12));
    // The frame has to be in the cache under its name before the look-up by name below can find
    // it.
    fl::SpriteFrameCache::instance().addSpriteFrame(petal, "petal");

    ZAVImage* fromFrame = ZAVImage::imageAddWithSpriteFrame(petal);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->texture(), sheet);
    EXPECT_EQ(fromFrame->textureRect(), fl::Rect(8, 4, 16, 12));
    EXPECT_FLOAT_EQ(fromFrame->fetchWidth(), 16);

    ZAVImage* byName = ZAVImage::imageAddWithSpriteFrameName("petal");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->textureRect(), fl::Rect(8, 4, 16, 12));
    EXPECT_TRUE(fl::Log::lines().empty());
}

TEST_F(ZAVImageTest, AnUnknownFrameNameLogsTheAssertionAndGivesNull) {
    EXPECT_EQ(ZAVImage::imageAddWithSpriteFrameName("bee_wing.png"), nullptr);
    EXPECT_EQ(logLinesWith("Assert failed: Invalid spriteFrameName: bee_wing.png"), 1);

    // A very long name is cut at 255 characters in the message.
    fl::Log::clear();
    std::string longName(300, 'x');
    EXPECT_EQ(ZAVImage::imageAddWithSpriteFrameName(longName), nullptr);
    // The earlier message begins with the same words, so the count of 1 holds only because the log
    // was cleared in between.
    ASSERT_EQ(logLinesWith("Assert failed: Invalid spriteFrameName: "), 1);
    EXPECT_EQ(logLinesWith("Invalid spriteFrameName: " + std::string(255, 'x')), 1);
    // A run of 255 characters was found and one of 256 is not, which pins the cut to exactly 255.
    EXPECT_EQ(logLinesWith(std::string(256, 'x')), 0);
}

TEST_F(ZAVImageTest, MemoryManagementDropsCachedPictures) {
    // The two pictures differ in who holds them: leaf.png is used by a sprite, flower.png by the
    // cache alone. That is what separates unused from used in the first call.
    ZAVImage* shown = ZAVImage::imageAdd(scene, "leaf.png", 0, 0);
    fl::TextureCache::instance().addImage("flower.png"); // cached, shown by nobody
    ASSERT_EQ(fl::TextureCache::instance().count(), 2u);

    ZAVMemoryManagement::releaseUnusedImageCatch();
    EXPECT_EQ(fl::TextureCache::instance().textureForKey("flower.png"), nullptr);
    EXPECT_NE(fl::TextureCache::instance().textureForKey("leaf.png"), nullptr);

    // This call reports through the log: one line naming the picture that is left and one with the
    // total.
    ZAVMemoryManagement::fetchImageCatchMemory();
    EXPECT_EQ(logLinesWith("\"leaf.png\""), 1);
    EXPECT_EQ(logLinesWith("1 textures"), 1);

    // Dropping by name also removes a picture that is in use. The cache forgets it, and the sprite
    // goes on with the texture it already has.
    ZAVMemoryManagement::releaseImageCatchForName("leaf.png");
    EXPECT_EQ(fl::TextureCache::instance().count(), 0u);
    EXPECT_EQ(shown->texture()->width(), 40); // the sprite keeps its picture

    // The cache is empty at this point, so both pictures are loaded again to give the last call
    // something to drop.
    fl::TextureCache::instance().addImage("leaf.png");
    fl::TextureCache::instance().addImage("flower.png");
    ZAVMemoryManagement::releaseAllImageCatch();
    EXPECT_EQ(fl::TextureCache::instance().count(), 0u);
}

} // namespace
