// Elastic easings: the action swings past its end like a spring and settles (out), winds up the same
// way before it starts (in), or both (in-out). The period (seconds of the fraction, 0..1) sets how
// fast it swings: 0.3 by default, 0.45 (0.3 * 1.5) for in-out, the usual curves; a period of 0 or
// less takes the default. EaseElastic, the plain one, springs at the end: the elastic-out curve.
// Depends on action/Ease.
#pragma once

#include "engine/action/Ease.h"

namespace fl {

class EaseElastic : public ActionEase {
public:
    /// The elastic-out curve with the given period.
    static EaseElastic* create(ActionInterval* action, float period = ease::kElasticPeriod);
    bool init(ActionInterval* action, float period);
    float period() const { return period_; }
    void setPeriod(float p) { period_ = p; }
    float ease(float t) const override { return ease::elasticOut(t, period_); }
    EaseElastic* clone() const override;
    ActionEase* reverse() const override;

protected:
    float period_ = ease::kElasticPeriod;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = ease::kElasticPeriod);
    float ease(float t) const override { return ease::elasticIn(t, period_); }
    EaseElasticIn* clone() const override;
    /// Elastic out, same period.
    ActionEase* reverse() const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = ease::kElasticPeriod);
    float ease(float t) const override { return ease::elasticOut(t, period_); }
    EaseElasticOut* clone() const override;
    /// Elastic in, same period.
    ActionEase* reverse() const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = ease::kElasticInOutPeriod);
    float ease(float t) const override { return ease::elasticInOut(t, period_); }
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;
};

} // namespace fl
