// ZAVButton and ZAVButtonImage: one-item menus placed by btnAdd, taps through the real touch
// dispatch, the row and column layouts, and the item's pictures and enabled state.
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVImage.h"

#include "NodeWrapperFixture.h"

#include <vector>

namespace {

// The object whose member function a button calls.
class Listener : public fl::Node {
public:
    // Senders are kept in the order of the calls, one entry per call, so the size of the vector
    // counts the taps that got through. The pointers are not retained and serve for comparison.
    void pressed(fl::Ref* sender) { senders.push_back(sender); }
    std::vector<fl::Ref*> senders;
};

// Taps are judged by what reaches the listener: a button gets it as target together with
// Listener::pressed, and each accepted tap adds one sender. The play pictures are all 80 x 60, so
// a button centred on a point reaches 40 to each side and 30 up and down. big.png is larger, so
// that a change of picture can be seen in the item's size.
class ZAVButtonTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        NodeWrapperTest::SetUp();
        picture("play.png", 80, 60);
        picture("play_on.png", 80, 60);
        picture("play_off.png", 80, 60);
        picture("big.png", 120, 90);
        listener = new Listener();
    }
    // The listener goes last, after the base class has torn down its part, so it is still alive
    // while buttons that point to it may be around.
    void TearDown() override {
        NodeWrapperTest::TearDown();
        listener->release();
    }

    ZAVButtonImage* playButton() {
        return ZAVButtonImage::imageAdd("play.png", "play_on.png", listener,
                                        menu_selector(Listener::pressed));
    }
    // A menu is looked up as a targeted touch delegate. The cast picks that base of the menu, so
    // the dispatcher is asked about the delegate and not about the node.
    bool registered(ZAVButton* menu) const {
        return fl::Director::instance().touchDispatcher().isRegistered(
            static_cast<fl::TargetedTouchDelegate*>(menu));
    }

    Listener* listener = nullptr;
};

TEST_F(ZAVButtonTest, BtnAddKeepsOnlyTheFirstItemAtThePoint) {
    ZAVButtonImage* item = playButton();
    ZAVButtonImage* other = playButton();
    // The item after the coordinates is accepted by the call but not put into the menu: other ends
    // up without a parent and the menu with one child.
    ZAVButton* menu = ZAVButton::btnAdd(item, scene, 100, 50, other, nullptr);

    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->typeName(), "Menu");
    EXPECT_EQ(menu->parent(), scene);
    EXPECT_EQ(menu->zOrder(), 0);
    EXPECT_EQ(menu->tag(), fl::kNodeTagInvalid);
    ASSERT_EQ(menu->childrenCount(), 1u);
    EXPECT_EQ(menu->children()[0], item);
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_FLOAT_EQ(menu->fetchPositionX(), 100);
    EXPECT_FLOAT_EQ(menu->fetchPositionY(), 50);
    // The point goes to the menu and the item stays at its origin. The local point (40, 30), the
    // middle of an 80 x 60 item, therefore lands on the menu's own position, (100, 50).
    EXPECT_EQ(item->position(), fl::Vec2(0, 0));
    // The item's centre shows at the window point.
    EXPECT_EQ(item->convertToWorldSpace({40, 30}), fl::Vec2(100, 50));
}

TEST_F(ZAVButtonTest, BtnAddWithoutAPointUsesTheWindowCentre) {
    ZAVButtonImage* a = playButton();
    ZAVButtonImage* b = playButton();
    // The item and the parent may come in either order. Without coordinates the menu goes to the
    // middle of the 1024 x 768 window, which is (512, 384).
    ZAVButton* itemFirst = ZAVButton::btnAdd(a, scene);
    // The third argument is a further item and is left out, hence the single child checked below
    // for both menus.
    ZAVButton* parentFirst = ZAVButton::btnAdd(scene, b, playButton());
    for (ZAVButton* menu : {itemFirst, parentFirst}) {
        EXPECT_EQ(menu->parent(), scene);
        EXPECT_FLOAT_EQ(menu->fetchPositionX(), 512);
        EXPECT_FLOAT_EQ(menu->fetchPositionY(), 384);
        EXPECT_EQ(menu->childrenCount(), 1u);
    }
    EXPECT_EQ(a->parent(), itemFirst);
    EXPECT_EQ(b->parent(), parentFirst);
    EXPECT_EQ(a->convertToWorldSpace({40, 30}), fl::Vec2(512, 384));
}

TEST_F(ZAVButtonTest, ATapOnTheItemCallsTheSelectorWithTheItem) {
    ZAVButtonImage* item = playButton();
    ZAVButton::btnAdd(item, scene, 100, 50);

    tap({100, 50});
    ASSERT_EQ(listener->senders.size(), 1u);
    EXPECT_EQ(listener->senders[0], item);

    // The item covers x from 60 to 140 and y from 20 to 80. (139, 79) is just inside, while (145,
    // 50) and (100, 15) in the next taps fall outside and leave the count at 2.
    tap({100 + 39, 50 + 29}); // inside, near the top right corner (item is 80 x 60)
    EXPECT_EQ(listener->senders.size(), 2u);
    tap({100 + 45, 50}); // beside it
    tap({100, 50 - 35}); // below it
    EXPECT_EQ(listener->senders.size(), 2u);
}

TEST_F(ZAVButtonTest, AScaledItemIsHitOverItsScaledArea) {
    ZAVButtonImage* item = playButton();
    item->applyScale(2); // 160 x 120 around (300, 300)
    ZAVButton::btnAdd(item, scene, 300, 300);
    // An offset of 70 and 50 is beyond the unscaled half size of 40 x 30 but within the scaled 80
    // x 60, so this tap counts only if the scale is used. The next one, 90 to the right, is past
    // the scaled edge as well.
    tap({300 + 70, 300 + 50});
    EXPECT_EQ(listener->senders.size(), 1u);
    tap({300 + 90, 300});
    EXPECT_EQ(listener->senders.size(), 1u);
}

TEST_F(ZAVButtonTest, DisabledItemsAndMenusIgnoreTaps) {
    ZAVButtonImage* item = playButton();
    ZAVButton* menu = ZAVButton::btnAdd(item, scene, 200, 200);

    // Three separate switches can silence a button: the item's enabled state, the menu's enabled
    // state and the menu's touch registration. Each is turned off alone and put back before the
    // next, so a lost tap has a single cause.
    item->applyEnabled(false);
    EXPECT_FALSE(item->fetchEnable());
    tap({200, 200});
    EXPECT_TRUE(listener->senders.empty());
    item->applyEnabled(true);
    EXPECT_TRUE(item->fetchEnable());

    menu->applyEnabled(false);
    EXPECT_FALSE(menu->fetchEnable());
    EXPECT_TRUE(registered(menu)); // still a touch receiver, it just does not react
    tap({200, 200});
    EXPECT_TRUE(listener->senders.empty());
    menu->applyEnabled(true);

    ASSERT_TRUE(menu->fetchTouchEnable());
    // Unlike the enabled state, this switch takes the menu out of the touch dispatcher, and
    // turning it on registers it again.
    menu->applyTouchEnabled(false);
    EXPECT_FALSE(menu->fetchTouchEnable());
    EXPECT_FALSE(registered(menu));
    tap({200, 200});
    EXPECT_TRUE(listener->senders.empty());

    menu->applyTouchEnabled(true);
    EXPECT_TRUE(registered(menu));
    tap({200, 200});
    // One sender after four taps: the three made while something was switched off were dropped,
    // not stored for later.
    EXPECT_EQ(listener->senders.size(), 1u);
}

TEST_F(ZAVButtonTest, ItemFormsWithoutACallbackAndWithADisabledPicture) {
    ZAVButtonImage* silent = ZAVButtonImage::imageAdd("play.png", "play_on.png");
    ZAVButton::btnAdd(silent, scene, 100, 100);
    tap({100, 100}); // nothing to call; must simply do nothing
    EXPECT_TRUE(listener->senders.empty());

    ZAVButtonImage* three = ZAVButtonImage::imageAdd("play.png", "play_on.png", "play_off.png");
    ASSERT_NE(three, nullptr);
    ASSERT_NE(three->disabledImage(), nullptr);
    EXPECT_EQ(three->disabledImage()->imageName(), "play_off.png");
    // Disabling swaps which picture is visible: the disabled one replaces the normal one, and
    // enabling swaps them back.
    three->applyEnabled(false);
    EXPECT_TRUE(three->disabledImage()->isVisible());
    EXPECT_FALSE(three->normalImage()->isVisible());
    three->applyEnabled(true);
    EXPECT_TRUE(three->normalImage()->isVisible());
    EXPECT_FALSE(three->disabledImage()->isVisible());

    // The longest form takes three pictures and a callback. It is tapped once enabled and once
    // disabled, so the count stays at 1 after the second tap.
    ZAVButtonImage* full = ZAVButtonImage::imageAdd("play.png", "play_on.png", "play_off.png", listener,
                                                    menu_selector(Listener::pressed));
    ZAVButton::btnAdd(full, scene, 600, 600);
    tap({600, 600});
    ASSERT_EQ(listener->senders.size(), 1u);
    EXPECT_EQ(listener->senders[0], full);
    full->applyEnabled(false);
    tap({600, 600});
    EXPECT_EQ(listener->senders.size(), 1u);
}

TEST_F(ZAVButtonTest, ChangingThePicturesOfAnItem) {
    ZAVButtonImage* item = playButton();
    ZAVButton::btnAdd(item, scene, 100, 100);
    // Both the picture node and the stored name must change, and the item's size has to follow,
    // since that size decides where taps hit.
    item->changeNormalImage("big.png");
    EXPECT_EQ(item->normalImage()->imageName(), "big.png");
    EXPECT_EQ(item->normalImageName(), "big.png");
    EXPECT_FLOAT_EQ(item->fetchWidth(), 120); // the item takes the new normal picture's size
    EXPECT_FLOAT_EQ(item->fetchHeight(), 90);
    item->changeSelectedImage("play_off.png");
    EXPECT_EQ(item->selectedImage()->imageName(), "play_off.png");
    // The normal and the selected picture are children of the item. Had a change added a picture
    // without removing the old one, the count would be above 2.
    EXPECT_EQ(item->childrenCount(), 2u); // the old pictures are gone
    // The larger picture is tappable over its whole size.
    tap({100 + 55, 100 + 40});
    // The tap lies 55 right and 40 up from the centre. That is outside the old half size of 40 x
    // 30 but inside the new 60 x 45, which also shows that the item is still centred on the menu's
    // point.
    EXPECT_EQ(listener->senders.size(), 1u);
}

TEST_F(ZAVButtonTest, BtnAddWithArrayHoldsEveryItemAndIsAddedNowhere) {
    ZAVButtonImage* a = playButton();
    ZAVButtonImage* b = playButton();
    ZAVButtonImage* c = playButton();
    // Children keep the order of the array. The layout calls depend on that order, as the first
    // item goes to the left or to the top.
    ZAVButton* menu = ZAVButton::btnAddWithArray(ZAVArray::setObjects(a, b, c, nullptr));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), nullptr);
    ASSERT_EQ(menu->childrenCount(), 3u);
    EXPECT_EQ(menu->children()[0], a);
    EXPECT_EQ(menu->children()[1], b);
    EXPECT_EQ(menu->children()[2], c);

    // A null array gives an empty menu, not null, so items can be added to it afterwards. The
    // layout tests build their menus this way.
    ZAVButton* empty = ZAVButton::btnAddWithArray(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->childrenCount(), 0u);

    // Something that is not a menu item is left out, with an assertion line.
    ZAVButtonImage* fresh = playButton();
    // An unsuitable element does not end the list: the image is skipped with one log line, and the
    // button after it is still added.
    ZAVButton* mixed =
        ZAVButton::btnAddWithArray(ZAVArray::setObjects(ZAVImage::imageAdd("play.png"), fresh, nullptr));
    ASSERT_EQ(mixed->childrenCount(), 1u);
    EXPECT_EQ(mixed->children()[0], fresh);
    EXPECT_EQ(logLinesWith("Assert failed: ZAVButton::btnAddWithArray: an element is not a menu item"), 1);

    ZAVButtonImage* d = playButton();
    menu->addObject(d);
    EXPECT_EQ(menu->childrenCount(), 4u);
    EXPECT_EQ(d->parent(), menu);
}

// The vectors run in parallel: entry i of sizes, scales and expected belongs to item i, so the
// three must be equally long. Expected values are the centres of the items, measured from the
// menu's origin.
struct LayoutCase {
    const char* name;
    std::vector<fl::Size> sizes; // item content sizes
    std::vector<float> scales;   // one scale per item, both axes
    float padding;
    std::vector<float> expected; // x of each item (row) or y (column)
};

/// The case's items added to `menu`, each of its size and scale, all far from where a layout puts them.
static std::vector<fl::MenuItem*> addItems(ZAVButton* menu, const LayoutCase& c) {
    std::vector<fl::MenuItem*> items;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        // A bare item without target or pictures has no size of its own, so the case can set any
        // size it needs.
        fl::MenuItem* item = fl::MenuItem::create(nullptr, nullptr);
        item->setContentSize(c.sizes[i]);
        item->setScale(c.scales[i]);
        // Both coordinates start off the mark, because a layout must also bring the axis it does
        // not spread along back to 0.
        item->setPosition(999, 999);
        menu->addObject(item);
        items.push_back(item);
    }
    return items;
}

TEST_F(ZAVButtonTest, RowLayoutCentresTheItemsFirstAtTheLeft) {
    // The row's total width is centred on 0. In the first case it is 100 + 10 + 50 = 160, so the
    // row starts at -80, the first centre is -80 + 50 = -30, and the second item begins at 30 with
    // its centre at 55. In the scaled case the second item counts as 100 wide: the total is 210,
    // the start -105, and the centres are -55 and 55. With one item the padding has no effect.
    const LayoutCase cases[] = {
        {"two with padding", {{100, 10}, {50, 10}}, {1, 1}, 10, {-30, 55}},
        {"three without padding", {{40, 10}, {40, 10}, {40, 10}}, {1, 1, 1}, 0, {-40, 0, 40}},
        {"scaled item", {{100, 10}, {50, 10}}, {1, 2}, 10, {-55, 55}},
        {"one item", {{80, 10}}, {1}, 25, {0}},
    };
    for (const LayoutCase& c : cases) {
        ZAVButton* menu = ZAVButton::btnAddWithArray(nullptr);
        const std::vector<fl::MenuItem*> items = addItems(menu, c);
        // A padding of 0 is tested through the call that takes no padding, which must set the
        // items edge to edge.
        if (c.padding == 0)
            menu->alignItemsHorizontally();
        else
            menu->alignItemsHorizontallyWithPadding(c.padding);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_FLOAT_EQ(items[i]->position().x, c.expected[i]) << c.name << " item " << i;
            EXPECT_FLOAT_EQ(items[i]->position().y, 0) << c.name << " item " << i;
        }
    }
}

TEST_F(ZAVButtonTest, ColumnLayoutCentresTheItemsFirstAtTheTop) {
    // The column is filled downwards from its top edge, with y growing upwards. In the first case
    // the height is 40 + 5 + 20 = 65, so the top is 32.5, the first centre 12.5, and the second
    // item starts at -12.5 with its centre at -22.5. In the scaled case the first item counts as
    // 20 high: the total is 50, and the centres are 15 and -15.
    const LayoutCase cases[] = {
        {"two with padding", {{10, 40}, {10, 20}}, {1, 1}, 5, {12.5f, -22.5f}},
        {"three without padding", {{10, 30}, {10, 30}, {10, 30}}, {1, 1, 1}, 0, {30, 0, -30}},
        {"scaled item", {{10, 40}, {10, 20}}, {0.5f, 1}, 10, {15, -15}},
    };
    for (const LayoutCase& c : cases) {
        ZAVButton* menu = ZAVButton::btnAddWithArray(nullptr);
        const std::vector<fl::MenuItem*> items = addItems(menu, c);
        if (c.padding == 0)
            menu->alignItemsVertically();
        else
            menu->alignItemsVerticallyWithPadding(c.padding);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_FLOAT_EQ(items[i]->position().x, 0) << c.name << " item " << i;
            EXPECT_FLOAT_EQ(items[i]->position().y, c.expected[i]) << c.name << " item " << i;
        }
    }
}

TEST_F(ZAVButtonTest, ARowOfButtonsAnswersTapsAtTheLaidOutPlaces) {
    ZAVButtonImage* left = playButton();
    ZAVButtonImage* right = playButton();
    ZAVButton* menu = ZAVButton::btnAddWithArray(ZAVArray::setObjects(left, right, nullptr));
    menu->applyPosition(500, 300);
    scene->addChild(menu);
    // The layout writes positions relative to the menu, so with the menu at (500, 300) the centres
    // are at x = 450 and 550 in the window. The buttons end at 490 and begin again at 510, which
    // leaves 500 free.
    menu->alignItemsHorizontallyWithPadding(20); // 80 + 20 + 80: centres at -50 and +50
    tap({450, 300});
    tap({550, 300});
    tap({500, 300}); // the gap
    ASSERT_EQ(listener->senders.size(), 2u);
    EXPECT_EQ(listener->senders[0], left);
    EXPECT_EQ(listener->senders[1], right);
}

TEST_F(ZAVButtonTest, MenusAreMovedByActionsAndAccessors) {
    ZAVButtonImage* item = playButton();
    ZAVButton* menu = ZAVButton::btnAdd(item, scene, 70, 600);
    // Taps follow the menu: once it is moved away, the old place no longer answers.
    menu->applyPosition(1000000, 1000000); // parked out of sight: no tap reaches it
    tap({70, 600});
    EXPECT_TRUE(listener->senders.empty());
    // Setting x and y one at a time must bring the menu back to the same point, which the next tap
    // proves.
    menu->applyPositionX(70);
    menu->applyPositionY(600);
    tap({70, 600});
    EXPECT_EQ(listener->senders.size(), 1u);

    // A hidden menu takes no taps, although its place and its enabled state are unchanged.
    menu->applyHidden(true);
    tap({70, 600});
    EXPECT_EQ(listener->senders.size(), 1u);
    menu->applyHidden(false);

    menu->applyRotation(30);
    EXPECT_FLOAT_EQ(menu->fetchRotation(), 30);
    menu->applyScaleX(2);
    menu->applyScaleY(3);
    EXPECT_FLOAT_EQ(menu->fetchScaleX(), 2);
    EXPECT_FLOAT_EQ(menu->fetchScaleY(), 3);
    menu->applyTag(11);
    EXPECT_EQ(menu->fetchTag(), 11);
    // The size is read without the scale: it is still 1024 x 768 although the menu is scaled by 2
    // and 3.
    EXPECT_FLOAT_EQ(menu->fetchWidth(), 1024); // a menu covers the window
    EXPECT_FLOAT_EQ(menu->fetchHeight(), 768);

    menu->applyAction(fl::ActionInterval::create(0.5f));
    item->applyAction(fl::ActionInterval::create(0.5f));
    // Running actions are counted per node: the item's action does not add to the count of its
    // menu.
    EXPECT_EQ(menu->fetchRunAction(), 1u);
    EXPECT_EQ(item->fetchRunAction(), 1u);
}

} // namespace
