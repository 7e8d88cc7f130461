// Choose_Plant: the kind pictures' entry, the choice animation and the way on.
#include "scenes/menus/Choose_Plant.h"

#include "app/GameState.h"
#include "app/ScreenUnits.h"
#include "app/ZAVNavigation.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/menus/Choose_Flower.h"
#include "scenes/menus/Level_screen.h"
#include "scenes/menus/MenuMotion.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

namespace {

constexpr fl::Vec2 kBackRest{165, 630};
constexpr fl::Vec2 kKindStart{1200, -300};
struct KindEntry {
    float wait;
    fl::Vec2 place;
};
constexpr KindEntry kKindEntries[Choose_Plant::kKindCount] = {
    {0.5f, {539, 503}}, {0.8f, {251, 215}}, {1.2f, {835, 215}}};

// After a choice the pictures turn one place (the chosen one to the top place), then the chosen one
// goes to the centre and the two others leave to the left and the right.
struct Turn {
    int chosen, toLeft, toRight; // picture numbers; they take the places of pictures 1, 2 and 3
};
constexpr Turn kTurns[Choose_Plant::kKindCount] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
constexpr fl::Vec2 kCentre{512, 384};
constexpr float kLeaveBy = 500;
constexpr float kMoveTime = 1;
constexpr float kCheerScale = 1.5f, kCheerTime = 0.5f;
constexpr float kFireworksDelay = 2, kOpenDelay = 3;
constexpr fl::Vec2 kFireworksAt{509, 355};
constexpr int kFireworksZ = 8;

} // namespace

bool Choose_Plant::build() {
    float s = DESIGN_SCALE;
    background = levelBackdrop(this);
    backButton = slidingBackButton(this, kBackRest);

    for (int i = 0; i < kKindCount; ++i) {
        const KindEntry& e = kKindEntries[i];
        ZAVImage* k =
            ZAVImage::imageAdd(this, ZAVString::stringWithFormat("Plant%d.png", i + 1)->fetchstring(),
                               POSX * kKindStart.x, POSY * kKindStart.y);
        k->applyScale(s);
        bool last = i == kKindCount - 1;
        k->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(e.wait),
            ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(1, POSX * e.place.x, POSY * e.place.y)),
            last ? ZAVCallFunc::create(this, callfunc_selector(Choose_Plant::Touch_Enabled)) : nullptr,
            nullptr));
        kinds[i] = k;
    }
    return true;
}

void Choose_Plant::onTouchBegan(fl::Vec2 p) {
    if (backButton->boundingBox().containsPoint(p)) {
        pressButton(backButton);
        ZAVNavigation::presentViewTurningBack(Level_screen::scene(), 1.0f);
        return;
    }
    for (int i = 0; i < kKindCount; ++i) {
        if (kinds[i]->boundingBox().containsPoint(p)) {
            choose(i + 1);
            return;
        }
    }
}

void Choose_Plant::choose(int kind) {
    fl::SoundPlayer::instance().playEffect("Pop Up-8.m4a");
    setTouchEnabled(false);
    type = kind;
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Choose_Plant::Particle_done), kFireworksDelay);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Choose_Plant::Open_Level), kOpenDelay);

    float s = DESIGN_SCALE;
    const Turn& t = kTurns[kind - 1];
    // The places as they are now: the pictures may still be settling.
    fl::Vec2 places[kKindCount];
    for (int i = 0; i < kKindCount; ++i)
        places[i] = kinds[i]->fetchPosition();
    bool turns = t.chosen != 1; // the first kind already stands in the top place
    fl::Vec2 centre{POSX * kCentre.x, POSY * kCentre.y};
    const struct {
        int picture;
        fl::Vec2 place; // the place it turns to
        fl::Vec2 away;  // where it ends
        bool cheers;    // the chosen one swells once in the centre
    } paths[] = {{t.chosen, places[0], centre, true},
                 {t.toLeft, places[1], {places[1].x - POSX * kLeaveBy, places[1].y}, false},
                 {t.toRight, places[2], {places[2].x + POSX * kLeaveBy, places[2].y}, false}};
    for (const auto& path : paths) {
        std::vector<fl::FiniteTimeAction*> steps;
        if (turns) steps.push_back(ZAVMoveTo::applyMove(kMoveTime, path.place.x, path.place.y));
        steps.push_back(
            ZAVEaseBackIn::applyAction(ZAVMoveTo::applyMove(kMoveTime, path.away.x, path.away.y)));
        if (path.cheers) {
            steps.push_back(ZAVScaleTo::applyScale(kCheerTime, s * kCheerScale));
            steps.push_back(ZAVScaleTo::applyScale(kCheerTime, s));
        }
        kinds[path.picture - 1]->applyAction(sequenceOf(steps));
    }
}

void Choose_Plant::Touch_Enabled() {
    setTouchEnabled(true);
}

void Choose_Plant::Particle_done(float) { fireworks = fireworksBurst(this, kFireworksAt, kFireworksZ); }

void Choose_Plant::Open_Level(float) {
    ZAVNavigation::presentView(Choose_Flower::scene(), SlideInR, 1.0f);
}

fl::Scene* Choose_Plant::backScene() {
    return Level_screen::scene();
}
