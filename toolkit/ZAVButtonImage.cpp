// ZAVButtonImage: creation of image buttons and their tint.
#include "toolkit/ZAVButtonImage.h"

// Builds menu items from picture files and tints them. The shorter overloads all end in this
// five-argument one, passing an empty disabled name, a null target or a null selector for what
// they lack. The normal picture is set in every case, while an empty selected or disabled name
// skips its setter. The item leaves here autoreleased, so a caller that wants to keep it must add
// it to a menu or retain it.
ZAVButtonImage* ZAVButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, fl::Ref* target,
                                         fl::SEL_MenuHandler selector) {
    auto* item = new ZAVButtonImage();
    // Pictures go in as the engine's own image items add them: normal, selected, disabled.
    item->initWithTarget(target, selector);
    item->setNormalImageFile(normal);
    if (!selected.empty()) item->setSelectedImageFile(selected);
    if (!disabled.empty()) item->setDisabledImage(fl::Sprite::create(disabled));
    item->autorelease();
    return item;
}

ZAVButtonImage* ZAVButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         fl::Ref* target, fl::SEL_MenuHandler selector) {
    return imageAdd(normal, selected, "", target, selector);
}

ZAVButtonImage* ZAVButtonImage::imageAdd(const std::string& normal, const std::string& selected) {
    return imageAdd(normal, selected, "", nullptr, nullptr);
}

ZAVButtonImage* ZAVButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         const std::string& disabled) {
    return imageAdd(normal, selected, disabled, nullptr, nullptr);
}

void ZAVButtonImage::applyColor(float red, float green, float blue) {
    // Out-of-range values wrap instead of being clamped: 300.7 is truncated to 300 and then
    // becomes 44.
    setColor({ZAVLowByte(static_cast<double>(red)), ZAVLowByte(static_cast<double>(green)),
              ZAVLowByte(static_cast<double>(blue))});
}
