// Elastic easings.
#include "engine/action/EaseElastic.h"

namespace fl {

namespace {
// Builds elastic easings around an inner action: each create() settles the period, has the inner
// action checked and returns an autoreleased object whose curve is in its class's ease(). Copies
// and reversals go through create() again with a cloned or reversed inner action. Reversing swaps
// the in and out curves and keeps the period.
float orDefault(float period, float fallback) { return period > 0 ? period : fallback; }

// The check comes before the allocation, so a refused action yields null, which callers must
// expect.
template <class T> T* make(ActionInterval* action, float period, const char* name) {
    if (!detail::easeArgumentOk(action, name)) return nullptr;
    return createAutoreleased<T>(action, period);
}
} // namespace

// Stores the period as given: the default for 0 or less is put in by create(), not here.
bool EaseElastic::init(ActionInterval* action, float period) {
    period_ = period;
    return ActionEase::init(action);
}

EaseElastic* EaseElastic::create(ActionInterval* action, float period) {
    return make<EaseElastic>(action, orDefault(period, ease::kElasticPeriod), "EaseElastic");
}
EaseElastic* EaseElastic::clone() const { return create(inner_->clone(), period_); }
// The plain curve is the elastic-out one, so its opposite is the in class.
ActionEase* EaseElastic::reverse() const { return EaseElasticIn::create(inner_->reverse(), period_); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return make<EaseElasticIn>(action, orDefault(period, ease::kElasticPeriod), "EaseElasticIn");
}
EaseElasticIn* EaseElasticIn::clone() const { return create(inner_->clone(), period_); }
ActionEase* EaseElasticIn::reverse() const { return EaseElasticOut::create(inner_->reverse(), period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return make<EaseElasticOut>(action, orDefault(period, ease::kElasticPeriod), "EaseElasticOut");
}
EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }
ActionEase* EaseElasticOut::reverse() const { return EaseElasticIn::create(inner_->reverse(), period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return make<EaseElasticInOut>(action, orDefault(period, ease::kElasticInOutPeriod), "EaseElasticInOut");
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }
// The in-out curve is its own mirror, 1 - f(1 - t) = f(t), so the class stays the same.
ActionEase* EaseElasticInOut::reverse() const { return EaseElasticInOut::create(inner_->reverse(), period_); }

} // namespace fl
