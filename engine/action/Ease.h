// Easings: wrappers that run a timed action along a curve of its time (EaseCurves.h). ActionEase is
// the base; CurveEase the shape of every easing without parameters. Power (rate), sine and
// exponential easings live here; back, elastic and bounce in their own files.
// Depends on action/Action, action/EaseCurves.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/EaseCurves.h"

namespace fl {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    /// Wraps the action (retained); the easing lasts as long as it.
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    ActionInterval* innerAction() const { return inner_; }
    /// The eased fraction for t.
    virtual float ease(float t) const = 0;

protected:
    ActionInterval* inner_ = nullptr;
};

namespace detail {
/// Logs and answers false when an easing is asked to wrap nothing.
bool easeArgumentOk(const void* action, const char* name);
} // namespace detail

/// An easing by a fixed curve; `Opposite` is the easing its reverse() uses.
template <class Self, float (*Curve)(float), class Opposite> class CurveEase : public ActionEase {
public:
    static Self* create(ActionInterval* action) {
        if (!detail::easeArgumentOk(action, Self::kName)) return nullptr;
        return createAutoreleased<Self>(action);
    }
    ActionEase* clone() const override { return Self::create(inner_->clone()); }
    ActionEase* reverse() const override { return Opposite::create(inner_->reverse()); }
    float ease(float t) const override { return Curve(t); }
};

/// Easings with a rate (power curves).
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float rate() const { return rate_; }
    void setRate(float r) { rate_ = r; }

protected:
    float rate_ = 2;
};

/// t^rate: starts slowly.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override { return ease::powerIn(t, rate_); }
    EaseIn* clone() const override;
    /// The reversed action eased in by 1/rate.
    EaseIn* reverse() const override;
};

/// t^(1/rate): ends slowly.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override { return ease::powerOut(t, rate_); }
    EaseOut* clone() const override;
    EaseOut* reverse() const override;
};

/// Slow at both ends.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override { return ease::powerInOut(t, rate_); }
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
};

class EaseSineOut;
class EaseSineIn : public CurveEase<EaseSineIn, ease::sineIn, EaseSineOut> {
public:
    static constexpr const char* kName = "EaseSineIn";
};
class EaseSineOut : public CurveEase<EaseSineOut, ease::sineOut, EaseSineIn> {
public:
    static constexpr const char* kName = "EaseSineOut";
};
class EaseSineInOut : public CurveEase<EaseSineInOut, ease::sineInOut, EaseSineInOut> {
public:
    static constexpr const char* kName = "EaseSineInOut";
};

class EaseExponentialOut;
class EaseExponentialIn : public CurveEase<EaseExponentialIn, ease::exponentialIn, EaseExponentialOut> {
public:
    static constexpr const char* kName = "EaseExponentialIn";
};
class EaseExponentialOut : public CurveEase<EaseExponentialOut, ease::exponentialOut, EaseExponentialIn> {
public:
    static constexpr const char* kName = "EaseExponentialOut";
};
class EaseExponentialInOut
    : public CurveEase<EaseExponentialInOut, ease::exponentialInOut, EaseExponentialInOut> {
public:
    static constexpr const char* kName = "EaseExponentialInOut";
};

} // namespace fl
