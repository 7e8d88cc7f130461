// ZAV paged scroller and multi-state progress timers: row and column layout, dragging inside and
// outside the band, springing back past either end, flicks, lock icons, touch-off; the timers'
// picture switch with overlapping states and the vertical bar builder.
#include "toolkit/ZAVScroll.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVProgressTimerMulti.h"

#include "engine/render/DrawList.h"

#include "NodeWrapperFixture.h"

namespace {

class Pager : public fl::Ref {
public:
    static Pager* create() { return fl::createAutoreleased<Pager>(); }
    bool init() { return true; }
    void opened(fl::Ref* page) { pages.push_back(page); }
    std::vector<fl::Ref*> pages;
};

class ZAVScrollTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        NodeWrapperTest::SetUp();
        picture("page.png", 400, 200);
        picture("tall.png", 400, 300);
        picture("Icon-Small.png", 29, 29);
        picture("bar_low.png", 100, 20);
        picture("bar_mid.png", 100, 20);
        picture("bar_high.png", 100, 20);
        pager = Pager::create();
        pager->retain();
    }
    void TearDown() override {
        if (touch_) touch_->release();
        pager->release();
        NodeWrapperTest::TearDown();
    }
    /// A scroller of three pages of the picture, 20 points apart, added to the scene.
    ZAVScroll* scroller(const char* file, int direction, fl::Vec2 point) {
        ZAVArray* pages = ZAVArray::setObjects(page(file), page(file), page(file), nullptr);
        ZAVScroll* s = ZAVScroll::create(pages, 20, point, direction);
        scene->addChild(s);
        return s;
    }
    ZAVButtonImage* page(const char* file) {
        return ZAVButtonImage::imageAdd(file, file, pager, menu_selector(Pager::opened));
    }
    void down(float x, float y) {
        if (touch_) touch_->release();
        touch_ = new fl::Touch(3, {x, 768 - y});
        fl::Director::instance().touchDispatcher().dispatch(fl::TouchDispatcher::Phase::Began, {touch_});
    }
    void move(float x, float y) {
        touch_->moveTo({x, 768 - y});
        fl::Director::instance().touchDispatcher().dispatch(fl::TouchDispatcher::Phase::Moved, {touch_});
    }
    void up() {
        fl::Director::instance().touchDispatcher().dispatch(fl::TouchDispatcher::Phase::Ended, {touch_});
    }
    void drag(fl::Vec2 from, fl::Vec2 to) {
        down(from.x, from.y);
        move(to.x, to.y);
        up();
    }

    Pager* pager = nullptr;

private:
    fl::Touch* touch_ = nullptr;
};

TEST_F(ZAVScrollTest, ARowStartsWithItsFirstPageAtTheLeftEdge) {
    ZAVScroll* s = scroller("page.png", SlideHorizontal, {0, 300});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fetchCount(), 3);
    // (3 x 400 + 3 x 20) / 2
    EXPECT_FLOAT_EQ(s->halfLength(), 630);
    EXPECT_FLOAT_EQ(s->nearLimit(), 630);
    EXPECT_FLOAT_EQ(s->farLimit(), 394);
    ZAVScrollingMenu* menu = s->menu();
    EXPECT_EQ(menu->parent(), s);
    EXPECT_EQ(menu->position(), fl::Vec2(630, 300));
    const float xs[] = {-420, 0, 420};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        fl::Node* p = menu->children()[i];
        EXPECT_EQ(p->position(), fl::Vec2(xs[i], 0));
        fl::MenuItem* lock = s->lockIcon(i);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->parent(), p);
        EXPECT_EQ(lock->zOrder(), ZAVScroll::kLockZOrder);
        EXPECT_EQ(lock->position(), fl::Vec2(200, 100));
        EXPECT_FALSE(lock->isVisible());
    }
    // The half length counts one gap per page: half a gap of margin at either end.
    EXPECT_NEAR(menu->children()[0]->convertToWorldSpace({0, 0}).x, 10, 1e-3);
    EXPECT_NEAR(menu->children()[2]->convertToWorldSpace({400, 0}).x, 1250, 1e-3);
}

TEST_F(ZAVScrollTest, DragsMoveTheRowOnlyInsideTheBandButTheTouchStaysClaimed) {
    ZAVScroll* s = scroller("page.png", SlideHorizontal, {0, 300});
    ZAVScrollingMenu* menu = s->menu();
    down(600, 300);
    move(560, 300);
    EXPECT_FLOAT_EQ(menu->position().x, 590);
    move(500, 520); // above the band (300 +- 200): ignored
    EXPECT_FLOAT_EQ(menu->position().x, 590);
    move(500, 300); // back in the band: moves by the change since the last step that counted
    EXPECT_FLOAT_EQ(menu->position().x, 530);
    move(505, 300); // a last step of 5 points: no flick
    up();
    frames(20);
    EXPECT_FLOAT_EQ(menu->position().x, 535);
    EXPECT_TRUE(pager->pages.empty()) << "a swipe over a page does not open it";
}

TEST_F(ZAVScrollTest, RowsSpringBackPastEitherEndAndCarryOnAFlick) {
    struct Case {
        const char* name;
        std::vector<float> xs; // touch-down x, then the drag steps (y = 300); the row starts at 630
        float endX;
    };
    const Case cases[] = {
        {"past the first page", {300, 500}, 630},
        {"past the first page, small last step", {300, 500, 505}, 630},
        {"past the last page", {600, 200}, 394},
        {"flick left", {600, 580}, 550},            // at 610, then three more steps of 20
        {"flick right", {600, 560, 570, 585}, 630}, // at 615, three steps of 15 would pass the first page
        {"flick stops at the last page", {600, 400}, 394},
        {"slow drag stays", {600, 592}, 622},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZAVScroll* s = scroller("page.png", SlideHorizontal, {0, 300});
        down(c.xs[0], 300);
        for (std::size_t i = 1; i < c.xs.size(); ++i)
            move(c.xs[i], 300);
        up();
        frames(12);
        EXPECT_EQ(s->menu()->numberOfRunningActions(), 0u);
        EXPECT_NEAR(s->menu()->position().x, c.endX, 1e-3);
        s->removeFromParent();
    }
}

TEST_F(ZAVScrollTest, AColumnStartsAtTheTopAndSpringsInY) {
    ZAVScroll* s = scroller("tall.png", SlideVertical, {512, 0});
    ZAVScrollingMenu* menu = s->menu();
    EXPECT_FLOAT_EQ(s->halfLength(), 480);
    EXPECT_EQ(menu->position(), fl::Vec2(512, 288));
    EXPECT_EQ(menu->children()[0]->position(), fl::Vec2(0, 320)); // first page on top
    drag({512, 400}, {512, 300});                                 // dragged down past the first page
    frames(6);
    EXPECT_NEAR(menu->position().y, 288, 1e-3);
    drag({512, 100}, {512, 400}); // up past the last page
    frames(6);
    EXPECT_NEAR(menu->position().y, 480, 1e-3);
    drag({512, 400}, {512, 370}); // a flick down from the last page
    frames(12);
    EXPECT_NEAR(menu->position().y, 360, 1e-3);
    drag({950, 400}, {950, 300}); // outside the band in x (512 +- 400): nothing moves
    frames(12);
    EXPECT_NEAR(menu->position().y, 360, 1e-3);
}

TEST_F(ZAVScrollTest, ATapOpensThePageAndTouchOffStopsEverything) {
    ZAVScroll* s = scroller("page.png", SlideHorizontal, {0, 300});
    down(630, 300); // the middle page
    up();
    ASSERT_EQ(pager->pages.size(), 1u);
    EXPECT_EQ(pager->pages[0], s->menu()->children()[1]);

    s->touchOff(true);
    drag({600, 300}, {560, 300});
    EXPECT_FLOAT_EQ(s->menu()->position().x, 630);
    down(630, 300);
    up();
    EXPECT_EQ(pager->pages.size(), 1u);
    s->touchOff(false);
    down(630, 300);
    up();
    EXPECT_EQ(pager->pages.size(), 2u);

    s->applyHidden(true);
    EXPECT_FALSE(s->menu()->isVisible());
}

TEST_F(ZAVScrollTest, LockIconsShowAndHideByPage) {
    ZAVScroll* s = scroller("page.png", SlideHorizontal, {0, 300});
    auto shown = [&] {
        std::vector<bool> v;
        for (int i = 0; i < s->fetchCount(); ++i)
            v.push_back(s->lockIcon(i)->isVisible());
        return v;
    };
    s->addLock(1, 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    s->addLock(0, 3);
    s->addLock(-1, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(logLinesWith("Invalid Number - Please enter valid range"), 2);
    s->removeLock(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    s->addLock(0, 2);
    s->removeLocks();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // The lock only marks the page: it still opens.
    s->addLock(1, 1);
    down(630, 300);
    up();
    EXPECT_EQ(pager->pages.size(), 1u);
}

TEST_F(ZAVScrollTest, AnUnknownDirectionMakesTheMenuButShowsNothing) {
    ZAVScroll* s = scroller("page.png", 2, {0, 300});
    ASSERT_NE(s->menu(), nullptr);
    EXPECT_EQ(s->menu()->parent(), nullptr);
    EXPECT_EQ(s->fetchCount(), 3);
    drag({600, 300}, {500, 300});
    s->moveToNextPage();
    frames(10);
    EXPECT_EQ(ZAVScroll::create(nullptr, 0, {0, 0}, SlideHorizontal)->fetchCount(), 0);
}

TEST_F(ZAVScrollTest, ProgressTimersTakeThePictureOfTheLastMatchingState) {
    ZAVProgressTimerMulti* timer = ZAVProgressTimerMulti::create();
    EXPECT_EQ(timer->currentKey(), -1);
    timer->addState(0, 50, "bar_low.png", 100);
    // The first state is current; the timer shows a fresh, opaque sprite of its picture.
    EXPECT_EQ(timer->currentKey(), 0);
    EXPECT_FLOAT_EQ(timer->currentFrom(), 0);
    EXPECT_FLOAT_EQ(timer->currentTo(), 50);
    ASSERT_NE(timer->sprite(), nullptr);
    EXPECT_NE(timer->sprite(), timer->states()[0].sprite);
    EXPECT_EQ(timer->sprite()->opacity(), 255);
    EXPECT_EQ(timer->states()[0].sprite->opacity(), 100);
    EXPECT_EQ(timer->sprite()->imageName(), "bar_low.png");
    timer->addState(40, 100, "bar_mid.png");
    timer->addState(45, 60, "bar_high.png", 300); // opacity keeps its low byte
    EXPECT_EQ(timer->states()[2].sprite->opacity(), 44);

    fl::Sprite* first = timer->sprite();
    timer->setPercentage(48); // inside the current range: no switch
    EXPECT_EQ(timer->currentKey(), 0);
    EXPECT_EQ(timer->sprite(), first);
    struct Step {
        float percentage;
        int key;
    };
    const Step steps[] = {
        {70, 1},  // only the second state holds 70
        {55, 1},  // inside (40, 100)
        {30, 0},  // back to the first
        {58, 2},  // the second and the third hold 58: the last added wins
        {120, 2}, // no state holds it: the picture stays; the percentage is clamped
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.percentage);
        timer->setPercentage(st.percentage);
        EXPECT_EQ(timer->currentKey(), st.key);
        EXPECT_EQ(timer->sprite(), timer->states()[static_cast<std::size_t>(st.key)].sprite);
    }
    EXPECT_FLOAT_EQ(timer->percentage(), 100);

    // Each state's picture draws at the opacity it was added with.
    scene->addChild(timer);
    const std::pair<float, uint8_t> drawn[] = {{30, 100}, {58, 44}, {70, 255}};
    for (auto [percentage, alpha] : drawn) {
        SCOPED_TRACE(percentage);
        timer->setPercentage(percentage);
        fl::DrawList list;
        fl::buildDrawList(scene, list);
        ASSERT_FALSE(list.vertices().empty());
        EXPECT_EQ(list.vertices()[0].color.a, alpha);
    }
}

TEST_F(ZAVScrollTest, ProgressBarIsAVerticalBarOwnedByTheCaller) {
    ZAVProgressTimerMulti* bar = ZAVProgressBar::addProgressBar("bar_low.png", 0, 100, 35, {200, 150});
    frame(); // the pool drains: the caller's reference is all that keeps it
    EXPECT_EQ(bar->referenceCount(), 1);
    EXPECT_EQ(bar->position(), fl::Vec2(200, 150));
    EXPECT_EQ(bar->type(), fl::ProgressTimer::Type::Bar);
    EXPECT_FLOAT_EQ(bar->rotation(), 90);
    EXPECT_EQ(bar->barChangeRate(), fl::Vec2(1, 0));
    EXPECT_EQ(bar->midpoint(), fl::Vec2(1, 1));
    EXPECT_FLOAT_EQ(bar->percentage(), 35);
    EXPECT_EQ(bar->currentKey(), 0);
    // 35 % of the width, growing from the right edge.
    std::vector<fl::Vec2> shown = bar->visiblePolygon();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NEAR(shown[0].x, 0.65f, 1e-5);
    EXPECT_NEAR(shown[1].x, 1, 1e-5);
    bar->release();
}

} // namespace
