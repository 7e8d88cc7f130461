// Crow_View: the crows and weather job. Tables of the scenery, the rain clouds, the corn and the
// crows first; then creation, the crows' cycle, the three weathers and the touch handlers.
#include "scenes/care/Crow_View.h"

#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/action/Animate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/menus/MenuMotion.h"
#include "toolkit/ZAVActionEffects.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

namespace {

using Point = fl::Vec2;


// --- scenery, in drawing order (design points) ---------------------------------------------------------

enum class Look { Window, Design }; // scaled (POSX, POSY) / by the design scale
enum class Row { Image, Cloud };

constexpr float kTurn = 10, kTurnSeconds = 0.8f; // the sun, its rays and the moon
constexpr Point kSunHome = {884, 659}, kRisingFrom = {1200, 659};
constexpr Point kSetting1 = {512, 968}, kSetting2 = {-100, 558};
constexpr float kRiseSeconds = 5, kSet1Seconds = 2, kSet2Seconds = 1.5f;
constexpr float kRaysShift = 500, kRaysSlideSeconds = 4.5f;
constexpr int kMotionTag = 7; // the sun's, the moon's and the rays' moves, stopped before a new one

// The sun clouds drift right to left for ever (the shared cloud loop).
const CloudDrift kSunClouds[3] = {
    {"sun_cloud1.png", {1100, 720}, 0, 20},
    {"sun_cloud2.png", {1300, 580}, 0.5f, 25},
    {"sun_cloud2.png", {1600, 659}, 1.5f, 30},
};

constexpr Point kNightStars = {200, 668};
constexpr float kNightStarsScale = 0.7f; // of the design scale
constexpr float kTwinkleWait = 0.5f, kTwinkleSeconds = 5;

// --- the rain clouds ------------------------------------------------------------------------------------

constexpr int kRainZ = 25, kRainDraggedZ = 26;
constexpr float kRainParkedX = 1024; // where a rain cloud waits between rains (design points)
constexpr float kLeaveWait = 0.5f, kLeaveX = -150;
constexpr float kBlink = 0.01f; // the cloud's vanish, jump home and return
constexpr float kReleasedSway = 20, kReleasedSwaySeconds = 5;

struct RainCloud {
    const char* picture;
    const char* rain;
    int tag;
    Point at;
    float enterX, restX, enterSeconds; // where a rain begins, where the cloud comes to rest, how fast
    float swayX1, sway1Seconds, swayX2, sway2Seconds;
    float leaveSeconds;
};
// clang-format off
const RainCloud kRainClouds[Crow_View::kRainCloudCount] = {
    // picture, its rain, tag, place; a rain: from x, to x in seconds; sway: to x1 in t1, to x2 in t2; leaving
    {"rain_cloud1.png", "Rain_From_SmallCloud_FewParticale.plist", 100, {1024, 601}, 1024, 579, 6, 569, 5, 589, 5, 6},
    {"rain_cloud.png",  "Rain_From_Cloud_FewParticale.plist",      101, {1024, 645}, -150, 250, 7, 225, 2, 275, 2, 5},
    {"rain_cloud.png",  "Rain_From_Cloud_FewParticale.plist",      102, {1024, 648}, 1024, 804, 5, 784, 2, 824, 3, 4},
};
// clang-format on

// --- corn and crows ---------------------------------------------------------------------------------------

constexpr int kCornZ = 10, kDustZ = 25, kCrowZ = 30;

struct Corn {
    Point at;
    float sway, swaySeconds; // forever: by +sway, then by -sway
};
const Corn kCorn[Crow_View::kCrowCount] = {
    {{208, 155}, 1, 3},
    {{506, 168}, 0.5f, 2},
    {{782, 150}, 1.05f, 2},
};

constexpr const char* kPeckDust = "PlayArea_Korn_Eating_particale.plist";
constexpr Point kDustStart = {823284, 653239};  // design points, outside the window
constexpr Point kDustGone = {4545454, 4545454}; // window points
constexpr Point kCrowStart = {1319, 553};
constexpr const char* kCrowStill = "Dust_BIrd_animation1.png";
constexpr float kFlapSeconds = 0.1f;
constexpr float kPerchSeconds = 2;
constexpr float kPeckTurnSeconds = 0.5f, kPeckWait = 0.5f, kPeckSwing = 5;

struct Crow {
    Point start, landing;
    float flight; // seconds to the corn
    bool mirrored;
    bool tilted; // turned to `tilt` as it sets off
    float tilt;
    float peckEvery; // seconds between pecking steps
    float settleTurn, settleSeconds;
    int corn;       // the corn plant (0 to 2) that sways as it lands
    float cornSway; // in 1 s, eased out
    Point dust;
    float baseRotation; // each pecking step starts here
    Point perch, away;
    float awaySeconds, returnAfter;
    bool speaksHint;   // "tap on crow.m4a" as it lands
    bool peckResumes;  // each of its pecking steps resumes the pecking sound
    bool tapResumes;   // a tap on it lets the next pecking step resume the sound
    bool squaresOnTap; // a tap turns it to -15
    fl::SEL_SCHEDULE arrival, sitting1, sitting2, eating;
};
// clang-format off
const Crow kCrows[Crow_View::kCrowCount] = {
    // start, landing, flight s, mirrored, tilted, tilt, peck every s, settle turn, in s,
    // corn plant, its push, dust, base rotation, perch, away, away s, back after s,
    // hint, pecks resume, taps resume, squares on tap, and its timers
    {kCrowStart,   {795, 319}, 4, false, false,   0, 1.5f, -15,    1,
     2, -1, {706, 353}, -15, {172, 607}, {-200, 741},    1, 5,
     true,  true,  true,  true,
     schedule_selector(Crow_View::crow1Arrival), schedule_selector(Crow_View::crow1SittingStep1),
     schedule_selector(Crow_View::crow1SittingStep2), schedule_selector(Crow_View::cornEating1)},
    {{-200, 609},  {470, 339}, 4, true,  false,   0, 1.0f,   5,    1,
     1,  1, {546, 390},   5, {919, 430}, {1200, 437}, 0.5f, 3,
     false, false, true,  false,
     schedule_selector(Crow_View::crow2Arrival), schedule_selector(Crow_View::crow2SittingStep1),
     schedule_selector(Crow_View::crow2SittingStep2), schedule_selector(Crow_View::cornEating2)},
    {{-100, -100}, {185, 436}, 3, true,  true,  -30, 0.8f,  30, 0.5f,
     0,  1, {262, 493},   0, {764, 495}, {1200, 600}, 0.5f, 2,
     false, false, false, false,
     schedule_selector(Crow_View::crow3Arrival), schedule_selector(Crow_View::crow3SittingStep1),
     schedule_selector(Crow_View::crow3SittingStep2), schedule_selector(Crow_View::cornEating3)},
};
// clang-format on
constexpr float kTappedCrowRotation = -15;

// --- weather buttons -----------------------------------------------------------------------------------

constexpr int kButtonZ = 100;
constexpr float kButtonStartY = -100, kButtonRestY = 51, kButtonRiseSeconds = 1;
constexpr float kSquashSeconds = 0.2f;
constexpr float kLockSeconds = 7;
constexpr float kPromptDelay = 0.8f;

/// The flapping of a crow in the air, for as long as it flies.
fl::Action* flapping() {
    return ZAVRepeatForever::applyRepeatForever(
        frameList(kFlapSeconds, "Dust_BIrd_animation%d.png", {2, 3, 4, 5, 4, 3, 2}));
}

/// The wobble of a pressed night or rain button: wide, tall, wide, tall, 0.1 s each, then still.
fl::Sequence* buttonWobble() {
    const float s = DESIGN_SCALE;
    return sequenceOf({ZAVScaleTo::applyScale(0.1f, 1.1f * s, 0.9f * s),
                       ZAVScaleTo::applyScale(0.1f, 0.9f * s, 1.1f * s),
                       ZAVScaleTo::applyScale(0.1f, 1.1f * s, 0.9f * s),
                       ZAVScaleTo::applyScale(0.1f, 0.9f * s, 1.1f * s), ZAVScaleTo::applyScale(0.1f, s, s)});
}

/// Forever [wait w; move to (x1, y) in t1; move to (x2, y) in t2], x in window points.
fl::Action* swayForever(float y, float wait, float x1, float t1, float x2, float t2) {
    return ZAVRepeatForever::applyRepeatForever(
        sequenceOf({ZAVDelayTime::applyDelayTime(wait), ZAVMoveTo::applyMove(t1, x1, y),
                    ZAVMoveTo::applyMove(t2, x2, y)}));
}

/// Runs a move of the sun, the moon or the rays, first stopping the one it may still be on.
void moveAfresh(ZAVImage* node, fl::Action* move) {
    node->stopActionByTag(kMotionTag);
    move->setTag(kMotionTag);
    node->applyAction(move);
}

/// The sun or the moon goes down behind the ground and away to the left.
void setBody(ZAVImage* body) {
    moveAfresh(body,
               sequenceOf({ZAVMoveTo::applyMove(kSet1Seconds, kSetting1.x * sx(), kSetting1.y * sy()),
                           ZAVMoveTo::applyMove(kSet2Seconds, kSetting2.x * sx(), kSetting2.y * sy())}));
}

/// The sun or the moon comes up from the right to its place in the sky.
void riseBody(ZAVImage* body) {
    body->stopActionByTag(kMotionTag);
    body->applyPosition(kRisingFrom.x * sx(), kRisingFrom.y * sy());
    moveAfresh(body, ZAVMoveTo::applyMove(kRiseSeconds, kSunHome.x * sx(), kSunHome.y * sy()));
}

void fadeIn(fl::Node* node, float seconds) {
    node->runAction(ZAVFadeIn::applyFadeIn(seconds));
}
void fadeOut(fl::Node* node, float seconds) {
    node->runAction(ZAVFadeOut::applyFadeOut(seconds));
}

/// Schedules the timer once after `delay` from now, even if it was already pending.
void scheduleOnceAfresh(fl::Node* node, fl::SEL_SCHEDULE selector, float delay) {
    ZAVTimer::ZAVUnschedule(node, selector);
    ZAVTimer::ZAVScheduleOnce(node, selector, delay);
}

} // namespace

// --- creation ---------------------------------------------------------------------------------------

void Crow_View::earlyHostRequests() {
    demoClass::mainScreenFalse();
}

bool Crow_View::build() {
    // The skeleton has turned the back key and touches on and told the host mainScreenFalse.
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.stopAllEffects();
    gardenSound_ = sound.playEffect("Garden Ambience.m4a", true);

    placeScenery();
    placeRainClouds();
    placeCornAndCrows();
    for (const Crow& c : kCrows)
        ZAVTimer::ZAVScheduleOnce(this, c.arrival, float(arc4random() % 6 + 1));
    placeWeatherButtons();
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Crow_View::weatherSoundEffect), kPromptDelay);
    addSettingsButton();
    addBackToLevelsButton();
    peckSound_ = sound.playEffect("Crow Striking to corn.m4a", true);
    sound.pauseEffect(peckSound_);
    return true;
}

void Crow_View::placeScenery() {
    struct Scenery {
        Row row;
        const char* picture;
        Point at;
        Look look;
        int z;
        bool hidden; // the night and rain pieces: hidden and clear, so that they fade in
        ZAVImage* Crow_View::*slot;
        int cloud; // Row::Cloud: its row of kSunClouds
    };
    static const Scenery kScenery[] = {
        {Row::Image, "sun_bg1.png", {512, 386}, Look::Window, 0, false, &Crow_View::sunSky_, 0},
        {Row::Image, "moon_bg1.png", {512, 386}, Look::Window, 0, true, &Crow_View::nightSky_, 0},
        {Row::Image, "rain_bg1.png", {512, 386}, Look::Window, 0, true, &Crow_View::rainSky_, 0},
        {Row::Image, "common_bg.png", {512, 386}, Look::Window, 2, false, &Crow_View::ground_, 0},
        {Row::Image, "Plant_rays.png", kSunHome, Look::Design, 0, false, &Crow_View::rays_, 0},
        {Row::Cloud, nullptr, {}, Look::Window, 0, false, &Crow_View::sunCloud1_, 0},
        {Row::Cloud, nullptr, {}, Look::Window, 0, false, &Crow_View::sunCloud2_, 1},
        {Row::Image, "sun_sun.png", kSunHome, Look::Design, 0, false, &Crow_View::sun_, 0},
        {Row::Cloud, nullptr, {}, Look::Window, 0, false, &Crow_View::sunCloud3_, 2},
        {Row::Image, "moon_star.png", {635, 607}, Look::Design, 0, true, &Crow_View::bigStar_, 0},
        {Row::Image, "moon_star1.png", {674, 697}, Look::Design, 0, true, &Crow_View::twinkle_, 0},
        {Row::Image, "Nightout.png", {512, 384}, Look::Window, 50, true, &Crow_View::nightShade_, 0},
        {Row::Image, "moon.png", kRisingFrom, Look::Design, 0, false, &Crow_View::moon_, 0},
    };
    const float s = DESIGN_SCALE;
    for (const Scenery& row : kScenery) {
        if (row.row == Row::Cloud) {
            this->*row.slot = addDriftingCloud(this, kSunClouds[row.cloud]);
            continue;
        }
        ZAVImage* image = addImageAt(this, row.picture, row.at, 1, row.z, row.hidden);
        if (row.look == Look::Design) image->applyScale(s);
        if (row.hidden) image->applyAlpha(0);
        this->*row.slot = image;
    }
    for (ZAVImage* body : {rays_, sun_, moon_})
        body->applyAction(turnForever(kTurn, kTurnSeconds));
    twinkle_->applyAction(ZAVRepeatForever::applyRepeatForever(
        sequenceOf({ZAVDelayTime::applyDelayTime(kTwinkleWait), ZAVScaleTo::applyScale(kTwinkleSeconds, 0),
                    ZAVScaleTo::applyScale(kTwinkleSeconds, s)})));

    nightStars_ = ZAVParticle::particleAdd(this, "night_mode_white_star_particlae.plist",
                                           kNightStars.x * sx(), kNightStars.y * sy());
    nightStars_->applyScale(s * kNightStarsScale);
    nightStars_->applyHidden(true);
}

void Crow_View::placeRainClouds() {
    for (int i = 0; i < kRainCloudCount; ++i) {
        const RainCloud& row = kRainClouds[i];
        ZAVImage* cloud = addImageAt(this, row.picture, row.at, 1, kRainZ, true);
        cloud->applyTag(row.tag);
        ZAVParticle::particleAdd(cloud, row.rain, cloud->fetchWidth() / 2, cloud->fetchHeight() / 15);
        rainCloud_[i] = cloud;
    }
}

void Crow_View::placeCornAndCrows() {
    const float s = DESIGN_SCALE;
    for (int i = 0; i < kCrowCount; ++i) {
        const Corn& row = kCorn[i];
        ZAVString* name = ZAVString::stringWithFormat("crow_view_corntree_%d.png", i + 1);
        ZAVImage* corn = ZAVImage::imageAdd(this, name->fetchstring(), row.at.x * sx(), row.at.y * sy());
        corn->applyScale(s);
        corn->applyAnchorPoint(0.5f, 0);
        reorderChild(corn, kCornZ);
        corn->applyAction(wobbleForever(row.sway, row.swaySeconds));
        corn_[i] = corn;
    }
    for (int i = 0; i < kCrowCount; ++i) {
        dust_[i] = ZAVParticle::particleAdd(this, kPeckDust, kDustStart.x * sx(), kDustStart.y * sy());
        dust_[i]->applyScale(s);
        reorderChild(dust_[i], kDustZ);
    }
    for (int i = 0; i < kCrowCount; ++i) {
        crow_[i] = ZAVImage::imageAdd(this, kCrowStill, kCrowStart.x * sx(), kCrowStart.y * sy());
        crow_[i]->applyScale(s);
        crow_[i]->applyAnchorPoint(0.5f, 0);
        reorderChild(crow_[i], kCrowZ);
    }
}

void Crow_View::placeWeatherButtons() {
    struct Button {
        const char* picture;
        fl::SEL_MenuHandler handler;
        float x, delay;
        bool enabled;
        ZAVButtonImage* Crow_View::*slot;
    };
    static const Button kButtons[] = {
        {"sun_btn.png", menu_selector(Crow_View::sunMethod), 670, 0, false, &Crow_View::sunButton_},
        {"moon_btn.png", menu_selector(Crow_View::moonMethod), 810, 0.4f, true, &Crow_View::nightButton_},
        {"rain_btn.png", menu_selector(Crow_View::rainMethod), 950, 0.8f, true, &Crow_View::rainButton_},
    };
    for (const Button& b : kButtons) {
        ZAVButtonImage* item = ZAVButtonImage::imageAdd(b.picture, b.picture, this, b.handler);
        item->applyScale(DESIGN_SCALE);
        item->applyEnabled(b.enabled);
        ZAVButton* menu = ZAVButton::btnAdd(item, this, b.x * sx(), kButtonStartY * sy());
        reorderChild(menu, kButtonZ);
        fl::FiniteTimeAction* rise = ZAVEaseBackOut::applyAction(
            ZAVMoveTo::applyMove(kButtonRiseSeconds, b.x * sx(), kButtonRestY * sy()));
        menu->applyAction(b.delay > 0 ? sequenceOf({ZAVDelayTime::applyDelayTime(b.delay), rise}) : rise);
        this->*b.slot = item;
    }
}

void Crow_View::weatherSoundEffect(float) {
    fl::SoundPlayer::instance().playEffect("You can change the weather.m4a");
}

// --- the crows' cycle --------------------------------------------------------------------------------

void Crow_View::arrival(int i) {
    const Crow& c = kCrows[i];
    ZAVImage* crow = crow_[i];
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.stopEffect(crowSound_[i]);
    crowSound_[i] = sound.playEffect("Crow.m4a", true);
    crow->stopAllActions();
    crow->applyAction(flapping());
    crow->applyFlipX(c.mirrored);
    if (c.tilted) crow->applyRotation(c.tilt);
    crow->applyPosition(c.start.x * sx(), c.start.y * sy());
    crow->applyAction(ZAVMoveTo::applyMove(c.flight, c.landing.x * sx(), c.landing.y * sy()));
    scheduleOnceAfresh(this, c.sitting1, c.flight);
}

void Crow_View::sittingStep1(int i) {
    const Crow& c = kCrows[i];
    ZAVImage* crow = crow_[i];
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.stopEffect(crowSound_[i]);
    crow->stopAllActions();
    crow->imageChange(kCrowStill);
    ZAVTimer::ZAVUnschedule(this, c.eating);
    ZAVTimer::ZAVSchedule(this, c.eating, c.peckEvery);
    if (c.speaksHint) sound.playEffect("tap on crow.m4a");
    crow->applyAction(ZAVRotateBy::applyRotate(c.settleSeconds, c.settleTurn));
    corn_[c.corn]->applyAction(ZAVEaseOut::applyEaseOut(ZAVRotateBy::applyRotate(1, c.cornSway), 1));
    dust_[i]->applyPosition(c.dust.x * sx(), c.dust.y * sy());
}

void Crow_View::cornEating(int i) {
    const Crow& c = kCrows[i];
    ZAVImage* crow = crow_[i];
    if (c.peckResumes) resume_ = 1;
    if (resume_) {
        resume_ = 0;
        fl::SoundPlayer::instance().resumeEffect(peckSound_);
    }
    crowState_[i] = Pecking;
    crow->stopAllActions();
    crow->applyRotation(c.baseRotation);
    // Relative turns worked out from the base: crow 1 pecks -15 -> -25 -> -45, crow 2 5 -> 15 -> 15,
    // crow 3 0 -> 5 -> 0; the next step puts it back on its base.
    crow->applyAction(sequenceOf({ZAVRotateBy::applyRotate(kPeckTurnSeconds, c.baseRotation + kPeckSwing),
                                  ZAVDelayTime::applyDelayTime(kPeckWait),
                                  ZAVRotateBy::applyRotate(kPeckTurnSeconds, c.baseRotation - kPeckSwing)}));
}

bool Crow_View::startle(int i) {
    const Crow& c = kCrows[i];
    ZAVImage* crow = crow_[i];
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    if (c.tapResumes) resume_ = 1;
    sound.stopEffect(crowSound_[i]);
    sound.pauseEffect(peckSound_);
    crowSound_[i] = sound.playEffect("Crow.m4a", true);
    dust_[i]->applyPosition(kDustGone.x, kDustGone.y);
    ZAVTimer::ZAVUnschedule(this, c.eating);
    // The peck it was in goes too: its turns are relative and would carry on past the squaring below
    // (crow 1 would sit head down on its perch, half under the back-to-levels button).
    crow->stopAllActions();
    crow->applyAction(flapping());
    if (c.squaresOnTap) crow->applyRotation(kTappedCrowRotation);
    if (crowState_[i] == Perched) {
        crowState_[i] = Away;
        crow->applyAction(ZAVMoveTo::applyMove(c.awaySeconds, c.away.x * sx(), c.away.y * sy()));
        sound.stopEffect(crowSound_[i]);
        scheduleOnceAfresh(this, c.arrival, c.returnAfter);
        return true;
    }
    crow->applyAction(ZAVMoveTo::applyMove(kPerchSeconds, c.perch.x * sx(), c.perch.y * sy()));
    scheduleOnceAfresh(this, c.sitting2, kPerchSeconds);
    crowState_[i] = Startled;
    return false;
}

void Crow_View::sittingStep2(int i) {
    fl::SoundPlayer::instance().stopEffect(crowSound_[i]);
    crowState_[i] = Perched;
    crow_[i]->stopAllActions();
    crow_[i]->imageChange(kCrowStill);
}

// --- weather -----------------------------------------------------------------------------------------

void Crow_View::beginChange(int weather) {
    struct Change {
        ZAVButtonImage* Crow_View::*button;
        std::array<unsigned Crow_View::*, 4> stops; // in the order each weather stops them
        const char* loops[2];
        std::array<unsigned Crow_View::*, 2> ids;
    };
    static const Change kChanges[] = {
        {&Crow_View::sunButton_,
         {&Crow_View::rainSound_, &Crow_View::thunderSound_, &Crow_View::nightSound_,
          &Crow_View::gardenSound_},
         {"Garden Ambience.m4a", nullptr},
         {&Crow_View::gardenSound_, nullptr}},
        {&Crow_View::nightButton_,
         {&Crow_View::rainSound_, &Crow_View::thunderSound_, &Crow_View::nightSound_,
          &Crow_View::gardenSound_},
         {"Night Ambience.m4a", nullptr},
         {&Crow_View::nightSound_, nullptr}},
        {&Crow_View::rainButton_,
         {&Crow_View::gardenSound_, &Crow_View::nightSound_, &Crow_View::rainSound_,
          &Crow_View::thunderSound_},
         {"Rain.m4a", "Thunder.m4a"},
         {&Crow_View::rainSound_, &Crow_View::thunderSound_}},
    };
    const Change& change = kChanges[weather - 1];
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.playEffect("item_select.m4a");
    weather_ = weather;
    ZAVActionEffects::ZAVEntryAction(this->*change.button, kSquashSeconds, 0.0f, Squash);
    // A finger that was on a rain cloud lets go of it with the change.
    drag_ = 0;
    for (unsigned Crow_View::*id : change.stops)
        sound.stopEffect(this->*id);
    for (int k = 0; k < 2 && change.loops[k]; ++k)
        this->*change.ids[k] = sound.playEffect(change.loops[k], true);
}

void Crow_View::lockButtons() {
    for (ZAVButtonImage* b : {sunButton_, nightButton_, rainButton_})
        b->applyEnabled(false);
    // Afresh: a timer still pending from the last change would otherwise keep its elapsed time and
    // unlock the buttons early.
    ZAVTimer::ZAVUnschedule(this, schedule_selector(Crow_View::setButtonEvents));
    ZAVTimer::ZAVSchedule(this, schedule_selector(Crow_View::setButtonEvents), kLockSeconds);
}

void Crow_View::setButtonEvents(float) {
    sunButton_->applyEnabled(weather_ != Sun);
    nightButton_->applyEnabled(weather_ != Night);
    rainButton_->applyEnabled(weather_ != Rain);
}

void Crow_View::rainCloudsLeave() {
    for (int i = 0; i < kRainCloudCount; ++i) {
        ZAVImage* cloud = rainCloud_[i];
        const float y = cloud->fetchPositionY();
        cloud->stopAllActions();
        cloud->applyAction(sequenceOf({ZAVDelayTime::applyDelayTime(kLeaveWait),
                                       ZAVMoveTo::applyMove(kRainClouds[i].leaveSeconds, kLeaveX * sx(), y),
                                       ZAVScaleTo::applyScale(kBlink, 0),
                                       ZAVMoveTo::applyMove(kBlink, kRainParkedX * sx(), y),
                                       ZAVScaleTo::applyScale(kBlink, sx(), sy()), ZAVHide::create()}));
    }
}

void Crow_View::sunMethod(fl::Ref*) {
    beginChange(Sun);
    rays_->applyHidden(false);
    sun_->applyAction(ZAVFadeIn::applyFadeIn(0.001f));
    fadeIn(rays_, 5);
    // The rays start 500 points to the right and slide back behind the rising sun.
    rays_->stopActionByTag(kMotionTag);
    rays_->applyPosition(kSunHome.x * sx() + kRaysShift, kSunHome.y * sy());
    moveAfresh(rays_, ZAVMoveTo::applyMove(kRaysSlideSeconds, kSunHome.x * sx(), kSunHome.y * sy()));
    nightStars_->applyHidden(true);
    riseBody(sun_);
    // The night sky itself goes in 4 s (below); a second, longer fade on it would bring it back
    // part way when the short one ends.
    for (ZAVImage* night : {twinkle_, bigStar_, nightShade_})
        fadeOut(night, 6);
    for (ZAVImage* cloud : sunClouds())
        fadeIn(cloud, 4);
    fadeIn(sunSky_, 6);
    fadeIn(rays_, 10);
    setBody(moon_);
    fadeOut(nightSky_, 4);
    fadeOut(rainSky_, 4);
    rainCloudsLeave();
    lockButtons();
}

void Crow_View::moonMethod(fl::Ref*) {
    beginChange(Night);
    ZAVActionEffects::ZAVEntryAction(nightButton_, kSquashSeconds, 0.0f, Squash);
    nightButton_->applyAction(buttonWobble());
    fadeIn(moon_, 2);
    for (ZAVImage* night : {nightSky_, twinkle_, bigStar_, nightShade_})
        night->applyHidden(false);
    for (ZAVImage* night : {nightSky_, twinkle_, bigStar_})
        fadeIn(night, 6);
    riseBody(moon_);
    fadeIn(nightShade_, 6);
    for (ZAVImage* cloud : sunClouds())
        fadeIn(cloud, 4);
    nightStars_->applyHidden(false);
    setBody(sun_);
    rays_->applyHidden(true);
    rainCloudsLeave();
    moon_->applyAlpha(255);
    // After rain the rain sky goes too, as it does when the sun comes back; else night would stay grey.
    fadeOut(rainSky_, 4);
    lockButtons();
}

void Crow_View::rainMethod(fl::Ref*) {
    beginChange(Rain);
    rainButton_->applyAction(buttonWobble());
    rainSky_->applyHidden(false);
    for (ZAVImage* cloud : rainCloud_)
        cloud->applyHidden(false);
    nightStars_->applyHidden(true);
    nightShade_->applyHidden(false);
    rays_->applyHidden(true);
    fadeIn(nightShade_, 6);
    fadeIn(rainSky_, 6);
    for (int i = 0; i < kRainCloudCount; ++i) {
        const RainCloud& row = kRainClouds[i];
        ZAVImage* cloud = rainCloud_[i];
        const float y = cloud->fetchPositionY();
        cloud->stopAllActions();
        cloud->applyScaleX(sx());
        cloud->applyScaleY(sy());
        cloud->applyPosition(row.enterX * sx(), y);
        cloud->applyAction(ZAVMoveTo::applyMove(row.enterSeconds, row.restX * sx(), y));
        cloud->applyAction(swayForever(y, row.enterSeconds, row.swayX1 * sx(), row.sway1Seconds,
                                       row.swayX2 * sx(), row.sway2Seconds));
    }
    for (ZAVImage* day : {sun_, moon_, rays_})
        fadeOut(day, 2);
    for (ZAVImage* cloud : sunClouds())
        fadeOut(cloud, 2);
    for (ZAVImage* sky : {nightSky_, sunSky_, twinkle_, bigStar_})
        fadeOut(sky, 5);
    lockButtons();
}

// --- touches ------------------------------------------------------------------------------------------

fl::Node* Crow_View::crowNode(int crow) const {
    return crow_.at(crow - 1);
}

ZAVImage* Crow_View::rainCloudTagged(int tag) const {
    for (ZAVImage* cloud : rainCloud_)
        if (cloud->fetchTag() == tag) return cloud;
    return nullptr;
}

void Crow_View::settleCloud(ZAVImage* cloud) {
    const fl::Vec2 at = cloud->fetchPosition();
    reorderChild(cloud, kRainZ);
    cloud->stopAllActions();
    cloud->applyAction(swayForever(at.y, 0, at.x - kReleasedSway * sx(), kReleasedSwaySeconds,
                                   at.x + kReleasedSway * sx(), kReleasedSwaySeconds));
}

void Crow_View::onTouchBegan(fl::Vec2 p) {
    if (weather_ == Sun || weather_ == Night) {
        if (sun_->boundingBox().containsPoint(p)) sun_->applyAction(pressPulse(DESIGN_SCALE));
        for (ZAVImage* n : {moon_, sunCloud1_, sunCloud2_, sunCloud3_}) {
            if (!n->boundingBox().containsPoint(p)) continue;
            ZAVActionEffects::ZAVEntryAction(n, kSquashSeconds, 0.0f, Squash);
            break;
        }
    } else if (weather_ == Rain) {
        for (ZAVImage* cloud : rainCloud_) {
            if (!cloud->boundingBox().containsPoint(p)) continue;
            drag_ = 1;
            draggedTag_ = cloud->fetchTag();
            reorderChild(cloud, kRainDraggedZ);
        }
    }
    for (int i = 0; i < kCrowCount; ++i) {
        if (crowState_[i] != Pecking && crowState_[i] != Perched) continue;
        if (!crow_[i]->boundingBox().containsPoint(p)) continue;
        if (startle(i)) return;
    }
}

void Crow_View::onTouchMoved(fl::Vec2 p) {
    fl::Log::write("%3.0f  ---  %3.0f", p.x, p.y);
    if (weather_ != Rain || drag_ != 1) return;
    if (ZAVImage* cloud = rainCloudTagged(draggedTag_)) {
        cloud->stopAllActions();
        cloud->applyPositionX(p.x);
    }
}

void Crow_View::onTouchEnded(fl::Vec2 p) {
    fl::Log::write("%3.0f  ---  %3.0f", p.x, p.y);
    if (weather_ != Rain) return;
    // The cloud the finger held settles even when the finger left it (it would stay frozen there).
    ZAVImage* held = drag_ == 1 ? rainCloudTagged(draggedTag_) : nullptr;
    drag_ = 0;
    for (ZAVImage* cloud : rainCloud_)
        if (cloud == held || cloud->boundingBox().containsPoint(p)) settleCloud(cloud);
}
