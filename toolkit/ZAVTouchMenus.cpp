// ZAVTouchMenus: the item lists of the creation functions.
#include "toolkit/ZAVTouchMenus.h"

#include "engine/base/Log.h"

#include <string>

namespace zav_detail {

std::vector<fl::MenuItem*> itemList(fl::MenuItem* first, va_list rest) {
    std::vector<fl::MenuItem*> list;
    if (!first) return list;
    list.push_back(first);
    va_list copy;
    va_copy(copy, rest);
    while (fl::MenuItem* item = va_arg(copy, fl::MenuItem*))
        list.push_back(item);
    va_end(copy);
    return list;
}

std::vector<fl::MenuItem*> itemList(ZAVArray* items, const char* who) {
    std::vector<fl::MenuItem*> list;
    if (!items) return list;
    for (unsigned i = 0; i < items->fetchObjectCount(); ++i) {
        auto* item = dynamic_cast<fl::MenuItem*>(items->fetchObject(i));
        if (item) {
            list.push_back(item);
        } else {
            std::string message = std::string(who) + ": element " + std::to_string(i) +
                                  " of the array is not a menu item; left out";
            FL_ASSERT(false, message.c_str());
        }
    }
    return list;
}

} // namespace zav_detail
