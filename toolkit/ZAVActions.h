// ZAVActions: the game's one-line action builders: moves, scales, turns, jumps, fades, waits,
// sequences, spawns, repeats, easings and call-function actions. Each builder returns a new
// autoreleased engine action without running it; run it with applyAction. Durations are seconds,
// positions window points, angles degrees clockwise, scales plain factors, opacity 0-255.
// The builders keep no state. Grid effects are in ZAVGridEffects.h, frame animations in
// ZAVFrameAnimation.h, the canned entry effects in ZAVActionEffects.h.
// Depends on engine/action, ZAVArray and ZAVLists.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Ease.h"
#include "engine/action/EaseBack.h"
#include "engine/action/EaseBounce.h"
#include "engine/action/EaseElastic.h"
#include "engine/action/Fade.h"
#include "engine/action/Instant.h"
#include "engine/action/Jump.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVLists.h"

#include <cstdarg>
#include <type_traits>
#include <vector>

/// Further actions of a sequence or spawn list: action pointers, or the null that ends the list.
template <class T>
concept ZAVActionListEntry = std::is_null_pointer_v<T> || std::is_convertible_v<T, fl::FiniteTimeAction*>;

// --- plain actions -------------------------------------------------------------------------------

/// An empty action: it ends at its first step and does nothing.
class ZAVAction : public fl::Action {
public:
    static ZAVAction* create();
    bool init() { return true; }
    ZAVAction* clone() const override { return create(); }
};

class ZAVActionInterval {
public:
    ZAVActionInterval() = delete;
    /// A timed action that only lasts `duration` seconds.
    static fl::ActionInterval* applyActionInterval(float duration) {
        return fl::ActionInterval::create(duration);
    }
};

// --- moves, scales, turns, jumps -----------------------------------------------------------------

class ZAVMoveTo {
public:
    ZAVMoveTo() = delete;
    /// Moves to the point (x, y).
    static fl::MoveTo* applyMove(float duration, float x, float y) {
        return fl::MoveTo::create(duration, {x, y});
    }
};

class ZAVMoveBy {
public:
    ZAVMoveBy() = delete;
    /// Moves by (dx, dy) from wherever the node stands when the move begins.
    static fl::MoveBy* applyMove(float duration, float dx, float dy) {
        return fl::MoveBy::create(duration, {dx, dy});
    }
};

class ZAVScaleTo {
public:
    ZAVScaleTo() = delete;
    /// Scales to the factor (both axes) / to the two factors.
    static fl::ScaleTo* applyScale(float duration, float scale) {
        return fl::ScaleTo::create(duration, scale);
    }
    static fl::ScaleTo* applyScale(float duration, float scaleX, float scaleY) {
        return fl::ScaleTo::create(duration, scaleX, scaleY);
    }
};

class ZAVScaleBy {
public:
    ZAVScaleBy() = delete;
    /// Multiplies the scales by the factor / the two factors.
    static fl::ScaleBy* applyScale(float duration, float scale) {
        return fl::ScaleBy::create(duration, scale);
    }
    static fl::ScaleBy* applyScale(float duration, float scaleX, float scaleY) {
        return fl::ScaleBy::create(duration, scaleX, scaleY);
    }
};

class ZAVRotateBy {
public:
    ZAVRotateBy() = delete;
    /// Turns by the angle, added to the node's angle when the turn begins.
    static fl::RotateBy* applyRotate(float duration, float degrees) {
        return fl::RotateBy::create(duration, degrees);
    }
};

class ZAVRotateTo {
public:
    ZAVRotateTo() = delete;
    /// Also a RELATIVE turn, exactly like ZAVRotateBy: the game's wobbles are written for it (5, -5,
    /// 0 turns +5, back by 5, then not at all). Run twice with 90 from 0 degrees, a node ends at 180.
    static fl::RotateBy* applyRotate(float duration, float degrees) {
        return fl::RotateBy::create(duration, degrees);
    }
};

class ZAVJumpTo {
public:
    ZAVJumpTo() = delete;
    /// Jumps in `jumps` arcs of `height` points to the point (x, y).
    static fl::JumpTo* applyJump(float duration, float x, float y, float height, int jumps) {
        return fl::JumpTo::create(duration, {x, y}, height, jumps);
    }
};

class ZAVJumpBy {
public:
    ZAVJumpBy() = delete;
    /// Jumps in `jumps` arcs of `height` points by (dx, dy).
    static fl::JumpBy* applyJump(float duration, float dx, float dy, float height, int jumps) {
        return fl::JumpBy::create(duration, {dx, dy}, height, jumps);
    }
};

// --- sequences, spawns, repeats, waits -----------------------------------------------------------

class ZAVSequence {
public:
    ZAVSequence() = delete;
    /// The actions one after the other, up to the null that ends the list:
    /// applySequence(move, ZAVCallFunc::create(this, callfunc_selector(X::Done)), nullptr).
    template <ZAVActionListEntry... More>
    static fl::Sequence* applySequence(fl::FiniteTimeAction* first, More... more) {
        return fl::Sequence::create(zav_detail::untilNull<fl::FiniteTimeAction>(first, more...));
    }
    static fl::Sequence* applyWithTwoActions(fl::FiniteTimeAction* one, fl::FiniteTimeAction* two) {
        return fl::Sequence::createWithTwoActions(one, two);
    }
    /// The finite actions of the array, in order.
    static fl::Sequence* applyWithArray(ZAVArray* actions) {
        return fl::Sequence::create(
            zav_detail::elementsOf<fl::FiniteTimeAction>(actions, "ZAVSequence", "a finite action"));
    }
    /// `first`, then the actions of the list up to its null.
    static fl::Sequence* applyWithVariableList(fl::FiniteTimeAction* first, va_list rest) {
        return fl::Sequence::create(zav_detail::untilNull<fl::FiniteTimeAction>(first, rest));
    }
};

class ZAVSpawn {
public:
    ZAVSpawn() = delete;
    /// The actions at the same time, up to the null that ends the list; lasts as long as the longest.
    template <ZAVActionListEntry... More>
    static fl::Spawn* applySpawn(fl::FiniteTimeAction* first, More... more) {
        return fl::Spawn::create(zav_detail::untilNull<fl::FiniteTimeAction>(first, more...));
    }
    static fl::Spawn* applyWithTwoActions(fl::FiniteTimeAction* one, fl::FiniteTimeAction* two) {
        return fl::Spawn::createWithTwoActions(one, two);
    }
    static fl::Spawn* applyWithArray(ZAVArray* actions) {
        return fl::Spawn::create(
            zav_detail::elementsOf<fl::FiniteTimeAction>(actions, "ZAVSpawn", "a finite action"));
    }
    static fl::Spawn* applyWithVariableList(fl::FiniteTimeAction* first, va_list rest) {
        return fl::Spawn::create(zav_detail::untilNull<fl::FiniteTimeAction>(first, rest));
    }
};

class ZAVRepeatForever {
public:
    ZAVRepeatForever() = delete;
    /// Runs the timed action again and again until it is stopped.
    static fl::RepeatForever* applyRepeatForever(fl::ActionInterval* action) {
        return fl::RepeatForever::create(action);
    }
};

class ZAVRepeat {
public:
    ZAVRepeat() = delete;
    /// `count` rounds of the action.
    static fl::Repeat* applyRepeat(fl::FiniteTimeAction* action, unsigned count) {
        return fl::Repeat::create(action, count);
    }
};

class ZAVDelayTime {
public:
    ZAVDelayTime() = delete;
    /// Waits `duration` seconds.
    static fl::DelayTime* applyDelayTime(float duration) { return fl::DelayTime::create(duration); }
};

// --- visibility and opacity ----------------------------------------------------------------------

class ZAVShow {
public:
    ZAVShow() = delete;
    /// Makes the node visible at once.
    static fl::Show* create() { return fl::Show::create(); }
};

class ZAVHide {
public:
    ZAVHide() = delete;
    /// Makes the node invisible at once.
    static fl::Hide* create() { return fl::Hide::create(); }
};

class ZAVFadeIn {
public:
    ZAVFadeIn() = delete;
    /// Fades to full opacity.
    static fl::FadeIn* applyFadeIn(float duration) { return fl::FadeIn::create(duration); }
};

class ZAVFadeOut {
public:
    ZAVFadeOut() = delete;
    /// Fades to transparent.
    static fl::FadeOut* applyFadeOut(float duration) { return fl::FadeOut::create(duration); }
};

class ZAVFadeTo {
public:
    ZAVFadeTo() = delete;
    /// Fades to the opacity (0-255, converted like applyAlpha: truncated, low 8 bits).
    static fl::FadeTo* applyFade(float duration, float opacity);
};

// --- easings -------------------------------------------------------------------------------------
// Each wraps a timed action; a null action gives null (with a log line from the engine).

class ZAVEaseBackIn {
public:
    ZAVEaseBackIn() = delete;
    /// Draws back a little before it starts.
    static fl::EaseBackIn* applyAction(fl::ActionInterval* action) { return fl::EaseBackIn::create(action); }
};

class ZAVEaseBackOut {
public:
    ZAVEaseBackOut() = delete;
    /// Overshoots the end and comes back.
    static fl::EaseBackOut* applyAction(fl::ActionInterval* action) {
        return fl::EaseBackOut::create(action);
    }
};

class ZAVEaseBackInOut {
public:
    ZAVEaseBackInOut() = delete;
    static fl::EaseBackInOut* applyAction(fl::ActionInterval* action) {
        return fl::EaseBackInOut::create(action);
    }
};

class ZAVEaseIn {
public:
    ZAVEaseIn() = delete;
    /// Power easing t^rate: starts slowly.
    static fl::EaseIn* applyEaseIn(fl::ActionInterval* action, float rate) {
        return fl::EaseIn::create(action, rate);
    }
};

class ZAVEaseOut {
public:
    ZAVEaseOut() = delete;
    /// Power easing t^(1/rate): ends slowly.
    static fl::EaseOut* applyEaseOut(fl::ActionInterval* action, float rate) {
        return fl::EaseOut::create(action, rate);
    }
};

class ZAVEaseInOut {
public:
    ZAVEaseInOut() = delete;
    /// Slow at both ends.
    static fl::EaseInOut* applyEaseInOut(fl::ActionInterval* action, float rate) {
        return fl::EaseInOut::create(action, rate);
    }
};

class ZAVEaseElastic {
public:
    ZAVEaseElastic() = delete;
    /// Springs past the end and settles; the engine's default period unless one is given.
    static fl::EaseElastic* applyEaseElastic(fl::ActionInterval* action) {
        return fl::EaseElastic::create(action);
    }
    static fl::EaseElastic* applyEaseElastic(fl::ActionInterval* action, float period) {
        return fl::EaseElastic::create(action, period);
    }
};

class ZAVEaseElasticIn {
public:
    ZAVEaseElasticIn() = delete;
    static fl::EaseElasticIn* applyEaseElasticIn(fl::ActionInterval* action) {
        return fl::EaseElasticIn::create(action);
    }
    static fl::EaseElasticIn* applyEaseElasticIn(fl::ActionInterval* action, float period) {
        return fl::EaseElasticIn::create(action, period);
    }
};

class ZAVEaseElasticOut {
public:
    ZAVEaseElasticOut() = delete;
    static fl::EaseElasticOut* applyEaseElasticOut(fl::ActionInterval* action) {
        return fl::EaseElasticOut::create(action);
    }
    static fl::EaseElasticOut* applyEaseElasticOut(fl::ActionInterval* action, float period) {
        return fl::EaseElasticOut::create(action, period);
    }
};

class ZAVEaseElasticInOut {
public:
    ZAVEaseElasticInOut() = delete;
    static fl::EaseElasticInOut* applyEaseElasticInOut(fl::ActionInterval* action) {
        return fl::EaseElasticInOut::create(action);
    }
    static fl::EaseElasticInOut* applyEaseElasticInOut(fl::ActionInterval* action, float period) {
        return fl::EaseElasticInOut::create(action, period);
    }
};

class ZAVEaseBounce {
public:
    ZAVEaseBounce() = delete;
    /// Bounces at the end.
    static fl::EaseBounce* applyEaseBounce(fl::ActionInterval* action) {
        return fl::EaseBounce::create(action);
    }
};

class ZAVEaseBounceIn {
public:
    ZAVEaseBounceIn() = delete;
    static fl::EaseBounceIn* applyEaseBounceIn(fl::ActionInterval* action) {
        return fl::EaseBounceIn::create(action);
    }
};

class ZAVEaseBounceOut {
public:
    ZAVEaseBounceOut() = delete;
    static fl::EaseBounceOut* applyEaseBounceOut(fl::ActionInterval* action) {
        return fl::EaseBounceOut::create(action);
    }
};

class ZAVEaseBounceInOut {
public:
    ZAVEaseBounceInOut() = delete;
    static fl::EaseBounceInOut* applyEaseBounceInOut(fl::ActionInterval* action) {
        return fl::EaseBounceInOut::create(action);
    }
};

// --- call-function actions -----------------------------------------------------------------------
// Instant actions calling a member function of the target (not retained), the way sequences end in
// a scene's own methods.

class ZAVCallFunc {
public:
    ZAVCallFunc() = delete;
    /// Calls (target->*selector)().
    static fl::CallFunc* create(fl::Ref* target, fl::SEL_CallFunc selector) {
        return fl::CallFunc::create(target, selector);
    }
};

class ZAVCallFuncN {
public:
    ZAVCallFuncN() = delete;
    /// Calls (target->*selector)(node running the action).
    static fl::CallFuncN* create(fl::Ref* target, fl::SEL_CallFuncN selector) {
        return fl::CallFuncN::create(target, selector);
    }
};

class ZAVCallFuncND {
public:
    ZAVCallFuncND() = delete;
    /// Calls (target->*selector)(node running the action, data).
    static fl::CallFuncND* create(fl::Ref* target, fl::SEL_CallFuncND selector, void* data) {
        return fl::CallFuncND::create(target, selector, data);
    }
};

class ZAVCallFuncO {
public:
    ZAVCallFuncO() = delete;
    /// Calls (target->*selector)(object); the action keeps the object alive while it lives.
    static fl::CallFuncO* create(fl::Ref* target, fl::SEL_CallFuncO selector, fl::Ref* object) {
        return fl::CallFuncO::create(target, selector, object);
    }
};
