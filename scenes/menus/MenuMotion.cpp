// MenuMotion: the press pulse, sequences from lists, the fireworks burst, the backdrop and the back
// button.
#include "scenes/menus/MenuMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Geometry.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/frame/JobMotion.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"

namespace {
struct PulseStep {
    float x, y; // factors of the design scale
};
// The last step is the plain scale, so the node doesn't stay stretched when the pulse ends.
constexpr PulseStep kPulse[] = {{1.1f, 1.0f}, {1.0f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.1f}, {1.0f, 1.0f}};
constexpr float kPulseStepTime = 0.1f;
constexpr fl::Vec2 kBackButtonStart{1200, 630};
constexpr float kBackButtonDelay = 1, kBackButtonSlide = 1;
} // namespace

fl::Sequence* sequenceOf(const std::vector<fl::FiniteTimeAction*>& actions) {
    // The list comes from new, so this function holds a reference of its own and gives it up once
    // the sequence is built.
    auto* list = new ZAVArray();
    for (fl::FiniteTimeAction* a : actions)
        list->setObject(a);
    fl::Sequence* seq = ZAVSequence::applyWithArray(list);
    list->release();
    return seq;
}

// The steps are absolute scales, not changes to the current one: s = 0.5 gives (0.55, 0.5), then
// (0.5, 0.55), and the pulse ends at (0.5, 0.5) whatever scale the node had before.
fl::Sequence* pressPulse(float s) {
    std::vector<fl::FiniteTimeAction*> steps;
    for (const PulseStep& p : kPulse)
        steps.push_back(ZAVScaleTo::applyScale(kPulseStepTime, s * p.x, s * p.y));
    return sequenceOf(steps);
}

fl::Node* fireworksBurst(fl::Node* parent, fl::Vec2 at, int z) {
    fl::SoundPlayer::instance().playEffect("Pop Up-8.m4a");
    return addParticleAt(parent, "Fireworks.plist", at, z);
}

ZAVImage* levelBackdrop(fl::Node* layer) {
    return addImageAt(layer, "level_bg.png", {512, 386});
}

ZAVImage* slidingBackButton(fl::Node* layer, fl::Vec2 rest, fl::FiniteTimeAction* then) {
    ZAVImage* b =
        ZAVImage::imageAdd(layer, "level_back.png", POSX * kBackButtonStart.x, POSY * kBackButtonStart.y);
    b->applyScale(DESIGN_SCALE);
    // A null `then` simply ends the argument list one place earlier, so the same call serves with
    // and without a follow-up.
    b->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(kBackButtonDelay),
        ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(kBackButtonSlide, POSX * rest.x, POSY * rest.y)),
        then, nullptr));
    return b;
}

void pressButton(ZAVImage* button) {
    fl::SoundPlayer::instance().playEffect("button.m4a");
    // Stopping first keeps two quick taps from running two pulses against each other on the scale.
    // It also ends a slide still in progress, whose remaining steps then don't run.
    button->stopAllActions();
    button->applyAction(pressPulse(DESIGN_SCALE));
}
