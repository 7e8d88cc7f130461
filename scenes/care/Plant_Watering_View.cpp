// Plant_Watering_View: the watering job. Tables of the flowers, creatures, sparrow perches and the
// can first; then creation, the creatures' and the sparrow's timers, and the touch handlers.
#include "scenes/care/Plant_Watering_View.h"

#include "scenes/care/GardenMotion.h"
#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/action/Rotate.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVTimer.h"

namespace {

// --- flowers (design points) ------------------------------------------------------------------------

constexpr fl::Vec2 kFlowers[Plant_Watering_View::kFlowerCount] = {
    {384, 468}, {545, 474}, {701, 479}, {376, 361}, {536, 366},
    {694, 371}, {386, 237}, {546, 243}, {702, 248},
};
constexpr int kMoundZ = 4, kFlowerZ = 5;
constexpr fl::Vec2 kFlowerAnchor = {0.6f, 0.2f};
// Only the finishing branch in waterFlowers may reach 255, because checkCompletion takes exactly
// 255 as done. A step is added at 244 or less, so the sum stays at or below 254; a kStep above 11
// could pass 255.
constexpr int kStep = 10;         // opacity a drag adds to the happy picture
// Starting from 0, 25 steps bring a flower to 250. At 240 the test still fails and a normal step
// follows; at 250 it passes, so the 26th step finishes the flower.
constexpr int kAlmostHappy = 244; // above this the next step finishes the flower
constexpr fl::Vec2 kSadGone = {89898, 89898};
constexpr float kSparkleLift = 50; // sy above the flower
constexpr int kSparkleZ = 50;

// --- creatures ----------------------------------------------------------------------------------------

constexpr int kCreatureZ = 10;
// Applied without the sx() and sy() factors. It only has to be far outside the screen, so that the
// bounding box of a tapped creature can never contain a touch again.
constexpr fl::Vec2 kTappedAway = {89898, 88898};
constexpr fl::Vec2 kHandFlyAway = {1000000, 1000000};

constexpr Critter kFly = {
    "plant_watering_fly1.png", {1034, 659}, kCreatureZ, "plant_watering_fly%d.png", 1, 3, 0.8f};
constexpr Critter kBigBug = {
    "plant_watering_rwdbug1.png", {0, 0}, 4, "plant_watering_rwdbug%d.png", 1, 2, 0.9f};
constexpr Critter kSmallBug = {
    "plant_watering_redbug_small1.png", {0, 0}, 4, "plant_watering_redbug_small%d.png", 1, 2, 1};
constexpr Critter kAyal = {
    "plant_watering_ayal_small1.png", {0, 0}, 5, "plant_watering_ayal_small%d.png", 1, 2, 1.2f};
constexpr Critter kEyal = {"plant_watering_eyal.png", {0, 0}, 5, nullptr, 0, 0, 0};

constexpr Area kBigBugSpots = {{219, Per::X, 819, Per::Y}, {230, Per::X, 527, Per::Y}};
constexpr Area kSmallBugSpots = {{7, Per::X, 1000, Per::Y}, {100, Per::One, 200, Per::One}};
constexpr Area kBugSpots = {{7, Per::X, 1000, Per::X}, {151, Per::Y, 512, Per::Y}}; // ayal and eyal bugs

// The fly crosses twice and then rests at the right edge, at a height where the child can reach it.
constexpr Crossing kFlyCrossing = {{0, {0, Per::X, 1024, Per::Y}, 8, false},
                                   {1024, {733, Per::X, 35, Per::Y}, 8, true}};
constexpr Crossing kBigBugCrossing = {{219, {194, Per::X, 527, Per::Y}, 15, false},
                                      {819, {230, Per::X, 518, Per::Y}, 15, true}};
constexpr Crossing kSmallBugCrossing = {{7, {100, Per::One, 200, Per::One}, 30, false},
                                        {1007, {100, Per::One, 200, Per::One}, 30, true}};
// These repeat the 8, 15 and 30 in the crossing tables above. If a crossing is made longer or
// shorter, its value here must change with it, or the next run starts before the last one ends or
// after a pause.
constexpr float kFlySecondRun = 8, kBigBugSecondRun = 15, kSmallBugEvery = 30;

constexpr Patrol kEyal1Patrol = {150, 7, false, 0, true};
constexpr Patrol kEyal2Patrol = {200, 5, false, 0, true};

// --- the sparrow -----------------------------------------------------------------------------------------

constexpr fl::Vec2 kSparrowStart = {1500, 659};
constexpr int kSparrowZ = 20;
struct Perch {
    fl::Vec2 first, second; // where it lands, where a tap sends it
};
// Indexed by perch_ - 1. With perch_ at 2, for example, the sparrow lands at (978, 127) and a tap
// sends it to (138, 670).
constexpr Perch kPerches[3] = {{{939, 681}, {508, 707}}, {{978, 127}, {138, 670}}, {{737, 706}, {346, 707}}};
// The first two serve both as the length of a flight and as the delay of the timer that seats the
// sparrow, so the sitting picture comes when the flight ends.
constexpr float kArrivalSeconds = 5, kHopSeconds = 2, kAwayWait = 3;
constexpr FlyAway kSparrowAway = {"white_sperrow_%d.png", 1, 10, 0.1f, 0.5f, 2, {-200, 741}, 4};

// --- the can -------------------------------------------------------------------------------------------

constexpr fl::Vec2 kCanStart = {1200, 356}, kCanStand = {900, 356}, kCanGone = {1500, 356};
constexpr int kCanZ = 20, kWaterZ = 45, kHandZ = 100;
constexpr fl::Vec2 kWaterStart = {56666, 768};
constexpr fl::Vec2 kWaterParked = {8989898, 8988989}; // design points
// Both are added to the finger position, scaled by sx() and sy(). At a scale of 1, a finger at
// (600, 500) puts the water at (500, 460) and the watering area at (460, 400).
constexpr fl::Vec2 kWaterOffset = {-100, -40}, kCanAreaOffset = {-140, -100};
constexpr float kTilt = -40; // degrees, while pouring
constexpr float kWobble = 5; // degrees each way, 0.2 s each
constexpr fl::Vec2 kHandStrokeA = {891, 513}, kHandStrokeB = {713, 581};
constexpr fl::Vec2 kHandGone = {100000000, 100000000};
constexpr float kCompleteDelay = 2;


} // namespace

// --- creation ---------------------------------------------------------------------------------------

bool Plant_Watering_View::build() {
    // The skeleton has turned the back key and touches on.
    soundMayStart_ = true;
    addGardenBackdrop(this, "plant_watering_bg1.png", "plant_watering_bg.png");
    ambience_ = fl::SoundPlayer::instance().playEffect("Garden Ambience.m4a", true);
    addSunClouds(this);
    // The touch handlers use the flowers, creatures, sparrow and can without null tests, so all of
    // them have to be placed before build returns.
    placeFlowers();
    placeCreatures();
    placeCan();
    addSettingsButton(100);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::bugSoundEffect), 0.8f);
    startCounter();
    addBackToLevelsButton();
    return true;
}

void Plant_Watering_View::placeFlowers() {
    // Two identical sets of mounds; only the second is kept.
    for (int set = 0; set < 2; ++set) {
        for (int k = 0; k < kFlowerCount; ++k)
            mound_[k] =
                addCritter(this, {"plant_watering_flowersand.png", kFlowers[k], kMoundZ, nullptr, 0, 0, 0});
    }
    // The two pictures of flower k share one place and one anchor, so fading one in while the
    // other fades out looks like a single flower changing.
    for (auto* flowers : {&happy_, &sad_}) {
        const char* picture =
            flowers == &happy_ ? "plant_watering_happyflowre.png" : "plant_watering_flowersad.png";
        for (int k = 0; k < kFlowerCount; ++k) {
            ZAVImage* flower = addCritter(this, {picture, kFlowers[k], kFlowerZ, nullptr, 0, 0, 0});
            flower->applyAnchorPoint(kFlowerAnchor.x, kFlowerAnchor.y);
            (*flowers)[k] = flower;
        }
    }
    // Opacity doubles as the progress counter of a flower: 0 is dry, 255 is done.
    for (ZAVImage* flower : happy_)
        flower->applyAlpha(0);
}

void Plant_Watering_View::placeCreatures() {
    static const fl::Color3B kTints[kCreatureCount] = {{246, 231, 0},  {181, 22, 21}, {181, 22, 21},
                                                       {231, 65, 142}, {83, 178, 0},  {83, 178, 0}};
    // Tint and blast i belong to row i of kCreatures in tapCreatures: fly, big bug, small bug,
    // ayal, then the two eyal bugs. A change of order in one table needs the same change in the
    // other.
    addGermBlasts(this, kTints, blast_.data(), kCreatureCount, kCreatureZ);
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    const float s = DESIGN_SCALE;

    // The direction has to be set before the direct call of flyMoveRandom below, which passes it
    // to crossOnce. The same holds for the two red bugs.
    flyDirection_ = 1;
    flyBuzz_ = sound.playEffect("Flying_Bee.m4a", true);
    fly_ = addCritter(this, kFly);
    // The hand rides on the fly, pointing at it, until the fly is tapped.
    hand_ = addHandHint(fly_, {fly_->contentSize().width / 2, fly_->contentSize().height / 2 + 50}, 90, 10);
    flyMoveRandom(0);
    // The direct call above makes the first crossing at once; this timer adds the second and last
    // one 8 s later.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::flyMoveRandom), kFlySecondRun);

    bigBugDirection_ = 1;
    bugChatter_ = sound.playEffect("bugs.m4a", true);
    bigBug_ = addCritter(this, kBigBug);
    // A drawn spot is applied as it is, without the sx() and sy() factors that the sparrow and can
    // positions need.
    const fl::Vec2 big = drawSpot(kBigBugSpots);
    bigBug_->applyPosition(big.x, big.y);
    RedBigBugMoveRandom(0);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::RedBigBugMoveRandom),
                              kBigBugSecondRun);

    smallBugDirection_ = 1;
    smallBug_ = addCritter(this, kSmallBug);
    const fl::Vec2 small = drawSpot(kSmallBugSpots);
    smallBug_->applyPosition(small.x, small.y);
    RedSmallBugMoveRandom(0);
    // Unlike the fly and the big bug, this one repeats, so the small bug keeps crossing until
    // tapCreatures unschedules it.
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Watering_View::RedSmallBugMoveRandom),
                          kSmallBugEvery);

    ayal_ = addCritter(this, kAyal);
    const fl::Vec2 ayal = drawSpot(kBugSpots);
    ayal_->applyPosition(ayal.x, ayal.y);
    ayal_->applyAction(pulseForever({1.2f * s, 1.2f * s}, {s, s}, 2, 1));

    eyal1_ = addCritter(this, kEyal);
    const fl::Vec2 e1 = drawSpot(kBugSpots);
    eyal1_->applyPosition(e1.x, e1.y);
    eyal2_ = addCritter(this, kEyal);
    const fl::Vec2 e2 = drawSpot(kBugSpots);
    eyal2_->applyPosition(e2.x, e2.y);
    eyal1_->applyAction(pulseForever({1.3f * s, 1.3f * s}, {s, s}, 0.5f, 1));
    // The patrol gets the same spot at which the bug was just placed, so the bug does not jump
    // when its walk begins.
    walkPatrol(eyal1_, e1, kEyal1Patrol);
    walkPatrol(eyal2_, e2, kEyal2Patrol);

    sparrow_ = addCritter(this, {"white_sperrow_1.png", kSparrowStart, kSparrowZ, nullptr, 0, 0, 0});
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::sperrowArrival), 1);

    blueBird_ = addSkyLoop(this);
}

void Plant_Watering_View::placeCan() {
    can_ = addCritter(this, {"plant_watering_tank.png", kCanStart, kCanZ, nullptr, 0, 0, 0});
    // An invisible box that stands for where the water falls; waterFlowers tests its bounds, not
    // those of the can. canToStand moves the can alone, so the box stays here until the first drag
    // brings it to the finger.
    canArea_ = addCritter(this, {"Large_Intersect.png", kCanStart, kCanZ, nullptr, 0, 0, 0});
    canArea_->applyHidden(true);
    water_ = addParticleAt(this, "Watering_in_playarea_particale.plist", kWaterStart, kWaterZ);
}

int Plant_Watering_View::happyOpacity(int k) const {
    // k counts from 1, so 1 reads happy_[0]. A k of 0 or of more than kFlowerCount makes at()
    // throw.
    return int(happy_.at(k - 1)->fetchAlpha());
}

// --- creatures and the sparrow ------------------------------------------------------------------------

void Plant_Watering_View::flyMoveRandom(float) {
    crossOnce(fly_, flyDirection_, kFlyCrossing);
}

void Plant_Watering_View::RedBigBugMoveRandom(float) {
    crossOnce(bigBug_, bigBugDirection_, kBigBugCrossing);
}

void Plant_Watering_View::RedSmallBugMoveRandom(float) {
    crossOnce(smallBug_, smallBugDirection_, kSmallBugCrossing);
}

void Plant_Watering_View::bugSoundEffect(float) {
    fl::SoundPlayer::instance().playEffect("Water the flowers.m4a");
}

void Plant_Watering_View::sperrowArrival(float) {
    // What is left of the flight away must not carry the new flight off its course.
    sparrow_->stopAllActions();
    // Undoes the shrinking to 0.7 that the hop in tapSparrow left behind.
    sparrow_->applyScale(DESIGN_SCALE);
    sparrow_->applyAction(frameLoop(0.1f, "white_sperrow_%d.png", 1, 10));
    sparrow_->applyPosition(kSparrowStart.x * sx(), kSparrowStart.y * sy());
    // Gives 1 to 3. The number is kept because the later tap must use the second spot of the same
    // perch.
    perch_ = int(arc4random() % 3) + 1;
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::sperrowSittingStep1),
                              kArrivalSeconds);
    const fl::Vec2 to = kPerches[perch_ - 1].first;
    sparrow_->applyAction(ZAVMoveTo::applyMove(kArrivalSeconds, to.x * sx(), to.y * sy()));
}

void Plant_Watering_View::sperrowSittingStep1(float) {
    // sparrowState_ is 1 on the first spot, 2 while hopping, 3 on the second spot and 0 once it
    // has flown off. onTouchBegan accepts a tap only in 1 and 3, so a sparrow in flight cannot be
    // sent on again.
    sparrowState_ = 1;
    sparrow_->stopAllActions();
    sparrow_->imageChange("white_sperrow_5.png");
}

void Plant_Watering_View::sperrowSittingStep2(float) {
    sparrowState_ = 3;
    sparrow_->stopAllActions(); // the wings would paint over the sitting picture
    sparrow_->imageChange("white_sperrow_5.png");
}

// The first tap makes the sparrow hop to its second spot, the next one sends it away. After 3 s
// sperrowArrival draws a new perch, so the round repeats for as long as the scene runs.
void Plant_Watering_View::tapSparrow() {
    fl::SoundPlayer::instance().playEffect("Sparrow.m4a");
    if (sparrowState_ == 3) {
        sparrowState_ = 0;
        flyAway(sparrow_, kSparrowAway);
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::sperrowArrival), kAwayWait);
        return;
    }
    const float s = DESIGN_SCALE;
    const fl::Vec2 to = kPerches[perch_ - 1].second;
    // Wings, move and scale run side by side for the 2 s of the hop. The wing loop has no end of
    // its own; sperrowSittingStep2 stops it.
    sparrow_->applyAction(frameLoop(0.1f, "white_sperrow_%d.png", 1, 10));
    sparrow_->applyAction(ZAVMoveTo::applyMove(kHopSeconds, to.x * sx(), to.y * sy()));
    sparrow_->applyAction(ZAVScaleTo::applyScale(kHopSeconds, 0.7f * s));
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Watering_View::sperrowSittingStep2), kHopSeconds);
    sparrowState_ = 2;
}

// --- the can ------------------------------------------------------------------------------------------

void Plant_Watering_View::canWobble() {
    can_->applyAction(wobbleForever(kWobble, 0.2f));
}

void Plant_Watering_View::canToStand(float wait, float seconds) {
    // Only the position changes here, so this can run together with the wobble, which turns the
    // can. From bringCan the can is in place after 4 s, from releaseCan after 1.2 s.
    can_->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(wait),
        ZAVMoveTo::applyMove(seconds, kCanStand.x * sx(), kCanStand.y * sy()), nullptr));
}

void Plant_Watering_View::bringCan() {
    // onTouchEnded calls this when the count equals kCreatureCount. Clearing it keeps later lifts
    // of the finger from bringing the can in again.
    tapped_ = 0;
    addSuccessStars(this);
    canToStand(1, 3);
    canWobble();
    // hand_ is free to be reused: all six creatures are gone, the fly among them, and tapping the
    // fly removed the first hand.
    hand_ = addHandHint(this, kHandFlyAway, 90, kHandZ);
    strokeHandHint(hand_, {{kHandStrokeA.x * sx(), kHandStrokeA.y * sy()},
                           {kHandStrokeB.x * sx(), kHandStrokeB.y * sy()}});
}

void Plant_Watering_View::releaseCan() {
    fl::SoundPlayer::instance().stopEffect(watering_);
    soundMayStart_ = true;
    canHeld_ = 0;
    // Water and watering area are parked together. If the area stayed behind, a drag without the
    // can would still water the flower under it, since waterFlowers runs on every drag.
    water_->applyPosition(kWaterParked.x * sx(), kWaterParked.y * sy());
    canArea_->applyPosition(kWaterParked.x * sx(), kWaterParked.y * sy());
    can_->stopAllActions();
    // Upright again first; the wobble starts from there, so the can never tilts further.
    can_->applyAction(ZAVSequence::applySequence(
        fl::RotateTo::create(1, 0),
        ZAVCallFunc::create(this, callfunc_selector(Plant_Watering_View::canWobble)), nullptr));
    canToStand(0.2f, 1);
}

// --- touches ------------------------------------------------------------------------------------------

void Plant_Watering_View::tapCreatures(fl::Vec2 p) {
    struct Row {
        ZAVImage* Plant_Watering_View::*sprite;
        fl::SEL_SCHEDULE timer;               // null: none
        unsigned Plant_Watering_View::*sound; // null: none
    };
    // The table holds pointers to members, not to objects, so one static copy serves every
    // instance of the view.
    static const Row kCreatures[kCreatureCount] = {
        {&Plant_Watering_View::fly_, schedule_selector(Plant_Watering_View::flyMoveRandom),
         &Plant_Watering_View::flyBuzz_},
        {&Plant_Watering_View::bigBug_, schedule_selector(Plant_Watering_View::RedBigBugMoveRandom),
         &Plant_Watering_View::bugChatter_},
        {&Plant_Watering_View::smallBug_, schedule_selector(Plant_Watering_View::RedSmallBugMoveRandom),
         nullptr},
        {&Plant_Watering_View::ayal_, nullptr, nullptr},
        {&Plant_Watering_View::eyal1_, nullptr, nullptr},
        {&Plant_Watering_View::eyal2_, nullptr, nullptr},
    };
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // The loop does not stop at a hit: where creatures overlap, one touch takes all of them and
    // each counts.
    for (int i = 0; i < kCreatureCount; ++i) {
        const Row& c = kCreatures[i];
        ZAVImage* creature = this->*c.sprite;
        if (!creature->boundingBox().containsPoint(p)) continue;
        sound.playEffect("small_girms_kill.m4a");
        ++tapped_;
        creature->stopAllActions();
        // Without this, a crossing still due would bring the tapped creature back into view.
        if (c.timer) ZAVTimer::ZAVUnschedule(this, c.timer);
        if (c.sound) sound.stopEffect(this->*c.sound);
        creature->applyPosition(kTappedAway.x, kTappedAway.y);
        germBlastAt(blast_[i], p);
        // Row 0 is the fly. The parent test makes sure that only the hand riding on it is removed,
        // not the one that later shows how to use the can.
        if (i == 0 && hand_ && hand_->parent() == fly_) {
            parkHandHint(hand_, kHandFlyAway);
            hand_->removeFromParent(true);
            hand_ = nullptr;
        }
    }
}

void Plant_Watering_View::onTouchBegan(fl::Vec2 p) {
    tapCreatures(p);
    if ((sparrowState_ == 1 || sparrowState_ == 3) && sparrow_->boundingBox().containsPoint(p)) tapSparrow();
    // An opacity of 255 means that the can is in play; checkCompletion sets 254, which looks the
    // same but shuts the can out here and in onTouchEnded.
    if (can_->boundingBox().containsPoint(p) && can_->fetchAlpha() == 255) {
        fl::SoundPlayer::instance().playEffect("item_select.m4a");
        canHeld_ = 1;
        // Ends the wobble and any move towards the stand, which would otherwise pull against the
        // finger.
        can_->stopAllActions();
        can_->applyAction(fl::RotateTo::create(0.5f, kTilt));
    }
}

void Plant_Watering_View::onTouchMoved(fl::Vec2 p) {
    if (canHeld_ == 1) {
        parkBackToLevels();
        // Drags come many times per hold; the flag lets the first one start the looping sound and
        // holds back the rest until releaseCan or checkCompletion sets it again.
        if (soundMayStart_) {
            soundMayStart_ = false;
            watering_ = fl::SoundPlayer::instance().playEffect("Watering.m4a", true);
        }
        can_->applyPosition(p.x, p.y);
        water_->applyPosition(p.x + kWaterOffset.x * sx(), p.y + kWaterOffset.y * sy());
        canArea_->applyPosition(p.x + kCanAreaOffset.x * sx(), p.y + kCanAreaOffset.y * sy());
        if (hand_) hand_->applyPosition(kHandFlyAway.x, kHandFlyAway.y);
    }
    // Runs even when no can is held. The parked area then touches no flower, but the completion
    // test is still reached.
    waterFlowers();
}

// One drag event waters at most one flower, the first in table order whose sad picture meets the
// area. A finished flower has its sad picture moved far away, so it no longer takes the steps of
// its neighbours.
void Plant_Watering_View::waterFlowers() {
    const fl::Rect area = canArea_->boundingBox();
    for (int k = 0; k < kFlowerCount; ++k) {
        if (!sad_[k]->boundingBox().intersectsRect(area)) continue;
        parkBackToLevels();
        ZAVImage* happy = happy_[k];
        if (happy->fetchAlpha() > kAlmostHappy) {
            happy->applyAlpha(255);
            sad_[k]->applyAlpha(0);
            sad_[k]->applyPosition(kSadGone.x, kSadGone.y);
            const fl::Vec2 at = happy->fetchPosition();
            ZAVParticle* sparkle = ZAVParticle::particleAdd(nullptr, "Sunflower_done_paricale.plist", at.x,
                                                            at.y + kSparkleLift * sy());
            sparkle->applyScaleX(sx());
            sparkle->applyScaleY(sy());
            addChild(sparkle, kSparkleZ);
            fl::SoundPlayer::instance().playEffect("Particle.mp3");
            // If this was the last flower and the finger lifts now, the job still completes on the
            // next drag, with or without the can.
            return; // the completion test waits for the next drag
        }
        happy->applyAlpha(happy->fetchAlpha() + kStep);
        sad_[k]->applyAlpha(sad_[k]->fetchAlpha() - kStep);
        happy->applyAction(ZAVSequence::applySequence(ZAVScaleTo::applyScale(0.5f, 1.1f * sy()),
                                                      ZAVScaleTo::applyScale(0.5f, sy()), nullptr));
        // Leaves the loop but, unlike the return above, goes on to the completion test.
        break;
    }
    checkCompletion();
}

void Plant_Watering_View::checkCompletion() {
    // Marks are only set here, never cleared, so a flower once seen at 255 stays done.
    for (int k = 0; k < kFlowerCount; ++k)
        if (happy_[k]->fetchAlpha() == 255) flowerDone_[k] = 1;
    for (int done : flowerDone_)
        if (done != 1) return;

    parkBackToLevels();
    // The finger may still be down: from here its drags no longer carry the can, and its lift does
    // not call releaseCan, which would send the can back to the stand.
    canHeld_ = 0;
    // flowerDone_[0] is cleared below and can only return at exactly 255. Its sad picture is gone,
    // so no watering step raises the 254 again.
    happy_[0]->applyAlpha(254); // the test cannot pass again
    flowerDone_[0] = flowerDone_[1] = 0;
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.playEffect("tHANK YOU LESSON.m4a");
    successEffect = addSuccessStars(this);
    can_->applyAlpha(254); // no longer picked up
    can_->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(0), ZAVMoveTo::applyMove(0.5f, kCanGone.x * sx(), kCanGone.y * sy()),
        nullptr));
    sound.stopEffect(watering_);
    soundMayStart_ = true;
    water_->applyPosition(kWaterParked.x * sx(), kWaterParked.y * sy());
    if (hand_) parkHandHint(hand_, kHandGone);
    finished_ = true;
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_Screen_Method), kCompleteDelay);
}

void Plant_Watering_View::onTouchEnded(fl::Vec2) {
    restoreBackToLevels();
    // Tested on the lift, not on the tap, so the can sets off when the finger that hit the last
    // creature comes up.
    if (tapped_ == kCreatureCount && can_->fetchAlpha() == 255) bringCan();
    // Every lift of the finger lets go of a held can, wherever it is.
    if (canHeld_ == 1 && can_->fetchAlpha() == 255) releaseCan();
}
