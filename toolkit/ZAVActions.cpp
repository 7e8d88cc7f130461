// ZAVActions: the empty action and the fade to an opacity.
#include "toolkit/ZAVActions.h"

#include "toolkit/ZAVNodeAccessors.h"

ZAVAction* ZAVAction::create() {
    return fl::createAutoreleased<ZAVAction>();
}

fl::FadeTo* ZAVFadeTo::applyFade(float duration, float opacity) {
    return fl::FadeTo::create(duration, ZAVLowByte(static_cast<double>(opacity)));
}
