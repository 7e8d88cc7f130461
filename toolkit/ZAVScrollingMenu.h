// ZAVScrollingMenu: the menu of a paged scroller. It registers like the engine's menu (menu
// priority, swallowing) but fires the item at touch-up only when the finger did not swipe: a move of
// 10 points or more in the direction of the last drag step fires nothing; a tap, or a finger that
// came back, fires. Creation functions return autoreleased menus.
// Depends on engine/scene/Menu, ZAVArray and ZAVTouchMenus (item lists).
#pragma once

#include "engine/scene/Menu.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVTouchMenus.h"

#include <cstdarg>
#include <vector>

class ZAVScrollingMenu : public fl::Menu {
public:
    /// Points a finger may travel and still tap.
    static constexpr float kSwipe = 10;

    static ZAVScrollingMenu* create() { return make({}); }
    /// A menu of the items up to the null that ends the list.
    template <ZAVMenuItemListEntry... More>
    static ZAVScrollingMenu* create(fl::MenuItem* first, More... more) {
        return make(zav_detail::untilNull<fl::MenuItem>(first, more...));
    }
    static ZAVScrollingMenu* createWithItems(fl::MenuItem* first, va_list rest) {
        return make(zav_detail::untilNull<fl::MenuItem>(first, rest));
    }
    /// A menu of the array's items; null for a null array.
    static ZAVScrollingMenu* createWithArray(ZAVArray* items);

    bool touchBegan(fl::Touch* touch) override;
    void touchMoved(fl::Touch* touch) override;
    void touchEnded(fl::Touch* touch) override;
    void touchCancelled(fl::Touch* touch) override;

    /// The x of the current (or last) touch where it went down, at its last drag step and where it ended.
    float touchDownX() const { return downX_; }
    float lastDragX() const { return dragX_; }
    float touchUpX() const { return upX_; }

private:
    static ZAVScrollingMenu* make(const std::vector<fl::MenuItem*>& items);
    float downX_ = 0, dragX_ = 0, upX_ = 0;
};
