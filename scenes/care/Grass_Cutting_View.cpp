// Grass_Cutting_View: the lawn mowing job. Tables of the scene's places, timings, creatures and cut
// points first; then creation, the creatures' timers, the lawn picture, and the touch handlers.
#include "scenes/care/Grass_Cutting_View.h"

#include "scenes/care/GardenMotion.h"
#include "scenes/frame/JobMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVFrameAnimation.h"
#include "toolkit/ZAVGridEffects.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

#include <cmath>
#include <initializer_list>

namespace {

using Point = fl::Vec2;

// --- places (design points unless said otherwise) ----------------------------------------------------

constexpr Point kBackground = {512, 384}, kFrontStrip = {512, 68};
constexpr Point kCutLawn = {514, 237}, kTallGrass = {513, 264};
// Above the flyers, the mower and the shower (10) and the pink bugs (6), but below the spray (51)
// and the green bug (55), which stay visible in front of the strip.
constexpr int kFrontStripZ = 48;
constexpr int kLawnWidth = 1024, kLawnHeight = 768; // points, whatever the window
constexpr Point kLawnAt = {512, 384};               // window points

constexpr int kCreatureZ = 10, kPinkBugZ = 6, kGreenBugZ = 55;
constexpr Point kFlyStart = {1034, 659}, kPinkStart = {1600, 659};
constexpr float kFlySeconds = 8, kBeeSeconds = 10;
// Each period outlasts the round it restarts, so two rounds never pull at one bug: the hop takes 1
// s of 5, grow and shrink 6 of 7, the pink patrol 2 x 9 + 1.6 = 19.6 of 20, the green one 2 x 7 =
// 14 of 15. Lengthen a patrol and its period must grow too.
constexpr float kPinkJumpSeconds = 5, kPinkGrowSeconds = 7, kPinkPatrolSeconds = 20, kGreenSeconds = 15;
constexpr float kFarAway = 100000; // where a sprayed creature goes (window points)

constexpr Crossing kFlyCrossing = {{0, {10, Per::X, 768, Per::Y}, kFlySeconds, false},
                                   {1024, {768, Per::X, 10, Per::Y}, kFlySeconds, true}};
constexpr Crossing kBeeCrossing = {{0, {10, Per::X, 768, Per::Y}, kBeeSeconds, false},
                                   {1024, {768, Per::X, 10, Per::Y}, kBeeSeconds, true}};
constexpr Area kPinkBug1Spots = {{13, Per::X, 819, Per::Y}, {24, Per::X, 434, Per::Y}};
constexpr Area kPinkBug2Spots = {{-20, Per::X, 1024, Per::Y}, {241, Per::X, 434, Per::Y}};
constexpr Area kGreenBugSpots = {{-20, Per::X, 1024, Per::Y}, {141, Per::X, 529, Per::Y}};
// Both patrols walk there and back around the bug's first place, so a child who waits can still
// reach the bugs that must be sprayed to go on.
constexpr Patrol kPinkBugPatrol = {200, 9, true, 0.8f};
constexpr Patrol kGreenBugPatrol = {200, 7, false};

constexpr Point kSprayHome = {966, 107}, kSprayGone = {1200, 593};
constexpr int kSprayZ = 51;
constexpr Point kMistParked = {7878787, 89898};         // window points
constexpr Point kToolParticlesParked = {87787, 787787}; // window points
constexpr Point kMistOffset = {-17, 80}, kSprayAreaOffset = {-100, 90};

constexpr Point kMowerStart = {1500, 593}, kMowerIn = {1002, 593}, kMowerGone = {400, -500};
constexpr Point kMowerAreaOffset = {-30, -160};
constexpr Point kBrushParked = {100000, 100000}; // window points
constexpr Point kBrushOffset = {-50, -150};
// Below the lawn picture's depth of 0, because the brush follows the finger as an ordinary child
// although its real use is to be stamped into that picture.
constexpr int kBrushZ = -2;
// A passed cut point is moved here, out of the cutter's reach, so that it counts once.
constexpr Point kCutPointGone = {877777, 45454};

constexpr Point kShowerHidden = {442, -200}, kShowerUp = {442, 82};
constexpr Point kWaterParked = {10254, 768}, kWaterOff = {878787, 787787}; // the latter in window points
constexpr Point kWaterOffset = {40, 130};
constexpr float kShowerTop = 300; // drags above this height (sy) are ignored
constexpr int kWaterZ = 9;

constexpr float kShowerSeconds = 5, kCompleteDelay = 1;

// --- the lawn's cut points (design points), in order ---------------------------------------------------

// clang-format off
constexpr Point kCutPoints[Grass_Cutting_View::kCutPointCount] = {
    {33, 434}, {37, 359}, {42, 290}, {42, 221}, {44, 146}, {90, 84}, {133, 41}, {201, 28}, // 1-8
    {283, 37}, {366, 35}, {457, 32}, {543, 34}, {638, 51}, {745, 54}, {846, 69}, {922, 98}, // 9-16
    {973, 144}, {75, 443}, {33, 392}, {27, 321}, {962, 438}, {861, 443}, {765, 443}, {663, 444}, // 17-24
    {557, 443}, {464, 445}, {374, 445}, {288, 439}, {210, 435}, {134, 434}, {153, 329}, {144, 238}, // 25-32
    {150, 141}, {254, 357}, {244, 260}, {240, 158}, {220, 83}, {327, 103}, {346, 198}, {361, 295}, // 33-40
    {368, 377}, {477, 372}, {460, 270}, {433, 179}, {422, 100}, {521, 113}, {541, 203}, {557, 290}, // 41-48
    {573, 366}, {612, 127}, {638, 214}, {658, 297}, {684, 367}, {783, 370}, {751, 293}, {725, 213}, // 49-56
    {695, 140}, {779, 109}, {811, 178}, {833, 260}, {875, 335}, {926, 381}, {939, 288}, {909, 214}, // 57-64
    {870, 145}, {96, 388}, {97, 304}, {100, 191}, {190, 198}, {194, 286}, {190, 372}, {278, 304}, // 65-72
    {309, 383}, {281, 199}, {317, 257}, {276, 104}, {364, 145}, {146, 75}, {400, 238}, {414, 317}, // 73-80
    {423, 404}, {485, 75}, {471, 134}, {490, 196}, {514, 280}, {533, 342}, {465, 332}, {518, 405}, // 81-88
    {622, 413}, {609, 319}, {582, 232}, {556, 147}, {573, 79}, {675, 91}, {690, 250}, {735, 354}, // 89-96
    {715, 419}, {839, 389}, {99, 268}, {85, 350}, {116, 411}, {164, 453}, {176, 413}, {148, 379}, // 97-104
    {121, 351}, {132, 312}, {136, 277}, {139, 208}, {155, 175}, {125, 113}, {169, 98}, {192, 63}, // 105-112
    {190, 126}, {203, 156}, {181, 247}, {189, 334}, {220, 218}, {240, 450}, {215, 397}, {253, 413}, // 113-120
    {229, 342}, {226, 305}, {256, 185}, {283, 240}, {261, 283}, {283, 370}, {334, 443}, {329, 407}, // 121-128
    {307, 328}, {342, 349}, {335, 284}, {358, 227}, {410, 271}, {378, 320}, {414, 361}, {377, 407}, // 129-136
    {420, 446}, {313, 175}, {293, 148}, {243, 109}, {243, 39}, {310, 64}, {342, 128}, {382, 71}, // 137-144
    {404, 161}, {446, 220}, {503, 241}, {559, 241}, {606, 269}, {587, 397}, {632, 361}, {710, 409}, // 145-152
    {680, 324}, {668, 245}, {608, 192}, {571, 159}, {523, 152}, {578, 109}, {552, 78}, {417, 42}, // 153-160
    {509, 25}, {718, 451}, {810, 452}, {754, 406}, {742, 367}, {720, 327}, {716, 275}, {693, 195}, // 161-168
    {647, 160}, {594, 42}, {660, 92}, {709, 98}, {735, 158}, {755, 234}, {776, 318}, {814, 398}, // 169-176
    {871, 403}, {910, 436}, {826, 348}, {842, 304}, {797, 257}, {767, 185}, {799, 57}, {813, 134}, // 177-184
    {828, 212}, {891, 270}, {904, 358}, {23, 183}, {956, 334}, {67, 169}, {937, 241}, {872, 198}, // 185-192
    {909, 158}, {958, 195}, {12, 122}, {943, 125}, {861, 115}, {890, 74}, {82, 112}, {1003, 212}, // 193-200
    {2, 336}, {12, 355}, {5, 305}, {1006, 436}, {1006, 385}, {1005, 328}, {1002, 267}, {57, 409}, // 201-208
    {59, 378}, {53, 331}, {70, 295}, {38, 262}, {65, 261}, {35, 199}, {27, 133}, {63, 230}, // 209-216
    {103, 231}, {73, 196}, {53, 121}, {83, 138}, {107, 157}, // 217-221
};
// clang-format on

fl::Action* forever(fl::ActionInterval* a) {
    return ZAVRepeatForever::applyRepeatForever(a);
}

// Scales by the window factors sx() and sy(), the same ones that multiply the design places in
// this scene, and hands the image back so that creation and scaling fit in one expression.
ZAVImage* windowScaled(ZAVImage* image, float factor = 1) {
    image->applyScaleX(factor * sx());
    image->applyScaleY(factor * sy());
    return image;
}

} // namespace

// --- creation ---------------------------------------------------------------------------------------

bool Grass_Cutting_View::build() {
    // The skeleton has turned the back key and touches on.
    fl::TextureCache::instance().removeUnusedTextures();
    // Gate for the looping tool sounds: a drag that finds it true starts the loop and clears it,
    // so the many moves of one drag do not start the sound again and again.
    soundMayStart_ = true;
    // The order matters: the creatures rely on the blasts made with the scenery, and setTexture
    // paints background_ and tallGrass_, which must exist by then.
    placeScenery();
    placeCreatures();
    placeTools();
    // onTouchMoved tests the spray only while the finger moves; this timer also catches creatures
    // that wander into a spray held still.
    ZAVTimer::ZAVSchedule(this, schedule_selector(Grass_Cutting_View::bugCheckerMethod));
    setTexture();
    addSettingsButton();
    startCounter();
    addBackToLevelsButton();
    return true;
}

void Grass_Cutting_View::placeScenery() {
    background_ = windowScaled(
        ZAVImage::imageAdd(this, "Loan_Cutting_bg2.png", kBackground.x * sx(), kBackground.y * sy()));
    frontStrip_ = windowScaled(
        ZAVImage::imageAdd(this, "Loan_Cutting_bg1.png", kFrontStrip.x * sx(), kFrontStrip.y * sy()));
    reorderChild(frontStrip_, kFrontStripZ);
    cutLawn_ = windowScaled(
        ZAVImage::imageAdd(this, "Loan_Cutting_grass_Bg.png", kCutLawn.x * sx(), kCutLawn.y * sy()));
    tallGrass_ = windowScaled(
        ZAVImage::imageAdd(this, "Loan_Cutting_grass.png", kTallGrass.x * sx(), kTallGrass.y * sy()));

    lawn_ = fl::RenderTexture::create(kLawnWidth, kLawnHeight);
    lawn_->setPosition(kLawnAt.x, kLawnAt.y);
    // Ordinary alpha blending, so wherever the brush has taken the picture's alpha down to 0 the
    // cut lawn placed before it shows through.
    lawn_->sprite()->setBlendFunc({fl::gl::SRC_ALPHA, fl::gl::ONE_MINUS_SRC_ALPHA});
    addChild(lawn_, 0);

    // Same order as the rows of kCreatures in sprayTest: blast i carries the tint for creature i.
    // Reorder one table and the other, with kIndices in blastAnim, must follow.
    static const fl::Color3B kTints[kCreatureCount] = {
        {229, 135, 9}, {242, 229, 20}, {231, 65, 141}, {231, 65, 141}, {74, 201, 6}};
    addGermBlasts(this, kTints, blast_.data(), kCreatureCount, kCreatureZ);
}

void Grass_Cutting_View::placeCreatures() {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();

    // 1 chooses the leg towards the left edge, which suits a start at x 1034, just beyond the
    // right edge.
    flyDirection_ = 1;
    // The handle of the looping buzz is kept so that sprayTest can silence this creature alone.
    flyBuzz_ = sound.playEffect("Flying_Bee.m4a", true);
    fly_ = windowScaled(
        ZAVImage::imageAdd(this, "plant_watering_fly1.png", kFlyStart.x * sx(), kFlyStart.y * sy()));
    reorderChild(fly_, kCreatureZ);
    fly_->applyAction(forever(frameList(0.8f, "plant_watering_fly%d.png", {1, 2, 3})));
    // The first crossing is started by hand, since the timer fires only after a whole period. That
    // period equals the leg's own 8 s, so one leg ends about when the next begins.
    flyMoveRandom(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Grass_Cutting_View::flyMoveRandom), kFlySeconds);

    beeDirection_ = 1;
    beeBuzz_ = sound.playEffect("Flying_Bee.m4a", true);
    bee_ = windowScaled(
        ZAVImage::imageAdd(this, "bug_killing_fly_1.png", kFlyStart.x * sx(), kFlyStart.y * sy()));
    reorderChild(bee_, kCreatureZ);
    bee_->applyAction(forever(frameList(0.3f, "bug_killing_fly_%d.png", {1, 2})));
    beeMoveRandom(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Grass_Cutting_View::beeMoveRandom), kBeeSeconds);

    for (ZAVImage** bug : {&pinkBug1_, &pinkBug2_}) {
        *bug = windowScaled(
            ZAVImage::imageAdd(this, "bug_killing_pimkeyal_1.png", kPinkStart.x * sx(), kPinkStart.y * sy()));
        reorderChild(*bug, kPinkBugZ);
        (*bug)->applyAction(forever(frameList(0.5f, "bug_killing_pimkeyal_%d.png", {1, 2})));
    }
    // Drawn once and kept, because each patrol is measured from this home; drawing afresh for
    // every round would let the bug wander over the lawn.
    pinkHome_ = drawSpot(kPinkBug2Spots);
    pinkBug2_->applyPosition(pinkHome_.x, pinkHome_.y);
    pinkBugRandom1(0);
    pinkBugRandom2(0);
    // With the anchor in the middle of the right edge, positions place that edge and scaling
    // shrinks the bug towards it.
    pinkBug1_->applyAnchorPoint(1, 0.5f);
    // The lowest random bit plus 1 gives mode 1 or 2 with equal chance. It holds for the whole job
    // and also sets the timer below: 5 s for the hop, 7 s for growing and shrinking.
    pinkMode_ = int(arc4random() & 1) + 1;
    pinkBugRandom1(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Grass_Cutting_View::pinkBugRandom1),
                          pinkMode_ == 1 ? kPinkJumpSeconds : kPinkGrowSeconds);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Grass_Cutting_View::pinkBugRandom2), kPinkPatrolSeconds);

    greenBug_ = windowScaled(ZAVImage::imageAdd(this, "bug_killing_eyal_1_1.png"));
    reorderChild(greenBug_, kGreenBugZ);
    greenBug_->applyAction(forever(frameList(1, "bug_killing_eyal_1_%d.png", {1, 2})));
    greenHome_ = drawSpot(kGreenBugSpots);
    greenBug_->applyPosition(greenHome_.x, greenHome_.y);
    greenBugRandom2(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Grass_Cutting_View::greenBugRandom2), kGreenSeconds);
}

// Two hops of height 10 each second with no net shift, so the spray stays where it is. Each call
// builds a new action, because the spray's earlier one may have been stopped or still be running.
fl::Action* Grass_Cutting_View::sprayJumps() {
    return forever(ZAVJumpBy::applyJump(1, 0, 0, 10, 2));
}

void Grass_Cutting_View::placeTools() {
    spray_ = windowScaled(
        ZAVImage::imageAdd(this, "bug_killer_spray.png", kSprayHome.x * sx(), kSprayHome.y * sy()));
    reorderChild(spray_, kSprayZ);
    spray_->applyAction(sprayJumps());
    // Hidden, and there for its bounding box alone: this double-sized square is the reach of the
    // mist that sprayTest compares with the creatures.
    sprayArea_ = windowScaled(
        ZAVImage::imageAdd(this, "Large_Intersect.png", kSprayHome.x * sx(), kSprayHome.y * sy()), 2);
    reorderChild(sprayArea_, kSprayZ);
    sprayArea_->applyHidden(true);
    sprayMist_ =
        ZAVParticle::particleAdd(nullptr, "Drug_Spray_Particale.plist", kMistParked.x, kMistParked.y);
    sprayMist_->applyScaleX(sx());
    sprayMist_->applyScaleY(sy());
    addChild(sprayMist_, kSprayZ);

    mower_ =
        windowScaled(ZAVImage::imageAdd(this, "machine.png", kMowerStart.x * sx(), kMowerStart.y * sy()));
    reorderChild(mower_, kCreatureZ);
    mower_->applyAnchorPoint(0.6f, 0.7f);
    mower_->applyAction(forever(ZAVShaky3D::applyShaky3D(5, 2, 2, 2, false)));
    // The mower's counterpart of sprayArea_: a hidden square whose box decides which cut points
    // have been passed.
    mowerArea_ = windowScaled(
        ZAVImage::imageAdd(this, "Large_Intersect.png", kMowerStart.x * sx(), kMowerStart.y * sy()), 1.5f);
    reorderChild(mowerArea_, kCreatureZ);
    mowerArea_->applyHidden(true);

    brush_ = fl::Sprite::create("cuter_chip.png");
    brush_->setPosition(kBrushParked.x, kBrushParked.y);
    // Ignores the brush's colour and multiplies what is already there by 1 minus the brush's
    // alpha: a solid brush pixel leaves 0, a half-transparent one leaves half. This is what turns
    // a stamp into a hole.
    brush_->setBlendFunc({fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA});
    addChild(brush_, kBrushZ);
    brush_->setScaleX(sx());
    brush_->setScaleY(sy());

    for (int i = 0; i < kCutPointCount; ++i) {
        // Hidden markers spread over the lawn. Counting the ones the cutter has touched tells how
        // much is mown without reading any pixels back from the lawn picture.
        cutPoint_[i] = windowScaled(ZAVImage::imageAdd(this, "bug_killing_blue_eayal_1.png",
                                                       kCutPoints[i].x * sx(), kCutPoints[i].y * sy()));
        reorderChild(cutPoint_[i], kPinkBugZ);
        cutPoint_[i]->applyHidden(true);
    }

    shower_ = windowScaled(
        ZAVImage::imageAdd(this, "cutting_view_shower.png", kShowerHidden.x * sx(), kShowerHidden.y * sy()));
    reorderChild(shower_, kCreatureZ);
    shower_->applyAnchorPoint(0.9f, 0.8f);
    water_ = addParticleAt(this, "Plant_Spray_Particle.plist", kWaterParked, kWaterZ);
}

// --- creatures ----------------------------------------------------------------------------------------

void Grass_Cutting_View::flyMoveRandom(float) {
    crossOnce(fly_, flyDirection_, kFlyCrossing);
}

void Grass_Cutting_View::beeMoveRandom(float) {
    crossOnce(bee_, beeDirection_, kBeeCrossing);
}

void Grass_Cutting_View::pinkBugRandom1(float) {
    landPinkBug(pinkBug1_, pinkMode_, kPinkBug1Spots);
}

// Also the timer's callback, so every round sets out from pinkHome_ again, whatever place the last
// one ended at.
void Grass_Cutting_View::pinkBugRandom2(float) {
    walkPatrol(pinkBug2_, pinkHome_, kPinkBugPatrol);
}

void Grass_Cutting_View::greenBugRandom2(float) {
    walkPatrol(greenBug_, greenHome_, kGreenBugPatrol);
}

void Grass_Cutting_View::bugCheckerMethod(float) {
    if (tool_ == Spray) sprayTest(true);
}

// Compares each creature's box with the mist's box and retires all that overlap, so one call may
// catch several. `resting` is true when the timer calls and false during a drag.
void Grass_Cutting_View::sprayTest(bool resting) {
    struct Row {
        // Pointers to members, so that the one static table serves whichever scene object runs the
        // test.
        ZAVImage* Grass_Cutting_View::*sprite;
        fl::SEL_SCHEDULE timer;
        unsigned Grass_Cutting_View::*buzz; // null: no buzz of its own
        const char* sound;
        int index;
    };
    static const Row kCreatures[kCreatureCount] = {
        {&Grass_Cutting_View::fly_, schedule_selector(Grass_Cutting_View::flyMoveRandom),
         &Grass_Cutting_View::flyBuzz_, "small_girms_kill.m4a", 1},
        {&Grass_Cutting_View::bee_, schedule_selector(Grass_Cutting_View::beeMoveRandom),
         &Grass_Cutting_View::beeBuzz_, "small_girms_kill.m4a", 9},
        {&Grass_Cutting_View::pinkBug1_, schedule_selector(Grass_Cutting_View::pinkBugRandom1), nullptr,
         "Small Germ.m4a", 13},
        {&Grass_Cutting_View::pinkBug2_, schedule_selector(Grass_Cutting_View::pinkBugRandom2), nullptr,
         "small_girms_kill.m4a", 14},
        {&Grass_Cutting_View::greenBug_, schedule_selector(Grass_Cutting_View::greenBugRandom2), nullptr,
         "Small Germ.m4a", 5},
    };
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    const fl::Rect mist = sprayArea_->boundingBox();
    for (int i = 0; i < kCreatureCount; ++i) {
        const Row& c = kCreatures[i];
        ZAVImage* creature = this->*c.sprite;
        if (!creature->boundingBox().intersectsRect(mist)) continue;
        // Each creature adds one at most, as it is moved out of reach below. The total is looked
        // at in checkPhaseEnds, so after a catch by the timer the phase ends with the next touch
        // move.
        ++sprayed_;
        // Both the running actions and the timer have to go: a move still under way, or one
        // started by the next tick, would carry the creature back from kFarAway into the garden.
        creature->stopAllActions();
        ZAVTimer::ZAVUnschedule(this, c.timer);
        if (c.buzz) {
            if (resting && c.index == 1)
                sound.stopAllEffects();
            else
                sound.stopEffect(this->*c.buzz);
        }
        // Played after the buzz has been stopped, since stopping all effects later would cut this
        // sound off as well.
        sound.playEffect(c.sound);
        // Reads the creature's place, so it must come before the creature is sent away at the end
        // of the loop.
        blast_[i]->applyPosition(creature->fetchPositionX(), creature->fetchPositionY());
        // blastAnim takes no argument and finds its blast through this field, so it has to be set
        // before the call.
        lastHit_ = c.index;
        blastAnim();
        creature->applyPosition(kFarAway, kFarAway);
    }
}

void Grass_Cutting_View::blastAnim() {
    // The place in this list is the blast's index: a lastHit_ of 13 stands at position 2 and plays
    // blast_[2].
    static const int kIndices[kCreatureCount] = {1, 9, 13, 14, 5};
    for (int i = 0; i < kCreatureCount; ++i) {
        if (kIndices[i] != lastHit_) continue;
        playGermBlast(blast_[i]);
    }
}

// --- the lawn picture ---------------------------------------------------------------------------------

void Grass_Cutting_View::setTexture() {
    // Repaints the lawn picture from nothing, which also wipes out all holes cut so far. It runs
    // when the scene is built and once more when mowing ends; by then cutPassed_ has been set to
    // 1, the mark for leaving the tall grass out.
    lawn_->beginWithClear(0, 0, 0, 0);
    lawn_->visit(background_);
    if (cutPassed_ != 1) {
        // The tall grass lives in the lawn picture alone: the scene's own copy is shown only while it
        // is painted, so the holes the brush cuts show the cut lawn underneath.
        tallGrass_->setVisible(true);
        lawn_->visit(tallGrass_);
        tallGrass_->setVisible(false);
    }
    lawn_->end();
}

// Cuts holes by stamping the brush at every given place, in window points, within a single begin
// and end. An empty list returns early, which also keeps at.back() valid.
void Grass_Cutting_View::drawtexture(const std::vector<fl::Vec2>& at) {
    if (at.empty()) return;
    lawn_->begin();
    // Only alpha may be written: the grass keeps its colours and just turns transparent under the
    // brush. The mask is opened again before end(), as the next repaint needs the colours.
    lawn_->setColorMask(false, false, false, true);
    lawn_->setSampling(fl::PixelCanvas::Sampling::Nearest); // the brush's soft rim hides half a pixel
    lawn_->visitAt(brush_, at);
    lawn_->setSampling(fl::PixelCanvas::Sampling::Bilinear);
    lawn_->setColorMask(true, true, true, true);
    lawn_->end();
    brush_->setPosition(at.back());
    stamps_ += int(at.size());
}

void Grass_Cutting_View::starBurst() {
    successEffect = addSuccessStars(this);
}

// Ends the job. It is scheduled when the shower is grabbed, so it comes kShowerSeconds later
// whether or not the child is still holding it.
void Grass_Cutting_View::showerStopMethod(float) {
    // Lets go of the shower for the child, so that a finger still dragging cannot pull it back
    // from its way down.
    tool_ = None;
    water_->applyPosition(kWaterOff.x, kWaterOff.y);
    shower_->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(0),
        ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(1, kShowerHidden.x * sx(), kShowerHidden.y * sy())),
        nullptr));
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.stopEffect(wateringSound_);
    soundMayStart_ = true;
    starBurst();
    sound.playEffect("tHANK YOU LESSON.m4a");
    // Keeps onTouchBegan from picking the shower up again, which would schedule this method a
    // second time.
    finished_ = true;
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_Screen_Method), kCompleteDelay);
}

// --- touches ------------------------------------------------------------------------------------------

void Grass_Cutting_View::onTouchBegan(fl::Vec2 p) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    brush_->setPosition(p);
    // Both ends start under the finger, so the first stretch mown does not reach back to where an
    // earlier stroke ended.
    strokeStart_ = strokeEnd_ = p;

    // Once the job has ended the shower is on its way down and is not picked up again.
    if (!finished_ && shower_->boundingBox().containsPoint(p)) {
        // The end of the spray phase leaves the gate shut and mowing does not open it, so without
        // this line the watering sound would not start on the first grab.
        soundMayStart_ = true;
        sound.playEffect("item_select.m4a");
        tool_ = Shower;
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Grass_Cutting_View::showerStopMethod),
                                  kShowerSeconds);
    }
    // A tool whose phase has ended is on its way out and is not picked up again: grabbing it would
    // bring it back, and letting the spray go would stop the mower's sounds.
    if (!sprayOver_ && spray_->boundingBox().containsPoint(p)) {
        sound.playEffect("item_select.m4a");
        // Stops a glide home that may still be running from an earlier release; otherwise it would
        // compete with the finger. The hopping stops with it and is started again.
        spray_->stopAllActions();
        spray_->applyAction(sprayJumps());
        tool_ = Spray;
    }
    // The three tests do not exclude each other: where the boxes of two available tools overlap,
    // the later test decides tool_.
    if (!mowingOver_ && mower_->boundingBox().containsPoint(p)) tool_ = Mower;
}

void Grass_Cutting_View::onTouchMoved(fl::Vec2 p) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    if (tool_ == Spray) {
        parkBackToLevels();
        if (soundMayStart_) {
            soundMayStart_ = false;
            spraySound_ = sound.playEffect("Spray.m4a", true);
        }
        // The hopping also sets the position, so it has to stop before the spray can follow the
        // finger.
        spray_->stopAllActions();
        spray_->applyPosition(p.x, p.y);
        // The mist and the test square hang off the finger at fixed offsets: with sx() and sy() at
        // 1, a finger at (500, 300) puts the mist at (483, 380) and the square at (400, 390).
        sprayMist_->applyPosition(p.x + kMistOffset.x * sx(), p.y + kMistOffset.y * sy());
        sprayArea_->applyPosition(p.x + kSprayAreaOffset.x * sx(), p.y + kSprayAreaOffset.y * sy());
        sprayTest(false);
    } else if (tool_ == Mower) {
        parkBackToLevels();
        // Read before mowerArea_ follows the finger below, so a move counts the points under the
        // place the previous move left it at.
        const fl::Rect cutter = mowerArea_->boundingBox();
        for (ZAVImage* point : cutPoint_) {
            if (!point->boundingBox().intersectsRect(cutter)) continue;
            ++cutPassed_;
            point->applyPosition(kCutPointGone.x, kCutPointGone.y);
        }
        mower_->applyPosition(p.x, p.y);
        mowerArea_->applyPosition(p.x + kMowerAreaOffset.x * sx(), p.y + kMowerAreaOffset.y * sy());

        strokeEnd_ = p;
        const float dx = strokeEnd_.x - strokeStart_.x, dy = strokeEnd_.y - strokeStart_.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // A move of one point or less is not drawn and leaves strokeStart_ alone, so slow
        // movements add up until they are long enough to stamp.
        if (d > 1) {
            std::vector<fl::Vec2> stamps;
            // Stamps stand one point apart from the stroke's start. From (100, 200) to (103, 204)
            // d is 5, giving five stamps at (100, 200), (100.6, 200.8) and so on, each shifted by
            // kBrushOffset. The end point is left out because the next stroke begins there.
            for (int i = 0; i < int(d); ++i)
                stamps.emplace_back(strokeStart_.x + kBrushOffset.x * sx() + dx * float(i) / d,
                                    strokeStart_.y + kBrushOffset.y * sy() + dy * float(i) / d);
            drawtexture(stamps);
            strokeStart_ = strokeEnd_;
        }
        brush_->setVisible(true);
    } else if (tool_ == Shower) {
        parkBackToLevels();
        // Above the limit the shower and its water stay at the last place accepted, and the sound
        // does not start either.
        if (p.y > kShowerTop * sy()) return;
        shower_->applyPosition(p.x, p.y);
        water_->applyPosition(p.x + kWaterOffset.x * sx(), p.y + kWaterOffset.y * sy());
        if (soundMayStart_) {
            soundMayStart_ = false;
            wateringSound_ = sound.playEffect("Watering.m4a", true);
        }
    }
    checkPhaseEnds();
}

// Runs after the drag's work on each touch move and closes the spray or the mowing phase once its
// count is reached. Each block changes its own counter, so it does not run again on the next move.
void Grass_Cutting_View::checkPhaseEnds() {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    if (sprayed_ == kCreatureCount) {
        parkBackToLevels();
        // Dropping the tool in mid-drag means that lifting the finger later skips the spray's
        // branch in onTouchEnded, which would send it home and stop the trimmer's sound.
        tool_ = None;
        sprayed_ = 0;
        sprayOver_ = true;
        mower_->applyAction(ZAVMoveTo::applyMove(1, kMowerIn.x * sx(), kMowerIn.y * sy()));
        spray_->applyAction(ZAVMoveTo::applyMove(1, kSprayGone.x * sx(), kSprayGone.y * sy()));
        sprayMist_->applyPosition(kToolParticlesParked.x, kToolParticlesParked.y);
        sprayArea_->applyPosition(kToolParticlesParked.x, kToolParticlesParked.y);
        soundMayStart_ = false;
        // Has to come before the two sounds below, or it would silence the spoken prompt and the
        // trimmer loop that accompanies the mowing.
        sound.stopAllEffects();
        ZAVTimer::ZAVUnschedule(this, schedule_selector(Grass_Cutting_View::bugCheckerMethod));
        sound.playEffect("Cut the grass.m4a");
        trimmerSound_ = sound.playEffect("Garden Trimmer.m4a", true);
        starBurst();
    }
    // Strictly more than the needed number: if that were 200, the 201st point would end the
    // mowing.
    if (cutPassed_ > kCutPointsNeeded) {
        parkBackToLevels();
        tool_ = None;
        // Takes the count back below the limit and at the same time tells setTexture to leave the
        // tall grass out.
        cutPassed_ = 1;
        mowingOver_ = true;
        mower_->applyAction(ZAVMoveTo::applyMove(1, kMowerGone.x * sx(), kMowerGone.y * sy()));
        sound.stopAllEffects();
        starBurst();
        // The 2 s wait lets the mower finish its 1 s exit before the shower rises into view.
        shower_->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(2),
            ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(1, kShowerUp.x * sx(), kShowerUp.y * sy())),
            nullptr));
        // Must follow the change of cutPassed_: the repaint then drops all the tall grass,
        // including tufts the brush has missed.
        setTexture();
    }
}

// Puts down the tool still in hand. The mower needs no step of its own: it stays where it was left
// and can be grabbed there again.
void Grass_Cutting_View::onTouchEnded(fl::Vec2) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    if (tool_ == Spray) {
        soundMayStart_ = true;
        sound.stopAllEffects();
        tool_ = None;
        sprayMist_->applyPosition(kToolParticlesParked.x, kToolParticlesParked.y);
        sprayArea_->applyPosition(kToolParticlesParked.x, kToolParticlesParked.y);
        // Glide and hopping run side by side; as the hops have no net shift, the spray still ends
        // at its home.
        spray_->applyAction(ZAVMoveTo::applyMove(1, kSprayHome.x * sx(), kSprayHome.y * sy()));
        spray_->applyAction(sprayJumps());
    } else if (tool_ == Shower) {
        // Letting go does not cancel the timer started with the grab, so the job still ends on
        // time while the shower waits at kShowerUp, where it can be picked up again.
        tool_ = None;
        water_->applyPosition(kWaterOff.x, kWaterOff.y);
        shower_->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(0),
            ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(1, kShowerUp.x * sx(), kShowerUp.y * sy())),
            nullptr));
        sound.stopAllEffects();
        // Opens the gate so that the next drag with the shower starts the watering sound afresh.
        soundMayStart_ = true;
    }
    // Undoes the parkBackToLevels of the drag, whichever tool was held and even if its phase ended
    // under the finger.
    restoreBackToLevels();
}
