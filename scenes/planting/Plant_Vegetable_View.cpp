// Plant_Vegetable_View: tables first (common sprites, holes, vegetables, corn, faces, pours, the two
// sowing flows' stage numbers), then creation, the kinds' set-up methods, the timers, and the touch
// handlers of the sowing flow and of the tomato flow.
#include "scenes/planting/Plant_Vegetable_View.h"

#include "scenes/frame/JobMotion.h"
#include "scenes/planting/PlantingMotion.h"

#include "app/GameState.h"
#include "app/ScreenUnits.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVTimer.h"

#include <span>

namespace {

using V = fl::Vec2;

// The scale at which a sprite has its designed size. Dug holes grow to it, and the growth steps,
// cob thresholds and final cob sizes below are fractions of it.
float s() {
    return DESIGN_SCALE;
}
fl::Action* forever(fl::ActionInterval* a) {
    return ZAVRepeatForever::applyRepeatForever(a);
}
// --- kinds -------------------------------------------------------------------------------------------

constexpr int kBeet = 1, kCarrot = 2, kOnion = 3, kCabbage = 4, kTomato = 5, kCorn = 6;

// --- common sprites (design points unless said otherwise) --------------------------------------------

// The vegetable garden: its sun further right than the flower bed's, drawn after the second cloud.
const PlantingSky kGarden = {{903, 616}, {900, 630}, "Fruit_bg.png", nullptr, {512, 176}, 3, true};
// The x lies far outside the other design positions, so the hand stays out of sight until a stroke
// hint or the harvest brings it in.
constexpr V kHandStart = {45501, 492};
constexpr int kHandZ = 200;
constexpr V kProbeStart = {703, 616};
constexpr float kProbeScale = 2;
constexpr int kProbeZ = 100;
// The probe, not the hammer picture, is what digs. It trails the finger by this much, so a finger
// at design (418, 423) puts the probe on the first sowing hole at (238, 243).
constexpr V kProbeOffset = {-180, -180};
constexpr V kHammerStart = {1200, 373}, kHammerIn = {810, 373};
constexpr int kHammerZ = 30, kTomatoHammerZ = 2;
constexpr float kSoundDelay = 0.9f;
constexpr V kArrowSowing = {230, 329}, kArrowTomato = {498, 307}, kArrowCorn = {512, 317};
constexpr int kArrowZ = 50;
// The unit depends on the caller: multiplied by sy() it is design points, passed bare it is window
// points.
constexpr float kBob = 5;
constexpr V kSprayParticleStart = {200, -700};
constexpr int kSprayParticleZ = 49;
constexpr V kCanStart = {219, -500};
constexpr int kCanZ = 100;
constexpr float kSprayBoxScale = 2.5f;
constexpr V kBasketStart = {1200, 50};
constexpr int kBasketZ = 3;
// Passed to applyPosition without design scaling. Its size alone keeps the sprite off every
// screen, so the exact value does not matter.
constexpr V kParkedArrow = {89898, 898989};     // window points, after the tear
constexpr V kParkedParticle = {878787, 787787}; // window points
// The can moves between these two heights. The first is where it waits to be taken, the second is
// below the screen for the harvest.
constexpr V kCanRest = {502, 44}, kCanGone = {502, -200};
// The box decides what gets watered, not the can picture. A finger at design (158, 123) puts the
// box centre on the first sowing hole at (238, 243).
constexpr V kSprayBoxOffset = {80, 120}, kSprayParticleOffset = {40, 105};
// Design heights of the finger above which a spray drag does nothing. The spray box hangs 120
// higher than the finger, so at 300 its centre is already at 420.
constexpr float kSowingCeiling = 300, kTomatoCeiling = 400;
constexpr V kStars = {1024, 768};
constexpr int kStarsZ = 50;
constexpr float kStarsSeconds = 2;

// --- holes, seeds and bag ----------------------------------------------------------------------------

constexpr V kHoleMade = {1200, 12881};
// The order makes a plant stand inside its hole: back of the hole 2, seeds and vegetables 4, front
// 5. The lower row repeats this as 6, 7, 8, so it is drawn over the upper row.
constexpr int kHoleBackZ = 2, kHoleFrontZ = 5, kLowHoleBackZ = 6, kLowHoleFrontZ = 8;
// The order is the digging order, since stage n waits for hole n. The first three form the upper
// row and the last four the lower row, which placeHoles relies on for its draw order.
constexpr V kSowingHoles[7] = {{238, 243}, {486, 268}, {753, 276}, {395, 160},
                               {654, 181}, {190, 103}, {790, 109}};
// Middle, left, right. The corn plants are stored left, middle, right, and kPlantOfHole translates
// between the two orders.
constexpr V kCornHoles[3] = {{515, 241}, {190, 150}, {790, 150}};
constexpr float kDigDustSeconds = 1;
constexpr int kDigDustZ = 50;
constexpr V kSeedParked = {100000, 100000}; // window points
constexpr float kSeedScale = 0.5f;
// Four seeds go with each pour, so seeds 1 to 12 belong to the first three pours in the upper row
// and seed 13 opens the lower row.
constexpr int kSeedZ = 4, kLowSeedZ = 7, kFirstLowSeed = 13;
constexpr V kBagStart = {-300, 358}, kFlapStart = {-300, 410};
constexpr int kBagZ = 10, kFlapZ = 11;
// Alpha taken from a seed for each spray event that hits its hole. An opaque seed at 255 is gone
// after 17 events.
constexpr float kSeedFade = 15;

// The four seeds of a pour, from the bag's pour point; the last one falls a little less far right the
// first time.
constexpr SeedFall kSeedFalls[4] = {
    {0.5f, {50, -195}}, {0.8f, {70, -190}}, {1, {40, -180}}, {1.2f, {60, -170}}};
constexpr SeedFall kFirstSeedFalls[4] = {
    {0.5f, {50, -195}}, {0.8f, {70, -190}}, {1, {40, -180}}, {1.2f, {55, -170}}};
constexpr float kFlapFall = 600;

/// The bag's move after pour n.
struct BagMove {
    V by;
    float seconds;
};
// Each move starts from where the tap left the bag, so it has to undo the tap as well. After pour
// 1 the tap (-100, 50) plus (350, -25) gives (250, 25), close to the step from hole 1 to hole 2.
// The last move carries the bag off the screen.
constexpr BagMove kSowingBagMoves[7] = {{{350, -25}, 1},   {{350, -45}, 1}, {{0, -150}, 1}, {{-150, -60}, 1},
                                        {{-110, -120}, 1}, {{700, -30}, 2}, {{900, 50}, 2}};
constexpr BagMove kCornBagMoves[3] = {{{-400, -150}, 0.5f}, {{530, -45}, 0.5f}, {{900, 50}, 2}};

/// What differs between the two sowing flows: holes, the arrow's way, the bag's, the stage numbers.
struct SowingFlow {
    // Also the number of pours and of digging stages: stage_ runs from 1 to this value while holes
    // are being dug.
    int holes;
    const V* hole;
    const V* arrowAfter; // bob points after holes 1 .. holes-1
    V arrowAtBag;        // after the last hole, bobbed by window points in kinds 1-4
    // Selects whether the bob at the bag uses kBob bare or multiplied by sy().
    bool bagBobInWindowPoints;
    HandStroke tearHint; // design points
    float bagX, flapX;
    // The hammerState_ after the last hole. Any value other than 1 stops the hammer from following
    // the finger.
    int hammerAfter;
    V bagTap; // the bag's move when tapped
    const BagMove* bagMoves;
    // How long the can takes to slide up after the last pour, once kCanRiseWait has passed.
    float canRiseSeconds;
    // stages
    int tear, torn, bagReady, pouring, spraying, harvest, done;
    // Where the hand is placed before it strokes towards the basket. It equals the start of the
    // stroke in both flows.
    V harvestHintAt;
    HandStroke harvestHint;
};
// Each point lies above the hole to dig next: after hole 1 the arrow goes to (483, 346), above
// hole 2 at (486, 268).
constexpr V kSowingArrow[6] = {{483, 346}, {757, 358}, {390, 239}, {657, 259}, {186, 182}, {768, 186}};
constexpr V kCornArrow[2] = {{204, 202}, {780, 192}};
// Stages 1 to 7 dig, and digging hole 7 leaves stage 8, so tear has to be holes + 1. Here torn
// equals bagReady, so the bag can be tapped with the next touch without waiting for the finger to
// lift.
constexpr SowingFlow kSowing = {.holes = 7,
                                .hole = kSowingHoles,
                                .arrowAfter = kSowingArrow,
                                .arrowAtBag = {233, 484},
                                .bagBobInWindowPoints = true,
                                .tearHint = {{179, 306}, {288, 306}},
                                .bagX = 236,
                                .flapX = 303,
                                .hammerAfter = 0,
                                .bagTap = {-100, 50},
                                .bagMoves = kSowingBagMoves,
                                .canRiseSeconds = 1,
                                .tear = 8,
                                .torn = 9,
                                .bagReady = 9,
                                .pouring = 10,
                                .spraying = 11,
                                .harvest = 12,
                                .done = 13,
                                .harvestHintAt = {501, 492},
                                .harvestHint = {{501, 492}, {524, 124}}};
// Three holes put the tear at stage 4. The values 101 and 200 lie outside the running count and
// serve as waiting stages, in which neither a tear nor a tap on the bag is accepted.
constexpr SowingFlow kCornSowing = {.holes = 3,
                                    .hole = kCornHoles,
                                    .arrowAfter = kCornArrow,
                                    .arrowAtBag = {336, 495},
                                    .bagBobInWindowPoints = false,
                                    .tearHint = {{269, 354}, {375, 354}},
                                    .bagX = 336,
                                    .flapX = 403,
                                    .hammerAfter = 2,
                                    .bagTap = {70, 50},
                                    .bagMoves = kCornBagMoves,
                                    .canRiseSeconds = 0.5f,
                                    .tear = 4,
                                    .torn = 101, // until the finger lifts
                                    .bagReady = 5,
                                    .pouring = 200,
                                    .spraying = 6,
                                    .harvest = 7,
                                    .done = 8,
                                    .harvestHintAt = {821, 465},
                                    .harvestHint = {{821, 465}, {527, 125}}};
// Longer than the 2 s that the last bag move takes in both flows, so the can rises after that
// move.
constexpr float kCanRiseWait = 3.5f;
// The can is down between two sprays. No drag or release branch of the sowing flows matches this
// stage, so it lasts until the can is touched again.
constexpr int kRestStage = 100;

// Null for the tomato and for unknown kinds. Methods that dereference the result directly must be
// called for a sowing kind, which the touch handlers check first.
const SowingFlow* sowingOf(int kind) {
    if (kind >= kBeet && kind <= kCabbage) return &kSowing;
    if (kind == kCorn) return &kCornSowing;
    return nullptr;
}

// --- vegetables --------------------------------------------------------------------------------------

constexpr const char* kVegetablePicture[5] = {nullptr, "beat.png", "CARROT.png", "onion.png", "Cabbage.png"};
constexpr V kVegetableMade = {200, 200}; // window points
// Follows the holes: vegetable 4 is the first of the lower row and needs the higher order to stand
// between the back and front of its hole.
constexpr int kVegetableZ = 4, kLowVegetableZ = 7, kFirstLowVegetable = 4;
// Each place is its hole lowered by 25, for example (238, 243) gives (238, 218). The sprout is
// anchored at its foot, so it comes up from inside the hole. Changing a hole means changing its
// place here too.
constexpr V kVegetablesNarrow[7] = {{238, 218}, {486, 243}, {753, 251}, {395, 135},
                                    {654, 156}, {190, 78},  {790, 84}}; // kinds 1, 2
// These sit 10 left of their holes and 15 below them, except the first, which is 5 below.
constexpr V kVegetablesWide[7] = {{228, 238}, {476, 253}, {743, 261}, {385, 145},
                                  {644, 166}, {180, 88},  {780, 94}}; // kinds 3, 4
// A sprout starts at height 0, so full size takes about 20 spray events that hit its hole.
constexpr float kGrowStep = 0.05f;                                    // of s, per spray event
constexpr V kVegetableSlots[7] = {{468, 80}, {519, 88}, {562, 90}, {506, 70},
                                  {546, 68}, {595, 74}, {536, 61}};
constexpr V kHandPickParked = {989989, 44545}; // window points
// Above the basket at 3 and the star burst at 50, so a pulled vegetable is not hidden on its way.
constexpr int kPulledZ = 55;

// Corn: three plants in the three holes, five cobs on them.
constexpr V kCornPlants[3] = {{195, 143}, {474, 231}, {799, 142}};
constexpr V kCornMade = {2005, 200}; // window points
struct Cob {
    V place;
    float rotation;
    // The size at which the cob counts as grown. With the step of 0.05 a threshold of 0.6 takes
    // about 12 spray events and 0.8 about 16.
    float threshold; // of s
    // Counted from 1 in digging order, so 2 is the left hole, not the middle plant.
    int hole;        // 1-3
    V slot;
    float finalScale; // of s
};
// The middle plant carries one full-size cob, the left and right plants two smaller ones each.
constexpr Cob kCobs[5] = {{{491, 470}, 0, 1, 1, {468, 90}, 0.5f},
                          {{214, 379}, -50, 0.8f, 2, {526, 132}, 0.4f},
                          {{215, 279}, 0, 0.6f, 2, {606, 90}, 0.4f},
                          {{809, 208}, 30, 0.8f, 3, {522, 71}, 0.4f},
                          {{816, 319}, -20, 0.6f, 3, {562, 78}, 0.4f}};
// Indexed by hole from 0, with plant numbers from 1. Hole 1 is the middle one at x 515, where
// plant 2 stands at x 474.
constexpr int kPlantOfHole[3] = {2, 1, 3};
// Only the height is parked; pickSown keeps the hand's current x.
constexpr float kHandCornParkedY = 898989; // window points

// --- faces -------------------------------------------------------------------------------------------

constexpr int kEyeFrames[] = {4, 1, 2, 3, 2, 1, 4};
constexpr float kEyeFrameSeconds = 0.5f;
constexpr float kExpressionSeconds = 1;
/// Where the face sits on its vegetable (fractions of the content size) and how it is made, by kind.
const FaceRow kFaces[7] = {
    {},
    {"veg1_happy.png",
     "veg1_happy.png",
     "veg_1_eye_%d.png",
     kEyeFrames,
     kEyeFrameSeconds,
     {1 / 2.f, 1 / 3.f}},
    {"veg2_happy.png",
     "veg2_happy.png",
     "veg_2_eye_%d.png",
     kEyeFrames,
     kEyeFrameSeconds,
     {1 / 3.2f, 1 / 2.1f}},
    {"veg3_happy.png",
     "veg3_happy.png",
     "veg_3_eye_%d.png",
     kEyeFrames,
     kEyeFrameSeconds,
     {1 / 2.f, 1 / 4.f}},
    {},
    {"veg5_happy.png",
     "veg_5_eye_1.png",
     "veg_5_eye_%d.png",
     kEyeFrames,
     kEyeFrameSeconds,
     {1 / 2.f, 1 / 3.f}},
    {"veg6_happy.png",
     "veg_6_eye_1.png",
     "veg_6_eye_%d.png",
     kEyeFrames,
     kEyeFrameSeconds,
     {1 / 1.6f, 1 / 1.5f},
     {0, 0},
     20},
};
// Indexed by kind like kFaces. The empty rows belong to no kind and to the cabbage, for which
// Random_Expression returns before using them.
const MouthPictures kMouths[7] = {{},
                                  {"veg1_happy.png", "veg1_normal.png", "veg1_wierd.png"},
                                  {"veg2_happy.png", "veg2_normal.png", "veg2_wierd.png"},
                                  {"veg3_happy.png", "veg3_normal.png", "veg3_wierd.png"},
                                  {},
                                  {"veg5_happy.png", "veg5_normal.png", "veg5_wierd.png"},
                                  {"veg6_happy.png", "veg6_normal.png", "veg6_wierd.png"}};
// The faces' expressions in vegetable order, one row per draw r = 0, 1, 2.
constexpr const char* kMoodsSowing[3] = {"HNWNNWH", "NWNHHWN", "NWWHNHN"};
// One letter for each tomato. The rows need as many letters as the count that Random_Expression
// passes with them: 7, 4 or 5.
constexpr const char* kMoodsTomato[3] = {"HNWN", "NWNH", "NWWH"};
constexpr const char* kMoodsCorn[3] = {"HNWNW", "NWNHH", "NWWHN"};

// --- the tomato plant --------------------------------------------------------------------------------

// The dig -> pile -> plant -> refill flow as the tomato runs it: the probe 180 left of and below the
// finger, pieces carried 100 left and 115 below it, the gate at x 700, the planting probe 50 right of
// and 200 below the finger; after the last refill the hammer leaves and the can comes up at once.
const DigPlantRow kTomatoFlow = {.probeOffset = {-180, -180},
                                 .carryOffset = {-100, -115},
                                 .gateX = 700,
                                 .digTargetScale = 2,
                                 .pileTargetScale = 1.5f,
                                 .fillTargetScale = 1.5f,
                                 .digTargetZ = 100,
                                 .pileTargetZ = 100,
                                 .fillTargetZ = 0,
                                 .digArrow = {268, 318},
                                 .plantProbeOffset = {50, -200},
                                 .planted = {480, 389},
                                 .hammerAwayX = 1300,
                                 .dustSeconds = 0.5f,
                                 .endStage = 100,
                                 .endAtTouchUp = false,
                                 .hammerLeaveSeconds = 1,
                                 .canUp = {502, 60},
                                 .parksOnEveryDrag = true};
// These follow the digging flow's own stages and are written into flow_.stage from here. The flow
// hands over at its end stage 100, which is also the value for the resting can.
constexpr int kTomatoSprayStage = 14, kTomatoPickStage = 15, kTomatoDoneStage = 16;
constexpr V kSaplingStart = {1200, 299};
constexpr int kSaplingZ = 2;
constexpr V kLeafMade = {244400, 200}; // window points
// Draw order in the crown: leaves 1 to 5 at 4, tomatoes 1 to 3 at 6, leaves 6 to 8 at 7, and
// tomato 4 at 8 in front of them.
constexpr int kLeafZ = 4, kLowLeafZ = 7, kFirstLowLeaf = 6;
constexpr V kLeaves[8] = {{319, 382}, {307, 438}, {390, 500}, {450, 533},
                          {541, 457}, {626, 482}, {620, 368}, {436, 409}};
// The leaves begin at 0 and take 0.02 in each pass, so they are full together after about 50
// passes.
constexpr GrowStep kLeafStep = {0.02f, 1, true};
constexpr V kTomatoMade = {2400, 200}; // window points
constexpr int kTomatoZ = 6, kLastTomatoZ = 8;
struct TomatoRow {
    V place;
    float step; // of s, per full leaf and pass
    V slot;
};
// With eight full leaves a pass adds eight steps. Tomato 4 gains 0.032 and needs about 32 passes;
// tomato 1 gains 0.012 and needs about 84, so it ripens last and decides when the harvest starts.
constexpr TomatoRow kTomatoes[4] = {{{324, 454}, 0.0015f, {677, 159}},
                                    {{359, 609}, 0.002f, {736, 165}},
                                    {{551, 621}, 0.003f, {737, 145}},
                                    {{623, 471}, 0.004f, {791, 155}}};
constexpr V kTomatoArrowParked = {88888, 89889}; // window points, while spraying
constexpr V kTomatoHandParked = {89898, 78778};  // window points, once a tomato is pulled
constexpr V kTomatoHintAt = {614, 503};
constexpr HandStroke kTomatoHint = {{614, 503}, {733, 115}};
constexpr int kTomatoHammerRestZ = 4;
// Tomato 1 is marked 253 when the harvest begins and 254 once picked; tomatoes 2-4 go 254 -> 255.
constexpr int kRipe = 254, kReady = 253, kOnPlant = 255;

// --- harvest -----------------------------------------------------------------------------------------

/// The basket's three hops in, per flow.
const BasketHops kSowingHops = {{{{{1000, -10}, 0.5f, 20}, {{700, 20}, 0.8f, 30}, {{530, 80}, 0.8f, 20}}}};
// The last landing point matters twice: finishHarvest also reads it to put the basket down.
const BasketHops kTomatoHops = {{{{{1000, -10}, 0.5f, 20}, {{700, 20}, 0.5f, 30}, {{733, 80}, 0.5f, 20}}}};
constexpr float kWobble = 5, kWobbleSeconds = 1;
// Both turns go the same way, so a cob keeps spinning: 45 degrees every 2 s, a full turn in 16 s.
constexpr float kSpinFirst = -20, kSpinSecond = -25;
// Seconds from the last pick to the closing burst, and from the burst to the level-complete
// screen, 4 s altogether.
constexpr float kDoneDelay = 3, kCompleteDelay = 1;
constexpr V kDoneSowing = {559, 163}, kDoneTomato = {739, 112}, kDoneCorn = {527, 115};
constexpr int kDoneZ = 100;

// A pulled vegetable rises 15 window points and flies to its slot, shrinking to half its size
// (the corn cobs 2-5 to 0.4); a tomato drops 15 and shrinks to 0.7.
constexpr BasketFlight kVegetableFlight = {15, 0.3f, 0.3f, 0.5f};
constexpr BasketFlight kTomatoFlight = {-15, 0.3f, 0.3f, 0.7f};
constexpr GrowStep kSprout = {kGrowStep, 1};
// The harvest of kinds 1 to 4 is triggered by grown_, so no alpha mark is tested for it. The corn
// row below carries 254 because sowingSpray looks for that alpha on every cob.
const RipeRow kVegetableRipe = {0, "Vegetable_Done_Particle.plist"};
const RipeRow kCornRipe = {254, "Sunflower_done_paricale.plist"};

} // namespace

// --- creation ----------------------------------------------------------------------------------------

int Plant_Vegetable_View::holeCount() const {
    const SowingFlow* flow = sowingOf(kind_);
    return flow ? flow->holes : 0;
}

// The upper limit for produce(). It differs from holeCount() for corn, which has five cobs on
// three plants.
int Plant_Vegetable_View::produceCount() const {
    if (kind_ >= kBeet && kind_ <= kCabbage) return kMaxHoles;
    if (kind_ == kCorn) return kCornCount;
    if (kind_ == kTomato) return kTomatoCount;
    return 0;
}

// Counts from 1 and does not check the range; i must lie between 1 and produceCount().
ZAVImage* Plant_Vegetable_View::produce(int i) const {
    if (kind_ >= kBeet && kind_ <= kCabbage) return vegetable_[i - 1];
    if (kind_ == kCorn) return corn_[i - 1];
    if (kind_ == kTomato) return tomato_[i - 1];
    return nullptr;
}

// Separates a can that is up for use from one that is sinking. An unknown kind has to be refused
// first, because there 0 pours would equal 0 holes. The last pour already sets the counter, before
// the can has risen, so callers also test that the can itself is touched.
bool Plant_Vegetable_View::canInUse() const {
    if (harvestBegun_ || !knownKind()) return false;
    if (kind_ == kTomato) return flow_.finished();
    return pourCounter_ == holeCount();
}

bool Plant_Vegetable_View::build() {
    // The skeleton has asked the host for mainScreenFalse and turned the back key and touches on.
    fl::TextureCache::instance().removeUnusedTextures();
    // Stage n in the sowing flows means that hole n is the next to dig.
    stage_ = 1;
    kind_ = Veg_Type;
    pourCounter_ = 0;
    // The hammer is in hand from the start, so in the sowing flows the first drag moves it without
    // a touch on it.
    hammerState_ = 1;
    wateringAllowed_ = 1;
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.playEffect("Garden Ambience.m4a", true);

    // Has to come first: the tomato pit attaches the hammer, probe, arrow and can that are created
    // here.
    placeCommonSprites();
    if (sowingOf(kind_)) {
        placeHoles();
        placeSeedsAndBag();
    } else if (kind_ == kTomato) {
        // Builds the flow before vegetableTomato() below gives it the sapling.
        placeTomatoPit();
    }

    sound.playEffect("plant some vegie .m4a");
    switch (kind_) {
    case kBeet:
        vegetableBeat();
        break;
    case kCarrot:
        vegetablecarrot();
        break;
    case kOnion:
        vegetableOnion();
        break;
    case kCabbage:
        vegetableCabbage();
        break;
    case kTomato:
        vegetableTomato();
        break;
    case kCorn:
        vegetableCorn();
        break;
    default:
        break; // a kind the scene does not know: the scenery and the frame only
    }

    addSettingsButton();
    // Sends the first birds at once; the timer would fire only after a full interval.
    Create_Birds(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Vegetable_View::Create_Birds), kBirdsEvery);
    addBackToLevelsButton();
    return true;
}

void Plant_Vegetable_View::placeCommonSprites() {
    scenery_ = addPlantingScenery(this, kGarden);
    hand_ = addHandHint(this, designAt(kHandStart), 90, kHandZ);

    probe_ = addImageAt(this, "Large_Intersect.png", kProbeStart, kProbeScale, kProbeZ, true);

    hammer_ = addImageAt(this, "Hammer.png", kHammerStart, 1, kind_ == kTomato ? kTomatoHammerZ : kHammerZ);
    // The picture is held near its upper right corner, so it hangs left of and below the finger,
    // on the side where the probe is.
    hammer_->applyAnchorPoint(0.8f, 0.8f);
    slideTo(hammer_, kHammerIn, 1, 0.5f);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Vegetable_View::sound), kSoundDelay);

    // The arrow grows in while it bobs; its first bob is by 5 window points in the tomato flow.
    const V arrowAt = kind_ == kTomato ? kArrowTomato : kind_ == kCorn ? kArrowCorn : kArrowSowing;
    arrow_ = addArrow(this, arrowAt, kind_ == kTomato ? kBob : kBob * sy(), kArrowZ);

    sprayParticle_ = addParticleAt(this, "Plant_Spray_Particle.plist", kSprayParticleStart, kSprayParticleZ);
    sprayCan_ = addImageAt(this, "Spray.png", kCanStart, 1, kCanZ);
    sprayCan_->applyAnchorPoint(0.9f, 0.85f);
    // Used for its bounding box only. It is scaled up so that one spray position can reach more
    // than one hole.
    sprayBox_ = addImageAt(this, "Large_Intersect.png", kCanStart, kSprayBoxScale, 0, true);

    basket_ = addBasket(this, kBasketStart, kBasketZ);
}

// Creates the holes shrunk and hidden, in digging order. Call it for sowing kinds only, since the
// flow is dereferenced unchecked.
void Plant_Vegetable_View::placeHoles() {
    const SowingFlow& flow = *sowingOf(kind_);
    for (int i = 0; i < flow.holes; ++i) {
        // Only reached with seven holes; the three corn holes all use the upper draw order.
        const bool low = i >= 3;
        holeBack_[i] =
            ZAVImage::imageAdd(this, "vagetable_sand2.png", kHoleMade.x * sx(), kHoleMade.y * sy());
        holeFront_[i] =
            ZAVImage::imageAdd(this, "vagetable_sand1.png", kHoleMade.x * sx(), kHoleMade.y * sy());
        reorderChild(holeBack_[i], low ? kLowHoleBackZ : kHoleBackZ);
        reorderChild(holeFront_[i], low ? kLowHoleFrontZ : kHoleFrontZ);
        for (ZAVImage* part : {holeBack_[i], holeFront_[i]}) {
            // The hole already stands at its place at scale 0. The drag handler tests its bounding
            // box against the probe in this state, before digHole shows it.
            part->applyScale(0);
            part->applyHidden(true);
        }
    }
    for (int i = 0; i < flow.holes; ++i) {
        const V w = designAt(flow.hole[i]);
        holeBack_[i]->applyPosition(w.x, w.y);
        holeFront_[i]->applyPosition(w.x, w.y);
    }
}

// Lays out the seeds in groups of four: pour k, counted from 0, takes seeds 4k to 4k + 3. They
// wait off the screen until their pour.
void Plant_Vegetable_View::placeSeedsAndBag() {
    const int seeds = 4 * holeCount();
    for (int i = 0; i < seeds; ++i) {
        seed_[i] = ZAVImage::imageAdd(this, "seed1.png", kSeedParked.x, kSeedParked.y);
        seed_[i]->applyScaleX(kSeedScale * sx());
        seed_[i]->applyScaleY(kSeedScale * sy());
        reorderChild(seed_[i], i + 1 >= kFirstLowSeed ? kLowSeedZ : kSeedZ);
    }
    bag_ = addSeedBag(this, kBagStart, kFlapStart, kBagZ, kFlapZ);
}

// Hands the common sprites to the digging flow, which from then on shares the hammer, probe, arrow
// and can with this scene.
void Plant_Vegetable_View::placeTomatoPit() {
    flow_.build(this, kTomatoFlow);
    flow_.attach({hammer_, probe_, arrow_, sprayCan_});
}

// --- the kinds' set-up methods --------------------------------------------------------------------------

namespace {
/// A sprout made flat (y scale 0) at a window point, so that it grows out of the ground.
ZAVImage* flatSprout(fl::Node* scene, const char* picture, V madeAt, V anchor, int z) {
    ZAVImage* sprout = ZAVImage::imageAdd(scene, picture, madeAt.x, madeAt.y);
    sprout->applyScaleX(sx());
    // Only the height starts at 0. With the anchor at or near the foot, growth pushes the top up
    // while the base stays in the soil.
    sprout->applyScaleY(0);
    sprout->applyAnchorPoint(anchor.x, anchor.y);
    scene->reorderChild(sprout, z);
    return sprout;
}
constexpr V kVegetableAnchor = {0.4f, 0}, kCobAnchor = {0.3f, 0.1f};

/// Seven vegetables of the picture, flat on the ground at their places.
void plantVegetables(fl::Node* scene, std::array<ZAVImage*, 7>& out, const char* picture,
                     const V (&places)[7]) {
    for (int i = 0; i < 7; ++i)
        out[i] = flatSprout(scene, picture, kVegetableMade, kVegetableAnchor,
                            i + 1 >= kFirstLowVegetable ? kLowVegetableZ : kVegetableZ);
    // Places the sprouts over their holes by index, so the order of the places table must match
    // the order of the holes.
    for (int i = 0; i < 7; ++i) {
        const V w = designAt(places[i]);
        out[i]->applyPosition(w.x, w.y);
    }
}
} // namespace

void Plant_Vegetable_View::vegetableBeat() {
    plantVegetables(this, vegetable_, kVegetablePicture[kBeet], kVegetablesNarrow);
    addFaces(kMaxHoles, vegetable_.data());
}

void Plant_Vegetable_View::vegetablecarrot() {
    plantVegetables(this, vegetable_, kVegetablePicture[kCarrot], kVegetablesNarrow);
    addFaces(kMaxHoles, vegetable_.data());
}

void Plant_Vegetable_View::vegetableOnion() {
    plantVegetables(this, vegetable_, kVegetablePicture[kOnion], kVegetablesWide);
    addFaces(kMaxHoles, vegetable_.data());
}

void Plant_Vegetable_View::vegetableCabbage() {
    // The cabbage has no face.
    plantVegetables(this, vegetable_, kVegetablePicture[kCabbage], kVegetablesWide);
}

void Plant_Vegetable_View::vegetableCorn() {
    for (int i = 0; i < 3; ++i) {
        // For corn the first three vegetable_ entries hold the plants, not the produce. The cobs
        // in corn_ are what gets picked.
        vegetable_[i] = flatSprout(this, "corn_root.png", kVegetableMade, kVegetableAnchor, kVegetableZ);
        const V w = designAt(kCornPlants[i]);
        vegetable_[i]->applyPosition(w.x, w.y);
    }
    // Mirrors the middle plant so that the three copies of one picture do not look alike.
    vegetable_[1]->applyFlipX(true);
    for (int c = 0; c < kCornCount; ++c)
        corn_[c] = flatSprout(this, "corn.png", kCornMade, kCobAnchor, kVegetableZ);
    for (int c = 0; c < kCornCount; ++c) {
        if (kCobs[c].rotation != 0) corn_[c]->applyRotation(kCobs[c].rotation);
        const V w = designAt(kCobs[c].place);
        corn_[c]->applyPosition(w.x, w.y);
    }
    addFaces(kCornCount, corn_.data());
}

void Plant_Vegetable_View::vegetableTomato() {
    sapling_ = addImageAt(this, "Tomato_Root.png", kSaplingStart, 1, kSaplingZ);
    for (int i = 0; i < kLeafCount; ++i) {
        leaf_[i] = ZAVImage::imageAdd(this, "Tomato_Leaf.png", kLeafMade.x, kLeafMade.y);
        // Unlike the sprouts, leaves and tomatoes start at 0 in both directions and open from
        // their anchor.
        leaf_[i]->applyScale(0);
        reorderChild(leaf_[i], i + 1 >= kFirstLowLeaf ? kLowLeafZ : kLeafZ);
        leaf_[i]->applyAnchorPoint(0.5f, 0.2f);
    }
    // Leaf 1 opens from its centre, the other leaves from near their base.
    leaf_[0]->applyAnchorPoint(0.5f, 0.5f);
    for (int i = 0; i < kLeafCount; ++i) {
        const V w = designAt(kLeaves[i]);
        leaf_[i]->applyPosition(w.x, w.y);
    }
    for (int j = 0; j < kTomatoCount; ++j) {
        tomato_[j] = ZAVImage::imageAdd(this, "Tomatos.png", kTomatoMade.x, kTomatoMade.y);
        tomato_[j]->applyScale(0);
        reorderChild(tomato_[j], kTomatoZ);
        tomato_[j]->applyAnchorPoint(0.5f, 1);
        faces_[j] = addFace(tomato_[j], kFaces[kTomato]);
        mouths_[j] = faces_[j].mouth;
    }
    // Lifts tomato 4 over the lower leaves at 7, which cover the other three tomatoes.
    reorderChild(tomato_[3], kLastTomatoZ);
    for (int j = 0; j < kTomatoCount; ++j) {
        const V w = designAt(kTomatoes[j].place);
        tomato_[j]->applyPosition(w.x, w.y);
    }
    // The flow drags this sprite into the hole. It needs it before the first touch, and
    // flow_.build() must already have run.
    flow_.setSapling(sapling_);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Vegetable_View::Random_Expression),
                          kExpressionSeconds);
}

// Adds the faces of the current kind to the first `count` bodies and starts the expression timer.
// The mouths are also kept in an array of their own, because randomExpression takes them as one
// contiguous range.
void Plant_Vegetable_View::addFaces(int count, ZAVImage* const* bodies) {
    for (int i = 0; i < count; ++i) {
        faces_[i] = addFace(bodies[i], kFaces[kind_]);
        mouths_[i] = faces_[i].mouth;
    }
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Vegetable_View::Random_Expression),
                          kExpressionSeconds);
}

// --- timers and action ends --------------------------------------------------------------------------

void Plant_Vegetable_View::sound(float) {
    fl::SoundPlayer::instance().playEffect("2) Dig the hole please.m4a");
}

void Plant_Vegetable_View::Random_Expression(float) {
    std::span<const char* const> rows;
    int count = 0;
    if (kind_ >= kBeet && kind_ <= kOnion) {
        rows = kMoodsSowing;
        count = kMaxHoles;
    } else if (kind_ == kTomato) {
        rows = kMoodsTomato;
        count = kTomatoCount;
    } else if (kind_ == kCorn) {
        rows = kMoodsCorn;
        count = kCornCount;
    }
    // Cabbage and unknown kinds end here, having no mouths.
    if (count == 0) return;
    randomExpression(std::span<ZAVImage* const>(mouths_.data(), size_t(count)), rows, kMouths[kind_]);
}

void Plant_Vegetable_View::Create_Birds(float) {
    sendBirds(this);
}

// Runs when the bag's tilt ends and handles one pour. It drops the next four seeds, then either
// sends the bag on, with Pour_Seeds_timer allowing the next tap on arrival, or sends it away and
// calls the can. The third pour has k = 2 and takes seeds 8 to 11.
void Plant_Vegetable_View::Pour_Seeds() {
    const SowingFlow* flow = sowingOf(kind_);
    // Without the count check another call after the last pour would read past the seeds and the
    // bag moves.
    if (!flow || pourCounter_ >= flow->holes) return;
    const int k = pourCounter_;
    pourSeeds(std::span<ZAVImage* const>(seed_.data() + 4 * k, 4), pourPoint(bag_.bag),
              k == 0 ? kFirstSeedFalls : kSeedFalls);
    const BagMove& move = flow->bagMoves[k];
    if (k + 1 < flow->holes) {
        bagMovesOn(bag_.bag, move.by, move.seconds, this,
                   callfunc_selector(Plant_Vegetable_View::Pour_Seeds_timer));
    } else {
        // The last pour: the bag leaves and the spray can comes up.
        bagMovesOn(bag_.bag, move.by, move.seconds);
        slideTo(sprayCan_, kCanRest, flow->canRiseSeconds, kCanRiseWait);
    }
    // Reaching the number of holes is what makes canInUse() true.
    pourCounter_ = k + 1;
}

// The bag has arrived at its next place. Going back from pouring to bagReady lets the child tap it
// again; until then taps on it are ignored.
void Plant_Vegetable_View::Pour_Seeds_timer() {
    if (const SowingFlow* flow = sowingOf(kind_)) stage_ = flow->bagReady;
}

void Plant_Vegetable_View::vegeDoneMethod(float) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.playEffect("Particle.mp3");
    sound.playEffect("tHANK YOU LESSON.m4a");
    // Complete_Screen_Method belongs to the scene frame and shows after the burst has had a
    // second.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_Screen_Method), kCompleteDelay);
    const V where = kind_ == kTomato ? kDoneTomato : kind_ == kCorn ? kDoneCorn : kDoneSowing;
    addParticleAt(this, "Plant_Flower_Done_Particle.plist", where, kDoneZ);
}

// --- touches -----------------------------------------------------------------------------------------

void Plant_Vegetable_View::onTouchBegan(fl::Vec2 p) {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    // Kept for the harvest, where pullIntoBasket gets it along with the current finger position.
    touchDownY_ = p.y;
    squashTouched(scenery_, p);
    if (kind_ == kTomato) {
        flow_.takeHammer(p);
    } else if (hammer_->boundingBox().containsPoint(p)) {
        sound.playEffect("item_select.m4a");
        hammerState_ = 1;
    }
    if (sprayCan_->boundingBox().containsPoint(p)) sound.playEffect("item_select.m4a");
    if (sowingOf(kind_))
        sowingTouchDown(p);
    else if (kind_ == kTomato)
        tomatoTouchDown(p);
}

void Plant_Vegetable_View::sowingTouchDown(fl::Vec2 p) {
    // The tear and the tap share one if/else chain, so a single touch cannot do both, even in the
    // flow where torn and bagReady are the same number.
    const SowingFlow& flow = *sowingOf(kind_);
    if (stage_ == flow.tear && bag_.strip->boundingBox().containsPoint(p)) {
        arrow_->stopAllActions();
        arrow_->applyPosition(kParkedArrow.x, kParkedArrow.y);
        parkHandHint(hand_, kParkedArrow);
        stage_ = flow.torn;
        tearBag(bag_, kFlapFall);
    } else if (stage_ == flow.bagReady && bag_.bag->boundingBox().containsPoint(p)) {
        // Blocks a second tap while the bag tilts and the seeds fall, which would start another
        // pour on top of this one.
        stage_ = flow.pouring;
        fl::SoundPlayer::instance().playEffect("item_select.m4a");
        tiltBag(bag_.bag, flow.bagTap, this, callfunc_selector(Plant_Vegetable_View::Pour_Seeds));
        arrow_->applyAction(ZAVScaleTo::applyScale(0.5f, 0));
    }
    // The can is taken up only while it is up for use: a touch on it as it sinks at the harvest
    // would send the scene back into spraying and regrow what was picked.
    if (canInUse() && sprayCan_->boundingBox().containsPoint(p)) stage_ = flow.spraying;
}

// Handles one drag event. First the hammer follows the finger and may dig, then the kind's own
// flow sprays or picks. The stage can change on the way, so the event that ripens the last
// vegetable goes straight on to picking.
void Plant_Vegetable_View::onTouchMoved(fl::Vec2 p) {
    const SowingFlow* flow = sowingOf(kind_);
    if (kind_ != kTomato && hammerState_ == 1) {
        parkBackToLevels();
        hammer_->applyPosition(p.x, p.y);
        const V probe = designOffset(p, kProbeOffset);
        probe_->applyPosition(probe.x, probe.y);
        // The range check comes before the index, because later stages such as 100 are no hole
        // numbers. Testing just hole stage_ - 1 forces the holes to be dug in order.
        if (flow && stage_ >= 1 && stage_ <= flow->holes &&
            probe_->boundingBox().intersectsRect(holeBack_[stage_ - 1]->boundingBox()))
            digHole(stage_);
    }
    if (flow) {
        parkBackToLevels();
        // A true result means that the finger is above the ceiling, and the event ends here. Corn
        // starts its harvest inside sowingSpray; kinds 1 to 4 do so in the next step.
        if (stage_ == flow->spraying && sowingSpray(p)) return;
        if (kind_ != kCorn) sowingHarvestEntry();
        if (stage_ == flow->harvest) pickSown(p);
    } else if (kind_ == kTomato) {
        tomatoDrag(p);
    }
}

// Digs hole i, counted from 1, and moves the scene on by one stage. The arrow goes to the next
// hole; after the last hole the tools change from hammer to seed bag.
void Plant_Vegetable_View::digHole(int i) {
    const SowingFlow& flow = *sowingOf(kind_);
    fl::SoundPlayer::instance().playEffect("Dig.m4a");
    addBurstAt(this, "digging_sand_particale.plist", flow.hole[i - 1], kDigDustZ, kDigDustSeconds);
    for (ZAVImage* part : {holeBack_[i - 1], holeFront_[i - 1]}) {
        part->applyHidden(false);
        part->applyAction(ZAVScaleTo::applyScale(0.5f, s()));
    }
    // After the last hole this gives the tear stage: 8 with seven holes, 4 with three.
    stage_ = i + 1;
    if (i < flow.holes) {
        bobArrow(arrow_, flow.arrowAfter[i - 1], kBob * sy());
        return;
    }
    // The last hole: the hand shows the tear, the bag slides in, the hammer goes.
    hand_->applyRotation(-90);
    strokeHandHint(hand_, {designAt(flow.tearHint.a), designAt(flow.tearHint.b)});
    bobArrow(arrow_, flow.arrowAtBag, flow.bagBobInWindowPoints ? kBob : kBob * sy());
    // Must stop being 1 here, or the next drag would put the leaving hammer back under the finger.
    hammerState_ = flow.hammerAfter;
    hammer_->applyAction(ZAVMoveBy::applyMove(1, 500, 0));
    slideBagIn(bag_, flow.bagX, flow.flapX);
}

// Keeps can, box and water together at fixed offsets from the finger. What gets watered is decided
// by the caller from the box.
void Plant_Vegetable_View::sprayAt(fl::Vec2 p) {
    sprayCan_->applyPosition(p.x, p.y);
    const V box = designOffset(p, kSprayBoxOffset), water = designOffset(p, kSprayParticleOffset);
    sprayBox_->applyPosition(box.x, box.y);
    sprayParticle_->applyPosition(water.x, water.y);
    // Drag events come in a stream. The flag lets the first one start the looping sound and holds
    // off the rest until stopWatering().
    if (wateringAllowed_ == 1) {
        wateringAllowed_ = 0;
        wateringSound_ = fl::SoundPlayer::instance().playEffect("Watering.m4a", true);
    }
}

// Needs the id of the loop started last, and opens the way for the next spray to start a new one.
void Plant_Vegetable_View::stopWatering() {
    fl::SoundPlayer::instance().stopEffect(wateringSound_);
    wateringAllowed_ = 1;
}

// Ends a spray. The height chooses between the rest position, where the can may be taken again,
// and the place below the screen for the harvest; x stays that of the rest position.
void Plant_Vegetable_View::canDown(float y, float seconds) {
    sprayParticle_->applyPosition(kParkedParticle.x, kParkedParticle.y);
    slideTo(sprayCan_, {kCanRest.x, y}, seconds);
    stopWatering();
}

// A full-grown body comes here again on every further spray event that hits it, so ripen is given
// that body's own burst flag. The index counts from 1.
void Plant_Vegetable_View::ripenProduce(int i, ZAVImage* body, const RipeRow& row) {
    ripen(this, body, faces_[i - 1], row, burstShown_[i - 1]);
}

// One spray event over the sowing holes. Every hole the box touches loses some seed colour and
// grows one step. For corn it also starts the harvest once the cobs are ripe. Returns true when
// the finger was too high to spray.
bool Plant_Vegetable_View::sowingSpray(fl::Vec2 p) {
    const SowingFlow& flow = *sowingOf(kind_);
    if (p.y > kSowingCeiling * sy()) return true;
    sprayAt(p);
    const fl::Rect box = sprayBox_->boundingBox();
    for (int h = 0; h < flow.holes; ++h) {
        if (!holeBack_[h]->boundingBox().intersectsRect(box)) continue;
        parkBackToLevels();
        for (int j = 0; j < 4; ++j) {
            ZAVImage* seed = seed_[4 * h + j];
            // Stops at 1 or below so that the alpha is not taken below zero.
            if (seed->fetchAlpha() > 1) seed->applyAlpha(seed->fetchAlpha() - kSeedFade);
        }
        if (kind_ != kCorn) {
            // growStep is true while the sprout still grows, so the lines below run only at full
            // size.
            if (growStep(vegetable_[h], kSprout)) continue;
            grown_[h] = 1;
            ripenProduce(h + 1, vegetable_[h], kVegetableRipe);
            continue;
        }
        // The plant comes first: its cobs take no step until it is full. Spraying hole 2 grows
        // plant 1 and afterwards cobs 2 and 3.
        if (growStep(vegetable_[kPlantOfHole[h] - 1], kSprout)) continue;
        for (int c = 0; c < kCornCount; ++c) {
            if (kCobs[c].hole != h + 1) continue;
            if (growStep(corn_[c], {kGrowStep, kCobs[c].threshold})) continue;
            ripenProduce(c + 1, corn_[c], kCornRipe);
        }
    }
    if (kind_ != kCorn) return false;
    // Alpha 254 marks a ripe cob. One cob without it keeps the spraying going. The reset to 255
    // afterwards matters, as 255 is the value pickSown takes as ready.
    for (ZAVImage* c : corn_)
        if (c->fetchAlpha() != 254) return false;
    // Every cob is ripe: the harvest begins.
    for (ZAVImage* c : corn_)
        c->applyAlpha(255);
    stage_ = flow.harvest;
    beginHarvest(flow.harvestHintAt, flow.harvestHint, kSowingHops);
    return false;
}

// Starts the harvest of kinds 1 to 4 once all seven vegetables are full. It is asked on each drag
// event, and any hole without its mark ends it at once.
void Plant_Vegetable_View::sowingHarvestEntry() {
    for (int h = 0; h < kMaxHoles; ++h)
        if (grown_[h] != 1) return;
    const SowingFlow& flow = *sowingOf(kind_);
    parkBackToLevels();
    grown_[0] = 0; // the entry runs once
    stage_ = flow.harvest;
    beginHarvest(flow.harvestHintAt, flow.harvestHint, kSowingHops);
    addBurstAt(this, "full_screen_star_paricale.plist", kStars, kStarsZ, kStarsSeconds);
}

// The change from spraying to picking that both sowing flows and the tomato share. The caller sets
// its own stage; this takes the can away, points the hand at the produce and brings the basket.
void Plant_Vegetable_View::beginHarvest(V hintAt, const HandStroke& hint, const BasketHops& hops) {
    // From here canInUse() stays false, so the can cannot restart the spraying.
    harvestBegun_ = true;
    canDown(kCanGone.y, 1);
    // Turns the hand back for the pull; digHole had turned it to -90 for the tear.
    hand_->applyRotation(90);
    const V h = designAt(hintAt);
    hand_->applyPosition(h.x, h.y);
    strokeHandHint(hand_, {designAt(hint.a), designAt(hint.b)});
    hopBasketIn(basket_, hops);
}

void Plant_Vegetable_View::pickSown(fl::Vec2 p) {
    parkBackToLevels();
    const bool corn = kind_ == kCorn;
    for (int i = 1; i <= produceCount(); ++i) {
        // Alpha doubles as the state of each piece: 255 can be pulled, 254 has been. The eye
        // cannot tell them apart, but any other change of alpha on the produce would break the
        // count at the end.
        PullRule rule = {.ready = 255,
                         .picked = 254,
                         .upwards = true,
                         .handFirst = true,
                         .hand = corn ? V{hand_->fetchPositionX(), kHandCornParkedY} : kHandPickParked,
                         .pulledZ = corn ? 0 : kPulledZ,
                         .slot = kVegetableSlots[i - 1],
                         .flight = kVegetableFlight};
        if (corn) {
            rule.slot = kCobs[i - 1].slot;
            // Overrides the general half size, because cob 1 ends at 0.5 and the others at 0.4.
            rule.flight.finalScale = kCobs[i - 1].finalScale;
        }
        pullIntoBasket(produce(i), p, touchDownY_, hand_, rule);
    }
}

void Plant_Vegetable_View::onTouchEnded(fl::Vec2) {
    restoreBackToLevels();
    if (sowingOf(kind_))
        sowingTouchUp();
    else if (kind_ == kTomato)
        tomatoTouchUp();
}

void Plant_Vegetable_View::sowingTouchUp() {
    const SowingFlow& flow = *sowingOf(kind_);
    // Needed for corn, where stage 101 waits for the finger to lift before the bag can be tapped.
    // In the other flow both numbers are equal and nothing changes.
    if (stage_ == flow.torn && flow.torn != flow.bagReady) stage_ = flow.bagReady;
    // Lifting the finger drops the can back to its rest, but keeps the growth reached so far, so
    // spraying can go on later.
    if (stage_ == flow.spraying) {
        stage_ = kRestStage;
        canDown(kCanRest.y, 1);
        return;
    }
    if (stage_ != flow.harvest) return;
    // The end waits until every piece carries the picked mark 254. This is tested when the finger
    // lifts, not during the pull.
    const int count = produceCount();
    for (int i = 1; i <= count; ++i)
        if (produce(i)->fetchAlpha() != 254) return;
    stage_ = flow.done;
    finishHarvest();
    for (int i = 1; i <= count; ++i) {
        if (kind_ == kCorn)
            produce(i)->applyAction(forever(ZAVSequence::applySequence(
                ZAVRotateBy::applyRotate(1, kSpinFirst), ZAVRotateBy::applyRotate(1, kSpinSecond), nullptr)));
        else
            produce(i)->applyAction(wobbleForever(kWobble, kWobbleSeconds));
    }
}

void Plant_Vegetable_View::finishHarvest() {
    // Stopped mid-hop the basket would hang in the air with the produce flying to its slots: it is
    // put where its last hop lands.
    basket_->stopAllActions();
    // Corn shares the sowing hops, so the tomato is the one exception.
    const V landing = designAt((kind_ == kTomato ? kTomatoHops : kSowingHops).hops.back().to);
    basket_->applyPosition(landing.x, landing.y);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Vegetable_View::vegeDoneMethod), kDoneDelay);
}

// --- the tomato flow ---------------------------------------------------------------------------------

void Plant_Vegetable_View::tomatoTouchDown(fl::Vec2 p) {
    // As in the sowing flows, the can is taken up only while it is up for use.
    if (canInUse() && sprayCan_->boundingBox().containsPoint(p)) flow_.stage = kTomatoSprayStage;
    // Passed on at every stage; the flow decides whether the sapling can be taken.
    flow_.touchSapling(p);
}

// The digging flow gets each drag first, then this scene's spray and pick stages follow. The
// harvest entry changes the stage in between, so the same event can already pull a tomato.
void Plant_Vegetable_View::tomatoDrag(fl::Vec2 p) {
    flow_.touchMoved(p);
    parkBackToLevels();
    if (flow_.stage == kTomatoSprayStage) {
        if (p.y > kTomatoCeiling * sy()) return;
        sprayAt(p);
        // The bobbing has to stop first, or the running action would go on moving the parked
        // arrow.
        arrow_->stopAllActions();
        arrow_->applyPosition(kTomatoArrowParked.x, kTomatoArrowParked.y);
        // The whole plant is watered as one: touching the sapling anywhere grows every leaf.
        if (sprayBox_->boundingBox().intersectsRect(sapling_->boundingBox())) growTomato();
        bool ripe = true;
        // The mark 254 is set through ripenProduce when a tomato is full, so the slowest one holds
        // back the harvest.
        for (ZAVImage* tomato : tomato_)
            ripe = ripe && tomato->opacity() == kRipe;
        if (ripe) tomatoHarvestEntry();
    }
    if (flow_.stage == kTomatoPickStage) pickTomatoes(p);
}

void Plant_Vegetable_View::growTomato() {
    // One pass: every leaf not yet full grows; each full leaf gives every tomato one step.
    for (ZAVImage* leaf : leaf_) {
        // A leaf that is still growing gives nothing to the tomatoes, so they stay at 0 until the
        // first leaf is full.
        if (growStep(leaf, kLeafStep)) continue;
        for (int j = 0; j < kTomatoCount; ++j) {
            if (growStep(tomato_[j], {kTomatoes[j].step, 1, true})) continue;
            ripenProduce(j + 1, tomato_[j], {kRipe, "Vegetable_Done_Particle.plist"});
        }
    }
}

void Plant_Vegetable_View::tomatoHarvestEntry() {
    parkBackToLevels();
    tomato_[0]->applyAlpha(kReady); // this is what keeps the entry from running again
    flow_.stage = kTomatoPickStage;
    beginHarvest(kTomatoHintAt, kTomatoHint, kTomatoHops);
}

// Tries every tomato on each drag event. The marks differ from the sowing flow, and the pull goes
// down instead of up because the tomatoes hang above the basket.
void Plant_Vegetable_View::pickTomatoes(fl::Vec2 p) {
    // Tomato 1, marked ready when the harvest began, moves the hand away only once it is picked.
    for (int j = 0; j < kTomatoCount; ++j) {
        const bool first = j == 0;
        pullIntoBasket(tomato_[j], p, touchDownY_, hand_,
                 {.ready = first ? kReady : kRipe,
                  .picked = first ? kRipe : kOnPlant,
                  .upwards = false,
                  .handFirst = !first,
                  .hand = kTomatoHandParked,
                  .slot = kTomatoes[j].slot,
                  .flight = kTomatoFlight});
    }
}

void Plant_Vegetable_View::tomatoTouchUp() {
    flow_.touchEnded(location);
    if (flow_.stage == kTomatoSprayStage) {
        flow_.stage = kRestStage;
        // Brings the hammer from 2 to 4, above the sapling at 2.
        reorderChild(hammer_, kTomatoHammerRestZ);
        canDown(kCanRest.y, 1);
        return;
    }
    // Tomato 1 ends at 254 and the others at 255. Since 254 means ripe but unpicked for tomatoes 2
    // to 4, they need the separate test below.
    if (flow_.stage != kTomatoPickStage || tomato_[0]->opacity() != kRipe) return;
    for (int j = 1; j < kTomatoCount; ++j)
        if (tomato_[j]->opacity() != kOnPlant) return;
    flow_.stage = kTomatoDoneStage;
    finishHarvest();
    for (ZAVImage* tomato : tomato_)
        tomato->applyAction(wobbleForever(kWobble, kWobbleSeconds));
}
