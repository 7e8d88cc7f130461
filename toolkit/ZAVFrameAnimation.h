// ZAVFrameAnimation: a frame-by-frame animation built from a list of picture file names.
// Depends on engine/action/Animate, ZAVArray and ZAVString.
#pragma once

#include "engine/action/Animate.h"
#include "toolkit/ZAVArray.h"

class ZAVFrameAnimation {
public:
    ZAVFrameAnimation() = delete;

    /// An action that plays the pictures named by the ZAVString elements of `names`, in array order,
    /// `delay` seconds each, once (delay x count in all); the sprite keeps showing the last picture
    /// afterwards. Elements that are not strings are left out with an assertion line; a null array
    /// gives an animation of no frames that ends at once. Nothing of the array is kept.
    static fl::Animate* applyFrame(float delay, ZAVArray* names);
};
