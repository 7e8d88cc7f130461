// Menus: a touch that starts on an enabled item is claimed and swallowed; the item fires at
// touch-up only if the finger is still on it.
#include "FreshFolder.h"
#include "../EngineFixture.h"

#include "engine/media/Files.h"
#include "engine/scene/Menu.h"

#include <filesystem>
#include <unistd.h>

namespace {
// Drives a small menu with simulated touches and checks what the item's target and the layer
// around it receive. The fixture makes one touch-enabled layer that is both the item's callback
// target and the menu's parent, so two counters tell the outcomes apart: fired counts callbacks,
// heard counts touch-began calls that the menu let through. Test points are in design coordinates,
// and the driver turns them into view coordinates before it sends them. The button picture has to
// be on disk, and its folder set as the asset directory, before the item is created from its file
// name.
class Target : public fl::Layer {
public:
    int fired = 0, heard = 0;
    fl::Ref* sender = nullptr;
    static Target* make() { return fl::createAutoreleased<Target>(); }
    void onTap(fl::Ref* s) {
        ++fired;
        sender = s;
    }
    void touchesBegan(const std::vector<fl::Touch*>&) override { ++heard; }
};
} // namespace

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fl_test::makeFreshFolder("menu-test");
        std::filesystem::create_directories(dir);
        std::string why;
        // The buffer is 80 * 60 * 4 = 19200 bytes, four per pixel. With its centre at (512, 384)
        // the item covers x 472 to 552 and y 354 to 414, and the tap points in the tests depend on
        // that box.
        ASSERT_TRUE(fl::Texture::encodePngFile((dir / "button.png").string(), 80, 60,
                                               std::vector<uint8_t>(80 * 60 * 4, 200), why));
        fl::Files::setAssetDirectory(dir.string());
        target = Target::make();
        target->setTouchEnabled(true);
        scene->addChild(target);
        // One file serves as both pictures; the tests tell them apart by which image node is
        // visible, not by pixels.
        item = fl::MenuItemImage::create("button.png", "button.png", target, menu_selector(Target::onTap));
        menu = fl::Menu::createWithItems({item});
        // As a child of the layer the menu is hidden with it, and a touch the menu does not claim
        // can still reach the layer.
        target->addChild(menu);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The cache is shared by the whole program, so it is emptied here; a later test that uses
        // the same file name then reads its own file.
        fl::TextureCache::instance().removeAllTextures();
    }
    // No move is sent between down and up, so the release point alone must tell the menu whether
    // the finger is still on the item.
    void tapAt(fl::Vec2 down, fl::Vec2 up) {
        driver.touchDown(0, driver.designToView(down));
        driver.touchUp(0, driver.designToView(up));
    }
    std::filesystem::path dir;
    Target* target = nullptr;
    fl::MenuItemImage* item = nullptr;
    fl::Menu* menu = nullptr;
};

TEST_F(MenuTest, DefaultMenuSitsAtTheWindowCentreAndItemsKeepTheirPlace) {
    EXPECT_EQ(menu->position(), fl::Vec2(512, 384));
    // The item's own rectangle is taken through every ancestor's transform, so the check covers
    // the menu's position and the item's anchor together.
    fl::Rect box = item->nodeToWorldTransform().applyToRect({0, 0, 80, 60});
    EXPECT_FLOAT_EQ(box.midX(), 512);
    EXPECT_FLOAT_EQ(box.midY(), 384);
}

TEST_F(MenuTest, TapOnTheItemFiresOnceAndIsSwallowed) {
    // The release is 18 right of and 16 above the centre, within the half sizes 40 and 30, so it
    // still counts as on the item.
    tapAt({512, 384}, {530, 400});
    EXPECT_EQ(target->fired, 1);
    EXPECT_EQ(target->sender, item);
    EXPECT_EQ(target->heard, 0); // the layer never saw the touch
}

TEST_F(MenuTest, FingerThatLeavesTheItemFiresNothing) {
    tapAt({512, 384}, {800, 700});
    EXPECT_EQ(target->fired, 0);
    // The touch was claimed when it began, so the layer hears nothing of it even though no item
    // fired.
    EXPECT_EQ(target->heard, 0);
}

TEST_F(MenuTest, TouchStartingOffTheItemGoesToTheLayer) {
    tapAt({100, 100}, {512, 384});
    EXPECT_EQ(target->fired, 0);
    EXPECT_EQ(target->heard, 1);
}

TEST_F(MenuTest, DisabledItemOrMenuOrHiddenAncestorIgnoresTaps) {
    item->setEnabled(false);
    tapAt({512, 384}, {512, 384});
    item->setEnabled(true);
    menu->setEnabled(false);
    tapAt({512, 384}, {512, 384});
    menu->setEnabled(true);
    // Hiding the layer makes the menu inside it ignore the touch, but the layer itself still hears
    // it; that is the third count of heard.
    target->setVisible(false);
    tapAt({512, 384}, {512, 384});
    EXPECT_EQ(target->fired, 0);
    EXPECT_EQ(target->heard, 3);
    target->setVisible(true);
    tapAt({512, 384}, {512, 384});
    EXPECT_EQ(target->fired, 1);
}

TEST_F(MenuTest, SelectedPictureShowsWhileTheFingerIsDown) {
    ASSERT_NE(item->selectedImage(), nullptr);
    driver.touchDown(0, driver.designToView({512, 384}));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    EXPECT_FALSE(item->normalImage()->isVisible());
    driver.touchUp(0, driver.designToView({512, 384}));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());
}

TEST_F(MenuTest, TheSelectionFollowsTheFingerAndAComeBackStillFires) {
    driver.touchDown(0, driver.designToView({512, 384}));
    // Leaving the item clears the highlight but does not end the claim, which is why the move back
    // can select it again.
    driver.touchMove(0, driver.designToView({800, 700}));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->normalImage()->isVisible());
    driver.touchMove(0, driver.designToView({520, 390}));
    EXPECT_TRUE(item->isSelected());
    driver.touchUp(0, driver.designToView({520, 390}));
    EXPECT_EQ(target->fired, 1);
    EXPECT_EQ(target->heard, 0);
}

TEST_F(MenuTest, TheTouchAreaTurnsAndGrowsWithTheItem) {
    // A quarter turn about the centre swaps the half sizes to 30 and 40, so the item covers x 482
    // to 542 and y 344 to 424: 550 is off and 420 is on. Doubled, it reaches x = 512 + 80 = 592,
    // between the taps at 590 and 595.
    struct Case {
        const char* name;
        float rotation, scale;
        fl::Vec2 tap;
        bool fires;
    } cases[] = {
        {"plain, inside the right edge", 0, 1, {550, 384}, true},
        {"plain, beyond the top edge", 0, 1, {512, 416}, false},
        {"quarter turn: the right edge comes in", 90, 1, {550, 384}, false},
        {"quarter turn: the top edge goes out", 90, 1, {512, 420}, true},
        {"doubled: far right still on it", 0, 2, {590, 384}, true},
        {"doubled: beyond the doubled edge", 0, 2, {595, 384}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->setRotation(c.rotation);
        item->setScale(c.scale);
        // fired keeps growing over the cases, so each one checks the difference.
        int before = target->fired;
        tapAt(c.tap, c.tap);
        EXPECT_EQ(target->fired - before, c.fires ? 1 : 0);
    }
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledPicture) {
    std::string why;
    ASSERT_TRUE(fl::Texture::encodePngFile((dir / "grey.png").string(), 80, 60,
                                           std::vector<uint8_t>(80 * 60 * 4, 90), why));
    // This item is never added to a menu; switching pictures must work on the item alone.
    auto* three = fl::MenuItemImage::create("button.png", "button.png", "grey.png", target,
                                            menu_selector(Target::onTap));
    ASSERT_NE(three->disabledImage(), nullptr);
    EXPECT_FALSE(three->disabledImage()->isVisible());
    three->setEnabled(false);
    EXPECT_TRUE(three->disabledImage()->isVisible());
    EXPECT_FALSE(three->normalImage()->isVisible());
    three->setEnabled(true);
    EXPECT_TRUE(three->normalImage()->isVisible());
    EXPECT_FALSE(three->disabledImage()->isVisible());
}

TEST_F(MenuTest, ASecondFingerTakesOverAndTheHeldOneNeverFires) {
    driver.touchDown(0, driver.designToView({512, 384}));
    EXPECT_TRUE(item->isSelected());
    driver.touchDown(1, driver.designToView({900, 700})); // off the item: the held finger is cancelled
    EXPECT_FALSE(item->isSelected());
    // Finger 0 lifts right on the item, yet nothing fires, because the second touch ended its
    // hold.
    driver.touchUp(0, driver.designToView({512, 384}));
    driver.touchUp(1, driver.designToView({900, 700}));
    EXPECT_EQ(target->fired, 0);
    driver.touchDown(0, driver.designToView({512, 384}));
    driver.touchDown(1, driver.designToView({515, 380})); // on the item: the new finger fires it once
    driver.touchUp(1, driver.designToView({515, 380}));
    driver.touchUp(0, driver.designToView({512, 384}));
    EXPECT_EQ(target->fired, 1);
}

namespace {
class Dismisser : public fl::Ref {
public:
    fl::Node* menu = nullptr;
    int calls = 0;
    void dismiss(fl::Ref*) {
        ++calls;
        menu->removeFromParent(); // the menu (and this item) may be freed right here
    }
};
} // namespace

TEST_F(MenuTest, AnItemMayRemoveItsOwnMenuWhenItFires) {
    Dismisser d;
    item->setTarget(&d, menu_selector(Dismisser::dismiss));
    d.menu = menu;
    tapAt({512, 384}, {512, 384});
    EXPECT_EQ(d.calls, 1);
    EXPECT_EQ(target->childrenCount(), 0u);
    // Frames run between the taps so that objects waiting for release are gone before the next
    // touch arrives.
    driver.frames(2);
    tapAt({512, 384}, {512, 384}); // nothing left to hear it but the layer
    EXPECT_EQ(target->heard, 1);
}

TEST_F(MenuTest, AnItemTakenAwayUnderTheFingerIsForgottenNotTouched) {
    driver.touchDown(0, driver.designToView({512, 384}));
    ASSERT_TRUE(item->isSelected());
    menu->removeChild(item); // the game drops the button while it is held
    driver.frames(1);        // ... and it is freed at the frame's end
    driver.touchMove(0, driver.designToView({515, 384}));
    driver.touchUp(0, driver.designToView({515, 384}));
    EXPECT_EQ(target->fired, 0);
    EXPECT_EQ(menu->state(), fl::Menu::State::Waiting);
    // The menu is ready for the next touch.
    auto* again = fl::MenuItemImage::create("button.png", "button.png", target, menu_selector(Target::onTap));
    // The new item is given no position, so it sits at the menu's origin, (512, 384), where the
    // tap goes.
    menu->addChild(again);
    tapAt({512, 384}, {512, 384});
    EXPECT_EQ(target->fired, 1);
}

TEST_F(MenuTest, OfTwoOverlappingItemsTheOneDrawnOnTopIsHit) {
    Target* other = Target::make();
    // Nothing in the scene holds this layer, so the test keeps a reference for as long as an item
    // may call it.
    fl::RefPtr<Target> keep(other);
    auto* below = fl::MenuItemImage::create("button.png", "button.png", other, menu_selector(Target::onTap));
    menu->addChild(below, -1); // added last but drawn under the first item
    tapAt({512, 384}, {512, 384});
    EXPECT_EQ(target->fired, 1);
    EXPECT_EQ(other->fired, 0);
    // No frame is run between the reorder and the tap, so the hit test has to honour the new z by
    // itself.
    menu->reorderChild(item, -2); // now the first item goes under
    tapAt({512, 384}, {512, 384});
    EXPECT_EQ(other->fired, 1);
    EXPECT_EQ(target->fired, 1);
}
