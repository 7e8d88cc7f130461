// ZAVButton: menu creation and the row and column layouts.
#include "toolkit/ZAVButton.h"

#include "engine/base/Log.h"

ZAVButton::~ZAVButton() = default;

ZAVButton* ZAVButton::withItems(const std::vector<fl::MenuItem*>& items) {
    auto* menu = new ZAVButton();
    if (!menu->initWithItems(items)) {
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
            if (item)
                list.push_back(item);
            else
                FL_ASSERT(false, "ZAVButton::btnAddWithArray: an element is not a menu item");
        }
    }
    return withItems(list);
}

// Both layouts walk the children in child order and stop at the first empty slot.

void ZAVButton::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (fl::Node* child : children()) {
        if (!child) break;
        width += child->contentSize().width * child->scaleX() + padding;
    }
    float x = -width / 2.0f;
    for (fl::Node* child : children()) {
        if (!child) break;
        float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

void ZAVButton::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (fl::Node* child : children()) {
        if (!child) break;
        height += child->contentSize().height * child->scaleY() + padding;
    }
    float y = height / 2.0f;
    for (fl::Node* child : children()) {
        if (!child) break;
        float h = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}
