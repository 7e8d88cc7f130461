// ZAVButton: the game's menu, the touchable container of image buttons. Every button of the game
// is one item alone in its own menu made by btnAdd. The touch menus derive from it.
// Creation functions return autoreleased menus. Depends on engine/scene/Menu, ZAVArray and
// ZAVNodeAccessors.
#pragma once

#include "engine/scene/Menu.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVNodeAccessors.h"

#include <type_traits>

/// Further items given to btnAdd: pointers or a null terminator; they are ignored.
template <class T>
concept ZAVIgnoredItem = std::is_pointer_v<T> || std::is_null_pointer_v<T>;

class ZAVButton : public ZAVNodeAccessors<fl::Menu> {
public:
    ~ZAVButton() override;

    // --- creation ----------------------------------------------------------------------------------
    /// A menu holding only `item` (further items are ignored), placed at (x, y) and added to the
    /// parent with the default z-order and tag. The item keeps its own position (0, 0), so it shows
    /// at (x, y).
    template <ZAVIgnoredItem... More>
    static ZAVButton* btnAdd(fl::MenuItem* item, fl::Node* parent, float x, float y, More... ignored) {
        return addAt(item, parent, x, y);
    }
    /// The same at the engine's default menu position (the window centre).
    template <ZAVIgnoredItem... More>
    static ZAVButton* btnAdd(fl::MenuItem* item, fl::Node* parent, More... ignored) {
        return addCentred(item, parent);
    }
    /// The same with parent first.
    template <ZAVIgnoredItem... More>
    static ZAVButton* btnAdd(fl::Node* parent, fl::MenuItem* item, More... ignored) {
        return addCentred(item, parent);
    }
    /// A menu holding every menu item of the array, added nowhere (a null array gives an empty menu).
    static ZAVButton* btnAddWithArray(ZAVArray* items);

    // --- layout ------------------------------------------------------------------------------------
    /// The items in a row centred on the menu, the first at the left, `padding` points apart (the
    /// engine menu's own layout).
    using fl::Menu::alignItemsHorizontallyWithPadding;
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(0); }
    /// The items in a column centred on the menu, the first at the top, `padding` points apart.
    using fl::Menu::alignItemsVerticallyWithPadding;
    void alignItemsVertically() { alignItemsVerticallyWithPadding(0); }

    // --- touches -----------------------------------------------------------------------------------
    /// Whether the menu reacts to touches at all.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    /// Whether the menu is registered as a touch receiver.
    void applyTouchEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool fetchTouchEnable() const { return isTouchEnabled(); }
    /// Adds one more item.
    void addObject(fl::MenuItem* item) { addChild(item); }

    // --- accessors ---------------------------------------------------------------------------------
    using ZAVNodeAccessors::applyAction;
    using ZAVNodeAccessors::applyAlpha;
    using ZAVNodeAccessors::applyAnchorPoint;
    using ZAVNodeAccessors::applyHidden;
    using ZAVNodeAccessors::applyIgnoreAnchorePoint;
    using ZAVNodeAccessors::applyPosition;
    using ZAVNodeAccessors::applyPositionX;
    using ZAVNodeAccessors::applyPositionY;
    using ZAVNodeAccessors::applyReorder;
    using ZAVNodeAccessors::applyRotation;
    using ZAVNodeAccessors::applyScale;
    using ZAVNodeAccessors::applyScaleX;
    using ZAVNodeAccessors::applyScaleY;
    using ZAVNodeAccessors::applyTag;

    using ZAVNodeAccessors::fetchAlpha;
    using ZAVNodeAccessors::fetchHeight;
    using ZAVNodeAccessors::fetchIgnoreAnchorePoint;
    using ZAVNodeAccessors::fetchPositionX;
    using ZAVNodeAccessors::fetchPositionY;
    using ZAVNodeAccessors::fetchRotation;
    using ZAVNodeAccessors::fetchRunAction;
    using ZAVNodeAccessors::fetchScale;
    using ZAVNodeAccessors::fetchScaleX;
    using ZAVNodeAccessors::fetchScaleY;
    using ZAVNodeAccessors::fetchTag;
    using ZAVNodeAccessors::fetchWidth;

protected:
    /// A new autoreleased menu of the items (null entries skipped).
    static ZAVButton* withItems(const std::vector<fl::MenuItem*>& items);

private:
    static ZAVButton* addAt(fl::MenuItem* item, fl::Node* parent, float x, float y);
    static ZAVButton* addCentred(fl::MenuItem* item, fl::Node* parent);
};
