// Menu and menu items. A menu is a full-window container (positioned by its bottom-left corner,
// by default at the window centre) holding menu items. It takes part in touch dispatch as a
// targeted handler at menu priority (-128) that swallows: a touch that starts on an enabled item is
// claimed, the item under the finger is shown selected, and at touch-up the item still under the
// finger fires its target's selector with itself as sender.
// Depends on scene/Layer, scene/Sprite.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace fl {

class MenuItem : public Node {
public:
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    /// Fires the callback (if enabled).
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setTarget(Ref* target, SEL_MenuHandler selector) {
        target_ = target;
        selector_ = selector;
    }
    /// The item's touch area in its parent's space.
    Rect rect() const { return boundingBox(); }
    /// Leaving a menu that is tracking a touch on this item makes the menu forget it.
    void onExit() override;
    const char* typeName() const override { return "MenuItem"; }

protected:
    Ref* target_ = nullptr; // not retained: scenes own their items
    SEL_MenuHandler selector_ = nullptr;
    bool enabled_ = true, selected_ = false;
};

/// An item shown with a normal, a selected and (optionally) a disabled picture.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Sprite* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Ref* target, SEL_MenuHandler selector);
    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    void setDisabledImage(Sprite* s);
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selected_img_; }
    Sprite* disabledImage() const { return disabled_; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void setOpacity(uint8_t o) override;
    void setColor(Color3B c) override;

private:
    void swapImage(Sprite*& slot, Sprite* s, int tag);
    void updateShown();
    Sprite* normal_ = nullptr;
    Sprite* selected_img_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    /// Pictures from pack files; `disabled` may be empty.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target,
                                 SEL_MenuHandler selector) {
        return create(normal, selected, "", target, selector);
    }
    /// The file of the normal picture.
    const std::string& normalImageName() const { return normalName_; }
    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);

private:
    std::string normalName_;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    /// Whether the menu reacts to touches at all.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    static constexpr int kHandlerPriority = -128;
    enum class State { Waiting, Tracking };
    State state() const { return state_; }

    /// An item leaves the menu (removed while the menu runs): a touch tracking it carries on
    /// without it and fires nothing.
    void itemLeaving(MenuItem* item);

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    const char* typeName() const override { return "Menu"; }

protected:
    /// The enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    /// Whether the menu and all its ancestors are visible.
    bool visibleWithAncestors() const;
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

} // namespace fl
