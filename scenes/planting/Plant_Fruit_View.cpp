// Plant_Fruit_View: the fruit tree job. Tables of the scene's sprites, the five trees, their parts
// and fruits first; then creation, the plant, the timers, and the touch handlers.
#include "scenes/planting/Plant_Fruit_View.h"

#include "scenes/frame/JobMotion.h"
#include "scenes/planting/PlantingMotion.h"

#include "app/GameState.h"
#include "app/ScreenUnits.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

namespace {

// A bare pair used only in the constexpr tables. The unit depends on the table: design points for
// places, fractions of a picture for anchors and the nozzle.
struct Point {
    float x, y;
};

// --- the scene's tools (design points unless said otherwise) ------------------------------------------

constexpr Point kArrowAt = {513, 320};
// The hammer begins right of its working place and slides in; the planting probe is created at the
// same start point.
constexpr Point kHammerStart = {1200, 373}, kHammerIn = {810, 373};
constexpr int kHammerZ = 2, kProbeZ = 10, kSaplingZ = 2, kFruitZ = 7;
constexpr float kPromptDelay = 0.6f;

constexpr Point kWaterStart = {200, -700};
// The water is moved out of sight here instead of being stopped, so the same particle system can
// be brought back by the next spray.
constexpr fl::Vec2 kWaterParked = {1000000, 1000000}; // window points
constexpr int kWaterZ = 50;

// The spray can waits below the window, comes up to rest, and sinks away at the harvest. While the
// child sprays, the can sits 160 left of and 300 below the finger, the water leaves 60 right of and
// 80 above it and the spray box is 80 right of and 120 above it.
constexpr Point kCanWaiting = {219, -500}, kCanRest = {219, -200}, kCanSunk = {219, -600};
// For a finger at design point (400, 300) the can goes to (240, 0), the water to (460, 380) and
// the spray box to (480, 420). The first two offsets also set the can's anchor in placeSprites, so
// changing either shifts the picture too.
constexpr Point kCanOffset = {-160, -300}, kWaterOffset = {60, 80}, kSprayBoxOffset = {80, 120};
constexpr Point kNozzle = {0.9f, 0.85f}; // the nozzle in "Spray.png", fractions of its size
constexpr int kCanZ = 100;
constexpr float kSprayBoxScale = 3.5f;
constexpr float kSprayCeiling = 492; // sprays with the finger above this are ignored

constexpr Point kBasketStart = {1200, 121};
constexpr int kBasketZ = 2;

constexpr fl::Vec2 kHandMade = {1000000, 1000000}; // window points
constexpr fl::Vec2 kHandAside = {100000, 100000};  // window points, while fruits are picked
constexpr float kHandLift = 50;                    // above what it points at
constexpr float kHandToX = 800;

constexpr Point kDoneBurst = {509, 304};
constexpr int kDoneBurstZ = 8;
constexpr Point kPluckBurst = {759, 112};
constexpr int kPluckBurstZ = 100;
constexpr float kDoneDelay = 0.5f, kPluckDelay = 2, kCompleteDelay = 3;

// Applied once per touch-move that hits the target, so growth follows the movement of the finger
// and not the time it is held down.
constexpr float kPartStep = 0.01f; // crowns, leaves, the tree and the flower, per spray drag

// Picking: a picked fruit drops 15 window points in 0.6 s, is full size again 0.5 s later, and flies
// to its slot from 1 s on.
constexpr BasketFlight kPickFlight = {-15, 0.6f, 0.5f, 0};

// --- the dig-and-plant flow of this job ----------------------------------------------------------------

constexpr DigPlantRow kFlowRow = {
    .probeOffset = {-100, -100},
    .carryOffset = {-45, -65},
    .gateX = 630,
    .digTargetScale = 1,
    .pileTargetScale = 1,
    .fillTargetScale = 1,
    .digTargetZ = 0,
    .pileTargetZ = 0,
    .fillTargetZ = 0,
    .digArrow = {268, 280},
    .plantProbeOffset = {0, -100}, // per kind below
    .planted = {0, 0},             // per kind below
    .hammerAwayX = 1200,
    .dustSeconds = 0,
    .endStage = 14,
    .endAtTouchUp = true,
    .hammerLeaveSeconds = 0.5f,
    .canUp = {kCanRest.x, kCanRest.y},
    .parksOnEveryDrag = false,
};

// --- the five trees ------------------------------------------------------------------------------------

enum class Gate { Above, AtLeast };     // the gate part's scale > 0.8 s, or >= 0.8 s
enum class Opening { Wobble, Stretch }; // how the fruits move once the harvest begins
enum class Dance { Wobble, Pulse };     // how they dance at the end

// Row order within a kind matters: plantKind appends the rows to growing_ in this order and
// Kind::gatePart is an index into that list. The anchor is the point that stays fixed while the
// part grows, so {0.5, 0} grows upwards from the bottom edge.
struct Part {
    int kind;
    const char* picture;
    Point at;
    Point anchor;
    int z;
};

// One fruit of one tree. The place is where the top centre of the picture hangs, because plantKind
// anchors fruits at {0.5, 1}.
struct FruitRow {
    Point place;
    // The threshold is handed to growStep with the step. For fruit 1 it also decides, in growOnce,
    // whether reaching full size reveals the faces.
    float threshold, step; // units of s
    Point slot;            // in the basket
};

const int kFruitEyeFrames[] = {1, 2, 3};
const FaceRow kFaces[2] = {
    {"Fruit1_happy.png", "Fruit1_1.png", "Fruit1_%d.png", kFruitEyeFrames, 1, {0.5f, 0.5f}, {-1, 1}},
    {"Fruit2_happy.png", "Fruit2_1.png", "Fruit2_%d.png", kFruitEyeFrames, 1, {0.5f, 0.5f}, {0, 1}},
};

// Everything that differs between the five trees. The row for kind n is kKinds[n - 1]; the methods
// read their variations from here, so a changed tree needs its row, its kParts rows and its
// kFruits row kept in step.
struct Kind {
    const char* sapling;
    Point saplingAt;
    float saplingScale; // times POSX, POSY
    // When true the sapling itself becomes entry 0 of growing_, ahead of any kParts rows, and so
    // shifts what gatePart refers to. Kind 3 has no kParts rows, and its gatePart 0 is the
    // sapling.
    bool saplingGrows;  // the small tree is sapling and crown in one
    float probeBelow;   // the planting probe hangs this far below the finger
    Point planted;
    // Kind 5 has the flower at index 0 and the leaves at index 1, so its value 1 makes the fruit
    // wait for the leaves.
    int gatePart; // index of the growing part that opens the fruits' growth
    Gate gate;
    // Numbers run from 1 to `fruits`, while the vectors and tables count from 0.
    const char* fruitPicture; // "%d" the fruit's number
    int fruits;
    // Null for a tree whose fruits have no face; faces_ and eyes_ then stay empty.
    const FaceRow* face;
    bool leavesWobble; // the leaves join the opening wobble
    Opening opening;
    // the completion
    bool anyStage; // tested at every touch-up, guarded by the mark only
    // Written to the flow's stage on completion. For a kind with anyStage false, leaving
    // kPickStage stops the next touch-up from completing the job again; kind 1, which marks no
    // fruit, relies on this alone.
    int stageAfter;
    // Counted from 1. The marked fruit no longer equals kPicked, so the all-picked test fails from
    // then on. Kind 2, which ignores the stage, depends on this mark to complete only once.
    int marked; // fruit given opacity 253 (0: none)
    Dance dance;
};

// clang-format off
const Kind kKinds[5] = {
    {"Root_1.png", {1200, 299}, 1, false, 100, {523, 268}, 0, Gate::Above, "1Fruit_%d.png", 7, &kFaces[0],
     false, Opening::Wobble, false, 1000, 0, Dance::Wobble},
    {"Root_2.png", {1200, 389}, 1, false, 130, {526, 389}, 0, Gate::AtLeast, "2Fruit_%d.png", 4, &kFaces[1],
     true, Opening::Wobble, true, 100, 1, Dance::Wobble},
    {"Fruit_Leaves_3.png", {1200, 368}, 0.2f, true, 30, {524, 196}, 0, Gate::Above, "3Fruit_%d.png", 2,
     nullptr, false, Opening::Stretch, false, 1008, 2, Dance::Pulse},
    {"Root_4.png", {1200, 375}, 1, false, 130, {522, 375}, 0, Gate::AtLeast, "4Fruit_%d.png", 6, nullptr,
     false, Opening::Wobble, false, 100, 1, Dance::Pulse},
    {"Root_5.png", {1200, 299}, 1, false, 130, {517, 338}, 1, Gate::Above, "5Fruit_%d.png", 1, nullptr,
     false, Opening::Wobble, false, 10008, 1, Dance::Pulse},
};

// The parts that grow before the fruits, in growing order; all start at scale 0.
const Part kParts[] = {
    {1, "Fruit_Leaves_1.png", {495, 368}, {0.5f, 0}, 2},
    {2, "Leaves_2_1.png", {374, 390}, {0.5f, 0.5f}, 8},
    {2, "Leaves_2_2.png", {413, 528}, {0.5f, 0.5f}, 8},
    {2, "Leaves_2_3.png", {552, 643}, {0.5f, 0.5f}, 8},
    {2, "Leaves_2_4.png", {652, 497}, {0.5f, 0.5f}, 8},
    {2, "Leaves_2_5.png", {517, 444}, {0.5f, 0.5f}, 8},
    {2, "leaf1.png", {489, 565}, {0.5f, 0.5f}, 7},
    {2, "leaf1.png", {579, 545}, {0.5f, 0.5f}, 7},
    {2, "leaf1.png", {671, 402}, {0.5f, 0.5f}, 7},
    {4, "Leaves_4_1.png", {357, 303}, {0.5f, 0}, 8},
    {4, "Leaves_4_2.png", {419, 441}, {0.5f, 0}, 8},
    {4, "Leaves_4_3.png", {489, 525}, {0.5f, 0}, 8},
    {4, "Leaves_4_4.png", {556, 556}, {0.5f, 0}, 8},
    {4, "Leaves_4_5.png", {588, 492}, {0.5f, 0}, 8},
    {4, "Leaves_4_6.png", {673, 439}, {0.5f, 0}, 8},
    {4, "Leaves_4_7.png", {689, 332}, {0.5f, 0}, 8},
    {4, "Leaves_4_8.png", {449, 401}, {0.5f, 0}, 8},
    {4, "Leaves_4_9.png", {579, 399}, {0.5f, 0}, 8},
    {4, "Leaves_4_10.png", {508, 372}, {0.5f, 0}, 8},
    {5, "Fruit5_Flower.png", {522, 222}, {0.5f, 0.5f}, 10},
    {5, "Fruit_Leaves_5.png", {505, 550}, {0.5f, 1}, 8},
};

// Indexed by kind - 1, then by fruit. Shorter rows are filled with zeros, which are never read
// because the loops stop at the number of fruits created; Kind::fruits must therefore match the
// filled entries.
const FruitRow kFruits[5][Plant_Fruit_View::kMaxFruits] = {
    {{{338, 474}, 0.8f, 0.02f, {811, 223}}, {{416, 594}, 0.9f, 0.01f, {769, 204}},
     {{556, 390}, 0.8f, 0.02f, {846, 191}}, {{420, 376}, 0.9f, 0.01f, {876, 168}},
     {{598, 566}, 0.9f, 0.01f, {731, 191}}, {{645, 445}, 0.8f, 0.02f, {772, 170}},
     {{508, 493}, 0.9f, 0.03f, {824, 176}}},
    {{{374, 364}, 0.8f, 0.02f, {805, 276}}, {{553, 613}, 0.9f, 0.01f, {743, 263}},
     {{515, 420}, 0.8f, 0.02f, {801, 239}}, {{651, 466}, 0.9f, 0.01f, {863, 250}}},
    {{{544, 401}, 0.9f, 0.01f, {762, 195}}, {{523, 565}, 0.9f, 0.01f, {849, 216}}},
    {{{421, 478}, 0.8f, 0.02f, {790, 211}}, {{360, 334}, 0.9f, 0.01f, {754, 211}},
     {{499, 400}, 0.8f, 0.02f, {724, 194}}, {{701, 368}, 0.9f, 0.01f, {767, 184}},
     {{556, 576}, 0.9f, 0.01f, {828, 197}}, {{648, 477}, 0.8f, 0.02f, {876, 216}}},
    {{{529, 544}, 0.9f, 0.01f, {809, 216}}},
};
// clang-format on

constexpr float kGateAt = 0.8f; // units of s
// A fruit's state is stored in its opacity, since these three values look alike on screen. Fading
// a fruit, or setting its alpha for looks, would break the picking and the completion test.
constexpr int kOnTree = 255, kPicked = 254, kMarked = 253;

// Takes and returns window points, while the offset is in design points; touches arrive in window
// points, so the tool offsets must go through here.
fl::Vec2 plus(fl::Vec2 p, Point by) {
    return designOffset(p, {by.x, by.y});
}

// Returns null for a kind outside 1 to 5. Callers treat that as a scene without a plant, except
// complete(), which is reached only after checkCompletion has tested the row.
const Kind* kindRow(int kind) {
    return kind >= 1 && kind <= 5 ? &kKinds[kind - 1] : nullptr;
}

} // namespace

// --- creation ---------------------------------------------------------------------------------------

bool Plant_Fruit_View::build() {
    // The skeleton has turned the back key and touches on and told the host mainScreenFalse.
    fl::TextureCache::instance().removeUnusedTextures();
    // Read once; everything later uses kind_, so the tree cannot change while the scene is
    // running.
    kind_ = Fruit_Type;
    flow_.hammerState = 1;
    flow_.stage = DigPlantFlow::kFirstStage;
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.playEffect("Garden Ambience.m4a", true);
    sound.playEffect("8)plant some fruits (2).m4a");

    placeSprites();
    addSettingsButton();
    // Must follow placeSprites, because plantKind hands the sapling to flow_, which is built
    // there.
    Plant_Fruit();
    // Sends the first birds at once; the timer below takes care of the later ones.
    Create_Birds(0);
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Fruit_View::Create_Birds), kBirdsEvery);
    // Polls for full-grown fruits and unschedules itself when it finds them.
    ZAVTimer::ZAVSchedule(this, schedule_selector(Plant_Fruit_View::Fruit_Scale_Done));
    addBackToLevelsButton();
    return true;
}

void Plant_Fruit_View::placeSprites() {
    PlantingSky sky;
    sky.ground = "Fruit_bg.png";
    scenery_ = addPlantingScenery(this, sky);

    // A copy, because the shared row is constant and two of its values depend on the tree. Kind 5
    // gets a probe offset of {0, -130} and the planting place {517, 338}; an unknown kind keeps
    // the zeros.
    DigPlantRow row = kFlowRow;
    if (const Kind* k = kindRow(kind_)) {
        row.plantProbeOffset = {0, -k->probeBelow};
        row.planted = {k->planted.x, k->planted.y};
    }
    flow_.build(this, row);

    arrow_ = addArrow(this, {kArrowAt.x, kArrowAt.y});
    hammer_ = addImageAt(this, "Hammer.png", {kHammerStart.x, kHammerStart.y}, 1, kHammerZ);
    slideTo(hammer_, {kHammerIn.x, kHammerIn.y}, 1, 0.5f);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Fruit_View::sound), kPromptDelay);
    probe_ = addImageAt(this, "seed1.png", {kHammerStart.x, kHammerStart.y}, 1, kProbeZ, true);

    // Creation can give null, so each use of water_ is guarded and the job still runs without
    // visible water.
    water_ = fl::ParticleSystem::create("Plant_Spray_Particle.plist");
    if (water_) {
        water_->setPosition(designAt({kWaterStart.x, kWaterStart.y}));
        water_->setScaleX(sx());
        water_->setScaleY(sy());
        addChild(water_, kWaterZ);
    }

    // The can's anchor puts the finger on the can and the nozzle where the water leaves.
    sprayCan_ = addImageAt(this, "Spray.png", {kCanWaiting.x, kCanWaiting.y}, 1, kCanZ);
    // In spray() the water lies 220 right of and 380 above the can's position. Subtracting that
    // distance, as a fraction of the picture, from the nozzle's fraction gives the anchor. For a
    // 400 by 800 picture this is 0.9 - 0.55 = 0.35 across and 0.85 - 0.475 = 0.375 up.
    const fl::Size can = sprayCan_->contentSize();
    // A picture of zero size would divide by zero; the can then keeps its default anchor.
    if (can.width > 0 && can.height > 0)
        sprayCan_->applyAnchorPoint(kNozzle.x - (kWaterOffset.x - kCanOffset.x) / can.width,
                                    kNozzle.y - (kWaterOffset.y - kCanOffset.y) / can.height);
    // Serves as the hit area of the spray: spray() moves it with the finger and tests its bounding
    // box against the dig target.
    sprayBox_ =
        addImageAt(this, "Large_Intersect.png", {kCanWaiting.x, kCanWaiting.y}, kSprayBoxScale, 0, true);

    basket_ = addBasket(this, {kBasketStart.x, kBasketStart.y}, kBasketZ, false);
    // Comes last because it passes the sprite pointers themselves, so all four must have been
    // created.
    flow_.attach({hammer_, probe_, arrow_, sprayCan_});
}

void Plant_Fruit_View::sound(float) {
    fl::SoundPlayer::instance().playEffect("2) Dig the hole please.m4a");
}

// --- the plant ----------------------------------------------------------------------------------------

void Plant_Fruit_View::Plant_Fruit() {
    // An unknown kind leaves fruits_ empty and gate_ unset, and the growing, harvest and
    // completion methods return early on that.
    switch (kind_) {
    case 1:
        Plant_Fruit1();
        break;
    case 2:
        Plant_Fruit2();
        break;
    case 3:
        Plant_Fruit3();
        break;
    case 4:
        Plant_Fruit4();
        break;
    case 5:
        Plant_Fruit5();
        break;
    default:
        break; // no plant: nothing grows, nothing can be picked
    }
}

void Plant_Fruit_View::Plant_Fruit1() {
    plantKind(1);
}
void Plant_Fruit_View::Plant_Fruit2() {
    plantKind(2);
}
void Plant_Fruit_View::Plant_Fruit3() {
    plantKind(3);
}
void Plant_Fruit_View::Plant_Fruit4() {
    plantKind(4);
}
void Plant_Fruit_View::Plant_Fruit5() {
    plantKind(5);
}

// Needs a kind from 1 to 5, as the tables are indexed without a check. It appends to growing_,
// fruits_, faces_ and eyes_ without clearing them, so it may run only once per scene.
void Plant_Fruit_View::plantKind(int kind) {
    const Kind& k = kKinds[kind - 1];
    sapling_ = addImageAt(this, k.sapling, {k.saplingAt.x, k.saplingAt.y}, k.saplingScale, kSaplingZ);
    if (k.saplingGrows) {
        // Anchored at the bottom centre, the small tree grows up out of the ground. It starts at
        // its own scale of 0.2, not at 0 like the separate parts.
        sapling_->applyAnchorPoint(0.5f, 0);
        growing_.push_back(sapling_);
    }
    flow_.setSapling(sapling_);

    for (const Part& part : kParts) {
        if (part.kind != kind) continue;
        ZAVImage* p = ZAVImage::imageAdd(this, part.picture, part.at.x * sx(), part.at.y * sy());
        p->applyScale(0);
        p->applyAnchorPoint(part.anchor.x, part.anchor.y);
        reorderChild(p, part.z);
        growing_.push_back(p);
    }
    // An index past the end gives null, and growOnce then never lets the fruits start.
    gate_ = k.gatePart < int(growing_.size()) ? growing_[k.gatePart] : nullptr;

    for (int i = 0; i < k.fruits; ++i) {
        ZAVString* name = ZAVString::stringWithFormat(k.fruitPicture, i + 1);
        ZAVImage* fruit = ZAVImage::imageAdd(this, name->fetchstring());
        fruit->applyScale(0);
        // The top centre stays fixed, so the fruit hangs from its place and swells downwards.
        fruit->applyAnchorPoint(0.5f, 1);
        reorderChild(fruit, kFruitZ);
        fruits_.push_back(fruit);
        // The two vectors are filled together, so index f in faces_ and eyes_ means the same
        // fruit.
        if (k.face) {
            Face face = addFace(fruit, *k.face);
            faces_.push_back(face.mouth);
            eyes_.push_back(face.eyes);
        }
    }
    for (int i = 0; i < k.fruits; ++i)
        fruits_[i]->applyPosition(kFruits[kind - 1][i].place.x * sx(), kFruits[kind - 1][i].place.y * sy());
}

// --- timers -------------------------------------------------------------------------------------------

void Plant_Fruit_View::Create_Birds(float) {
    sendBirds(this);
}

void Plant_Fruit_View::Fruit_Scale_Done(float) {
    // Without this test the loop below would find nothing unfinished and report an empty scene as
    // grown.
    if (fruits_.empty()) return; // no plant, nothing to wait for
    const float s = DESIGN_SCALE;
    // The comparison is exact: a fruit counts only once growStep has left it at s itself, and one
    // smaller fruit is enough to keep waiting.
    for (ZAVImage* fruit : fruits_)
        if (fruit->scaleX() != s) return;
    // Only a signal. The harvest starts from the touch handlers, at the next drag or when the can
    // is put down.
    grown_ = 1;
    ZAVTimer::ZAVUnschedule(this, schedule_selector(Plant_Fruit_View::Fruit_Scale_Done));
}

void Plant_Fruit_View::Fruit_Done_Animation(float) {
    const Kind* k = kindRow(kind_);
    if (!k) return;
    addParticleAt(this, "Plant_Flower_Done_Particle.plist", {kDoneBurst.x, kDoneBurst.y}, kDoneBurstZ);
    fl::SoundPlayer::instance().playEffect("Particle.mp3");
    for (ZAVImage* fruit : fruits_) {
        if (k->opening == Opening::Wobble)
            fruit->applyAction(wobbleForever());
        else
            fruit->applyAction(pulseForever({sx(), 1.1f * sy()}, {sx(), sy()}));
    }
    // growing_ holds all leaf parts of the tree, so they sway along with the fruits.
    if (k->leavesWobble)
        for (ZAVImage* leaf : growing_)
            leaf->applyAction(wobbleForever());
}

void Plant_Fruit_View::Fruit_Pluck(float) {
    // This method itself runs 2 s after completion, so the level-complete screen opens about 5 s
    // after the touch-up that finished the job.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_Screen_Method), kCompleteDelay);
    addParticleAt(this, "Flower_Pluck_Particle.plist", {kPluckBurst.x, kPluckBurst.y}, kPluckBurstZ);
    fl::SoundPlayer::instance().playEffect("Particle.mp3");
}

// --- spraying and growing ---------------------------------------------------------------------------

bool Plant_Fruit_View::canUsable() const {
    const int stage = flow_.stage;
    // The can may be taken once planting has ended and again after each put-down, until the
    // harvest begins. Without the two spray stages in the test it could be used only once.
    return !harvestEntered_ && flow_.finished() &&
           (stage == kFlowRow.endStage || stage == kSprayStage || stage == kPutDownStage);
}

void Plant_Fruit_View::spray(fl::Vec2 p) {
    const fl::Vec2 can = plus(p, kCanOffset), box = plus(p, kSprayBoxOffset), water = plus(p, kWaterOffset);
    sprayCan_->applyPosition(can.x, can.y);
    sprayBox_->applyPosition(box.x, box.y);
    if (water_) water_->setPosition(water);
    arrow_->applyScale(0);
    // spray() runs for every drag, so the flag keeps a second loop from starting over the first.
    // The id is kept because stopWatering needs it to end this very loop.
    if (watering_ == 0) {
        watering_ = 1;
        wateringId_ = fl::SoundPlayer::instance().playEffect("Watering.m4a", true);
    }
    // Water that misses the dig target still shows and sounds but grows nothing.
    if (sprayBox_->boundingBox().intersectsRect(flow_.digTarget()->boundingBox())) growOnce();
}

void Plant_Fruit_View::growOnce() {
    const Kind* k = kindRow(kind_);
    if (!k) return;
    // The parts take a step on every hit, also after the fruits have started.
    for (ZAVImage* part : growing_)
        ::growStep(part, {kPartStep});

    if (!gate_) return;
    const double s = DESIGN_SCALE, gate = double(gate_->scaleX()), at = double(kGateAt) * s;
    // With s = 1 and the gate part at exactly 0.8, a tree with Gate::Above keeps its fruits
    // waiting for a further step, while one with Gate::AtLeast starts them on this drag.
    if (k->gate == Gate::Above ? !(gate > at) : !(gate >= at)) return;
    for (size_t i = 0; i < fruits_.size(); ++i) {
        const FruitRow& row = kFruits[kind_ - 1][i];
        // Read before growStep changes the scale. The faces appear only if fruit 1 was already at
        // its threshold, for kind 1 at 0.8 s, when the step began.
        const double before = fruits_[i]->scaleX();
        if (!::growStep(fruits_[i], {row.step, 1, false, row.threshold})) continue;
        // Each time fruit 1 reaches full size (again), every face shows.
        if (i == 0 && before >= double(row.threshold) * s)
            for (size_t f = 0; f < faces_.size(); ++f)
                revealFace({faces_[f], eyes_[f]});
    }
}

void Plant_Fruit_View::stopWatering() {
    // Makes repeated calls harmless: a touch-up that also starts the harvest comes through here
    // twice.
    if (watering_ != 1) return;
    watering_ = 0;
    fl::SoundPlayer::instance().stopEffect(wateringId_);
}

// --- the harvest ----------------------------------------------------------------------------------------

void Plant_Fruit_View::beginHarvest() {
    // Runs once per scene, though both a drag and a touch-up can call it. The fruits must not be
    // empty because the hand hint starts from the first one.
    if (harvestEntered_ || fruits_.empty()) return;
    harvestEntered_ = true;
    parkBackToLevels();
    // Moves past 1, so the tests in the touch handlers no longer ask for a harvest.
    grown_ = 2;
    // Replaces the spray or put-down stage. When called from a drag, that same drag goes straight
    // on to pick().
    flow_.stage = kPickStage;
    stopWatering();
    slideTo(sprayCan_, {kCanSunk.x, kCanSunk.y}, 1);
    if (water_) water_->setPosition(kWaterParked);
    hopBasketIn(basket_);

    hand_ = addHandHint(this, kHandMade, 90, 100);
    const fl::Vec2 first = fruits_.front()->fetchPosition();
    const float lift = kHandLift * sy();
    // The fruit and basket positions are already in window points; only the constants need
    // scaling. The hand moves from above the first fruit to above the basket.
    strokeHandHint(hand_, {{first.x, first.y + lift}, {kHandToX * sx(), basket_->fetchPositionY() + lift}});
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Fruit_View::Fruit_Done_Animation), kDoneDelay);
}

void Plant_Fruit_View::pick(fl::Vec2 p) {
    parkBackToLevels();
    const Kind* k = kindRow(kind_);
    if (!k) return;
    // A fruit is picked by pulling it down; pulled upwards it is only stretched.
    for (size_t i = 0; i < fruits_.size(); ++i) {
        const Point slot = kFruits[kind_ - 1][i].slot;
        // Each fruit is offered every drag, and its opacity tells whether it is still on the tree.
        // The height where the finger went down is passed along, so the pull is judged over the
        // whole touch and not from the last small move.
        pullIntoBasket(fruits_[i], p, touchDownY_, hand_,
                       {.ready = kOnTree,
                        .picked = kPicked,
                        .upwards = false,
                        .handFirst = true,
                        .hand = kHandAside,
                        .slot = {slot.x, slot.y},
                        .flight = kPickFlight,
                        .sound = "Fruit Coming in Basket.m4a"});
    }
}

void Plant_Fruit_View::checkCompletion() {
    const Kind* k = kindRow(kind_);
    // An empty list would otherwise pass the all-picked test below and finish a job that has no
    // plant.
    if (!k || fruits_.empty()) return;
    if (!k->anyStage && flow_.stage != kPickStage) return;
    // One fruit with another opacity is enough to stop. That covers both a fruit still on the tree
    // and the marked one after completion.
    for (ZAVImage* fruit : fruits_)
        if (fruit->opacity() != kPicked) return;
    complete(k->stageAfter, k->marked);
}

void Plant_Fruit_View::complete(int stage, int marked) {
    // Stage and mark are set before anything else, as they are what keeps later touch-ups from
    // completing again.
    flow_.stage = stage;
    // A mark of 2 changes fruits_[1], the second fruit.
    if (marked > 0) fruits_[marked - 1]->applyAlpha(kMarked);
    completed_ = true;
    fl::SoundPlayer::instance().playEffect("tHANK YOU LESSON.m4a");
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Plant_Fruit_View::Fruit_Pluck), kPluckDelay);
    const float s = DESIGN_SCALE;
    const bool wobble = kindRow(kind_)->dance == Dance::Wobble;
    for (ZAVImage* fruit : fruits_)
        fruit->applyAction(wobble ? wobbleForever() : pulseForever({s, s}, {1.1f * s, 1.1f * s}));
}

// --- touches ------------------------------------------------------------------------------------------

void Plant_Fruit_View::onTouchBegan(fl::Vec2 p) {
    // Kept for the whole touch; pick() compares later positions with it.
    touchDownY_ = p.y;
    squashTouched(scenery_, p);
    flow_.takeHammer(p);
    flow_.touchSapling(p);
    if (canUsable() && sprayCan_->boundingBox().containsPoint(p)) {
        fl::SoundPlayer::instance().playEffect("item_select.m4a");
        sprayCan_->stopAllActions(); // taken mid-move, it stays with the finger
        // Taking the can only arms it. Water and growth start with the first drag, so a tap alone
        // waters nothing.
        flow_.stage = kSprayStage;
    }
}

void Plant_Fruit_View::onTouchMoved(fl::Vec2 p) {
    if (flow_.touchMoved(p)) parkBackToLevels();
    if (flow_.stage == kSprayStage) {
        parkBackToLevels();
        // Leaves the whole handler: the can stays where it was, a running water sound goes on, and
        // a due harvest waits for a lower drag or the touch-up.
        if (p.y > kSprayCeiling * sy()) return;
        spray(p);
    }
    // The grown fruits end the spraying in mid-drag, without the child having to let go.
    if (grown_ == 1) beginHarvest();
    if (flow_.stage == kPickStage) pick(p);
}

void Plant_Fruit_View::onTouchEnded(fl::Vec2 p) {
    // Undoes the parking that drags, picking and the harvest start may have caused during this
    // touch.
    restoreBackToLevels();
    flow_.touchEnded(p);
    if (flow_.stage == kSprayStage) {
        flow_.stage = kPutDownStage;
        stopWatering();
        slideTo(sprayCan_, {kCanRest.x, kCanRest.y}, 1);
        if (water_) water_->setPosition(kWaterParked);
        // Catches fruits that became full size after the last drag; otherwise the harvest would
        // wait for another touch to move.
        if (grown_ == 1) beginHarvest();
    }
    // Completion is tested only here, so the last fruit finishes the job when the finger lifts and
    // not while it is being pulled.
    checkCompletion();
}
