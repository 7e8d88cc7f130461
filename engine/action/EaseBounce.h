// Bounce easings: the action arrives like a dropped ball, in four bounces of decreasing height
// (out), leaves that way (in), or both (in-out). EaseBounce, the plain one, bounces at the end: the
// same curve as EaseBounceOut. Depends on action/Ease.
#pragma once

#include "engine/action/Ease.h"

namespace fl {

class EaseBounceIn;
class EaseBounceOut : public CurveEase<EaseBounceOut, ease::bounceOut, EaseBounceIn> {
public:
    static constexpr const char* kName = "EaseBounceOut";
};
class EaseBounceIn : public CurveEase<EaseBounceIn, ease::bounceIn, EaseBounceOut> {
public:
    static constexpr const char* kName = "EaseBounceIn";
};
class EaseBounceInOut : public CurveEase<EaseBounceInOut, ease::bounceInOut, EaseBounceInOut> {
public:
    static constexpr const char* kName = "EaseBounceInOut";
};
/// Bounces at the end (the bounce-out curve).
class EaseBounce : public CurveEase<EaseBounce, ease::bounceOut, EaseBounceIn> {
public:
    static constexpr const char* kName = "EaseBounce";
};

} // namespace fl
