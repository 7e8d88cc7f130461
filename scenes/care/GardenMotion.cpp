// GardenMotion: the backdrop, clouds and creatures, random spots, crossings, patrols, paths, the pink bug's
// landing, germ blasts, birds and the success stars.
#include "scenes/care/GardenMotion.h"

#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"

namespace {

// The multiplier behind a table number's unit. Per::One leaves the switch and yields 1, so a
// window-point number passes through unchanged.
float per(Per p) {
    switch (p) {
    case Per::X:
        return POSX;
    case Per::Y:
        return POSY;
    case Per::One:
        break;
    }
    return 1;
}

/// Mirrors the sprite running it horizontally (or vertically), or takes the mirroring off, at once,
/// inside a sequence.
class Mirror : public fl::ActionInstant {
public:
    static Mirror* create(bool vertical, bool on) { return fl::createAutoreleased<Mirror>(vertical, on); }
    bool init(bool vertical, bool on) {
        vertical_ = vertical;
        on_ = on;
        return true;
    }
    // Sets the mirroring to a fixed state instead of toggling it, so running the action twice
    // changes nothing more. A target that is not an fl::Sprite is left alone.
    void update(float) override {
        auto* sprite = dynamic_cast<fl::Sprite*>(target_);
        if (!sprite) return;
        if (vertical_)
            sprite->setFlipY(on_);
        else
            sprite->setFlipX(on_);
    }
    Mirror* clone() const override { return create(vertical_, on_); }
    // The reverse sets the opposite state; it does not bring back whatever mirroring the sprite
    // had before.
    Mirror* reverse() const override { return create(vertical_, !on_); }

private:
    bool vertical_ = false, on_ = false;
};

constexpr int kGroundZ = 2;
constexpr float kSqueezeSeconds = 0.4f;
constexpr fl::Vec2 kSuccessStars = {1024, 768};
constexpr int kSuccessStarsZ = 50;
constexpr float kSuccessStarsSeconds = 2;

} // namespace

void addGardenBackdrop(fl::Node* parent, const char* sky, const char* ground) {
    addImageAt(parent, sky, {512, 510});
    addImageAt(parent, ground, {512, 386}, 1, kGroundZ);
}

void addSunClouds(fl::Node* parent) {
    static const CloudDrift kSunClouds[] = {
        {"sun_cloud1.png", {1100, 720}, 0, 20},
        {"sun_cloud2.png", {1300, 580}, 0.5f, 25},
        {"sun_cloud2.png", {1600, 659}, 1.5f, 30},
    };
    for (const CloudDrift& row : kSunClouds)
        addDriftingCloud(parent, row);
}

ZAVImage* addCritter(fl::Node* parent, const Critter& row) {
    ZAVImage* critter = addImageAt(parent, row.picture, row.at, row.scale, row.z);
    if (row.frames) critter->applyAction(frameLoop(row.delay, row.frames, row.first, row.last));
    return critter;
}

float drawSpan(const Span& span) {
    // Each end takes its own multiplier, so one span can mix units: with POSX 2 and POSY 1.5, {10,
    // Per::X, 768, Per::Y} draws between 20 and 1152.
    return rand(span.from * per(span.fromPer), span.to * per(span.toPer));
}

fl::Vec2 drawSpot(const Area& area) {
    const float x = drawSpan(area.x);
    const float y = drawSpan(area.y);
    // drawSpan has already applied each end's own unit and POSX or POSY multiplies the draw once
    // more: with POSX 2, an x end of 13 Per::X lands at 52. An end marked Per::One is scaled just
    // once.
    return {POSX * x, POSY * y};
}

void crossOnce(ZAVImage* creature, int& direction, const Crossing& crossing) {
    // The flag is read here and flipped at the end, so repeated calls alternate the legs. A value
    // other than 1 counts as 0: it takes the second leg and leaves 1 behind.
    const CrossingLeg& leg = direction == 1 ? crossing.first : crossing.second;
    creature->applyFlipX(leg.mirrored);
    creature->applyAction(ZAVMoveTo::applyMove(leg.seconds, leg.edgeX * POSX, POSY * drawSpan(leg.height)));
    direction = direction == 1 ? 0 : 1;
}

// Both ends are measured from `from`, not from where the bug stands, so repeated calls do not
// drift. With x 500, reach 200 and POSX 1 the bug walks to 700, then to 300, and a further call
// sets out from 300 towards 700 again.
void walkPatrol(ZAVImage* bug, fl::Vec2 from, const Patrol& patrol) {
    const float reach = patrol.reach * POSX;
    const float small = patrol.squeeze * POSX;
    auto* steps = new ZAVArray();
    steps->setObject(ZAVMoveTo::applyMove(patrol.seconds, from.x + reach, from.y));
    steps->setObject(Mirror::create(false, !patrol.outMirrored));
    steps->setObject(ZAVMoveTo::applyMove(patrol.seconds, from.x - reach, from.y));
    // applyFlipX below runs just once, before the first round, so an endless patrol has to restore
    // the outward mirroring itself or later rounds would start facing the wrong way.
    if (patrol.forever) steps->setObject(Mirror::create(false, patrol.outMirrored));
    // A squeeze of 0 skips the loop; otherwise two squeeze-and-recover pairs add 4 x 0.4 = 1.6 s
    // to the round.
    for (int i = 0; patrol.squeeze > 0 && i < 2; ++i) {
        steps->setObject(ZAVScaleTo::applyScale(kSqueezeSeconds, small));
        steps->setObject(ZAVScaleTo::applyScale(kSqueezeSeconds, POSX));
    }
    fl::Sequence* round = ZAVSequence::applyWithArray(steps);
    // The array came from new, so the reference held here must be given up once the sequence is
    // built.
    steps->release();
    bug->applyFlipX(patrol.outMirrored);
    if (patrol.forever)
        bug->applyAction(ZAVRepeatForever::applyRepeatForever(round));
    else
        bug->applyAction(round);
}

// Builds the walk without starting it; the caller applies the result. Each step reads just the
// fields of its own kind, so a table row may leave the others at their defaults. Moves go to
// absolute places, while turns add up.
fl::ActionInterval* walkPath(const PathStep* steps, int count) {
    auto* actions = new ZAVArray();
    for (int i = 0; i < count; ++i) {
        const PathStep& step = steps[i];
        switch (step.kind) {
        case PathStep::Move:
            actions->setObject(ZAVMoveTo::applyMove(step.seconds, step.to.x * POSX, step.to.y * POSY));
            break;
        case PathStep::Turn:
            actions->setObject(ZAVRotateBy::applyRotate(step.seconds, step.degrees));
            break;
        case PathStep::MirrorY:
            actions->setObject(Mirror::create(true, step.on));
            break;
        }
    }
    fl::Sequence* path = ZAVSequence::applyWithArray(actions);
    actions->release();
    return path;
}

void landPinkBug(ZAVImage* bug, int mode, const Area& area) {
    const fl::Vec2 at = drawSpot(area);
    bug->applyPosition(at.x, at.y);
    if (mode == 1) {
        bug->applyScaleX(0.6f * POSX);
        bug->applyScaleY(0.6f * POSY);
        // The jump's target is the spot the bug was just put on, so it hops without travelling.
        bug->applyAction(ZAVJumpTo::applyJump(1, at.x, at.y, 20, 5));
    } else if (mode == 2) {
        // The first scaling starts from whatever size the bug has. On a repeat after a finished
        // round that is 0, so the bug grows out of nothing to 0.6 POSX and then shrinks away
        // again.
        bug->applyAction(
            ZAVSequence::applySequence(ZAVScaleTo::applyScale(3, 0.6f * POSX),
                                       ZAVEaseBackInOut::applyAction(ZAVScaleTo::applyScale(3, 0)), nullptr));
    }
}

ZAVImage* addGermBlast(fl::Node* parent, fl::Color3B tint, int z) {
    ZAVImage* blast = ZAVImage::imageAdd(parent, "germs_blast_1.png", kGermBlastParked.x, kGermBlastParked.y);
    blast->applyScaleX(1.5f * POSX);
    blast->applyScaleY(1.5f * POSY);
    parent->reorderChild(blast, z);
    blast->applyColor(tint.r, tint.g, tint.b);
    return blast;
}

// `tints` and `out` must both hold at least `count` entries; nothing here checks it.
void addGermBlasts(fl::Node* parent, const fl::Color3B* tints, ZAVImage** out, int count, int z) {
    for (int i = 0; i < count; ++i)
        out[i] = addGermBlast(parent, tints[i], z);
}

// Takes 5 x 0.1 = 0.5 s. Nothing here parks the blast again afterwards, so it stays at this place
// until a caller moves it.
void playGermBlast(fl::Node* blast, const char* frames) {
    blast->runAction(frameRange(0.1f, frames, 1, 5));
}

void germBlastAt(fl::Node* blast, fl::Vec2 at, const char* frames) {
    blast->setPosition(at);
    playGermBlast(blast, frames);
}

// Starts at x 1100, beyond the 1024-wide design picture, and leaves at -100, so it appears and
// vanishes out of sight: 1200 design points in 15 s, or 80 a second.
const SkyLoop kBlueBird = {
    "Blue_Bird1.png", "Blue_Bird%d.png", 7, 0.1f, {1100, 730}, 0.3f, 0.5f, 20, 2, -100, 15,
};

ZAVImage* addSkyLoop(fl::Node* parent, const SkyLoop& row) {
    ZAVImage* bird = ZAVImage::imageAdd(parent, row.picture, row.start.x * POSX, row.start.y * POSY);
    bird->applyRotation(row.rotation);
    // A depth of 0 means no reordering: the bird keeps the place imageAdd gave it.
    if (row.z != 0) parent->reorderChild(bird, row.z);
    bird->applyAction(frameLoop(row.frameDelay, row.frames, 1, row.frameCount));
    // The sky loop is the clouds' drift, which comes back at the scale it finds when it starts: give
    // the bird its return scale for that moment, then its starting one.
    bird->applyScale(row.returnScale * DESIGN_SCALE);
    driftCloud(bird, {row.picture, row.start, 0, row.seconds, row.leftX});
    bird->applyScaleX(row.scale * POSX);
    bird->applyScaleY(row.scale * POSY);
    return bird;
}

void flyAway(ZAVImage* bird, const FlyAway& row) {
    // The shrink is relative to the bird's present scale, read separately for each axis so its
    // proportions hold: at scale 0.5 with DESIGN_SCALE 2 and shrink 0.25 it ends at 0.25.
    const float s = DESIGN_SCALE * row.shrink;
    bird->applyAction(frameLoop(row.frameDelay, row.frames, row.first, row.last));
    bird->applyAction(
        ZAVScaleTo::applyScale(row.shrinkSeconds, bird->fetchScaleX() * s, bird->fetchScaleY() * s));
    bird->applyAction(ZAVMoveTo::applyMove(row.seconds, row.to.x * POSX, row.to.y * POSY));
}

ZAVParticle* addSuccessStars(fl::Node* parent) {
    return addBurstAt(parent, "full_screen_star_paricale.plist", kSuccessStars, kSuccessStarsZ,
                      kSuccessStarsSeconds);
}
