// Back easings: the action draws back a little before it starts (in), overshoots its end and comes
// back (out), or both (in-out). Overshoot 1.70158; in-out 1.70158 * 1.525. Depends on action/Ease.
#pragma once

#include "engine/action/Ease.h"

namespace fl {

class EaseBackOut;
class EaseBackIn : public CurveEase<EaseBackIn, ease::backIn, EaseBackOut> {
public:
    static constexpr const char* kName = "EaseBackIn";
};
class EaseBackOut : public CurveEase<EaseBackOut, ease::backOut, EaseBackIn> {
public:
    static constexpr const char* kName = "EaseBackOut";
};
class EaseBackInOut : public CurveEase<EaseBackInOut, ease::backInOut, EaseBackInOut> {
public:
    static constexpr const char* kName = "EaseBackInOut";
};

} // namespace fl
