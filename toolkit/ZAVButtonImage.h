// ZAVButtonImage: the game's image button, a menu item shown with a normal, a selected and
// optionally a disabled picture, that calls a member function of its target with itself when
// tapped. It lives in a menu (ZAVButton::btnAdd); creation functions return autoreleased items.
// Depends on engine/scene/Menu and ZAVNodeAccessors.
#pragma once

#include "engine/scene/Menu.h"
#include "toolkit/ZAVNodeAccessors.h"

#include <string>

class ZAVButtonImage : public ZAVNodeAccessors<fl::MenuItemImage> {
public:
    // --- creation ----------------------------------------------------------------------------------
    /// An item of the two picture files; a tap calls (target->*selector)(item). The target is not
    /// retained.
    static ZAVButtonImage* imageAdd(const std::string& normal, const std::string& selected, fl::Ref* target,
                                    fl::SEL_MenuHandler selector);
    /// The same item without a callback.
    static ZAVButtonImage* imageAdd(const std::string& normal, const std::string& selected);
    /// An item with three pictures (an empty disabled name means none) and no callback.
    static ZAVButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled);
    /// The same with a callback.
    static ZAVButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled, fl::Ref* target,
                                    fl::SEL_MenuHandler selector);

    // --- pictures and state ------------------------------------------------------------------------
    /// Replaces the normal / selected picture with a new sprite of the file.
    void changeNormalImage(const std::string& file) { setNormalImageFile(file); }
    void changeSelectedImage(const std::string& file) { setSelectedImageFile(file); }
    /// The tint of every picture; each value is truncated to an integer and keeps its low 8 bits.
    void applyColor(float red, float green, float blue);
    /// A disabled item ignores taps and shows its disabled picture if it has one.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }

    // --- accessors ---------------------------------------------------------------------------------
    using ZAVNodeAccessors::addObject;
    using ZAVNodeAccessors::applyAction;
    using ZAVNodeAccessors::applyAlpha;
    using ZAVNodeAccessors::applyAnchorPoint;
    using ZAVNodeAccessors::applyHidden;
    using ZAVNodeAccessors::applyIgnoreAnchorePoint;
    using ZAVNodeAccessors::applyPosition;
    using ZAVNodeAccessors::applyPositionX;
    using ZAVNodeAccessors::applyPositionY;
    using ZAVNodeAccessors::applyReorder;
    using ZAVNodeAccessors::applyScale;
    using ZAVNodeAccessors::applyScaleX;
    using ZAVNodeAccessors::applyScaleY;
    using ZAVNodeAccessors::applyTag;

    using ZAVNodeAccessors::fetchAlpha;
    using ZAVNodeAccessors::fetchHeight;
    using ZAVNodeAccessors::fetchIgnoreAnchorePoint;
    using ZAVNodeAccessors::fetchPosition;
    using ZAVNodeAccessors::fetchPositionX;
    using ZAVNodeAccessors::fetchPositionY;
    using ZAVNodeAccessors::fetchRunAction;
    using ZAVNodeAccessors::fetchScale;
    using ZAVNodeAccessors::fetchScaleX;
    using ZAVNodeAccessors::fetchScaleY;
    using ZAVNodeAccessors::fetchTag;
    using ZAVNodeAccessors::fetchWidth;
};
