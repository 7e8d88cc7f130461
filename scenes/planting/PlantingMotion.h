// PlantingMotion: the pieces the planting jobs (flowers, fruit trees, vegetables, tomatoes) share,
// each written once over a row of the scene's own table: the garden scenery (sky, turning sun and
// rays, drifting clouds, waving grass, the squash of a touched cloud or sun), the birds crossing the
// sky, faces with blinking eyes and their changing expressions, the bobbing arrow, the basket's idle
// squash and its hop in, growing by steps and what happens when something is ripe, and the seed bag
// with its tear strip and the seeds it pours.
// Positions in rows are design points (times POSX, POSY) unless a field says window points; "s" is
// the design scale. The turning sun, the cloud drift, frame lists and the hand hint are the shared
// motions of every job (scenes/frame/JobMotion).
// Depends on JobMotion, the toolkit's images, particles, actions and frame animation, and the sound
// player.
#pragma once

#include "scenes/frame/JobMotion.h"

#include "engine/base/Geometry.h"
#include "engine/base/Selector.h"

#include <array>
#include <span>
#include <string>

namespace fl {
class Action;
class Node;
class Ref;
} // namespace fl
class ZAVImage;
class ZAVParticle;

// --- design points -------------------------------------------------------------------------------------

/// A design point in window points: (x POSX, y POSY).
fl::Vec2 designAt(fl::Vec2 design);
/// `p` (window points) moved by `by` design points: (p.x + by.x POSX, p.y + by.y POSY).
fl::Vec2 designOffset(fl::Vec2 p, fl::Vec2 by);

// --- scenery -------------------------------------------------------------------------------------------

/// How a planting scene's garden differs from the flower bed's.
struct PlantingSky {
    fl::Vec2 rays = {703, 616};
    fl::Vec2 sun = {712, 650};
    const char* ground = "Plant_bg.png"; // fruit and vegetables: "Fruit_bg.png"
    const char* bed = nullptr;           // a picture between the ground and the grass ("Plant_Shelf.png")
    fl::Vec2 bedAt = {512, 176};
    int grassGrid = 5;                // the grass waves on a grid of grassGrid x grassGrid
    bool sunAfterSecondCloud = false; // drawing order of the vegetable garden: rays, cloud 1, cloud 2, sun, cloud 3
};

/// The garden's sprites, in the scene's tree.
struct PlantingScenery {
    ZAVImage* sky = nullptr;
    ZAVImage* rays = nullptr;
    ZAVImage* sun = nullptr;
    std::array<ZAVImage*, 3> clouds{};
    ZAVImage* ground = nullptr;
    ZAVImage* bed = nullptr; // null without a bed
    ZAVImage* grass = nullptr;
};

/// The three clouds every planting garden drifts (start, first wait, crossing time).
extern const std::array<CloudDrift, 3> kPlantingClouds;

/// Adds, at depth 0 in this order: the sky "Plant_Sky.png" at (512, 386), the rays "Plant_rays.png"
/// and the sun "Plant_View_Sun.png" (scale s), both turning by 10 degrees a second, the three drifting
/// clouds, the ground at (512, 386), the bed if any, and the grass "grass2.png" at (512, 40) waving
/// forever (2 s, grid of the row, 1 wave, amplitude 2, horizontal only). All but the sun full scale.
PlantingScenery addPlantingScenery(fl::Node* parent, const PlantingSky& row = {});

/// A touch-down on the garden: each cloud and the sun whose box holds `p` plays "cloud_press.m4a" and
/// squashes for 0.1 s. Returns how many were touched.
int squashTouched(const PlantingScenery& scenery, fl::Vec2 p);

// --- birds ---------------------------------------------------------------------------------------------

/// Seconds between two pairs of birds.
constexpr float kBirdsEvery = 10;

/// One pair of birds: plays "Sparrow.m4a" and adds two birds to `parent` at depth 15, each a white
/// sparrow (frames 1-10-1, target (-100, 700)) or a blue bird (frames 1-7-1, target (-100, 600)) by a
/// fair coin, starting at (1200, random % 768), full scale, flapping at 0.05 s a frame; each waits
/// random & 7 seconds, flies to its target in 6 s and is removed there, out of the window.
/// Scenes call it from their own `Create_Birds` timer (now and every kBirdsEvery seconds).
void sendBirds(fl::Node* parent);

// --- faces ---------------------------------------------------------------------------------------------

/// A face worn by a flower, fruit or vegetable: a mouth picture and blinking eyes.
struct FaceRow {
    const char* mouth;                // first mouth picture ("happy.png", "Fruit1_happy.png", "veg1_happy.png")
    const char* eyes;                 // the eyes' first picture
    const char* eyeFrames;            // format of the eyes' numbered frames ("flower_1_eye_%d.png")
    std::span<const int> eyeNumbers;  // the frame numbers played, in order, forever
    float eyeSeconds;                 // per frame
    fl::Vec2 at = {0.5f, 0.5f};       // where both sit, as fractions of the owner's content size
    fl::Vec2 eyesBy = {0, 0};         // eyes moved by this from `at`, in the owner's own units
    float rotation = 0;               // both turned by this (the corn's)
};

struct Face {
    ZAVImage* mouth = nullptr;
    ZAVImage* eyes = nullptr;
};

/// Adds the mouth and the eyes as children of `owner`, both at scale 0, the eyes blinking forever.
Face addFace(ZAVImage* owner, const FaceRow& row);
/// Both scale to 1 in 0.3 s (a face stays hidden until what wears it has grown). A null face does nothing.
void revealFace(const Face& face);

/// The mouth pictures of the three expressions.
struct MouthPictures {
    std::string happy, normal, weird;
};
/// Draws r = arc4random() % rows.size() and shows on mouth i the picture named by letter i of row r:
/// 'H' happy, 'N' normal, 'W' weird. Null mouths (and letters past a row's end) are skipped.
/// Returns r.
int randomExpression(std::span<ZAVImage* const> mouths, std::span<const char* const> rows,
                     const MouthPictures& pictures);

// --- the arrow -----------------------------------------------------------------------------------------

/// "Plant_Arrow.png" at `at` at depth `z`, growing from 0 to s in 1 s while it bobs `reach` window
/// points below and above `at` (0.5 s each way, down first).
ZAVImage* addArrow(fl::Node* parent, fl::Vec2 at, float reach = 5, int z = 50);
/// Stops the arrow's actions, puts it at `at` and bobs it there as addArrow does.
void bobArrow(ZAVImage* arrow, fl::Vec2 at, float reach = 5);

// --- the basket ----------------------------------------------------------------------------------------

/// "basket.png" at `at` (off to the right until it hops in), full scale, depth `z`; with `idleSquash`,
/// forever [wait 2 s; scale to (0.9 POSX, POSX), to (POSX, POSY), to (POSX, POSX), 0.5 s each].
ZAVImage* addBasket(fl::Node* parent, fl::Vec2 at, int z = 0, bool idleSquash = true);

struct BasketHop {
    fl::Vec2 to;
    float seconds;
    float height;
};
/// The basket's way in: a wait, then three single jumps to points.
struct BasketHops {
    std::array<BasketHop, 3> hops;
    float wait = 0.5f;
};
/// From the right edge to (800, 121): the flower and fruit baskets.
extern const BasketHops kBasketHopsFromRight;
/// Runs the hops on the basket (beside its idle squash).
void hopBasketIn(ZAVImage* basket, const BasketHops& row = kBasketHopsFromRight);

// --- growing by steps ----------------------------------------------------------------------------------

/// One watering step of a growing part. Scales are read on y (a sprout that starts flat has its x
/// scale already full) and written to both axes; sums and tests in double precision.
struct GrowStep {
    float step;                // added per step, in units of s
    float limit = 1;           // it grows while its scale is at most limit x s ...
    bool belowOnly = false;    // ... or, with this, while it is below limit x s
    float snapFrom = 0;        // > 0: once its scale reaches snapFrom x s the step sets limit x s exactly
};
/// One step on `part`: true if it grew (or snapped), false if it was already past its limit (grown).
/// A null part gives false.
bool growStep(fl::Node* part, const GrowStep& row);

/// What happens when a part is ripe.
struct RipeRow {
    int mark = 0;                 // opacity set on the part (0: left as it is)
    const char* burst = nullptr;  // particle file of the one-time burst (null: none)
    float burstLift = 20;         // window points above the part
    int burstZ = 100;
    const char* sound = "Particle.mp3";
};
/// Marks the part, reveals its face and, if `burstShown` is still 0, sets it to 1, plays the sound
/// and adds the burst (full scale) to `parent`. Returns the burst added now (null if none).
ZAVParticle* ripen(fl::Node* parent, ZAVImage* part, const Face& face, const RipeRow& row, int& burstShown);

// The dances of ripe produce (wobbleForever, pulseForever over scale pairs) are JobMotion's.

// --- the seed bag --------------------------------------------------------------------------------------

struct SeedBag {
    ZAVImage* bag = nullptr;   // "Bag_Close.png", then "Bag_Open.png"
    ZAVImage* strip = nullptr; // "Bag_Cut.png", anchor (1, 0), hidden until torn (its box counts)
};
/// The closed bag at `bagAt` and its strip at `stripAt`, both scale s, at depths `z` and `stripZ`.
SeedBag addSeedBag(fl::Node* parent, fl::Vec2 bagAt, fl::Vec2 stripAt, int z = 0, int stripZ = 0);
/// Bag and strip slide in: [wait 0.5 s; move to (x, its y) in 1 s, back-out], x design points.
void slideBagIn(const SeedBag& bag, float bagX, float stripX);
/// The tear: plays "BAG Tear.m4a", shows the strip, opens the bag, and sends the strip off in sequence:
/// turn by 40 degrees in 0.3 s, by 360 in 0.5 s, fall `fall` design points in 0.3 s.
void tearBag(const SeedBag& bag, float fall);
/// The tap that pours: the bag moves by `by` in 0.5 s, turns by 55 degrees in 1 s and then calls
/// `pour` on `target` (the scene's Pour_Seeds).
void tiltBag(ZAVImage* bag, fl::Vec2 by, fl::Ref* target, fl::SEL_CallFunc pour);

/// One seed's fall: after `wait` seconds it falls in 1 s by `by` from where the seeds start.
struct SeedFall {
    float wait;
    fl::Vec2 by;
};
/// Pour_Seeds: puts every seed at `from` (window points) and lets seed k run fall k (as many seeds as
/// falls are used).
void pourSeeds(std::span<ZAVImage* const> seeds, fl::Vec2 from, std::span<const SeedFall> falls);
/// The seed bag's start point for a pour: the bag's position plus (50, 30).
fl::Vec2 pourPoint(const ZAVImage* bag);
/// After a pour the bag [waits 1.5 s; keeps its tilt for 1 s; moves by `by` in `seconds`], then calls
/// `then` on `target` if one is given.
void bagMovesOn(ZAVImage* bag, fl::Vec2 by, float seconds, fl::Ref* target = nullptr,
                fl::SEL_CallFunc then = nullptr);

// --- picking into the basket ---------------------------------------------------------------------------

/// A picked item's way into its basket slot.
struct BasketFlight {
    float lift;               // window points it first moves up (negative: down), after a wait of 0.5 s
    float liftSeconds;        // ... in these seconds
    float restoreSeconds;     // then back to full scale (POSX, POSY) in these seconds
    float finalScale = 0;     // > 0: once at the slot it scales to finalScale x s in 0.5 s
};
/// A pulling finger stretches the item: scale (POSX, stretch x POSY).
void stretchByPull(ZAVImage* item, float stretch = 1.2f);
/// Stops the item's actions and runs, at the same time, [wait 0.5 s; move by `lift` in liftSeconds;
/// scale to full in restoreSeconds] and [wait 1 s; move to `slot` (design points) in 1 s; scale to
/// finalScale x s in 0.5 s, if given].
void flyToBasket(ZAVImage* item, fl::Vec2 slot, const BasketFlight& row);

/// How a pulled item is picked: its mark (opacity) before and after, the way it must be pulled, when
/// and where the hand hint goes, its depth once pulled (0: unchanged), its slot, flight and sound.
struct PullRule {
    int ready, picked;
    bool upwards;   // pulled when the finger is above where it went down, else below
    bool handFirst; // the hand goes as soon as the item is touched, else once it is picked
    fl::Vec2 hand;  // window points
    int pulledZ = 0;
    fl::Vec2 slot;  // design points
    BasketFlight flight;
    const char* sound = "Pop Up-21.m4a";
};
/// A drag at `p` over `item` (the touch went down at height `touchDownY`): a ready item is
/// stretched, and picked (sound, mark, flight to its slot) if pulled the rule's way. `hand` may be
/// null. True if picked.
bool pullIntoBasket(ZAVImage* item, fl::Vec2 p, float touchDownY, ZAVImage* hand, const PullRule& rule);
