// MenuMotion: the press pulse and sequences from lists.
#include "scenes/menus/MenuMotion.h"

#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"

namespace {
struct PulseStep {
    float x, y; // factors of the design scale
};
constexpr PulseStep kPulse[] = {{1.1f, 1.0f}, {1.0f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.1f}, {1.0f, 1.0f}};
constexpr float kPulseStepTime = 0.1f;
} // namespace

fl::Sequence* sequenceOf(const std::vector<fl::FiniteTimeAction*>& actions) {
    auto* list = new ZAVArray();
    for (fl::FiniteTimeAction* a : actions)
        list->setObject(a);
    fl::Sequence* seq = ZAVSequence::applyWithArray(list);
    list->release();
    return seq;
}

fl::Sequence* pressPulse(float s) {
    std::vector<fl::FiniteTimeAction*> steps;
    for (const PulseStep& p : kPulse)
        steps.push_back(ZAVScaleTo::applyScale(kPulseStepTime, s * p.x, s * p.y));
    return sequenceOf(steps);
}
