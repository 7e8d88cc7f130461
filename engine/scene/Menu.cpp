// Menu and menu items.
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace fl {

// Turns touches on a menu into callbacks on its items' targets. touchBegan claims a touch only if
// it lands on a usable item and moves the menu from Waiting to Tracking; touchMoved shifts the
// selection with the finger, and touchEnded or touchCancelled returns to Waiting. Menu and items
// share the selection: an item that exits reports to its parent menu, so the menu holds no pointer
// to an item that has left. Picture items answer selection and enabling by choosing which of their
// child sprites is visible.
MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* m = new MenuItem();
    m->initWithTarget(target, selector);
    m->autorelease();
    return m;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    anchor_ = {0.5f, 0.5f};
    target_ = target;
    selector_ = selector;
    setCascadesOpacity(true);
    return true;
}

void MenuItem::onExit() {
    // Works because Node::removeChild calls onExit before it clears the parent. Under a parent
    // that isn't a Menu the cast gives null and nothing is reported.
    if (auto* menu = dynamic_cast<Menu*>(parent())) menu->itemLeaving(this);
    Node::onExit();
}

void MenuItem::activate() {
    // An item without a target or selector can still be selected and released; it just calls
    // nothing.
    if (enabled_ && target_ && selector_) (target_->*selector_)(this);
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* m = new MenuItemSprite();
    m->initWithSprites(normal, selected, disabled, target, selector);
    m->autorelease();
    return m;
}

bool MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Ref* target,
                                     SEL_MenuHandler selector) {
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Replaces the picture held in one of the three member slots, passed by reference. The old sprite
// is removed with cleanup and the new one becomes a child, which retains it; the slot itself is a
// plain pointer.
void MenuItemSprite::swapImage(Sprite*& slot, Sprite* s, int tag) {
    // Without this test, setting the same sprite again would remove it first and might destroy it
    // before it is added back.
    if (slot == s) return;
    if (slot) removeChild(slot, true);
    slot = s;
    if (s) {
        // Puts the picture's bottom-left corner on the item's origin, so it covers the rectangle
        // that itemForTouch tests.
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        addChild(s, 0, tag);
    }
    updateShown();
}

void MenuItemSprite::setNormalImage(Sprite* s) {
    swapImage(normal_, s, 1);
    // The touch area follows the normal picture alone. A null picture leaves the previous size in
    // place.
    if (normal_) setContentSize(normal_->contentSize());
}
void MenuItemSprite::setSelectedImage(Sprite* s) { swapImage(selected_img_, s, 2); }
void MenuItemSprite::setDisabledImage(Sprite* s) { swapImage(disabled_, s, 3); }

// Shows one picture and hides the others. A disabled item without a disabled picture falls back to
// the normal one even while selected, and so does a selected item without a selected picture.
void MenuItemSprite::updateShown() {
    Sprite* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selected_img_) shown = selected_img_;
    for (Sprite* s : {normal_, selected_img_, disabled_})
        if (s) s->setVisible(s == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateShown();
}
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShown();
}
void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateShown();
}
void MenuItemSprite::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (Sprite* s : {normal_, selected_img_, disabled_})
        if (s) s->setOpacity(o);
}
void MenuItemSprite::setColor(Color3B c) {
    Node::setColor(c);
    for (Sprite* s : {normal_, selected_img_, disabled_})
        if (s) s->setColor(c);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    auto* m = new MenuItemImage();
    m->normalName_ = normal;
    // An empty name leaves its slot null, which makes updateShown fall back to the normal picture
    // in that state.
    m->initWithSprites(Sprite::create(normal), selected.empty() ? nullptr : Sprite::create(selected),
                       disabled.empty() ? nullptr : Sprite::create(disabled), target, selector);
    m->autorelease();
    return m;
}

void MenuItemImage::setNormalImageFile(const std::string& file) {
    normalName_ = file;
    setNormalImage(Sprite::create(file));
}
void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(Sprite::create(file)); }

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    m->initWithItems(items);
    m->autorelease();
    return m;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    // Qualified because Menu::init calls this method; a virtual init() would never return.
    Layer::init();
    // Mode and priority are set before the menu runs, so they are in place when onEnter registers
    // the handler.
    setTouchMode(true);
    setTouchPriority(kHandlerPriority);
    setTouchEnabled(true);
    setCascadesOpacity(true);
    Size win = Director::instance().winSize();
    // A layer ignores its anchor for positioning, so this moves its bottom-left corner. In a 480
    // by 320 window the menu sits at (240,160), and an item at (0,0) appears in the middle of the
    // window.
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* i : items)
        if (i) addChild(i);
    return true;
}

// The shorter addChild overloads end in this virtual one, so they pass the same check. A refused
// child is neither retained nor linked.
void Menu::addChild(Node* child, int zOrder, int tag) {
    if (!dynamic_cast<MenuItem*>(child)) {
        FL_ASSERT(false, "Menu::addChild: only menu items belong in a menu");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts one padding short because the loop adds one per item. Example: widths 50 and 30 with
    // padding 10 total 90, so the row runs from -45 to 45 with centres at -20 and 30.
    float width = -padding;
    for (Node* c : children()) width += c->contentSize().width * c->scaleX() + padding;
    float x = -width / 2.0f;
    for (Node* c : children()) {
        c->setPosition(x + c->contentSize().width * c->scaleX() / 2.0f, 0);
        x += c->contentSize().width * c->scaleX() + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* c : children()) height += c->contentSize().height * c->scaleY() + padding;
    // Starts at the top edge and works down. Heights 20 and 40 with padding 10 total 70, which
    // puts the centres at 25 and -15. The halves assume items anchored at their centre.
    float y = height / 2.0f;
    for (Node* c : children()) {
        c->setPosition(0, y - c->contentSize().height * c->scaleY() / 2.0f);
        y -= c->contentSize().height * c->scaleY() + padding;
    }
}

bool Menu::visibleWithAncestors() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 p = touch->location();
    // The item drawn on top wins: put the children in drawing order first (a run without a renderer
    // may not have sorted them since the last re-ordering). Sorting changes no state anyone sees.
    const_cast<Menu*>(this)->sortChildren();
    const auto& kids = children();
    // Sorted children run from back to front, so the reverse walk meets the topmost first. Hidden
    // and disabled items are passed over, which lets an item beneath them take the touch.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Rect r(0, 0, item->contentSize().width, item->contentSize().height);
        // An item without area (its picture could not be read) has nothing to touch, not even the
        // single point it stands on.
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        // The point is converted into each item's own space, so scaled or rotated items are tested
        // in their true shape.
        if (r.containsPoint(item->convertToNodeSpace(p))) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one touch is tracked the state isn't Waiting, so a second finger is declined.
    // Returning false means the touch isn't claimed.
    if (state_ != State::Waiting || !enabled_ || !visibleWithAncestors()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::Tracking;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    FL_ASSERT(state_ == State::Tracking, "Menu::touchMoved: menu is not tracking");
    MenuItem* current = itemForTouch(touch);
    // Nothing is called while the finger stays on the same item. Sliding off every item leaves the
    // selection null, and sliding onto another selects that one.
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch* touch) {
    FL_ASSERT(state_ == State::Tracking, "Menu::touchEnded: menu is not tracking");
    // State and selection are reset before the callback, so a selector that removes the menu or
    // its items finds no touch still in progress.
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (item) {
        // The callback may remove the item from the menu; this reference keeps it alive until
        // activate has returned.
        item->retain();
        item->unselected();
        // Only if the finger is still on the item it was tracking.
        if (itemForTouch(touch) == item) item->activate();
        item->release();
    }
}

// Called from MenuItem::onExit. The state stays Tracking, because the touch is still down and its
// later events assert that state.
void Menu::itemLeaving(MenuItem* item) {
    if (item != selectedItem_) return;
    item->unselected();
    selectedItem_ = nullptr;
}

void Menu::touchCancelled(Touch* touch) {
    FL_ASSERT(state_ == State::Tracking, "Menu::touchCancelled: menu is not tracking");
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

void Menu::onExit() {
    // Done before Layer::onExit takes the items out, so their itemLeaving calls find no selection.
    // Returning to Waiting lets the menu accept touches when it enters again.
    if (state_ == State::Tracking && selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    Layer::onExit();
}

} // namespace fl
