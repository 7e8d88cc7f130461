// Menus: a touch that starts on an enabled item is claimed and swallowed; the item fires at
// touch-up only if the finger is still on it.
#include "../EngineFixture.h"

#include "engine/media/Files.h"
#include "engine/scene/Menu.h"

#include <filesystem>
#include <unistd.h>

namespace {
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
        dir = std::filesystem::temp_directory_path() / ("florimbo-menu-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string why;
        ASSERT_TRUE(fl::Texture::encodePngFile((dir / "button.png").string(), 80, 60,
                                               std::vector<uint8_t>(80 * 60 * 4, 200), why));
        fl::Files::setAssetDirectory(dir.string());
        target = Target::make();
        target->setTouchEnabled(true);
        scene->addChild(target);
        item = fl::MenuItemImage::create("button.png", "button.png", target, menu_selector(Target::onTap));
        menu = fl::Menu::createWithItems({item});
        target->addChild(menu);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fl::TextureCache::instance().removeAllTextures();
    }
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
    fl::Rect box = item->nodeToWorldTransform().applyToRect({0, 0, 80, 60});
    EXPECT_FLOAT_EQ(box.midX(), 512);
    EXPECT_FLOAT_EQ(box.midY(), 384);
}

TEST_F(MenuTest, TapOnTheItemFiresOnceAndIsSwallowed) {
    tapAt({512, 384}, {530, 400});
    EXPECT_EQ(target->fired, 1);
    EXPECT_EQ(target->sender, item);
    EXPECT_EQ(target->heard, 0); // the layer never saw the touch
}

TEST_F(MenuTest, FingerThatLeavesTheItemFiresNothing) {
    tapAt({512, 384}, {800, 700});
    EXPECT_EQ(target->fired, 0);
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
