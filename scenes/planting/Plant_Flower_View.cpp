// Plant_Flower_View: the flower planting job. Tables of the varieties, the bag, the seeds, the can and
// the hints first; then creation, the timers, and the touch handlers.
#include "scenes/planting/Plant_Flower_View.h"

#include "app/GameState.h"
#include "app/ScreenUnits.h"
#include "engine/media/SoundPlayer.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

#include <algorithm>
#include <span>

namespace {


// --- the varieties (design points) ---------------------------------------------------------------------

struct Bloom {
    const char* particles;
    fl::Vec2 at;
};
// Shared by varieties 1, 2 and 5.
constexpr Bloom kDaisyBloom = {"Plant_Flower_Done_Particle.plist", {509, 304}};

} // namespace

// What one variety plants. The number of `places` decides how many flowers are made, and the span
// only points at its table, so the table must outlive it. `faces` adds eyes and a mouth to each
// flower and starts the expression timer.
struct Plant_Flower_View::Variety {
    const char* leaves;
    const char* flowers; // numbered pictures, 1 to count
    std::span<const fl::Vec2> places;
    Bloom bloom;
    bool faces;
};

namespace {

// The order of the points matters. Point i (from 0) gets picture i + 1, and its index also selects
// the flower's bloom motion, its rise when picked and its landing place. A new point needs a
// numbered picture to go with it.
constexpr fl::Vec2 kPlaces1[] = {{649, 344}, {568, 292}, {605, 172}, {527, 224}, {483, 184},
                                 {398, 234}, {422, 363}, {357, 307}, {469, 297}, {507, 385}};
constexpr fl::Vec2 kPlaces2[] = {{539, 369}, {605, 300}, {532, 248}, {469, 286},
                                 {424, 353}, {455, 206}, {564, 179}};
constexpr fl::Vec2 kPlaces3[] = {{636, 394}, {508, 449}, {387, 391}, {513, 361}, {348, 297}, {452, 275},
                                 {559, 247}, {400, 209}, {449, 128}, {531, 161}, {599, 154}};
// The longest table, with 17 places; plantVariety cuts it off at the size of flowers_.
constexpr fl::Vec2 kPlaces4[] = {{537, 461}, {480, 452}, {399, 440}, {607, 378}, {689, 337}, {508, 356},
                                 {381, 344}, {337, 265}, {381, 223}, {451, 257}, {522, 272}, {599, 291},
                                 {659, 211}, {613, 242}, {541, 190}, {512, 152}, {450, 150}};
// Seven places, matching the seven letters in each string of kExpressions; change the two
// together.
constexpr fl::Vec2 kPlaces5[] = {{358, 290}, {542, 331}, {517, 436}, {464, 231},
                                 {651, 402}, {580, 181}, {412, 406}};

constexpr fl::Vec2 kLeavesAt = {508, 284};

// The mouths of variety 5 for each draw: a letter a flower, happy, normal or weird.
constexpr const char* kExpressions[] = {"HNWNNWH", "NWNHHWN", "NWWHNHN"};
constexpr float kExpressionEvery = 2;
constexpr int kEyeNumbers[] = {1, 2, 3, 4};
const FaceRow kFlowerFace = {"happy.png", "flower_1_eye_1.png", "flower_1_eye_%d.png", kEyeNumbers, 1};

// --- growth ---------------------------------------------------------------------------------------------

constexpr GrowStep kLeavesGrow = {0.01f};
constexpr GrowStep kFlowerGrow = {0.02f};
// With a design scale of 0.5 the flowers start once the leaves are past 0.4.
constexpr float kFlowersAfter = 0.8f; // the leaves' scale (units of s) past which the flowers grow
// Opacity taken from a seed on each watering drag: a seed at 255 is gone after 17 of them.
constexpr int kSeedFade = 15;

// --- the bag and the seeds --------------------------------------------------------------------------

constexpr fl::Vec2 kBagStart = {-300, 328}, kStripStart = {-300, 380};
constexpr float kBagX = 236, kStripX = 303;
constexpr float kStripFall = 500;
constexpr fl::Vec2 kBagTilt = {170, 50};
constexpr fl::Vec2 kBagLeaves = {865, 0};
constexpr SeedFall kSeedFalls[] = {{0.5f, {50, -220}}, {0.8f, {80, -190}}, {1, {30, -180}}, {1.2f, {65, -150}}};
constexpr fl::Vec2 kArrowAt = {242, 489};

// --- the can, the spray and the probe -----------------------------------------------------------------

constexpr fl::Vec2 kCanStart = {1200, 356}, kCanRest = {900, 356}, kCanGone = {1500, 356};
// Seconds: the wait after the seeds pour, then the slide to the resting place. Watering opens when
// both are over, 3.5 s in all.
constexpr float kCanArrives = 3, kCanArrival = 0.5f;
constexpr float kCanRock = 5, kCanRockSeconds = 0.2f;
constexpr float kCanTilt = -45;
constexpr fl::Vec2 kSprayBelow = {110, 60}; // below and left of the finger
// Subtracted from the finger like kSprayBelow, but further down, so the box that tests for a hit
// lies below the spray's origin. A finger at (527, 314) puts the probe at (397, 154) in design
// points.
constexpr fl::Vec2 kProbeBelow = {130, 160};
constexpr float kOutOfSight = 1000000; // window points, where the spray and the probe wait

// --- hints and the basket ------------------------------------------------------------------------------

const HandStroke kBagHint = {{179, 306}, {288, 306}};
const HandStroke kCanHint = {{854, 498}, {527, 314}};
// The same point as the right end of kBagHint.
constexpr fl::Vec2 kHandStart = {288, 306};
// Equals kCanArrives + kCanArrival, so the hand points at the can when it has reached its rest;
// keep the three in step.
constexpr float kCanHintAfter = 3.5f;
constexpr float kHandLift = 50;
constexpr fl::Vec2 kBasketStart = {1200, 121};
constexpr float kBasketRestX = 800;

// --- picking -------------------------------------------------------------------------------------------

constexpr float kRiseHigh = 20, kRiseLow = 5;
// Landing places: two rows across the basket's mouth, the back row higher, so each flower stands in
// the basket with its head showing. x 730 to 870, back row y 170, front row y 130 (design points).
constexpr float kLandLeft = 730, kLandRight = 870, kLandBack = 170, kLandFront = 130;
constexpr fl::Vec2 kPluckSparkles = {837, 130};
// Seconds from the start of picking to the bloom, from the closing touch-up to the sparkles, and
// from the sparkles to the completion screen. The 2 s before the sparkles cover the last flower's
// 2 s flight.
constexpr float kBloomAfter = 1, kSparklesAfter = 2, kCompleteAfter = 1.5f;

} // namespace

namespace {
// Row Flower_Type - 1 belongs to a choice; the table must keep the order of the cases in
// Plant_FLower.
const Plant_Flower_View::Variety kVarieties[5] = {
    {"Leaves_1.png", "1Flower_%d.png", kPlaces1, kDaisyBloom, false},
    {"Leaves_2.png", "2Flower_%d.png", kPlaces2, kDaisyBloom, false},
    {"Leaves_3.png", "3Flower_%d.png", kPlaces3, {"Sunflower_Plant_Done_Particle.plist", {509, 304}}, false},
    {"Leaves_4.png", "4Flower_%d.png", kPlaces4, {"Rose_Plant_Done_Particle.plist", {513, 312}}, false},
    {"Leaves_5.png", "5Flower_%d.png", kPlaces5, kDaisyBloom, true},
};
} // namespace

// --- creation ---------------------------------------------------------------------------------------

bool Plant_Flower_View::build() {
    // The skeleton has turned the back key and touches on.
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.playEffect("Garden Ambience.m4a", true);
    sound.playEffect("7)plant some flowers.m4a");

    PlantingSky sky;
    sky.bed = "Plant_Shelf.png";
    garden_ = addPlantingScenery(this, sky);

    // The seeds wait out of sight until Pour_Seeds drops them from the bag. The first one is also
    // a watering target in water().
    for (ZAVImage*& seed : seeds_) {
        seed = ZAVImage::imageAdd(this, "seed1.png", kOutOfSight, kOutOfSight);
        seed->applyScaleX(sx());
        seed->applyScaleY(sy());
    }
    bag_ = addSeedBag(this, kBagStart, kStripStart);
    slideBagIn(bag_, kBagX, kStripX);
    arrow_ = addArrow(this, kArrowAt);
    basket_ = addBasket(this, kBasketStart);

    Plant_FLower();

    can_ = addImageAt(this, "Plant_Water_Jug.png", kCanStart);
    // The spray may be null, so each later use checks it; the job can be played without it.
    spray_ = ZAVParticle::particleAdd(this, "PlantView_in_playarea_particale.plist", kOutOfSight, kOutOfSight);
    if (spray_) {
        spray_->applyScaleX(sx());
        spray_->applyScaleY(sy());
    }
    // The flower picture only lends the probe its size. It stays hidden, and water() reads nothing
    // but its bounding box.
    probe_ = ZAVImage::imageAdd(this, "1Flower_1.png", kOutOfSight, kOutOfSight);
    probe_->applyScaleX(sx());
    probe_->applyScaleY(sy());
    probe_->applyHidden(true);

    hand_ = addHandHint(this, {kHandStart.x * sx(), kHandStart.y * sy()}, -90);
    strokeHandHint(hand_, {{kBagHint.a.x * sx(), kBagHint.a.y * sy()}, {kBagHint.b.x * sx(), kBagHint.b.y * sy()}});

    addSettingsButton();
    // The direct call sends the first birds at once; the timer brings the later ones.
    Create_Birds(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Flower_View::Create_Birds), kBirdsEvery);
    startCounter();
    addBackToLevelsButton();
    return true;
}

// Turns the chosen Flower_Type into a builder call. A number outside 1 to 5 leaves leaves_ unset,
// which water() tests before it does anything.
void Plant_Flower_View::Plant_FLower() {
    switch (Flower_Type) {
    case 1: Plant_Flower1(); break;
    case 2: Plant_Flower2(); break;
    case 3: Plant_Flower3(); break;
    case 4: Plant_Flower4(); break;
    case 5: Plant_Flower5(); break;
    default: break; // no plant: watering never completes, the back button and key still lead out
    }
}

// One builder per variety, as the choice screen numbers them; the table says what each plants.
void Plant_Flower_View::Plant_Flower1() { plantVariety(1); }
void Plant_Flower_View::Plant_Flower2() { plantVariety(2); }
void Plant_Flower_View::Plant_Flower3() { plantVariety(3); }
void Plant_Flower_View::Plant_Flower4() { plantVariety(4); }
void Plant_Flower_View::Plant_Flower5() { plantVariety(5); }

// Builds leaves and flowers at scale 0, to be grown by water(). `number` must be 1 to 5, since it
// indexes kVarieties without a check.
void Plant_Flower_View::plantVariety(int number) {
    variety_ = number;
    const Variety& v = kVarieties[number - 1];
    leaves_ = ZAVImage::imageAdd(this, v.leaves, kLeavesAt.x * sx(), kLeavesAt.y * sy());
    leaves_->applyScale(0);
    // The smaller of table and array wins, so a longer table can't write past flowers_; its
    // surplus places stay empty.
    flowerCount_ = int(std::min(v.places.size(), flowers_.size()));
    for (int i = 0; i < flowerCount_; ++i) {
        const fl::Vec2 at = v.places[size_t(i)];
        ZAVImage* f = ZAVImage::imageAdd(this, ZAVString::stringWithFormat(v.flowers, i + 1)->fetchstring(),
                                         at.x * sx(), at.y * sy());
        f->applyScale(0);
        flowers_[size_t(i)] = f;
        // faces_ runs parallel to flowers_: the same index means the same flower.
        if (v.faces) faces_[size_t(i)] = addFace(f, kFlowerFace);
    }
    if (v.faces)
        ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Flower_View::Random_Expression), kExpressionEvery);
}

// The landing place of flower i, counted from 1, in design points; {0, 0} for a number out of
// range. With 7 flowers, 1 to 4 stand in the back row about 46.7 apart, and 5 to 7 in front at x
// 730, 800 and 870.
fl::Vec2 Plant_Flower_View::landingPoint(int i) const {
    if (i < 1 || i > flowerCount_) return {0, 0};
    const int back = (flowerCount_ + 1) / 2; // flowers 1 to back in the back row, the rest in front
    const bool inBack = i <= back;
    const int n = inBack ? back : flowerCount_ - back;
    const int k = inBack ? i - 1 : i - 1 - back;
    // A row of one flower has no gap to divide by; it gets the middle, x 800.
    const float step = n > 1 ? (kLandRight - kLandLeft) / float(n - 1) : 0;
    const float x = n > 1 ? kLandLeft + step * float(k) : (kLandLeft + kLandRight) / 2;
    return {x, inBack ? kLandBack : kLandFront};
}

// --- timers and sequences -------------------------------------------------------------------------------

void Plant_Flower_View::Create_Birds(float dt) {
    sendBirds(this);
}

void Plant_Flower_View::Random_Expression(float dt) {
    // Collects the mouths in flower order, because the letters of an expression string go by
    // position. Only the first flowerCount_ entries are passed on.
    std::array<ZAVImage*, kMaxFlowers> mouths{};
    for (int i = 0; i < flowerCount_; ++i)
        mouths[size_t(i)] = faces_[size_t(i)].mouth;
    randomExpression(std::span<ZAVImage* const>(mouths.data(), size_t(flowerCount_)), kExpressions,
                     {"happy.png", "normal.png", "wierd.png"});
}

// Called back by the bag's tilt. It drops the seeds, sends the bag off, brings in the can and
// moves the hint on to it. The stage stays SeedsFalling until the can has arrived.
void Plant_Flower_View::Pour_Seeds() {
    pourSeeds(seeds_, pourPoint(bag_.bag), kSeedFalls);
    bagMovesOn(bag_.bag, kBagLeaves, 1);

    // Pour_Water is the last step on purpose: it opens the watering stage, so touching the can
    // while it is still sliding in does nothing.
    can_->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(kCanArrives),
        ZAVMoveTo::applyMove(kCanArrival, kCanRest.x * sx(), kCanRest.y * sy()),
        ZAVCallFunc::create(this, callfunc_selector(Plant_Flower_View::Pour_Water)), nullptr));
    // Runs beside the slide and has no end of its own; the stopAllActions calls in onTouchBegan
    // and startPicking end it.
    can_->applyAction(wobbleForever(kCanRock, kCanRockSeconds));

    hand_->applyRotation(90);
    strokeHandHintAfter(hand_, kCanHintAfter,
                        {{kCanHint.a.x * sx(), kCanHint.a.y * sy()}, {kCanHint.b.x * sx(), kCanHint.b.y * sy()}});
}

void Plant_Flower_View::Pour_Water() {
    stage_ = Watering;
}

// One timer callback for two moments, told apart by the stage: in Picking it celebrates the grown
// plant, in Done it sparkles and schedules the completion screen. In other stages it does nothing.
void Plant_Flower_View::Flower_Done_Animation(float dt) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    if (stage_ == Picking && variety_ >= 1) {
        const Bloom& bloom = kVarieties[variety_ - 1].bloom;
        addParticleAt(this, bloom.particles, bloom.at);
        sound.playEffect("Particle.mp3");
        const float s = DESIGN_SCALE;
        for (int i = 0; i < flowerCount_; ++i) {
            ZAVImage* f = flowers_[size_t(i)];
            // Neighbours in the table move differently: flowers 1, 3, 5 swell to 1.1 times their
            // size and back, while 2, 4, 6 rock.
            if (i % 2 == 0) f->applyAction(pulseForever({s * 1.1f, s * 1.1f}, {s, s}));
            else f->applyAction(wobbleForever());
        }
    } else if (stage_ == Done) {
        sound.playEffect("Particle.mp3");
        addParticleAt(this, "Flower_Pluck_Particle.plist", kPluckSparkles);
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_Screen_Method), kCompleteAfter);
    }
}

// Picks at most one flower per touch, the first in table order under the finger. Opacity doubles
// as the record of what is picked: 255 is still on the plant, 254 is taken.
void Plant_Flower_View::Pluck_Flower() {
    parkHandHint(hand_);
    const fl::Vec2 p = location;
    for (int i = 0; i < flowerCount_; ++i) {
        ZAVImage* f = flowers_[size_t(i)];
        // Picked flowers are passed over, so one in flight or in the basket can't be counted twice
        // and doesn't block a flower behind it.
        if (f->opacity() != 255 || !f->boundingBox().containsPoint(p)) continue;
        fl::SoundPlayer::instance().playEffect("Pop Up-21.m4a");
        f->setOpacity(254); // the mark of a picked flower
        const float rise = (i % 2 == 0 ? kRiseHigh : kRiseLow) * sy();
        const fl::Vec2 land = landingPoint(i + 1);
        // One second up, then one second of flight with a full turn. The rise is relative and the
        // flight absolute, so the flower ends on its landing place wherever it stood.
        f->applyAction(ZAVSequence::applySequence(
            ZAVEaseBackOut::applyAction(ZAVMoveBy::applyMove(1, 0, rise)),
            ZAVSpawn::applySpawn(ZAVRotateBy::applyRotate(1, 360),
                                 ZAVMoveTo::applyMove(1, land.x * sx(), land.y * sy()), nullptr),
            nullptr));
        // Counted at the touch, not at the landing, so the touch-up of the last pick can already
        // close the job.
        ++picked_;
        return;
    }
}

// --- watering and picking -----------------------------------------------------------------------------

void Plant_Flower_View::stopWatering() {
    // An id of 0 means no loop is playing. Clearing it makes a second call harmless, which matters
    // because startPicking and onTouchEnded both call this.
    if (wateringSound_) fl::SoundPlayer::instance().stopEffect(wateringSound_);
    wateringSound_ = 0;
    if (spray_) spray_->applyPosition(kOutOfSight, kOutOfSight);
}

// One growth step per drag event: the seeds fade, the leaves grow, and past kFlowersAfter the
// flowers grow too. Growth therefore depends on how much the can is moved, not on time.
void Plant_Flower_View::water() {
    if (!leaves_) return; // no plant was built: nothing grows
    const fl::Rect probe = probe_->boundingBox();
    // Either target counts. The first seed gives the probe something to meet while the leaves are
    // still tiny.
    if (!probe.intersectsRect(seeds_[0]->boundingBox()) && !probe.intersectsRect(leaves_->boundingBox())) return;
    for (ZAVImage* seed : seeds_)
        if (seed->opacity() > 1) seed->setOpacity(uint8_t(std::max(0, seed->opacity() - kSeedFade)));
    growStep(leaves_, kLeavesGrow);
    if (leaves_->scaleY() <= kFlowersAfter * DESIGN_SCALE) return;
    for (int i = 0; i < flowerCount_; ++i) {
        // growStep must stay the first operand: it moves the flower as well as answering whether
        // it is still growing. Behind the growth_ test it would be skipped once one flower is
        // full, and the others would stop short.
        if (growStep(flowers_[size_t(i)], kFlowerGrow) || growth_ != 0) continue;
        // growth_ goes from 0 (growing) to 1 (grown, not yet acted on) to 2 (picking started);
        // onTouchMoved makes the last step.
        growth_ = 1; // a flower past its full size: grown
        for (const Face& face : faces_)
            revealFace(face);
    }
}

// Switches from watering to picking: the can leaves, the basket comes in and the hint shows the
// way from flower to basket. It needs at least one flower, which holds because only a grown flower
// sets growth_ to 1.
void Plant_Flower_View::startPicking() {
    parkBackToLevels();
    stage_ = Picking;
    // Ends the rocking and any slide back to rest, which would otherwise pull against the move off
    // to the right.
    can_->stopAllActions();
    can_->applyAction(ZAVSequence::applySequence(ZAVRotateBy::applyRotate(1, 0),
                                                 ZAVMoveTo::applyMove(1, kCanGone.x * sx(), kCanGone.y * sy()),
                                                 nullptr));
    hopBasketIn(basket_);
    // The finger is usually still down here. The touch-up that follows finds the stage changed and
    // won't stop the sound or the spray itself.
    stopWatering();
    const fl::Vec2 first = flowers_[0]->fetchPosition();
    const float lift = kHandLift * sy();
    hand_->applyRotation(90);
    // Uses the basket's resting x rather than its current one, as it is only now coming in. Both
    // ends are already in window points.
    strokeHandHint(hand_, {{first.x, first.y + lift}, {kBasketRestX * sx(), basket_->fetchPositionY() + lift}});
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Flower_View::Flower_Done_Animation), kBloomAfter);
}

// --- touches ------------------------------------------------------------------------------------------

void Plant_Flower_View::onTouchBegan(fl::Vec2 p) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    squashTouched(garden_, p);

    // The stage changes before the tilt starts, so a second tap can't pour the seeds again.
    if (stage_ == TapBag && bag_.bag->boundingBox().containsPoint(p)) {
        sound.playEffect("item_select.m4a");
        stage_ = SeedsFalling;
        tiltBag(bag_.bag, kBagTilt, this, callfunc_selector(Plant_Flower_View::Pour_Seeds));
        arrow_->applyAction(ZAVScaleTo::applyScale(0.5f, 0));
    }

    if (stage_ == Watering && can_->boundingBox().containsPoint(p)) {
        sound.playEffect("item_select.m4a");
        // Stops the rocking and a slide back to rest, so that the can stays with the finger. The
        // arrival sequence isn't cut short by this: it has already run its last step, or the stage
        // wouldn't be Watering.
        can_->stopAllActions();
        can_->applyRotation(can_->fetchRotation() + kCanTilt);
        can_->applyPosition(p.x, p.y);
        if (spray_) spray_->applyPosition(p.x - kSprayBelow.x * sx(), p.y - kSprayBelow.y * sy());
        // A second finger on the can must not leave the first loop playing with its id lost.
        if (wateringSound_) sound.stopEffect(wateringSound_);
        wateringSound_ = sound.playEffect("Watering.m4a", true);
    }

    if (stage_ == Picking) Pluck_Flower();
}

// Handles the two dragging stages, tearing the strip off and watering, and then starts picking as
// soon as the plant is grown.
void Plant_Flower_View::onTouchMoved(fl::Vec2 p) {
    if (bag_.strip->boundingBox().containsPoint(p)) {
        parkBackToLevels();
        if (stage_ == TearBag) {
            bagTorn_ = 2;
            stage_ = TapBag;
            tearBag(bag_, kStripFall);
            parkHandHint(hand_);
        }
    }

    if (stage_ == Watering) {
        parkBackToLevels();
        // Tested against where the can was after the previous event: a finger that jumps outside
        // that box leaves the can behind and waters nothing until it is back on it.
        if (can_->boundingBox().containsPoint(p)) {
            parkHandHint(hand_);
            can_->applyPosition(p.x, p.y);
            // The probe has to move before water() runs, which tests the probe's box.
            probe_->applyPosition(p.x - kProbeBelow.x * sx(), p.y - kProbeBelow.y * sy());
            if (spray_) spray_->applyPosition(p.x - kSprayBelow.x * sx(), p.y - kSprayBelow.y * sy());
            water();
        }
    }

    // Stands after the watering block so that the drag which finishes the growth also starts the
    // picking. Setting 2 first makes this happen once.
    if (growth_ == 1) {
        growth_ = 2;
        startPicking();
    }
}

void Plant_Flower_View::onTouchEnded(fl::Vec2 p) {
    restoreBackToLevels();
    // Lifting the finger pauses watering without ending the stage: the can goes back to rest and
    // can be taken again.
    if (stage_ == Watering) {
        stopWatering();
        can_->applyAction(ZAVSequence::applySequence(
            ZAVRotateBy::applyRotate(1, 0), ZAVMoveTo::applyMove(1, kCanRest.x * sx(), kCanRest.y * sy()), nullptr));
    }
    // Only the picking stage can end the job, so a tap while the end is on its way changes nothing.
    if (stage_ == Picking && flowerCount_ > 0 && picked_ == flowerCount_) {
        // Must be set before the callback fires, because Flower_Done_Animation chooses the closing
        // sparkles by this stage.
        stage_ = Done;
        // The bloom call may still be waiting if the flowers were picked within its first second.
        // Left in place, it would find the stage Done and bring the sparkles too early.
        ZAVTimer::ZAVUnschedule(this, schedule_selector(Plant_Flower_View::Flower_Done_Animation));
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Flower_View::Flower_Done_Animation),
                                  kSparklesAfter);
    }
}
