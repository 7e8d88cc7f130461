// Dust_View: the garden clean-up job. Tables of the scene's sprites, litter layouts, patrols and
// creatures first; then creation, the creatures' timers, and the touch handlers.
#include "scenes/care/Dust_View.h"

#include "scenes/care/GardenMotion.h"
#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/menus/MenuMotion.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVFrameAnimation.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

#include <cmath>
#include <initializer_list>

namespace {

// --- the scene's sprites, in drawing order (design points) ------------------------------------------

enum class Scale { Window, Design, WindowSmall }; // (sx, sy), S, (0.7 sx, 0.7 sy)
// Picks the branch placeSprites takes for a table row. Image rows must name a member slot, because
// that branch writes through it; Litter and Blast rows leave the slot null and their branches
// don't read it.
enum class Row { Image, Litter, Blast };

constexpr float kLitterStart = 100000; // design points, before the layout places the litter
constexpr float kBlastParked = 10000;  // window points
constexpr int kBlastZ = 40;

// --- litter layouts: items 1 to 11, design points ----------------------------------------------------

using Point = fl::Vec2;
// clang-format off
constexpr Point kLayouts[3][Dust_View::kLitterCount] = {
    // one layout a row: items 1 to 6, then 7 to 11
    {{840, 415}, {772, 227}, {350, 420}, {227, 526}, {505, 494}, {780, 478},
     {760, 325}, {389, 78},  {323, 258}, {916, 498}, {940, 295}},
    {{393, 100}, {362, 522}, {694, 171}, {545, 343}, {758, 325}, {172, 504},
     {357, 248}, {772, 519}, {367, 404}, {576, 536}, {946, 456}},
    {{244, 522}, {410, 51},  {693, 553}, {862, 254}, {653, 166}, {919, 499},
     {116, 503}, {430, 248}, {569, 452}, {669, 316}, {354, 445}},
};
// clang-format on

// --- movements ----------------------------------------------------------------------------------------

constexpr float kTurnPerSecond = 10; // the sun and its rays
constexpr float kSpiderSwing = 5;    // degrees each way, 1 s each
constexpr float kWobbleWait = 5;     // the bin's idle wobble
// Shared by the back and top parts of the bin, so the two pictures coincide. The litter comes
// between them in the drawing order, which lets a piece drop in behind the front.
constexpr Point kBinBack = {151, 300};
constexpr Point kBinLanding = {114, 162};
constexpr Point kSpiderLanding = {137, 257};
constexpr float kHandLift = 50; // the hand hint floats this far (sy) above what it points at
constexpr float kHandParkedX = 100000, kHandParkedY = 1000000; // window points

struct Leg {
    Point to;
    float turn; // degrees, relative, 1 s after the 5 s move
};
// The ant starts at {760, 272}, which is not a stop on the round, so the first lap begins from
// there and later laps from {816, 261}. Four legs of 5 s plus 1 s of turning make a lap of 24 s.
constexpr Leg kAntPatrol[] = {{{352, 214}, 120}, {{408, 413}, 165}, {{722, 477}, 230}, {{816, 261}, 360}};
constexpr float kAntLegSeconds = 5;

constexpr Point kBugLeg = {580, 109};
constexpr Point kBugBack = {706, 157};
constexpr float kBugLegSeconds = 2;

// These seconds feed both the crossing and the period of the timer that starts the next one, so
// one number keeps the two in step.
constexpr float kFlySeconds = 8, kBeeSeconds = 10;
constexpr float kFlyX = 1034, kFlyY = 659;
constexpr Crossing kFlyCrossing = flyerCrossing(kFlySeconds);
constexpr Crossing kBeeCrossing = flyerCrossing(kBeeSeconds);

constexpr Point kCrowFirst = {650, 691}, kCrowSecond = {191, 650};
constexpr FlyAway kCrowAway = {"Dust_BIrd_animation%d.png", 1, 5, 0.1f, 0.5f, 2, {-200, 741}, 4};
constexpr float kCrowWait = 5, kCrowFlight = 3;

// The corner around the bin where drags are ignored: x < 275 sx and y < 400 sy.
constexpr Point kBinCorner = {275, 400};
// A finger that travels less than this (design points) between touch-down and touch-up made a tap.
constexpr float kTapSlop = 10;

constexpr Point kCelebration = {509, 304};
constexpr int kCelebrationZ = 10;
constexpr float kCompleteDelay = 2;


/// The crow's flap on each flight: frames 2 to 5 four times over, then back to 1, 0.2 s each.
fl::Animate* crowFlight() {
    // Seventeen pictures at 0.2 s last 3.4 s, so the flap settles on picture 1 about 0.4 s after
    // the 3 s move has ended.
    return frameList(0.2f, "Dust_BIrd_animation%d.png", {2, 3, 4, 5, 2, 3, 4, 5, 2, 3, 4, 5, 2, 3, 4, 5, 1});
}

/// Forever [wait 5 s; the press pulse of five 0.1 s scales]: the bin parts' idle wobble.
fl::Action* binWobble() {
    // The pulse is given S because both bin parts are placed at S. startLife starts one on each
    // part in the same call, so lid and body wobble together.
    return ZAVRepeatForever::applyRepeatForever(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(kWobbleWait), pressPulse(DESIGN_SCALE), nullptr));
}

/// The bin's shudder when something lands in it.
fl::Action* binShudder() {
    // The 1 s wait is matched to the litter's fall in onTouchEnded: 0.3 s jump, 0.5 s turn and 0.3
    // s move make 1.1 s, so the shudder begins during the last tenth of a second of the fall.
    return ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(1), ZAVRotateTo::applyRotate(0.1f, 5),
                                      ZAVRotateTo::applyRotate(0.1f, -5), ZAVRotateTo::applyRotate(0.1f, 0),
                                      nullptr);
}

/// Forever [scale to big x S in 1 s; back to S in 1 s].
fl::Action* pulseBy(float big) {
    // The pulse works with absolute scales, not factors on the sprite's present scale, so S has to
    // be multiplied in. With S = 0.5 and big = 1.2 the sprite swings between 0.6 and 0.5.
    const float s = DESIGN_SCALE;
    return pulseForever({s * big, s * big}, {s, s});
}

constexpr float kClearOfButton = 4; // gap between the back-to-levels button and litter moved beside it

// Zero displacement brings the item back down where it started, so a position set just before the
// hop is kept.
fl::Action* hopInPlace(float height) {
    return ZAVJumpBy::applyJump(0.3f, 0, 0, height, 1);
}

} // namespace

// --- creation ---------------------------------------------------------------------------------------

bool Dust_View::build() {
    // The skeleton has turned the back key and touches on and told the host mainScreenFalse.
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // Must be set before startLife, which sends the fly on its first crossing at once using this
    // direction.
    flyDirection_ = 1;
    sound.playEffect("Garden Ambience.m4a", true);
    // 2 is closed and 1 is open. Litter and the spider can be taken only while this is 2, so the
    // job has to start closed.
    lid_ = 2;
    sound.playEffect("lOOKS sO DIRTY.m4a");

    // The order matters: placeLitter and startLife work on sprites made here, and placeHandHint
    // reads the position that placeLitter gives to the first piece of litter.
    placeSprites();
    placeLitter();
    startLife();
    placeHandHint();
    addSettingsButton();
    startCounter();
    addBackToLevelsButton();
    return true;
}

// Walks the table from top to bottom, so moving a row changes what covers what. Positions are
// design points scaled by sx and sy, except for the blast sprite.
void Dust_View::placeSprites() {
    struct Sprite {
        Row row;
        const char* picture;
        Point at;
        Scale scale;
        // A pointer to member lets a row say which field receives its sprite. The table holds no
        // object pointers, so the one static copy serves later instances of the scene too.
        ZAVImage* Dust_View::*slot;
    };
    static const Sprite kSprites[] = {
        {Row::Image, "Sky_Dust.png", {512, 386}, Scale::Window, &Dust_View::sky_},
        {Row::Image, "Plant_rays.png", {703, 616}, Scale::Window, &Dust_View::rays_},
        {Row::Image, "Sun_Dust.png", {712, 705}, Scale::Design, &Dust_View::sun_},
        {Row::Image, "Cloud_Dust.png", {354, 750}, Scale::Window, &Dust_View::cloud1_},
        {Row::Image, "Cloud_Dust.png", {636, 719}, Scale::WindowSmall, &Dust_View::cloud2_},
        {Row::Image, "Bg_Dust.png", {512, 386}, Scale::Window, &Dust_View::background_},
        {Row::Image, "dust_bin_back_part.png", kBinBack, Scale::Design, &Dust_View::binBack_},
        {Row::Litter, "Garbage (%d).png", {kLitterStart, kLitterStart}, Scale::Window, nullptr},
        {Row::Image, "Bg_part_Dust.png", {970, 309}, Scale::Window, &Dust_View::bush_},
        {Row::Image, "Dust_Spider_2.png", {50, 775}, Scale::Window, &Dust_View::spider_},
        {Row::Image, "dust_bin_Top_part.png", kBinBack, Scale::Design, &Dust_View::binTop_},
        {Row::Image, "DustBin_Hidden.png", {117, 408}, Scale::Window, &Dust_View::dropTarget_},
        {Row::Image, "Ant_Dust.png", {760, 272}, Scale::Window, &Dust_View::ant_},
        {Row::Image, "Dust_Bug_2.png", {727, 157}, Scale::Window, &Dust_View::bug_},
        {Row::Blast, "playarea_gems_blast_1.png", {kBlastParked, kBlastParked}, Scale::Design, nullptr},
        {Row::Image, "Dust_Insect_1_1.png", {253, 103}, Scale::Window, &Dust_View::insect_},
        {Row::Image, "plant_watering_fly1.png", {kFlyX, kFlyY}, Scale::Window, &Dust_View::fly_},
        {Row::Image, "bug_killing_fly_1.png", {kFlyX, kFlyY}, Scale::Window, &Dust_View::bee_},
        {Row::Image, "Dust_BIrd_animation1.png", {952, 410}, Scale::Window, &Dust_View::crow_},
    };
    const float s = DESIGN_SCALE;
    // Takes the base node type because the blast is a plain engine sprite while the rest are
    // toolkit images. With sx = 2 and sy = 1.5, WindowSmall gives 1.4 by 1.05.
    auto applyScale = [&](fl::Node* n, Scale scale) {
        const float factor = scale == Scale::WindowSmall ? 0.7f : 1.0f;
        if (scale == Scale::Design) {
            n->setScale(s);
        } else {
            n->setScaleX(factor * sx());
            n->setScaleY(factor * sy());
        }
    };
    for (const Sprite& row : kSprites) {
        switch (row.row) {
        case Row::Image: {
            ZAVImage* image = ZAVImage::imageAdd(this, row.picture, row.at.x * sx(), row.at.y * sy());
            applyScale(image, row.scale);
            this->*row.slot = image;
            break;
        }
        case Row::Litter:
            for (int i = 0; i < kLitterCount; ++i) {
                // Pictures are numbered from 1 and the array from 0, so litter_[0] shows "Garbage
                // (1).png" and the last piece "Garbage (11).png".
                ZAVString* name = ZAVString::stringWithFormat(row.picture, i + 1);
                litter_[i] = ZAVImage::imageAdd(this, name->fetchstring(), row.at.x * sx(), row.at.y * sy());
                applyScale(litter_[i], row.scale);
            }
            break;
        case Row::Blast:
            // An engine sprite, as the squash effect was first written; it waits far outside the window.
            blast_ = fl::Sprite::create(row.picture);
            // Already in window points, so there is no sx or sy here, unlike the other rows.
            blast_->setPosition(row.at.x, row.at.y);
            applyScale(blast_, row.scale);
            addChild(blast_, kBlastZ);
            break;
        }
    }
    // Hangs the spider from its top middle, so the wobble swings it like something on a thread
    // instead of spinning it about its centre. The table position {50, 775} is therefore the point
    // it hangs from.
    spider_->applyAnchorPoint(0.5f, 1);
    // Never seen, but its bounding box is what onTouchEnded tests dropped litter against, so the
    // sprite must stay in the scene.
    dropTarget_->applyHidden(true);
}

void Dust_View::placeLitter() {
    // layout_ runs from 1 to 3, hence the minus 1 when the table is read. A random value of 7
    // leaves remainder 1, giving layout 2, whose first piece lies at {393, 100}.
    layout_ = int(arc4random() % 3) + 1;
    for (int i = 0; i < kLitterCount; ++i) {
        const Point& at = kLayouts[layout_ - 1][i];
        litter_[i]->applyPosition(at.x * sx(), at.y * sy());
    }
}

void Dust_View::startLife() {
    rays_->applyAction(turnForever(kTurnPerSecond));
    sun_->applyAction(turnForever(kTurnPerSecond));
    binBack_->applyAction(binWobble());
    spider_->applyAction(wobbleForever(kSpiderSwing, 1));
    binTop_->applyAction(binWobble());
    insect_->applyAction(pulseBy(1.2f));

    fly_->applyAction(
        ZAVRepeatForever::applyRepeatForever(frameList(0.8f, "plant_watering_fly%d.png", {1, 2, 3})));
    // Called by hand so that the fly sets off at once instead of waiting out the timer's first 8
    // s. The bee and the bug's blinking pictures are started the same way.
    flyMoveRandom(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Dust_View::flyMoveRandom), kFlySeconds);
    // Has to come before the first beeMoveRandom call below, which uses it.
    beeDirection_ = 1;
    bee_->applyAction(ZAVRepeatForever::applyRepeatForever(frameList(0.3f, "bug_killing_fly_%d.png", {1, 2})));
    beeMoveRandom(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Dust_View::beeMoveRandom), kBeeSeconds);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Dust_View::Move_Crow), kCrowWait);

    // Must come before Move_Insect(0): the patrol begins by stopping all the bug's actions and
    // would cancel the picture change.
    startBugPatrol();
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // Both loops run until stopped by handle: the buzz once fly and bee are both caught, the
    // chatter when the bug is squashed.
    beeBuzz_ = sound.playEffect("Flying_Bee.m4a", true);
    bugChatter_ = sound.playEffect("bugs.m4a", true);
    Move_Insect(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Dust_View::Move_Insect), 5);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Dust_View::Move_Crow), kCrowWait);

    ant_->applyAction(pulseBy(1.1f));
    auto* patrol = new ZAVArray();
    for (const Leg& leg : kAntPatrol) {
        patrol->setObject(ZAVMoveTo::applyMove(kAntLegSeconds, leg.to.x * sx(), leg.to.y * sy()));
        patrol->setObject(ZAVRotateTo::applyRotate(1, leg.turn));
    }
    ant_->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVSequence::applyWithArray(patrol)));
    // Gives up the reference that new created, now that the sequence has been built from the
    // array.
    patrol->release();
}

// Strokes from the first piece of litter to the bin, both ends raised by the same lift: with sy =
// 1.5 that is 75 window points. It must run after placeLitter, or the hand would start at the
// far-off parking place.
void Dust_View::placeHandHint() {
    const fl::Vec2 item = litter_[0]->fetchPosition();
    const float lift = kHandLift * sy();
    hand_ = addHandHint(this, {item.x, item.y + lift}, 90, 0);
    const fl::Vec2 bin = binBack_->fetchPosition();
    strokeHandHint(hand_, {{item.x, item.y + lift}, {bin.x, bin.y + lift}});
}

// Called when the first piece is picked up and again when it is binned. Nothing brings the hand
// back, even if that piece is dropped on the grass.
void Dust_View::hideHandHint() {
    parkHandHint(hand_, {kHandParkedX, kHandParkedY});
}

// --- the dustbin ------------------------------------------------------------------------------------

void Dust_View::Open_DustBin() {
    // While the lid is open no further litter and no spider can be taken, so each path that opens
    // it has to end in Close_DustBin.
    binBack_->imageChange("dust_bin_back_part_open.png");
    lid_ = 1;
}

// For binned items this is the last step of the falling sequence, so new pick-ups stay blocked
// until the item has landed: about 1.1 s for litter, 3 s for the spider.
void Dust_View::Close_DustBin() {
    binBack_->imageChange("dust_bin_back_part.png");
    lid_ = 2;
}

// --- creatures ----------------------------------------------------------------------------------------

void Dust_View::flyMoveRandom(float dt) {
    // The timer goes on firing after the catch; without this test it would send the falling fly
    // off on another crossing.
    if (flyCaught_) return;
    crossOnce(fly_, flyDirection_, kFlyCrossing);
}

void Dust_View::beeMoveRandom(float dt) {
    if (beeCaught_) return;
    crossOnce(bee_, beeDirection_, kBeeCrossing);
}

void Dust_View::Move_Insect(float dt) {
    bug_->applyAction(frameList(1, "Dust_Bug_%d.png", {1, 2}));
}

void Dust_View::startBugPatrol() {
    bug_->stopAllActions();
    bug_->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVSequence::applySequence(
        ZAVMoveTo::applyMove(kBugLegSeconds, kBugLeg.x * sx(), kBugLeg.y * sy()),
        ZAVCallFunc::create(this, callfunc_selector(Dust_View::Flip_Bug)), nullptr)));
}

// Runs at the end of each 2 s patrol step and alternates. The first call mirrors the bug and
// starts the way back; the next clears the mirror and starts no move, because the repeating patrol
// supplies the outward one itself.
void Dust_View::Flip_Bug() {
    if (bugFlip_ == 0) {
        bugFlip_ = 1;
        bug_->applyFlipX(true);
        bug_->applyAction(ZAVMoveTo::applyMove(kBugLegSeconds, kBugBack.x * sx(), kBugBack.y * sy()));
    } else {
        bugFlip_ = 0;
        bug_->applyFlipX(false);
    }
}

// Starts a flight but leaves crowState_ alone; Stop_Crow advances it when the flight ends. State 0
// leads to the first stop, state 1 to the second, and from 2 on the crow stays put until tapped.
void Dust_View::Move_Crow(float dt) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    const float s = DESIGN_SCALE;
    Point to;
    if (crowState_ == 0) {
        to = kCrowFirst;
    } else if (crowState_ == 1) {
        crow_->applyAction(
            ZAVScaleTo::applyScale(2, crow_->fetchScaleX() * s * 0.7f, crow_->fetchScaleY() * s * 0.7f));
        to = kCrowSecond;
    } else {
        return;
    }
    // A looping caw, so the handle must be kept for Stop_Crow to end it.
    crowSound_ = sound.playEffect("Crow.m4a", true);
    crow_->applyAction(crowFlight());
    crow_->applyAction(ZAVMoveTo::applyMove(kCrowFlight, to.x * sx(), to.y * sy()));
    // Uses the same duration as the move above, so landing, silence and the state change fall
    // together.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Dust_View::Stop_Crow), kCrowFlight);
}

// After the first landing it books the next flight 5 s later. After the second it books nothing,
// and state 2 is what lets onTouchBegan react to a tap on the crow.
void Dust_View::Stop_Crow(float dt) {
    fl::SoundPlayer::instance().stopEffect(crowSound_);
    if (crowState_ == 0) {
        crowState_ = 1;
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Dust_View::Move_Crow), kCrowWait);
    } else if (crowState_ == 1) {
        crowState_ = 2;
    }
}

// The three creatures share the one blast sprite, so a squash recolours and reuses it even if an
// earlier burst is still playing.
void Dust_View::BlastAnimation(int kind) {
    struct Squash {
        fl::Color3B tint;
        ZAVImage* Dust_View::*creature;
    };
    // Indexed by kind, so the row order must match the kind numbers in onTouchBegan's table: 0
    // bug, 1 ant, 2 insect.
    static const Squash kSquash[] = {
        {{255, 0, 0}, &Dust_View::bug_},
        {{91, 23, 9}, &Dust_View::ant_},
        {{222, 70, 144}, &Dust_View::insect_},
    };
    if (kind < 0 || kind > 2) return;
    const Squash& sq = kSquash[kind];
    blast_->setColor(sq.tint);
    (this->*sq.creature)->applyAction(ZAVFadeOut::applyFadeOut(0.2f));
    germBlastAt(blast_, location, "playarea_gems_blast_%d.png");
}

// Drops a caught flyer: it hangs at the finger for 0.5 s, turns for 1 s, then falls 1200 window
// points in 1 s, so from a touch at y = 400 it ends at -800. The caller sets the caught flag
// first, which keeps the crossing timer off it.
void Dust_View::knockDown(ZAVImage* flyer, fl::Vec2 p) {
    // Ends the crossing and the endless wing flap, which would otherwise go on alongside the fall.
    flyer->stopAllActions();
    flyer->applyPosition(p.x, p.y);
    flyer->applyAction(ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(0.5f),
                                                  ZAVRotateTo::applyRotate(1, 360),
                                                  ZAVMoveTo::applyMove(1, p.x, p.y - 1200), nullptr));
}

// --- touches ------------------------------------------------------------------------------------------

void Dust_View::onTouchBegan(fl::Vec2 p) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // Kept so that onTouchEnded can tell a drag from a tap by the distance between the two points.
    touchStart_ = p;

    if (crowState_ == 2 && crow_->boundingBox().containsPoint(p)) flyAway(crow_, kCrowAway);

    // Tested once, before the loop. Opening the bin inside the loop doesn't stop it, so a touch on
    // overlapping pieces picks them all up and they travel together.
    if (lid_ == 2) {
        for (int i = 0; i < kLitterCount; ++i) {
            // Litter states: 0 lying in the garden, 1 held by the finger, 2 in the bin.
            if (litterState_[i] != 0 || !litter_[i]->boundingBox().containsPoint(p)) continue;
            if (i == 0) hideHandHint();
            sound.playEffect("item_select.m4a");
            litterState_[i] = 1;
            Open_DustBin();
        }
    }

    // Nothing above returns early, so one touch can pick up litter and also catch a flyer or
    // squash a creature at the same point.
    if (!flyCaught_ && fly_->boundingBox().containsPoint(p)) {
        sound.playEffect("germ.m4a");
        flyCaught_ = 1;
        knockDown(fly_, p);
    }
    if (!beeCaught_ && bee_->boundingBox().containsPoint(p)) {
        sound.playEffect("germ.m4a");
        beeCaught_ = 1;
        knockDown(bee_, p);
    }

    struct Creature {
        ZAVImage* Dust_View::*sprite;
        int Dust_View::*squashed;
        const char* sound;
        int kind;
    };
    static const Creature kCreatures[] = {
        {&Dust_View::bug_, &Dust_View::bugSquashed_, "Small Germ.m4a", 0},
        {&Dust_View::ant_, &Dust_View::antSquashed_, "Small Germ.m4a", 1},
        {&Dust_View::insect_, &Dust_View::insectSquashed_, "small_girms_kill.m4a", 2},
    };
    for (const Creature& c : kCreatures) {
        // A squashed creature is only faded out and its bounding box remains, so the flag is what
        // keeps a second tap from squashing it again.
        if (this->*c.squashed || !(this->*c.sprite)->boundingBox().containsPoint(p)) continue;
        sound.playEffect(c.sound);
        this->*c.squashed = 1;
        if (c.kind == 0) sound.stopEffect(bugChatter_);
        BlastAnimation(c.kind);
    }
}

void Dust_View::onTouchMoved(fl::Vec2 p) {
    // Both conditions must hold. With sx = sy = 2 the corner reaches to x = 550 and y = 800: a
    // finger at (500, 700) moves nothing, one at (500, 900) still drags. The return also skips the
    // spider test below.
    if (p.y < kBinCorner.y * sy() && p.x < kBinCorner.x * sx()) return;

    for (int i = 0; i < kLitterCount; ++i) {
        if (litterState_[i] != 1) continue;
        // Takes the button out of the way while something is dragged; onTouchEnded puts it back.
        parkBackToLevels();
        litter_[i]->applyPosition(p.x, p.y);
    }

    // The spider is never held: one move event over it starts the whole fall. Opening the bin
    // makes this test fail for the moves that follow, and since held litter also means an open
    // lid, dragging a piece across the spider doesn't take it.
    if (lid_ == 2 && spider_->boundingBox().containsPoint(p)) {
        const float s = DESIGN_SCALE;
        parkBackToLevels();
        fl::SoundPlayer::instance().playEffect("germ.m4a");
        Open_DustBin();
        spiderBinned_ = 1;
        // Ends the endless swing, which would otherwise keep turning the spider as it falls.
        spider_->stopAllActions();
        // One second each to shrink to 0.3 S, move to the bin and vanish; the lid closes after
        // these 3 s.
        spider_->applyAction(ZAVSequence::applySequence(
            ZAVEaseBackOut::applyAction(ZAVScaleTo::applyScale(1, 0.3f * s)),
            ZAVMoveTo::applyMove(1, kSpiderLanding.x * sx(), kSpiderLanding.y * sy()),
            ZAVScaleTo::applyScale(1, 0),
            ZAVCallFunc::create(this, callfunc_selector(Dust_View::Close_DustBin)), nullptr));
    }
}

void Dust_View::onTouchEnded(fl::Vec2 p) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // One buzz serves both flyers, so it stops only once both are caught.
    if (beeCaught_ && flyCaught_) sound.stopEffect(beeBuzz_);
    // Must come before the loop: clearOfBackToLevels measures the button where it stands, and a
    // parked button would give the wrong place.
    restoreBackToLevels();

    const fl::Rect target = dropTarget_->boundingBox();
    // The corner around the bin holds a dragged item back at its edge, so the drop target alone
    // misses a child who drags litter onto the bin's body, as the hand hint shows: a finger that
    // dragged and lifts over the dustbin bins what it holds. A tap there is no drag.
    const float travelled = std::hypot(p.x - touchStart_.x, p.y - touchStart_.y);
    // With S = 2 the limit is 20 window points: a finger that moved by (12, 16) travelled exactly
    // 20 and counts as a drag, while (12, 15) gives about 19.2 and stays a tap.
    const bool draggedOntoBin = travelled >= kTapSlop * DESIGN_SCALE && binBack_->boundingBox().containsPoint(p);
    for (int i = 0; i < kLitterCount; ++i) {
        if (litterState_[i] != 1) continue;
        if (!draggedOntoBin && !litter_[i]->boundingBox().intersectsRect(target)) {
            // A miss makes the piece available again. It is moved clear of the button before the
            // hop, which starts from wherever the piece then is, and the lid closes at once so
            // that the next touch can pick something up.
            litterState_[i] = 0;
            clearOfBackToLevels(litter_[i]);
            litter_[i]->applyAction(hopInPlace(15));
            Close_DustBin();
            continue;
        }
        if (i == 0) hideHandHint();
        sound.playEffect("Dustbin.m4a");
        // Set before the fall begins, so the piece counts as binned from this moment and can't be
        // picked up on its way down.
        litterState_[i] = 2;
        litter_[i]->applyAction(ZAVSequence::applySequence(
            ZAVJumpBy::applyJump(0.3f, 0, 0, 25, 1), ZAVRotateTo::applyRotate(0.5f, 360),
            ZAVMoveTo::applyMove(0.3f, kBinLanding.x * sx(), kBinLanding.y * sy()),
            ZAVCallFunc::create(this, callfunc_selector(Dust_View::Close_DustBin)), nullptr));
        binBack_->applyAction(binShudder());
        binTop_->applyAction(binShudder());
    }

    // Runs on each lift of the finger, so creatures caught at touch-down are counted when that
    // same touch ends.
    checkCompletion();
}

void Dust_View::clearOfBackToLevels(ZAVImage* item) {
    // The button is drawn over the garden and takes every touch on it first: litter left under it
    // could never be picked up again, and a child reaching for it would leave the job.
    fl::Rect button = backToLevelsItem->boundingBox();
    // The item's box is relative to its menu, so the menu's position is added to compare it with
    // the litter's box.
    button.origin = button.origin + backToLevelsMenu->position();
    const fl::Rect box = item->boundingBox();
    if (!box.intersectsRect(button)) return;
    // Sets the piece's left edge just right of the button and leaves its height alone. With the
    // button ending at 100, the piece at 90, its left edge at 60 and sx = 1, the new position is
    // 100 + 30 + 4 = 134, which puts the left edge at 104.
    item->applyPositionX(button.maxX() + (item->fetchPositionX() - box.minX()) + kClearOfButton * sx());
}

void Dust_View::checkCompletion() {
    // The crow takes no part in this: the job can finish whether or not it has been chased away.
    if (insectSquashed_ != 1 || bugSquashed_ != 1 || antSquashed_ != 1 || beeCaught_ != 1 ||
        flyCaught_ != 1 || spiderBinned_ != 1)
        return;
    for (int state : litterState_)
        if (state != 2) return;

    // Any value other than 1 makes the first test above fail from now on, so later touches can't
    // start the celebration again; being non-zero, it also keeps the insect marked as squashed.
    insectSquashed_ = 100;
    fl::SoundPlayer::instance().playEffect("nEW AGAIN.m4a");
    celebration_ = addParticleAt(this, "Yellow_Bg_Done.plist", kCelebration, kCelebrationZ);
    successEffect = celebration_;
    // Leaves the particles and the spoken praise 2 s before the completion step runs.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_Screen_Method), kCompleteDelay);
}
