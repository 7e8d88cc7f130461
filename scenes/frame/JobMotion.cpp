// JobMotion: frame lists, the uniform draws, the turning sun, the cloud drift and the hand hint.
#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Random.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVFrameAnimation.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"

#include <vector>

namespace {

constexpr float kBlink = 0.01f; // the cloud's vanish, jump home and return

// Turns a list of picture numbers into one animation; the overloads below and frameRange all end
// here. The numbers are read only during the call, so a caller may pass a temporary list or a
// local vector. The format must take exactly one int.
fl::Animate* framesOf(float delay, const char* format, const int* numbers, size_t count) {
    auto* names = new ZAVArray();
    for (size_t i = 0; i < count; ++i)
        names->setObject(ZAVString::stringWithFormat(format, numbers[i]));
    fl::Animate* animation = ZAVFrameAnimation::applyFrame(delay, names);
    // Gives back the reference that new created; without this each call would leak an array.
    names->release();
    return animation;
}

// One round lasts 4 seconds and ends at b. The jumps have no displacement, so they land where they
// began. Points go in as given, without POSX or POSY.
fl::Sequence* strokeRound(const HandStroke& s) {
    return ZAVSequence::applySequence(
        ZAVJumpBy::applyJump(1, 0, 0, s.height1, s.jumps1), ZAVMoveTo::applyMove(1, s.a.x, s.a.y),
        ZAVJumpBy::applyJump(1, 0, 0, s.height2, s.jumps2), ZAVMoveTo::applyMove(1, s.b.x, s.b.y), nullptr);
}

// A stroke that waits first cannot be a forever action inside a sequence; a million rounds (46 days)
// is forever enough and keeps the wait and the stroke one action, so one stop cancels both.
constexpr unsigned kStrokeRounds = 1000000;

} // namespace

fl::Animate* frameList(float delay, const char* format, std::initializer_list<int> numbers) {
    return framesOf(delay, format, numbers.begin(), numbers.size());
}

fl::Animate* frameList(float delay, const char* format, std::span<const int> numbers) {
    return framesOf(delay, format, numbers.data(), numbers.size());
}

fl::Animate* frameRange(float delay, const char* format, int first, int last) {
    std::vector<int> numbers;
    const int step = first <= last ? 1 : -1;
    // The end test comes after the push, so both ends are included and either direction works: 5
    // to 3 gives 5, 4, 3, and equal ends give a single frame.
    for (int n = first;; n += step) {
        numbers.push_back(n);
        if (n == last) break;
    }
    return framesOf(delay, format, numbers.data(), numbers.size());
}

fl::Action* frameLoop(float delay, const char* format, int first, int last) {
    return ZAVRepeatForever::applyRepeatForever(frameRange(delay, format, first, last));
}

// Each call uses up one draw, so adding or reordering calls changes what later callers get in a
// seeded run.
float fraction() {
    return float(arc4random() / 4294967296.0);
}

// With p = 10 and q = 4, a fraction of 0.5 gives 10 + 0.5 x (-6) = 7.
float rand(float p, float q) {
    return p + fraction() * (q - p);
}

// The turn must be relative: an absolute one would stand still from the second round on. The
// defaults make a full circle in 36 seconds.
fl::Action* turnForever(float degrees, float seconds) {
    return ZAVRepeatForever::applyRepeatForever(ZAVRotateBy::applyRotate(seconds, degrees));
}

// The swing goes to one side of the starting angle and back, so rounds add no drift. Stopped
// midway, the node keeps the angle it had reached.
fl::Action* wobbleForever(float degrees, float seconds) {
    return ZAVRepeatForever::applyRepeatForever(ZAVSequence::applySequence(
        ZAVRotateBy::applyRotate(seconds, degrees), ZAVRotateBy::applyRotate(seconds, -degrees), nullptr));
}

// Only a negative backSeconds means "same as seconds"; 0 is passed on as a real duration.
fl::ActionInterval* pulseOnce(fl::Vec2 first, fl::Vec2 second, float seconds, float backSeconds) {
    return ZAVSequence::applySequence(
        ZAVScaleTo::applyScale(seconds, first.x, first.y),
        ZAVScaleTo::applyScale(backSeconds < 0 ? seconds : backSeconds, second.x, second.y), nullptr);
}

fl::Action* pulseForever(fl::Vec2 first, fl::Vec2 second, float seconds, float backSeconds) {
    return ZAVRepeatForever::applyRepeatForever(pulseOnce(first, second, seconds, backSeconds));
}

// Place and scale the cloud before calling: its height and both scales are read once, here, and
// reused in each round. Called while the cloud is shrunk to 0, it would bring it back at 0.
void driftCloud(ZAVImage* cloud, const CloudDrift& row) {
    const float y = cloud->fetchPosition().y;
    const float left = row.leftX * POSX, home = row.start.x * POSX;
    const float sx = cloud->fetchScaleX(), sy = cloud->fetchScaleY();
    auto* steps = new ZAVArray();
    // The wait belongs to the repeated sequence, so it comes round again at the head of each
    // round.
    if (row.wait > 0) steps->setObject(ZAVDelayTime::applyDelayTime(row.wait));
    steps->setObject(ZAVMoveTo::applyMove(row.seconds, left, y));
    // Shrinking to nothing hides the jump home, which would otherwise show as a streak across the
    // sky.
    steps->setObject(ZAVScaleTo::applyScale(kBlink, 0));
    steps->setObject(ZAVMoveTo::applyMove(kBlink, home, y));
    steps->setObject(ZAVScaleTo::applyScale(kBlink, sx, sy));
    steps->setObject(ZAVMoveTo::applyMove(row.seconds, left, y));
    cloud->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVSequence::applyWithArray(steps)));
    steps->release();
}

ZAVImage* addDriftingCloud(fl::Node* parent, const CloudDrift& row, int z, float factor) {
    ZAVImage* cloud = ZAVImage::imageAdd(parent, row.picture, row.start.x * POSX, row.start.y * POSY);
    cloud->applyScaleX(POSX * factor);
    cloud->applyScaleY(POSY * factor);
    if (z != 0) parent->reorderChild(cloud, z);
    // Comes after the scaling because the loop restores the scale it finds at this point.
    driftCloud(cloud, row);
    return cloud;
}

ZAVImage* addImageAt(fl::Node* parent, const char* picture, fl::Vec2 at, float factor, int z, bool hidden) {
    ZAVImage* image = ZAVImage::imageAdd(parent, picture, at.x * POSX, at.y * POSY);
    image->applyScaleX(factor * POSX);
    image->applyScaleY(factor * POSY);
    if (hidden) image->applyHidden(true);
    if (z != 0 && parent) parent->reorderChild(image, z);
    return image;
}

void slideTo(fl::Node* node, fl::Vec2 to, float seconds, float wait) {
    if (!node) return;
    // This also ends loops such as a wobble or pulse, so start those again after the slide if they
    // are still wanted.
    node->stopAllActions();
    // Back-out easing carries the node a little past the target before it settles. The wait stays
    // outside the easing, so it keeps its plain length.
    fl::FiniteTimeAction* move =
        ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(seconds, to.x * POSX, to.y * POSY));
    if (wait > 0)
        node->runAction(ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(wait), move, nullptr));
    else
        node->runAction(move);
}

ZAVParticle* addParticleAt(fl::Node* parent, const char* plist, fl::Vec2 at, int z) {
    ZAVParticle* p = ZAVParticle::particleAdd(parent, plist, at.x * POSX, at.y * POSY);
    if (!p) return nullptr;
    p->applyScaleX(POSX);
    p->applyScaleY(POSY);
    if (z != 0 && parent) parent->reorderChild(p, z);
    return p;
}

ZAVParticle* addBurstAt(fl::Node* parent, const char* plist, fl::Vec2 at, int z, float seconds) {
    ZAVParticle* p = addParticleAt(parent, plist, at, z);
    // The particle system may be null here, and a positive time replaces the duration it was
    // loaded with.
    if (p && seconds > 0) p->setDuration(seconds);
    return p;
}

ZAVImage* addHandHint(fl::Node* parent, fl::Vec2 at, float rotation, int z) {
    ZAVImage* hand = ZAVImage::imageAdd(parent, "HAND.png", at.x, at.y);
    hand->applyScaleX(POSX);
    hand->applyScaleY(POSY);
    hand->applyRotation(rotation);
    if (z != 0) parent->reorderChild(hand, z);
    return hand;
}

// The stroke does not place the hand first: the opening jump happens where the hand stands, so a
// parked hand stays out of sight for that second and then travels to a.
void strokeHandHint(ZAVImage* hand, const HandStroke& stroke) {
    hand->stopAllActions();
    hand->applyAction(ZAVRepeatForever::applyRepeatForever(strokeRound(stroke)));
}

void strokeHandHintAfter(ZAVImage* hand, float delay, const HandStroke& stroke) {
    hand->stopAllActions();
    hand->applyAction(ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(delay),
                                                 ZAVRepeat::applyRepeat(strokeRound(stroke), kStrokeRounds),
                                                 nullptr));
}

void parkHandHint(ZAVImage* hand, fl::Vec2 at) {
    // Stopping comes first, since a move still running would pull the hand away from its parking
    // place.
    hand->stopAllActions();
    hand->applyPosition(at.x, at.y);
}
