// ZAVActions: the list forms of sequences and spawns, the empty action and the fade to an opacity.
#include "toolkit/ZAVActions.h"

#include "engine/base/Log.h"
#include "toolkit/ZAVNodeAccessors.h"

namespace zav_detail {

std::vector<fl::FiniteTimeAction*> actionList(ZAVArray* actions, const char* who) {
    std::vector<fl::FiniteTimeAction*> list;
    if (!actions) return list;
    for (unsigned i = 0; i < actions->fetchObjectCount(); ++i) {
        auto* action = dynamic_cast<fl::FiniteTimeAction*>(actions->fetchObject(i));
        if (action) {
            list.push_back(action);
        } else {
            std::string message = std::string(who) + ": element " + std::to_string(i) +
                                  " of the array is not a finite action; left out";
            FL_ASSERT(false, message.c_str());
        }
    }
    return list;
}

std::vector<fl::FiniteTimeAction*> actionList(fl::FiniteTimeAction* first, va_list rest) {
    std::vector<fl::FiniteTimeAction*> list;
    if (!first) return list;
    list.push_back(first);
    va_list copy;
    va_copy(copy, rest);
    while (fl::FiniteTimeAction* a = va_arg(copy, fl::FiniteTimeAction*))
        list.push_back(a);
    va_end(copy);
    return list;
}

} // namespace zav_detail

ZAVAction* ZAVAction::create() {
    return fl::createAutoreleased<ZAVAction>();
}

fl::FadeTo* ZAVFadeTo::applyFade(float duration, float opacity) {
    return fl::FadeTo::create(duration, ZAVLowByte(static_cast<double>(opacity)));
}
