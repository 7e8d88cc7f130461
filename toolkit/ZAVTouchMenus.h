// ZAVTouchMenus: three menus that let the scene's own touch handlers see every touch they handle
// (single touches, priority 0, not swallowed). ZAVBeganMenu and ZAVMoveMenu fire an item the moment
// a finger comes down on it; ZAVMenuPanel fires at touch-up like the engine's menu. All three are
// ZAVButtons; creation functions return autoreleased menus.
// Depends on ZAVButton, ZAVArray, ZAVLists and engine/scene/Menu.
#pragma once

#include "engine/base/Log.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVLists.h"

#include <cstdarg>
#include <type_traits>
#include <vector>

/// Further items of a creation list: menu item pointers, or the null that ends the list.
template <class T>
concept ZAVMenuItemListEntry = std::is_null_pointer_v<T> || std::is_convertible_v<T, fl::MenuItem*>;

/// The creation functions the touch menus share; Self is the menu class.
template <class Self> class ZAVTouchMenu : public ZAVButton {
public:
    /// An empty menu.
    static Self* create() { return make({}); }
    /// A menu of the items up to the null that ends the list (a null first item: an empty menu).
    template <ZAVMenuItemListEntry... More> static Self* create(fl::MenuItem* first, More... more) {
        return make(zav_detail::untilNull<fl::MenuItem>(first, more...));
    }
    /// The same from `first` and a C variable argument list ended by a null.
    static Self* createWithItems(fl::MenuItem* first, va_list rest) {
        return make(zav_detail::untilNull<fl::MenuItem>(first, rest));
    }
    /// A menu of the items of the array; null for a null array.
    static Self* createWithArray(ZAVArray* items) {
        if (!items) return nullptr;
        return make(zav_detail::elementsOf<fl::MenuItem>(items, Self::kName, "a menu item"));
    }
    /// A menu of the listed items at (x, y), added to the parent; the items keep their own positions.
    template <ZAVMenuItemListEntry... More>
    static Self* btnAdd(fl::Node* parent, float x, float y, fl::MenuItem* first, More... more) {
        Self* menu = create(first, more...);
        if (!menu) return nullptr;
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu);
        return menu;
    }

protected:
    static Self* make(const std::vector<fl::MenuItem*>& items) {
        auto* menu = new Self();
        if (!menu->initWithItems(items)) {
            delete menu;
            return nullptr;
        }
        // Single touches at priority 0 that the layers below still get.
        menu->setTouchPriority(0);
        menu->setSwallowsTouches(false);
        menu->autorelease();
        return menu;
    }
};

/// Menus that fire an item at touch-down: the item under the finger is selected and fired at once
/// and the touch is claimed; dragging moves the highlight but fires nothing more; touch-up or cancel
/// only clears the highlight.
template <class Self> class ZAVFireOnDownMenu : public ZAVTouchMenu<Self> {
public:
    bool touchBegan(fl::Touch* touch) override {
        if (this->state_ != fl::Menu::State::Waiting || !this->isEnabled() || !this->visibleWithAncestors())
            return false;
        fl::MenuItem* item = this->itemForTouch(touch);
        if (!item) return false;
        this->state_ = fl::Menu::State::Tracking;
        this->selectedItem_ = item;
        fl::RefPtr<fl::Node> keepMenu(this); // the callback may take the menu out of the scene
        fl::RefPtr<fl::MenuItem> keepItem(item);
        item->selected();
        item->activate();
        return true;
    }
    void touchMoved(fl::Touch* touch) override {
        FL_ASSERT(this->state_ == fl::Menu::State::Tracking, "ZAV touch menu: a drag while not tracking");
        fl::MenuItem* current = this->itemForTouch(touch);
        if (current == this->selectedItem_) return;
        if (this->selectedItem_) this->selectedItem_->unselected();
        this->selectedItem_ = current;
        if (current) current->selected();
    }
    void touchEnded(fl::Touch* touch) override { release("ZAV touch menu: a touch-up while not tracking"); }
    void touchCancelled(fl::Touch* touch) override { release("ZAV touch menu: a cancel while not tracking"); }

private:
    void release(const char* notTracking) {
        FL_ASSERT(this->state_ == fl::Menu::State::Tracking, notTracking);
        if (this->selectedItem_) this->selectedItem_->unselected();
        this->selectedItem_ = nullptr;
        this->state_ = fl::Menu::State::Waiting;
    }
};

/// Fires an item at touch-down.
class ZAVBeganMenu : public ZAVFireOnDownMenu<ZAVBeganMenu> {
public:
    static constexpr const char* kName = "ZAVBeganMenu";
};

/// The same behaviour as ZAVBeganMenu: fires at touch-down.
class ZAVMoveMenu : public ZAVFireOnDownMenu<ZAVMoveMenu> {
public:
    static constexpr const char* kName = "ZAVMoveMenu";
};

/// Fires at touch-up, as the engine's menu does, but without swallowing the touch.
class ZAVMenuPanel : public ZAVTouchMenu<ZAVMenuPanel> {
public:
    static constexpr const char* kName = "ZAVMenuPanel";
};
