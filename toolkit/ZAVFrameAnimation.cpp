// ZAVFrameAnimation: file names to animation frames.
#include "toolkit/ZAVFrameAnimation.h"

#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "toolkit/ZAVString.h"

#include <string>

// Turns an array of file names into one animate action, adding one frame per usable name in array
// order. Five elements with one that is not a string give four frames, so the action lasts 4 x
// delay.
fl::Animate* ZAVFrameAnimation::applyFrame(float delay, ZAVArray* names) {
    fl::Animation* animation = fl::Animation::create(delay);
    if (names) {
        for (unsigned i = 0; i < names->fetchObjectCount(); ++i) {
            // The cast gives null for an element of another type.
            auto* name = dynamic_cast<ZAVString*>(names->fetchObject(i));
            if (!name) {
                std::string message =
                    "ZAVFrameAnimation: element " + std::to_string(i) + " is not a file name; left out";
                FL_ASSERT(false, message.c_str());
                continue;
            }
            animation->addSpriteFrameWithFileName(name->fetchstring());
        }
    }
    return fl::Animate::create(animation);
}
