// ZAV touch menus: when each variant fires, how drags move the highlight, that the scene's own touch
// layer still sees the touches, and the scrolling menu's tap-or-swipe rule.
#include "toolkit/ZAVTouchMenus.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVScrollingMenu.h"

#include "NodeWrapperFixture.h"

namespace {

/// Records what its items and touch callbacks saw.
class Witness : public fl::Layer {
public:
    // The new layer belongs to the autorelease pool; it outlives the set-up because SetUp adds it
    // to the scene.
    static Witness* create() { return fl::createAutoreleased<Witness>(); }
    // Stores the sender, so a test can check which item fired as well as how often.
    void pressed(fl::Ref* sender) { fired.push_back(sender); }
    void touchesBegan(const std::vector<fl::Touch*>&) override { ++layerDowns; }
    void touchesEnded(const std::vector<fl::Touch*>&) override { ++layerUps; }
    std::vector<fl::Ref*> fired;
    int layerDowns = 0, layerUps = 0;
};

class ZAVTouchMenusTest : public NodeWrapperTest {
protected:
    // The witness listens for touches itself, beside the menus under test. Its counters therefore
    // tell whether a menu let a touch through or swallowed it.
    void SetUp() override {
        NodeWrapperTest::SetUp();
        picture("btn.png", 100, 50);
        witness = Witness::create();
        witness->setTouchEnabled(true);
        scene->addChild(witness);
    }
    // The last touch is still held after up(), so it is released here, before the base class takes
    // the fixture down.
    void TearDown() override {
        if (touch_) touch_->release();
        NodeWrapperTest::TearDown();
    }
    // The position is relative to the menu that will hold the item: at -100, 0 in a menu at 300,
    // 200 it is centred on window point 200, 200 and covers x from 150 to 250.
    ZAVButtonImage* item(float x, float y) {
        ZAVButtonImage* i =
            ZAVButtonImage::imageAdd("btn.png", "btn.png", witness, menu_selector(Witness::pressed));
        i->setPosition(x, y);
        return i;
    }
    // One finger through the real dispatch; points are window points, origin bottom left.
    void down(float x, float y) {
        // up() leaves the finished touch in place, so a second touch-down has to give up the old
        // one first.
        if (touch_) touch_->release();
        // Touch points count y from the top of the 768-point window, so a test's y of 200 becomes
        // 568.
        touch_ = new fl::Touch(7, {x, 768 - y});
        send(fl::TouchDispatcher::Phase::Began);
    }
    void move(float x, float y) {
        // Changes the existing touch instead of making a new one, so the menu sees one continuous
        // finger. A down() must have come first, or touch_ is null.
        touch_->moveTo({x, 768 - y});
        send(fl::TouchDispatcher::Phase::Moved);
    }
    void up() { send(fl::TouchDispatcher::Phase::Ended); }
    void send(fl::TouchDispatcher::Phase phase) {
        fl::Director::instance().touchDispatcher().dispatch(phase, {touch_});
    }

    Witness* witness = nullptr;

private:
    fl::Touch* touch_ = nullptr;
};

TEST_F(ZAVTouchMenusTest, BeganAndMoveMenusFireOnceAtTouchDownAndNeverOnDrags) {
    struct Case {
        const char* name;
        // A plain function pointer lets one test body drive both classes. The lambdas capture
        // nothing, so they convert to it, and they spell out the base return type to match it
        // exactly.
        ZAVButton* (*build)(fl::Node* parent, float x, float y, fl::MenuItem* a, fl::MenuItem* b);
    };
    const Case cases[] = {
        {"ZAVBeganMenu",
         [](fl::Node* p, float x, float y, fl::MenuItem* a, fl::MenuItem* b) -> ZAVButton* {
             return ZAVBeganMenu::btnAdd(p, x, y, a, b, nullptr);
         }},
        {"ZAVMoveMenu",
         [](fl::Node* p, float x, float y, fl::MenuItem* a, fl::MenuItem* b) -> ZAVButton* {
             return ZAVMoveMenu::btnAdd(p, x, y, a, b, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one witness, so its records start afresh for each menu.
        witness->fired.clear();
        witness->layerDowns = witness->layerUps = 0;
        ZAVButtonImage* a = item(-100, 0);
        ZAVButtonImage* b = item(100, 0);
        ZAVButton* menu = c.build(scene, 300, 200, a, b);
        ASSERT_EQ(menu->childrenCount(), 2u);
        EXPECT_EQ(a->position(), fl::Vec2(-100, 0)); // no alignment

        down(200, 200); // on a
        EXPECT_EQ(witness->fired, std::vector<fl::Ref*>{a});
        EXPECT_TRUE(a->isSelected());
        frames(30);     // holding the finger fires nothing more
        move(400, 200); // onto b: the highlight follows, nothing fires
        EXPECT_FALSE(a->isSelected());
        EXPECT_TRUE(b->isSelected());
        up();
        EXPECT_FALSE(b->isSelected());
        EXPECT_EQ(witness->fired, std::vector<fl::Ref*>{a});
        // The scene's own layer saw the touch: priority 0, not swallowed.
        EXPECT_EQ(witness->layerDowns, 1);
        EXPECT_EQ(witness->layerUps, 1);

        // The layer also receives the touches from here on, which is why its counters are checked
        // before this point.
        down(300, 400); // on no item: refused, nothing fires
        up();
        // Point 400, 200 lies on b, which would fire there if the menu were shown and enabled. The
        // menu is first hidden, then shown again but disabled, so each state is tested alone.
        menu->applyHidden(true);
        down(400, 200);
        up();
        menu->applyHidden(false);
        menu->applyEnabled(false);
        down(400, 200);
        up();
        EXPECT_EQ(witness->fired.size(), 1u);
        // The next case puts its menu at the same place; one left behind would take the same
        // touches.
        menu->removeFromParent();
    }
}

TEST_F(ZAVTouchMenusTest, MenuPanelFiresAtTouchUpWithoutSwallowing) {
    ZAVButtonImage* a = item(0, 0);
    ZAVMenuPanel* panel = ZAVMenuPanel::btnAdd(scene, 500, 300, a, nullptr);
    down(500, 300);
    EXPECT_TRUE(witness->fired.empty());
    up();
    EXPECT_EQ(witness->fired, std::vector<fl::Ref*>{a});
    EXPECT_EQ(witness->layerDowns, 1);
    // Lifted off the item: no fire (the engine menu's rule).
    down(500, 300);
    // The item covers x from 450 to 550, so the finger is well off it when it lifts.
    move(800, 300);
    up();
    EXPECT_EQ(witness->fired.size(), 1u);
    EXPECT_EQ(panel->childrenCount(), 1u);
}

TEST_F(ZAVTouchMenusTest, CreationFormsHoldTheListedItems) {
    EXPECT_EQ(ZAVBeganMenu::create()->childrenCount(), 0u);
    // The null pointer ends the argument list and is not counted as an item.
    EXPECT_EQ(ZAVBeganMenu::create(item(0, 0), item(0, 0), nullptr)->childrenCount(), 2u);
    EXPECT_EQ(ZAVMoveMenu::create(nullptr)->childrenCount(), 0u);
    ZAVButtonImage* a = item(0, 0);
    ZAVArray* items = ZAVArray::setObjects(a, item(0, 0), nullptr);
    ZAVMenuPanel* fromArray = ZAVMenuPanel::createWithArray(items);
    ASSERT_NE(fromArray, nullptr);
    ASSERT_EQ(fromArray->childrenCount(), 2u);
    EXPECT_EQ(fromArray->children()[0], a);
    // A null array gives no menu at all, whereas an empty item list above gives a menu without
    // children.
    EXPECT_EQ(ZAVMenuPanel::createWithArray(nullptr), nullptr);
    EXPECT_EQ(ZAVScrollingMenu::create(item(0, 0), nullptr)->childrenCount(), 1u);
    EXPECT_EQ(ZAVScrollingMenu::createWithArray(ZAVArray::setObjects(item(0, 0), item(0, 0), nullptr))
                  ->childrenCount(),
              2u);
    // Menu positions: at the window centre until placed.
    EXPECT_EQ(ZAVBeganMenu::create()->position(), fl::Vec2(512, 384));
}

// What counts is where the finger ends, not how far it strayed: 515, 530, 506 ends 6 points from
// the start and fires. To the right the limit is exact, as 9 points fire and 10 do not.
TEST_F(ZAVTouchMenusTest, ScrollingMenuFiresOnTapsAndComeBacksButNotOnSwipes) {
    struct Case {
        const char* name;
        std::vector<float> path; // x of the drag steps after touch-down at x = 500
        float upX;
        bool fires;
    };
    const Case cases[] = {
        {"tap", {}, 500, true},
        {"small wobble", {503, 498}, 505, true},
        {"swipe right", {520, 530}, 530, false},
        {"swipe left", {480, 470}, 470, false},
        {"right and back", {515, 530, 506}, 506, true},
        {"left and back", {480, 470, 495}, 495, true},
        {"nine points right", {509}, 509, true},
        {"ten points right", {510}, 510, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        witness->fired.clear();
        ZAVButtonImage* wide =
            ZAVButtonImage::imageAdd("btn.png", "btn.png", witness, menu_selector(Witness::pressed));
        // The item spans x from 300 to 700 and the paths stay between 470 and 530, so a case that
        // does not fire is refused for its distance and not for leaving the item.
        wide->setScaleX(4); // 400 points wide, so every path stays on it
        ZAVScrollingMenu* menu = ZAVScrollingMenu::create(wide, nullptr);
        menu->setPosition(500, 300);
        scene->addChild(menu);
        down(500, 300);
        EXPECT_TRUE(wide->isSelected());
        EXPECT_TRUE(witness->fired.empty());
        for (float x : c.path)
            move(x, 300);
        // Adds the final step only if the path does not already end there. The empty check must
        // come first, because back() on an empty vector is undefined. A plain tap thus gets one
        // move of zero length.
        if (c.path.empty() || c.path.back() != c.upX) move(c.upX, 300);
        up();
        EXPECT_FALSE(wide->isSelected());
        EXPECT_EQ(witness->fired.size(), c.fires ? 1u : 0u);
        // The counter is not reset between cases, so a single touch-down leaking through would
        // fail every later case too.
        EXPECT_EQ(witness->layerDowns, 0) << "the scrolling menu swallows its touches";
        menu->removeFromParent();
    }
}

// Calls the handlers directly, with no touch-down before them, so the menu is still waiting when
// they arrive. Each call logs one line and leaves the state unchanged.
TEST_F(ZAVTouchMenusTest, EventsWhileNotTrackingAreLoggedAndHandled) {
    ZAVBeganMenu* menu = ZAVBeganMenu::create(item(0, 0), nullptr);
    auto* touch = new fl::Touch(1, {0, 0});
    menu->touchMoved(touch);
    menu->touchEnded(touch);
    touch->release();
    EXPECT_EQ(logLinesWith("Assert failed: ZAV touch menu: a drag while not tracking"), 1);
    EXPECT_EQ(logLinesWith("Assert failed: ZAV touch menu: a touch-up while not tracking"), 1);
    EXPECT_EQ(menu->state(), fl::Menu::State::Waiting);
}

} // namespace
