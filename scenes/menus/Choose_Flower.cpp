// Choose_Flower: the three variety intros, the vegetable ring, the choice animations and the way on.
#include "scenes/menus/Choose_Flower.h"

#include "app/GameState.h"
#include "app/ScreenUnits.h"
#include "app/ZAVNavigation.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/menus/Choose_Plant.h"
#include "scenes/menus/Level_screen.h"
#include "scenes/menus/MenuMotion.h"
#include "scenes/planting/Plant_Flower_View.h"
#include "scenes/planting/Plant_Fruit_View.h"
#include "scenes/planting/Plant_Vegetable_View.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

namespace {

// These are the values of `type` that this screen acts on. They also index kVarietiesOf, so a new
// kind needs an entry there, a case in build() and a row in kPlantings.
constexpr int kFlowers = 1, kFruit = 2, kVegetables = 3;
// Slot 0 is a filler that lets a kind index the table directly. A count may not exceed
// kMaxVarieties or the number of places its entry table holds.
constexpr int kVarietiesOf[] = {0, 5, 5, 6}; // by kind

constexpr fl::Vec2 kBackRest{145, 630};

// Flowers: out of the middle, growing, then each to its place.
constexpr fl::Vec2 kFlowerStart{512, 384};
struct Entry {
    float wait;
    fl::Vec2 place;
};
// The last picture must also be the last to land, because its sequence switches touches on:
// picture 5 arrives at 1.9 + 1 = 2.9 s, picture 4 at 2.5 s.
constexpr Entry kFlowerEntries[5] = {
    {0.5f, {328, 456}}, {0.8f, {779, 464}}, {1.2f, {235, 169}}, {1.5f, {563, 169}}, {1.9f, {887, 169}}};
constexpr float kGrowStep = 0.5f; // picture n grows to full size in n x 0.5 s

// Fruit: from above the screen; the first one rocks down to the middle and hops up, the others
// tumble through a first point to their place.
constexpr fl::Vec2 kFruitStart{512, 1200};
// The turns add up to 0, so the fruit ends at the angle it started from.
constexpr float kFirstFruitRock[] = {20, -20, 0}; // 0.5 s each, relative
constexpr fl::Vec2 kFirstFruitLanding{542, 140}, kFirstFruitRest{544, 335};
struct Tumble {
    float wait;
    fl::Vec2 first;
    float turn; // after the hop, relative
    fl::Vec2 place;
};
constexpr Tumble kFruitTumbles[4] = {
    {0.5f, {480, 349}, -30, {269, 119}},
    {0.8f, {604, 547}, 360, {828, 119}},
    {2.5f, {391, 551}, -30, {261, 470}},
    {3.0f, {682, 526}, 30, {828, 470}},
};
constexpr float kTumbleTurn = 30;
constexpr float kHop = 30;

// Vegetables: a ring of six, turning one place every 2 s.
constexpr fl::Vec2 kRingStart{512, 384};
// The order here is the turning order: anim() sends each picture to the place of the next one,
// which runs anticlockwise from the top.
constexpr fl::Vec2 kRing[6] = {{518, 581}, {231, 454}, {221, 197}, {534, 108}, {850, 209}, {839, 461}};
constexpr float kRingDelay = 0.5f;
// The step has to be shorter than the interval: anim() takes its targets from where the pictures
// stand, and touches are on only in the second left between two steps.
constexpr float kRingEvery = 2, kRingStepTime = 1;
constexpr float kPileScale = 1.5f, kPileRest = 1.2f;
constexpr int kChosenZ = 10;

// Flowers and fruit after a choice: the chosen one to the middle of a cross, the others to its arms
// and away.
constexpr fl::Vec2 kCrossCentre{549, 352};
// The order must match the rows of kCross and the columns of kArmsFor.
enum Arm { kTop, kLeft, kBottom, kRight, kArmCount };
struct CrossArm {
    fl::Vec2 point, away;
};
constexpr CrossArm kCross[kArmCount] = {{{549, 596}, {549, 1200}},
                                        {{207, 352}, {-500, 352}},
                                        {{549, 112}, {549, -500}},
                                        {{889, 352}, {1200, 352}}};
// Which picture takes which arm (top, left, bottom, right), by the chosen number.
constexpr int kArmsFor[5][kArmCount] = {{5, 2, 3, 4}, {5, 1, 3, 4}, {2, 1, 4, 5}, {2, 1, 3, 5}, {2, 1, 3, 4}};
constexpr float kCheerScale = 1.5f, kCheerRest = 1.2f;

// Counted from the tap, so the fireworks have one second before the change of screen begins.
constexpr float kFireworksDelay = 2, kOpenDelay = 3;
constexpr fl::Vec2 kFireworksAt{509, 335};
constexpr int kFireworksZ = 100;

// Where each kind is planted, and how the screen goes there (1 s).
struct Planting {
    int kind;
    fl::Scene* (*scene)();
    int transition;
};
// The rows hold the factories, not scenes, so a planting screen is built only when Open_Level()
// calls its row.
const Planting kPlantings[] = {{kFlowers, &Plant_Flower_View::scene, ProgressInOut},
                               {kFruit, &Plant_Fruit_View::scene, SlideInR},
                               {kVegetables, &Plant_Vegetable_View::scene, SlideInR}};

// The three helpers take design points and scale them to the window. A position read back from a
// node is already scaled and must not go through them.
fl::FiniteTimeAction* moveTo(float t, fl::Vec2 p) {
    return ZAVMoveTo::applyMove(t, POSX * p.x, POSY * p.y);
}
// Runs a little past the target and settles back, for arrivals.
fl::FiniteTimeAction* backOutTo(float t, fl::Vec2 p) {
    return ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(t, POSX * p.x, POSY * p.y));
}
// Pulls back a little before setting off, for departures.
fl::FiniteTimeAction* backInTo(float t, fl::Vec2 p) {
    return ZAVEaseBackIn::applyAction(ZAVMoveTo::applyMove(t, POSX * p.x, POSY * p.y));
}

} // namespace

// The range check keeps an unexpected kind from indexing outside the table; such a kind gets 0
// varieties and the screen stays without pictures.
int Choose_Flower::varietiesOf(int kind) {
    return kind >= kFlowers && kind <= kVegetables ? kVarietiesOf[kind] : 0;
}

// Touches are off at the start, so every path through here must end in something that calls
// Touch_Enabled(): the last picture's entry, or the back button's arrival when there are no
// pictures.
bool Choose_Flower::build() {
    background = levelBackdrop(this);
    varietyCount = varietiesOf(type);
    // With no varieties to wait for, touches come on when the back button arrives, so that the
    // child is never left on a screen that cannot be left by a tap.
    backButton = slidingBackButton(
        this, kBackRest,
        varietyCount == 0 ? ZAVCallFunc::create(this, callfunc_selector(Choose_Flower::Touch_Enabled))
                          : nullptr);

    // Pictures are numbered from 1 and stored from 0: flower 2 is "Plant_Type1_2.png" in
    // varieties[1]. The builders below use these pointers, so the loop comes first.
    for (int n = 1; n <= varietyCount; ++n)
        varieties[n - 1] = ZAVImage::imageAdd(
            this, ZAVString::stringWithFormat("Plant_Type%d_%d.png", type, n)->fetchstring());
    switch (type) {
    case kFlowers:
        buildFlowers();
        break;
    case kFruit:
        buildFruit();
        break;
    case kVegetables:
        buildVegetables();
        break;
    default:
        break; // no pictures: only the back button and the back key lead away
    }
    return true;
}

// Growing and flying are separate actions running side by side. Each flower is full size before it
// lands: the third has grown by 1.5 s and arrives at 1.2 + 1 = 2.2 s.
void Choose_Flower::buildFlowers() {
    float s = DESIGN_SCALE;
    for (int i = 0; i < varietyCount; ++i) {
        ZAVImage* v = varieties[i];
        v->applyPosition(POSX * kFlowerStart.x, POSY * kFlowerStart.y);
        v->applyScale(0);
        v->applyAction(ZAVScaleTo::applyScale(kGrowStep * (i + 1), s));
        bool last = i == varietyCount - 1;
        // The argument list ends at its first nullptr, so for all but the last picture the
        // sequence stops after the move, without the callback.
        v->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(kFlowerEntries[i].wait), backOutTo(1, kFlowerEntries[i].place),
            last ? ZAVCallFunc::create(this, callfunc_selector(Choose_Flower::Touch_Enabled)) : nullptr,
            nullptr));
    }
}

// Needs at least one picture, since varieties[0] is used without a check; build() calls it for
// fruit only, which has five.
void Choose_Flower::buildFruit() {
    float s = DESIGN_SCALE;
    for (int i = 0; i < varietyCount; ++i) {
        ZAVImage* v = varieties[i];
        v->applyPosition(POSX * kFruitStart.x, POSY * kFruitStart.y);
        v->applyScale(0);
        v->applyAction(ZAVScaleTo::applyScale(kGrowStep * (i + 1), s));
    }
    ZAVImage* first = varieties[0];
    std::vector<fl::FiniteTimeAction*> rock;
    for (float a : kFirstFruitRock)
        rock.push_back(ZAVRotateTo::applyRotate(0.5f, a));
    first->applyAction(sequenceOf(rock));
    // Runs alongside the rocking above and takes 1 + 0.5 + 1 + 1 = 3.5 s, well within the entry of
    // the last fruit.
    first->applyAction(ZAVSequence::applySequence(
        backOutTo(1, kFirstFruitLanding), ZAVDelayTime::applyDelayTime(0.5f),
        ZAVJumpBy::applyJump(1, 0, 0, kHop, 1), moveTo(1, kFirstFruitRest), nullptr));
    for (int i = 1; i < varietyCount; ++i) {
        // The first fruit has its own path, so the table starts with the second one.
        const Tumble& t = kFruitTumbles[i - 1];
        bool last = i == varietyCount - 1;
        // After its wait each tumble lasts 3.5 s. The last fruit finishes at 3 + 3.5 = 6.5 s, the
        // one before it at 6 s, so touches come on once all are in place.
        varieties[i]->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(t.wait), ZAVRotateTo::applyRotate(1, kTumbleTurn),
            moveTo(0.5f, t.first), ZAVJumpBy::applyJump(0.5f, 0, 0, kHop, 1),
            ZAVRotateTo::applyRotate(0.5f, t.turn), moveTo(0.5f, t.place), ZAVRotateTo::applyRotate(0.5f, 0),
            last ? ZAVCallFunc::create(this, callfunc_selector(Choose_Flower::Touch_Enabled)) : nullptr,
            nullptr));
    }
}

void Choose_Flower::buildVegetables() {
    float s = DESIGN_SCALE;
    for (int i = 0; i < varietyCount; ++i) {
        ZAVImage* v = varieties[i];
        v->applyPosition(POSX * kRingStart.x, POSY * kRingStart.y);
        v->applyScale(s);
        bool last = i == varietyCount - 1;
        v->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(kRingDelay), backOutTo(1, kRing[i]),
            last ? ZAVCallFunc::create(this, callfunc_selector(Choose_Flower::Touch_Enabled)) : nullptr,
            nullptr));
    }
    // The pictures reach the ring at 0.5 + 1 = 1.5 s, before the first tick at 2 s, so anim()
    // finds them on their places.
    ZAVTimer::ZAVSchedule(this, schedule_selector(Choose_Flower::anim), kRingEvery);
}

// Touches stay off while the pictures move, and the last one's callback brings them back after the
// step.
void Choose_Flower::anim(float) {
    setTouchEnabled(false);
    // All places are noted before any move is started, so every target belongs to the same moment.
    // They are in window units already, hence no POSX or POSY below.
    fl::Vec2 now[kMaxVarieties];
    for (int i = 0; i < varietyCount; ++i)
        now[i] = varieties[i]->fetchPosition();
    for (int i = 0; i < varietyCount; ++i) {
        // The remainder closes the ring: picture 6 moves to the place of picture 1.
        fl::Vec2 to = now[(i + 1) % varietyCount];
        bool last = i == varietyCount - 1;
        varieties[i]->applyAction(ZAVSequence::applySequence(
            ZAVMoveTo::applyMove(kRingStepTime, to.x, to.y),
            last ? ZAVCallFunc::create(this, callfunc_selector(Choose_Flower::Touch_Enabled)) : nullptr,
            nullptr));
    }
}

// The back button is tested first, so it wins over a picture lying under the same point.
void Choose_Flower::onTouchBegan(fl::Vec2 p) {
    if (backButton->boundingBox().containsPoint(p)) {
        pressButton(backButton);
        ZAVNavigation::presentViewTurningBack(Choose_Plant::scene(), 1.0f);
        return;
    }
    if (type == kVegetables) {
        bool chosen = false;
        for (int n = 1; n <= varietyCount; ++n) {
            if (!varieties[n - 1]->boundingBox().containsPoint(p)) continue;
            chooseVegetable(n);
            chosen = true;
        }
        // A tap beside the pictures leaves the ring turning and the touches on.
        if (!chosen) return;
        float s = DESIGN_SCALE;
        // The chosen vegetable gathers in the middle with the others; what sets it apart is its
        // higher z-order from chooseVegetable().
        for (int i = 0; i < varietyCount; ++i)
            varieties[i]->applyAction(
                ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(0.5f), backInTo(1, kRingStart),
                                           ZAVScaleTo::applyScale(1, s * kPileScale),
                                           ZAVScaleTo::applyScale(1, s * kPileRest), nullptr));
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Choose_Flower::Open_Level), kOpenDelay);
        return;
    }
    for (int n = 1; n <= varietyCount; ++n) {
        if (varieties[n - 1]->boundingBox().containsPoint(p)) {
            chooseFlowerOrFruit(n);
            return;
        }
    }
}

// Records the choice and halts the ring; the gathering and the change of screen are started by
// onTouchBegan() afterwards. That order matters, as stopAllActions() here would cancel a gathering
// already begun.
void Choose_Flower::chooseVegetable(int number) {
    Veg_Type = number;
    fl::SoundPlayer::instance().playEffect("Pop Up-8.m4a");
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Choose_Flower::Particle_done), kFireworksDelay);
    ZAVImage* v = varieties[number - 1];
    reorderChild(v, kChosenZ);
    v->stopAllActions();
    setTouchEnabled(false);
    // Another tick would send the pictures round again and, through its callback, switch touches
    // back on during the farewell.
    ZAVTimer::ZAVUnschedule(this, schedule_selector(Choose_Flower::anim));
}

// Everything that is not a flower counts as fruit here, which holds because onTouchBegan() handles
// vegetables before it gets this far.
void Choose_Flower::chooseFlowerOrFruit(int number) {
    setTouchEnabled(false);
    if (type == kFlowers)
        Flower_Type = number;
    else
        Fruit_Type = number;
    fl::SoundPlayer::instance().playEffect("Pop Up-8.m4a");
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Choose_Flower::Particle_done), kFireworksDelay);

    float s = DESIGN_SCALE;
    // The steps take 1 + 0.5 + 1 + 0.5 = 3 s, the same as kOpenDelay.
    varieties[number - 1]->applyAction(ZAVSequence::applySequence(
        backInTo(1, kCrossCentre), ZAVScaleTo::applyScale(0.5f, s * kCheerScale),
        ZAVRotateTo::applyRotate(1, 360), ZAVScaleTo::applyScale(0.5f, s * kCheerRest), nullptr));
    for (int arm = 0; arm < kArmCount; ++arm) {
        const CrossArm& a = kCross[arm];
        // Both the row and its entries count from 1. With flower 2 chosen, row {5, 1, 3, 4} sends
        // 5 to the top, 1 left, 3 down and 4 right. A row must leave out the chosen number, or
        // that picture would get two conflicting moves.
        varieties[kArmsFor[number - 1][arm] - 1]->applyAction(ZAVSequence::applySequence(
            backInTo(1, a.point), ZAVDelayTime::applyDelayTime(0.5f), moveTo(1, a.away), nullptr));
    }
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Choose_Flower::Open_Level), kOpenDelay);
}

void Choose_Flower::Touch_Enabled() {
    setTouchEnabled(true);
}

void Choose_Flower::Particle_done(float) { fireworks = fireworksBurst(this, kFireworksAt, kFireworksZ); }

// `type` is looked up again here, so it must still hold the kind the screen was built for. A kind
// without a row opens nothing.
void Choose_Flower::Open_Level(float) {
    for (const Planting& p : kPlantings) {
        if (p.kind != type) continue;
        demoClass::hideMore();
        ZAVNavigation::presentView(p.scene(), p.transition, 1.0f);
        return;
    }
}

// The back key skips a step: it leads to the level list, while the button on the screen returns to
// Choose_Plant.
fl::Scene* Choose_Flower::backScene() {
    return Level_screen::scene();
}
