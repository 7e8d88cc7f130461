// ZAVScrollingMenu: the tap-or-swipe test at touch-up.
#include "toolkit/ZAVScrollingMenu.h"

#include "engine/base/Log.h"
#include "engine/runtime/Touch.h"

// Records the x of a touch at touch-down, at the last drag step and at touch-up, and decides at
// touch-up whether the selected item fires. Down, move and cancel also go to the engine's menu;
// touch-up does not, so it clears the selection and the state itself.
ZAVScrollingMenu* ZAVScrollingMenu::make(const std::vector<fl::MenuItem*>& items) {
    auto* menu = new ZAVScrollingMenu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

ZAVScrollingMenu* ZAVScrollingMenu::createWithArray(ZAVArray* items) {
    if (!items) return nullptr;
    return make(zav_detail::elementsOf<fl::MenuItem>(items, "ZAVScrollingMenu", "a menu item"));
}

bool ZAVScrollingMenu::touchBegan(fl::Touch* touch) {
    downX_ = dragX_ = touch->location().x;
    return fl::Menu::touchBegan(touch); // selects the item under the finger; nothing fires yet
}

void ZAVScrollingMenu::touchMoved(fl::Touch* touch) {
    dragX_ = touch->location().x;
    fl::Menu::touchMoved(touch);
}

void ZAVScrollingMenu::touchEnded(fl::Touch* touch) {
    FL_ASSERT(state_ == State::Tracking, "ZAVScrollingMenu: a touch-up while not tracking");
    upX_ = touch->location().x;
    fl::MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (!item) return;
    // The item's callback may take the item or the menu out of the scene, so both are held until
    // the function returns.
    fl::RefPtr<fl::MenuItem> keep(item);
    fl::RefPtr<fl::Node> keepMenu(this);
    item->unselected();
    // A swipe counts in the direction of the last drag step.
    bool tap = dragX_ > downX_ ? upX_ - downX_ < kSwipe : downX_ - upX_ < kSwipe;
    // Down at 100 and dragged to 112: lifting there is a move of 12 and fires nothing, while
    // lifting back at 105 is 5 and fires.
    if (tap) item->activate();
}

void ZAVScrollingMenu::touchCancelled(fl::Touch* touch) {
    fl::Menu::touchCancelled(touch);
}
