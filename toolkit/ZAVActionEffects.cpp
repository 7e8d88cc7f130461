// ZAVActionEffects: the effect table and the sequences it starts.
#include "toolkit/ZAVActionEffects.h"

#include "engine/runtime/Director.h"
#include "toolkit/ZAVActions.h"

#include <vector>

namespace {

/// Where a slide starts and ends, in window widths / heights from the home point, and its easing.
enum class Ease { BackOut, BounceOut, BackIn };
struct Slide {
    int effect;
    float startX, startY; // offset the node jumps to at once
    float endX, endY;     // offset the move ends at
    Ease ease;
};
constexpr Slide kSlides[] = {
    {FromTop, 0, 1, 0, 0, Ease::BackOut},   {FromBottom, 0, -1, 0, 0, Ease::BackOut},
    {FromLeft, -1, 0, 0, 0, Ease::BackOut}, {FromRight, 1, 0, 0, 0, Ease::BounceOut},
    {ToTop, 0, 0, 0, 1, Ease::BackIn},      {ToBottom, 0, 0, 0, -1, Ease::BackIn},
    {ToLeft, 0, 0, -1, 0, Ease::BackIn},    {ToRight, 0, 0, 1, 0, Ease::BackIn},
};

/// The shake's move-to points as offsets from home: x in POSX units, y in POSY units, except that
/// step 4 rises by one window height / 1024.
struct Jolt {
    float x, y;
    bool heightOver1024 = false;
};
constexpr Jolt kShake[16] = {
    {3, 3},  {0, -4}, {-5, 0}, {3, 0, true}, {3, 3},  {0, -5}, {-5, 0}, {3, 3},
    {0, -4}, {-5, 0}, {3, 3},  {3, 3},       {0, -4}, {-5, 0}, {3, 3},  {0, 0},
};
constexpr float kShakeStep = 0.03f;

fl::ActionInterval* eased(fl::ActionInterval* move, Ease ease) {
    switch (ease) {
    case Ease::BackOut:
        return ZAVEaseBackOut::applyAction(move);
    case Ease::BounceOut:
        return ZAVEaseBounceOut::applyEaseBounceOut(move);
    case Ease::BackIn:
        return ZAVEaseBackIn::applyAction(move);
    }
    return move;
}

} // namespace

void ZAVActionEffects::ZAVEntryAction(fl::Node* node, float duration, float delay, int effect) {
    if (!node) return;
    const fl::Size win = fl::Director::instance().winSize();
    const float W = win.width, H = win.height;
    const float posX = W / 1024.0f, posY = H / 768.0f;
    const float s = (posX + posY) / 2.0f;
    const fl::Vec2 home = node->position();

    for (const Slide& slide : kSlides) {
        if (slide.effect != effect) continue;
        node->setPosition(home.x + slide.startX * W, home.y + slide.startY * H);
        fl::Vec2 end(home.x + slide.endX * W, home.y + slide.endY * H);
        node->runAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(delay),
            eased(ZAVMoveTo::applyMove(duration, end.x, end.y), slide.ease), nullptr));
        return;
    }

    switch (effect) {
    case Pop:
        node->runAction(ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(delay),
                                                   ZAVScaleTo::applyScale(duration, 0.8f * s),
                                                   ZAVScaleTo::applyScale(duration, s), nullptr));
        break;
    case Shake: {
        node->stopAllActions();
        std::vector<fl::FiniteTimeAction*> steps{ZAVDelayTime::applyDelayTime(delay)};
        for (const Jolt& j : kShake) {
            float dy = j.heightOver1024 ? H / 1024.0f : j.y * posY;
            steps.push_back(ZAVMoveTo::applyMove(kShakeStep, home.x + j.x * posX, home.y + dy));
        }
        node->runAction(fl::Sequence::create(steps));
        break;
    }
    case Squash:
        node->runAction(ZAVSequence::applySequence(ZAVScaleTo::applyScale(duration, 0.9f * s, s),
                                                   ZAVScaleTo::applyScale(duration, s, 0.9f * s),
                                                   ZAVScaleTo::applyScale(duration, s, s), nullptr));
        break;
    default:
        break; // not an effect
    }
}
