// ZAVButton: menu creation.
#include "toolkit/ZAVButton.h"

#include "engine/base/Log.h"

// Builds menus from items: every creation path ends in withItems, which hands back an autoreleased
// menu or null, and only addAt and addCentred go on to attach the menu to a parent.
ZAVButton::~ZAVButton() = default;

ZAVButton* ZAVButton::withItems(const std::vector<fl::MenuItem*>& items) {
    auto* menu = new ZAVButton();
    if (!menu->initWithItems(items)) {
        // Deleted directly because autorelease has not been called yet; afterwards the pool would
        // release it a second time.
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

ZAVButton* ZAVButton::addCentred(fl::MenuItem* item, fl::Node* parent) {
    ZAVButton* menu = withItems({item});
    if (menu) parent->addChild(menu);
    return menu;
}

ZAVButton* ZAVButton::addAt(fl::MenuItem* item, fl::Node* parent, float x, float y) {
    ZAVButton* menu = withItems({item});
    if (!menu) return nullptr;
    menu->setPosition(x, y);
    parent->addChild(menu);
    return menu;
}

ZAVButton* ZAVButton::btnAddWithArray(ZAVArray* items) {
    std::vector<fl::MenuItem*> list;
    if (items) {
        for (unsigned i = 0; i < items->fetchObjectCount(); ++i) {
            auto* item = dynamic_cast<fl::MenuItem*>(items->fetchObject(i));
            // The cast gives null for another type, so that element is left out and the others
            // keep their order.
            if (item)
                list.push_back(item);
            else
                FL_ASSERT(false, "ZAVButton::btnAddWithArray: an element is not a menu item");
        }
    }
    return withItems(list);
}
