// MenuMotion: the press pulse and sequences from lists.
#include "scenes/menus/MenuMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Geometry.h"
#include "engine/media/SoundPlayer.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVParticle.h"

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

fl::Node* fireworksBurst(fl::Node* parent, fl::Vec2 at, int z) {
    fl::SoundPlayer::instance().playEffect("Pop Up-8.m4a");
    auto* burst = ZAVParticle::particleAdd(parent, "Fireworks.plist", POSX * at.x, POSY * at.y);
    burst->applyScaleX(POSX);
    burst->applyScaleY(POSY);
    parent->reorderChild(burst, z);
    return burst;
}
