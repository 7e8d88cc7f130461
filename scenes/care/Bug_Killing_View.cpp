// Bug_Killing_View: the bug spraying job. Tables of the creatures, their crossings, spots, paths and
// the tap table first; then creation, the creatures' timers and the tap handler.
#include "scenes/care/Bug_Killing_View.h"

#include "scenes/care/GardenMotion.h"
#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVTimer.h"

#include <iterator>

namespace {

// --- the creatures (design points) --------------------------------------------------------------------

constexpr Critter kFly = {"plant_watering_fly1.png", {1034, 659}, 10, "plant_watering_fly%d.png", 1, 3, 0.8f};
constexpr Critter kBee = {"bug_killing_fly_1.png", {1034, 659}, 10, "bug_killing_fly_%d.png", 1, 2, 0.3f};
constexpr Critter kButterfly = {
    "bug_killing_buterfly_1_1.png", {-100, 659}, 11, "bug_killing_buterfly_1_%d.png", 1, 2, 0.2f};
constexpr Critter kSpider = {
    "bug_killing_spider_1.png", {100, 659}, 10, "bug_killing_spider_%d.png", 1, 2, 0.5f, 0.8f};
// The worm has no numbered picture series, hence the null pattern and zeros; its life comes from
// the scaling and wiggling in wormsRandom.
constexpr Critter kWorm = {"bug_killing_worams.png", {0, 0}, 8, nullptr, 0, 0, 0};
constexpr Critter kBigBug = {
    "plant_watering_rwdbug1.png", {0, 0}, 4, "plant_watering_rwdbug%d.png", 1, 2, 0.9f};
constexpr Critter kSmallBug = {
    "plant_watering_redbug_small1.png", {0, 0}, 4, "plant_watering_redbug_small%d.png", 1, 2, 1};
constexpr Critter kSpongy = {"bug_killing_spongybug1.png", {0, 0}, 4, "bug_killing_spongybug%d.png", 1, 2, 1};
// Both green bugs use one picture series: this one names pictures 3 to 4, kGreenBug2 pictures 1 to
// 2.
constexpr Critter kGreenBug1 = {
    "bug_killing_eyal_1_1.png", {1600, 659}, 5, "bug_killing_eyal_1_%d.png", 3, 4, 1};
constexpr Critter kGreenBug2 = {"bug_killing_eyal_1_1.png", {0, 0}, 5, "bug_killing_eyal_1_%d.png", 1, 2, 1};
constexpr Critter kEyal = {"plant_watering_eyal.png", {0, 0}, 10, nullptr, 0, 0, 0, 0.8f};
constexpr Critter kPinkBug = {
    "bug_killing_pimkeyal_1.png", {1600, 659}, 6, "bug_killing_pimkeyal_%d.png", 1, 2, 0.5f};
constexpr Critter kBlueBug = {
    "bug_killing_blue_eayal_1.png", {746, 209}, 10, "bug_killing_blue_eayal_%d.png", 1, 2, 0.5f};

constexpr Area kWormSpots = {{13, Per::X, 819, Per::Y},
                             {24, Per::X, 520, Per::Y}}; // the worm, pink bug 1, blue bug
constexpr Area kBigSpots = {{219, Per::X, 819, Per::Y},
                            {230, Per::X, 527, Per::Y}}; // big red bug, spongy bug
constexpr Area kSmallBugSpots = {{7, Per::X, 1000, Per::Y}, {6, Per::X, 60, Per::Y}};
constexpr Area kPatrolSpots = {{-20, Per::X, 1024, Per::Y}, {141, Per::X, 529, Per::Y}}; // green 2, pink 2

// Flyers cross at any height up to 1024; the bugs keep to the lawn.
constexpr Crossing kFlyCrossing = flyerCrossing(8);
// Used for the butterfly as well as the bee, so a change here alters both.
constexpr Crossing kBeeCrossing = flyerCrossing(10);
// The 15 equals the 15 s timer period that placeCreatures gives this bug. The 30 and 50 of the
// next two tables match their timers in the same way.
constexpr Crossing kBigBugCrossing = {{7, {147, Per::X, 566, Per::Y}, 15, false},
                                      {996, {147, Per::X, 566, Per::Y}, 15, true}};
constexpr Crossing kSmallBugCrossing = {{7, {6, Per::X, 60, Per::Y}, 30, false},
                                        {1007, {8, Per::X, 60, Per::Y}, 30, true}};
constexpr Crossing kSpongyCrossing = {{18, {124, Per::X, 550, Per::Y}, 50, false},
                                      {998, {124, Per::X, 550, Per::Y}, 50, true}};

// The patrols measure from where the bug is at each call, so they drift: free play, kept as it is.
constexpr Patrol kGreenBugPatrol = {200, 7, false};
constexpr Patrol kPinkBugPatrol = {200, 9, true, 0.8f};

constexpr fl::Vec2 kEyalSpots[6] = {{123, 57}, {181, 35}, {632, 81}, {706, 48}, {946, 80}, {1008, 48}};
// A spot for green bug 1, with the choice whether greenBugRandom1 flips the picture there.
struct Spot {
    fl::Vec2 at;
    bool mirrored;
};
constexpr Spot kGreenSpots[3] = {{{990, 593}, false}, {{35, 89}, false}, {{33, 688}, true}};

// --- the spider's two walks ---------------------------------------------------------------------------

using S = PathStep;
// The walk ends where it began, at 1021, 341, so a repeat starts without a jump. The spider is
// mirrored on the way back and unmirrored by the last step.
constexpr PathStep kSpiderPath1[] = {
    {S::Move, {904, 632}, 0, 5}, {S::Turn, {}, -60, 0.5f},     {S::Move, {825, 689}, 0, 2},
    {S::Turn, {}, -80, 0.5f},    {S::Move, {746, 719}, 0, 2},  {S::Turn, {}, -70, 0.5f},
    {S::Move, {700, 747}, 0, 2}, {S::MirrorY, {}, 0, 0, true}, {S::Move, {759, 706}, 0, 2},
    {S::Move, {888, 643}, 0, 3}, {S::Turn, {}, 0, 0.1f},       {S::Move, {922, 563}, 0, 2},
    {S::Turn, {}, -20, 0.5f},    {S::Move, {1021, 341}, 0, 4}, {S::MirrorY, {}, 0, 0, false},
};
// This walk goes from left to right and ends at 1044, 529, far from its start, so each repeat puts
// the spider back on the left. It has no mirror step.
constexpr PathStep kSpiderPath2[] = {
    {S::Move, {212, 624}, 0, 3}, {S::Move, {355, 634}, 0, 3}, {S::Turn, {}, 180, 0.5f},
    {S::Move, {358, 599}, 0, 1}, {S::Turn, {}, 90, 0.5f},     {S::Move, {424, 597}, 0, 1},
    {S::Turn, {}, 0, 0.5f},      {S::Move, {429, 634}, 0, 1}, {S::Turn, {}, 90, 0.5f},
    {S::Move, {583, 635}, 0, 3}, {S::Move, {867, 613}, 0, 4}, {S::Turn, {}, 180, 0.5f},
    {S::Move, {862, 529}, 0, 2}, {S::Turn, {}, 90, 0.5f},     {S::Move, {1044, 529}, 0, 2},
};
// One walk with its starting pose and its timer period. The period has to cover the whole walk,
// because spiderMoveRandom resets the position each time it is called.
struct SpiderWalk {
    fl::Vec2 start;
    float rotation;
    const PathStep* steps;
    int count;
    float every;
};
// The periods are the sums of the step times: path 1 adds up to 24.1 s and path 2 to 23 s.
// Changing a step's time means changing the period with it.
constexpr SpiderWalk kSpiderWalks[2] = {
    {{1021, 341}, -20, kSpiderPath1, int(std::size(kSpiderPath1)), 24.1f},
    {{9, 596}, 90, kSpiderPath2, int(std::size(kSpiderPath2)), 23},
};

// --- the hand hint that follows the small blue bug -----------------------------------------------------

constexpr fl::Vec2 kHandFromBug = {-140, 80}; // sx, sy
constexpr int kHandZ = 100;


// The drawn spot is applied as it comes, without the sx() and sy() factors that the fixed design
// points in this file are given.
void placeAt(ZAVImage* sprite, const Area& spots) {
    const fl::Vec2 at = drawSpot(spots);
    sprite->applyPosition(at.x, at.y);
}

/// Four quick relative turns of 10 degrees each way, 0.1 s each.
fl::FiniteTimeAction* wiggle() {
    // The turns cancel out, so after 0.4 s the sprite is back at the angle it had. The null ends
    // the argument list.
    return ZAVSequence::applySequence(ZAVRotateBy::applyRotate(0.1f, 10), ZAVRotateBy::applyRotate(0.1f, -10),
                                      ZAVRotateBy::applyRotate(0.1f, 10), ZAVRotateBy::applyRotate(0.1f, -10),
                                      nullptr);
}

} // namespace

// --- creation ---------------------------------------------------------------------------------------

bool Bug_Killing_View::build() {
    // The skeleton has turned the back key and touches on.
    fl::TextureCache::instance().removeUnusedTextures();
    addGardenBackdrop(this, "Bug_Killing_BG1.png", "Bug_Killing_BG.png");
    addSunClouds(this);
    blueBird_ = addSkyLoop(this);
    static const fl::Color3B kTints[kCreatureCount] = {
        {229, 135, 9}, {181, 22, 21},   {181, 22, 21},  {74, 201, 6},   {74, 201, 6},
        {74, 201, 6},  {234, 106, 144}, {255, 0, 0},    {242, 229, 20}, {116, 69, 151},
        {41, 11, 63},  {38, 88, 168},   {231, 65, 141}, {231, 65, 141},
    };
    // Tints and blasts follow the order of kTaps in onTouchBegan: entry k - 1 belongs to row k.
    // Reordering one table without the other would give a creature the wrong colour of blast.
    addGermBlasts(this, kTints, blast_.data(), kCreatureCount);
    placeCreatures();
    addSettingsButton(100);
    addBackToLevelsButton();
    return true;
}

// Most creatures follow one pattern: create the sprite, place it or draw its random choice, call
// its timer function once by hand so that it moves at once, then schedule that function. The
// sprite must exist before the first call, which uses it without a null test.
void Bug_Killing_View::placeCreatures() {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    auto every = [this](fl::SEL_SCHEDULE timer, float seconds) {
        ZAVTimer::ZAVSchedule(this, timer, seconds);
    };

    flyBuzz_ = sound.playEffect("Flying_Bee.m4a", true);
    fly_ = addCritter(this, kFly);
    flyMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::flyMoveRandom), 8);

    bee_ = addCritter(this, kBee);
    beeMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::beeMoveRandom), 10);

    butterfly_ = addCritter(this, kButterfly);
    buterflyMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::buterflyMoveRandom), 10);

    spider_ = addCritter(this, kSpider);
    // The lowest random bit plus one gives path 1 or 2. It is drawn before the first walk because
    // it selects both the walk and the timer period.
    spiderPath_ = int(arc4random() & 1) + 1;
    spiderMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::spiderMoveRandom), kSpiderWalks[spiderPath_ - 1].every);

    worm_ = addCritter(this, kWorm);
    placeAt(worm_, kWormSpots);
    // The worm starts with no height and is anchored at its lower edge, so it grows upwards out of
    // the ground when wormsRandom scales it.
    worm_->applyScaleY(0);
    worm_->applyAnchorPoint(0.5f, 0);
    wormsRandom(0);
    every(schedule_selector(Bug_Killing_View::wormsRandom), 5);

    bugChatter_ = sound.playEffect("bugs.m4a", true);
    bigBug_ = addCritter(this, kBigBug);
    placeAt(bigBug_, kBigSpots);
    RedBigBugMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::RedBigBugMoveRandom), 15);

    smallBug_ = addCritter(this, kSmallBug);
    placeAt(smallBug_, kSmallBugSpots);
    RedSmallBugMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::RedSmallBugMoveRandom), 30);

    spongy_ = addCritter(this, kSpongy);
    placeAt(spongy_, kBigSpots);
    spongyMoveRandom(0);
    every(schedule_selector(Bug_Killing_View::spongyMoveRandom), 50);

    greenBug1_ = addCritter(this, kGreenBug1);
    // Spots are numbered from 1, here 1 to 3, and the tables are read with the number minus one.
    // The same holds for eyalSpot_, from 1 to 6.
    greenSpot_ = int(arc4random() % 3) + 1;
    greenBugRandom1(0);
    every(schedule_selector(Bug_Killing_View::greenBugRandom1), 2);

    greenBug2_ = addCritter(this, kGreenBug2);
    placeAt(greenBug2_, kPatrolSpots);
    greenBugRandom2(0);
    every(schedule_selector(Bug_Killing_View::greenBugRandom2), 15);

    eyal_ = addCritter(this, kEyal);
    eyalSpot_ = int(arc4random() % 6) + 1;
    const fl::Vec2 spot = kEyalSpots[eyalSpot_ - 1];
    eyal_->applyPosition(spot.x * sx(), spot.y * sy());
    const float s = DESIGN_SCALE;
    // This pulse repeats by itself, so the creature needs no timer. Nothing places it again after
    // a tap either, while the worm and green bug 1 are put back by their timers.
    eyal_->applyAction(pulseForever({0.9f * s, 0.9f * s}, {0.8f * s, 0.8f * s}, 2, 1));

    // Pink bug 1 is placed once before it has a mode, then anchored at its right edge, given its mode
    // and placed again.
    pinkBug1_ = addCritter(this, kPinkBug);
    pinkBugRandom1(0);
    pinkBug1_->applyAnchorPoint(1, 0.5f);
    pinkMode_ = int(arc4random() & 1) + 1;
    pinkBugRandom1(0);
    every(schedule_selector(Bug_Killing_View::pinkBugRandom1), pinkMode_ == 1 ? 5 : 7);

    pinkBug2_ = addCritter(this, kPinkBug);
    placeAt(pinkBug2_, kPatrolSpots);
    pinkBugRandom2(0);
    every(schedule_selector(Bug_Killing_View::pinkBugRandom2), 20);

    // The hand has to exist before the first greenSmallBugRandom call below, which reads its
    // alpha.
    hand_ = addHandHint(this, {746 * sx() - 140, 209 * sy() + 80}, 90, kHandZ);
    blueBug_ = addCritter(this, kBlueBug);
    greenSmallBugRandom(0);
    every(schedule_selector(Bug_Killing_View::greenSmallBugRandom), 2);
}

// --- the creatures' timers -----------------------------------------------------------------------------

void Bug_Killing_View::flyMoveRandom(float) {
    crossOnce(fly_, flyDirection_, kFlyCrossing);
}

void Bug_Killing_View::beeMoveRandom(float) {
    crossOnce(bee_, beeDirection_, kBeeCrossing);
}

void Bug_Killing_View::buterflyMoveRandom(float) {
    crossOnce(butterfly_, butterflyDirection_, kBeeCrossing);
}

void Bug_Killing_View::RedBigBugMoveRandom(float) {
    crossOnce(bigBug_, bigBugDirection_, kBigBugCrossing);
}

void Bug_Killing_View::RedSmallBugMoveRandom(float) {
    crossOnce(smallBug_, smallBugDirection_, kSmallBugCrossing);
}

void Bug_Killing_View::spongyMoveRandom(float) {
    crossOnce(spongy_, spongyDirection_, kSpongyCrossing);
}

void Bug_Killing_View::spiderMoveRandom(float) {
    const SpiderWalk& walk = kSpiderWalks[spiderPath_ - 1];
    // Only path 1 mirrors the spider, so only path 1 needs the flip undone before a new start.
    if (spiderPath_ == 1) spider_->applyFlipY(false);
    spider_->applyPosition(walk.start.x * sx(), walk.start.y * sy());
    spider_->applyRotation(walk.rotation);
    spider_->applyAction(walkPath(walk.steps, walk.count));
}

void Bug_Killing_View::wormsRandom(float) {
    // Each call draws a new spot, which also brings the worm back after a tap has thrown it out of
    // the picture.
    placeAt(worm_, kWormSpots);
    // The worm rises in 1 s, wiggles, waits 5 s, wiggles again and shrinks to nothing in 1 s.
    worm_->applyAction(
        ZAVSequence::applySequence(ZAVEaseBackInOut::applyAction(ZAVScaleTo::applyScale(1, DESIGN_SCALE)),
                                   wiggle(), ZAVDelayTime::applyDelayTime(5), wiggle(),
                                   ZAVEaseBackInOut::applyAction(ZAVScaleTo::applyScale(1, 0)), nullptr));
}

void Bug_Killing_View::greenBugRandom1(float) {
    const Spot& spot = kGreenSpots[greenSpot_ - 1];
    // The size is set back first so that each pulse, up to 0.65 and down to 0.6, starts from a
    // known scale.
    greenBug1_->applyScaleX(0.6f * sx());
    greenBug1_->applyScaleY(0.6f * sy());
    if (spot.mirrored)
        greenBug1_->applyFlipX(true);
    else
        greenBug1_->applyRotation(0);
    greenBug1_->applyPosition(spot.at.x * sx(), spot.at.y * sy());
    const float s = DESIGN_SCALE;
    greenBug1_->applyAction(pulseOnce({0.65f * s, 0.65f * s}, {0.6f * s, 0.6f * s}));
}

void Bug_Killing_View::greenBugRandom2(float) {
    walkPatrol(greenBug2_, greenBug2_->fetchPosition(), kGreenBugPatrol);
}

void Bug_Killing_View::pinkBugRandom1(float) {
    landPinkBug(pinkBug1_, pinkMode_, kWormSpots);
    // In mode 2 the worm is moved as well, to a spot drawn from the same area as the bug's.
    if (pinkMode_ == 2) placeAt(worm_, kWormSpots);
}

void Bug_Killing_View::pinkBugRandom2(float) {
    walkPatrol(pinkBug2_, pinkBug2_->fetchPosition(), kPinkBugPatrol);
}

void Bug_Killing_View::greenSmallBugRandom(float) {
    // Once the bug has left past the left edge, it starts again from a new random spot.
    if (blueBug_->fetchPositionX() < 0) placeAt(blueBug_, kWormSpots);
    const fl::Vec2 at = blueBug_->fetchPosition();
    // The position is read once and both actions start from it, each lasting the 2 s of the timer.
    // With a factor of 1, a bug at x 746 is sent to 646, while the jump aims at the place where it
    // stands and adds a hop of 50.
    blueBug_->applyAction(ZAVMoveTo::applyMove(2, at.x - 100 * sx(), at.y));
    blueBug_->applyAction(ZAVJumpTo::applyJump(2, at.x, at.y, 50, 1));
    // Alpha doubles as the switch of the hint: 255 means it still follows the bug, and any other
    // value leaves the hand alone.
    if (hand_->fetchAlpha() != 255) return;
    // The hand hops, glides to just behind the bug and hops again; the next call 2 s later starts it
    // afresh from where the bug has got to.
    const fl::Vec2 behind = {at.x + kHandFromBug.x * sx(), at.y + kHandFromBug.y * sy()};
    // With factors of 1 and the bug at 746, 209, the hand goes to 606, 289.
    strokeHandHint(hand_, {behind, behind, 10, 2, 50, 1});
}

void Bug_Killing_View::blastAnim() {
    // lastHit_ counts from 1, so a value outside the table means there is no blast to play.
    if (lastHit_ < 1 || lastHit_ > kCreatureCount) return;
    playGermBlast(blast_[lastHit_ - 1]);
}

// --- taps ---------------------------------------------------------------------------------------------

void Bug_Killing_View::onTouchBegan(fl::Vec2 p) {
    struct Row {
        // A pointer to member lets one static table serve every instance of the view; the sprite
        // itself is read from this view at each tap.
        ZAVImage* Bug_Killing_View::*creature;
        const char* sound;
        fl::Vec2 drop; // design points
    };
    // In tap order; blast k is row k.
    static const Row kTaps[kCreatureCount] = {
        {&Bug_Killing_View::fly_, "small_girms_kill.m4a", {1200, 789}},
        {&Bug_Killing_View::bigBug_, "Small Germ.m4a", {1400, 256}},
        {&Bug_Killing_View::smallBug_, "germ.m4a", {1100, 11}},
        {&Bug_Killing_View::greenBug1_, "germ.m4a", {89898, 88898}},
        {&Bug_Killing_View::greenBug2_, "Small Germ.m4a", {1223, 460}},
        {&Bug_Killing_View::eyal_, "germ.m4a", {8948, 888}},
        {&Bug_Killing_View::worm_, "Small Germ.m4a", {8948, 888}},
        {&Bug_Killing_View::spongy_, "small_girms_kill.m4a", {1124, 374}},
        {&Bug_Killing_View::bee_, "small_girms_kill.m4a", {1154, 374}},
        {&Bug_Killing_View::butterfly_, "Small Germ.m4a", {-300, 554}},
        {&Bug_Killing_View::spider_, "germ.m4a", {1114, 554}},
        {&Bug_Killing_View::blueBug_, "small_girms_kill.m4a", {1114, 554}},
        {&Bug_Killing_View::pinkBug1_, "Small Germ.m4a", {-100, 554}},
        {&Bug_Killing_View::pinkBug2_, "small_girms_kill.m4a", {-200, 554}},
    };
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // The loop does not stop at the first hit. Where creatures overlap, one tap strikes all of
    // them, each with its own sound and blast.
    for (int k = 1; k <= kCreatureCount; ++k) {
        const Row& row = kTaps[k - 1];
        ZAVImage* creature = this->*row.creature;
        if (!creature->boundingBox().containsPoint(p)) continue;
        sound.playEffect(row.sound);
        if (creature == spider_) {
            // The walk has to stop, or it would carry the spider away from its drop point. That
            // also ends its picture loop, so the loop is started again; the walk resumes with the
            // next timer call.
            spider_->stopAllActions();
            spider_->applyAction(frameLoop(kSpider.delay, kSpider.frames, kSpider.first, kSpider.last));
        }
        if (creature == blueBug_) {
            parkHandHint(hand_, kHandParked);
            hand_->applyAlpha(254); // the blue bug's timer no longer brings it back
        }
        creature->applyPosition(row.drop.x * sx(), row.drop.y * sy());
        // The tap point is used unscaled: it is in the same coordinates as the bounding box it was
        // tested against, unlike the drop, which is in design points.
        blast_[k - 1]->applyPosition(p.x, p.y);
        // Set before blastAnim, which takes the number of the blast from it.
        lastHit_ = k;
        blastAnim();
    }
}
