// ZAVScroll: layout, dragging, flicks, springing back and the lock icons.
#include "toolkit/ZAVScroll.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVButtonImage.h"

#include <algorithm>
#include <cmath>

// Lays the accepted pages out in one menu and moves that whole menu along a single axis. init
// measures the row and sets half_, from which both limits come. The touch handlers share last_ and
// step_ to drag the menu, and touchEnded chooses between springing back to a limit and carrying on
// after a flick. Animated moves go through moveMenuTo, which stops the one before. locks_ has one
// entry for each accepted page and so also gives the page count.
ZAVScroll* ZAVScroll::create(ZAVArray* pages, int gap, fl::Vec2 point, int direction) {
    auto* scroll = new ZAVScroll();
    if (!scroll->init(pages, gap, point, direction)) {
        delete scroll;
        return nullptr;
    }
    scroll->autorelease();
    return scroll;
}

ZAVScroll::~ZAVScroll() {
    if (menu_) menu_->release();
}

bool ZAVScroll::init(ZAVArray* pages, int gap, fl::Vec2 point, int direction) {
    if (!fl::Layer::init()) return false;
    gap_ = static_cast<float>(gap);
    point_ = point;
    direction_ = direction;
    const fl::Size win = fl::Director::instance().winSize();

    auto* items = new ZAVArray();
    if (pages) {
        for (unsigned i = 0; i < pages->fetchObjectCount(); ++i) {
            auto* page = dynamic_cast<fl::MenuItem*>(pages->fetchObject(i));
            if (!page) {
                FL_ASSERT(false, "ZAVScroll: a page is not a menu item; left out");
                continue;
            }
            fl::Size size = page->contentSize();
            // Scales from a 1024 by 768 layout to window points: a 512 by 384 page in a 2048 by
            // 1536 window counts as 1024 by 768. Each page overwrites the value, so the last
            // accepted one sets the length and the touch band.
            page_ = fl::Size(size.width * win.width / 1024.0f, size.height * win.height / 768.0f);
            items->setObject(page);
            ZAVButtonImage* lock = ZAVButtonImage::imageAdd("Icon-Small.png", "Icon-Small.png");
            lock->setPosition(size.width / 2, size.height / 2);
            lock->setVisible(false);
            page->addChild(lock, kLockZOrder);
            // Reached only for accepted pages, so page numbers skip rejected objects: with an
            // item, another object and an item, number 1 is the third entry.
            locks_.push_back(lock);
        }
    }
    menu_ = ZAVScrollingMenu::createWithArray(items);
    items->release();
    menu_->retain();

    const float count = static_cast<float>(locks_.size());
    if (horizontal()) {
        // Half the row's length, counting one gap per page: five pages of 300 with a gap of 20
        // give 800. In a 1024 window the menu's x then runs from 800 (first page) down to 224
        // (last page).
        half_ = (count * page_.width + count * gap_) / 2.0f;
        menu_->alignItemsHorizontallyWithPadding(gap_);
        menu_->setPosition(half_, point_.y);
    } else {
        half_ = (count * page_.height + count * gap_) / 2.0f;
        menu_->alignItemsVerticallyWithPadding(gap_);
        menu_->setPosition(point_.x, win.height - half_);
    }
    if (laidOut()) addChild(menu_);

    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

float ZAVScroll::nearLimit() const {
    const fl::Size win = fl::Director::instance().winSize();
    return horizontal() ? half_ : win.height - half_;
}

float ZAVScroll::farLimit() const {
    const fl::Size win = fl::Director::instance().winSize();
    return horizontal() ? win.width - half_ : half_;
}

void ZAVScroll::moveMenuTo(float along, float duration, bool bounce) {
    menu_->stopAllActions(); // a spring or flick still running must not fight the new move
    fl::Vec2 to = horizontal() ? fl::Vec2(along, menu_->position().y) : fl::Vec2(menu_->position().x, along);
    fl::MoveTo* move = ZAVMoveTo::applyMove(duration, to.x, to.y);
    if (bounce)
        menu_->runAction(ZAVEaseBounceOut::applyEaseBounceOut(move));
    else
        menu_->runAction(ZAVEaseBackOut::applyAction(move));
}

void ZAVScroll::moveToNextPage() {
    if (laidOut()) moveMenuTo(farLimit(), 0.1f, true);
}

void ZAVScroll::moveToPreviousPage() {
    if (laidOut()) moveMenuTo(nearLimit(), 0.1f, true);
}

fl::MenuItem* ZAVScroll::lockIcon(int page) const {
    if (page < 0 || page >= fetchCount()) return nullptr;
    return locks_[static_cast<std::size_t>(page)];
}

void ZAVScroll::addLock(int from, int to) {
    if (to >= fetchCount() || from < 0) {
        fl::Log::write("Invalid Number - Please enter valid range");
        return;
    }
    for (int i = from; i <= to; ++i)
        locks_[static_cast<std::size_t>(i)]->setVisible(true);
}

void ZAVScroll::removeLock(int page) {
    if (fl::MenuItem* lock = lockIcon(page))
        lock->setVisible(false);
    else
        fl::Log::write("Invalid Number - Please enter valid range");
}

void ZAVScroll::removeLocks() {
    for (fl::MenuItem* lock : locks_)
        lock->setVisible(false);
}

void ZAVScroll::touchOff(bool off) {
    touchOff_ = off;
    menu_->setTouchEnabled(!off);
}

void ZAVScroll::applyHidden(bool hidden) {
    menu_->setVisible(!hidden);
}

bool ZAVScroll::inBand(fl::Vec2 p) const {
    if (horizontal()) return p.y > point_.y - page_.height && p.y < point_.y + page_.height;
    return p.x > point_.x - page_.width && p.x < point_.x + page_.width;
}

bool ZAVScroll::touchBegan(fl::Touch* touch) {
    last_ = touch->location();
    step_ = fl::Vec2();
    if (laidOut() && !touchOff_) menu_->stopAllActions(); // a finger catches a moving row
    return true;
}

void ZAVScroll::touchMoved(fl::Touch* touch) {
    if (touchOff_ || !laidOut()) return;
    const fl::Vec2 current = touch->location();
    // Last minus current, so the sign is opposite to the finger's: moving 15 points left gives
    // step_.x = 15, and touchEnded subtracts three of these, taking a menu at 500 on to 455 if the
    // limits allow.
    step_ = fl::Vec2(last_.x - current.x, last_.y - current.y);
    // Outside the band last_ stays put, so when the finger returns the menu makes up the whole
    // distance since the last point inside.
    if (!inBand(current)) return;
    fl::Vec2 at = menu_->position();
    if (horizontal())
        menu_->setPositionX(at.x + (current.x - last_.x));
    else
        menu_->setPositionY(at.y + (current.y - last_.y));
    last_ = current;
}

void ZAVScroll::touchEnded(fl::Touch* touch) {
    if (!laidOut()) return;
    const fl::Size win = fl::Director::instance().winSize();
    const fl::Vec2 at = menu_->position();
    const fl::Vec2 up = touch->location();
    if (horizontal()) {
        // When the row is shorter than the window, one of these two tests holds for every
        // position, so the clamp below is reached only with farLimit at or under nearLimit, as
        // std::clamp needs.
        if (at.x > half_) {
            moveToPreviousPage();
        } else if (at.x < win.width - half_) {
            moveToNextPage();
        } else if (inBand(up) && std::fabs(step_.x) > kFlickStep) {
            // Carry on by three more steps, but never past the first or the last page.
            float to = std::clamp(at.x - 3 * step_.x, farLimit(), nearLimit());
            moveMenuTo(to, 0.2f, false);
        }
    } else {
        // A column runs the other way: later pages come into view as y grows, so going above half_
        // is past the last page, and the clamp bounds change places.
        if (at.y > half_) {
            moveToNextPage();
        } else if (at.y < win.height - half_) {
            moveToPreviousPage();
        } else if (inBand(up) && std::fabs(step_.y) > kFlickStep) {
            float to = std::clamp(at.y - 3 * step_.y, nearLimit(), farLimit());
            moveMenuTo(to, 0.2f, false);
        }
    }
    step_ = fl::Vec2();
}

void ZAVScroll::touchCancelled(fl::Touch* touch) {
    step_ = fl::Vec2();
}
