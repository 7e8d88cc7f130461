// GardenMotion: what the garden-care jobs repeat about their garden and its creatures, each piece
// one function over a row of the scene's own table. The sky-and-ground backdrop and the sun clouds,
// a creature with its frames (`Critter`), random spots and heights (`Span`, `Area`), the wandering
// crossing (two legs a creature, the direction flag flips at each), the there-and-back patrol,
// a walk along a fixed path, the pink bug's landing, the tinted germ blasts, the blue bird's loop
// across the sky, the fly-away of a tapped bird and the full-screen success stars. The frame lists,
// `rand`, the cloud drift, pulses and the hand hint are JobMotion's (scenes/frame).
// Depends on JobMotion, the toolkit's images, particles and action builders, and ScreenUnits.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace fl {
class Action;
class ActionInterval;
class Node;
} // namespace fl
class ZAVImage;
class ZAVParticle;

// --- the garden
// ---------------------------------------------------------------------------------------------

/// The sky at (512, 510) and the ground at (512, 386) over it (depth 2, so the clouds pass behind
/// the ground), both scaled (POSX, POSY).
void addGardenBackdrop(fl::Node* parent, const char* sky, const char* ground);
/// The three sun clouds drifting right to left behind the ground of the watering and bug jobs.
void addSunClouds(fl::Node* parent);

/// A creature of a scene's table: `picture` at `at` (design points), scaled `scale` x (POSX, POSY),
/// at depth `z`, flapping or crawling `frames` % first..last, `delay` s a frame, for ever (no frames
/// when `frames` is null).
struct Critter {
    const char* picture;
    fl::Vec2 at;
    int z;
    const char* frames;
    int first, last;
    float delay;
    float scale = 1;
};
ZAVImage* addCritter(fl::Node* parent, const Critter& row);

// --- random heights and spots --------------------------------------------------------------------------

/// What a design number of a table is multiplied by: POSX, POSY, or nothing (a window point).
enum class Per { X, Y, One };

/// A uniform draw rand(from x per, to x per); `from` may be larger than `to`.
struct Span {
    float from;
    Per fromPer;
    float to;
    Per toPer;
};
float drawSpan(const Span& span);

/// A random spot: (POSX x drawSpan(x), POSY x drawSpan(y)), x drawn first.
struct Area {
    Span x, y;
};
fl::Vec2 drawSpot(const Area& area);

// --- the wandering crossing ----------------------------------------------------------------------------

/// One leg of a crossing: mirrored or not, a move to (edgeX x POSX, POSY x drawSpan(height)) in `seconds`.
struct CrossingLeg {
    float edgeX;
    Span height;
    float seconds;
    bool mirrored;
};
/// A creature's two legs: `first` while its direction flag is 1, `second` while it is 0.
struct Crossing {
    CrossingLeg first, second;
};
/// Starts the leg the flag chooses (without stopping earlier moves) and flips the flag.
void crossOnce(ZAVImage* creature, int& direction, const Crossing& crossing);
/// The flyers' crossing (the fly's, the bee's): to the left edge, then mirrored back to the right edge,
/// each at any height up to 1024 design points (it may end above the window), `seconds` each way.
constexpr Crossing flyerCrossing(float seconds) {
    return {{0, {0, Per::X, 1024, Per::Y}, seconds, false}, {1024, {1024, Per::X, 0, Per::X}, seconds, true}};
}

// --- pulses and patrols ----------------------------------------------------------------------------------

/// A there-and-back walk measured from a fixed point (x, y): mirrored as `outMirrored` at once, then
/// [move to (x + reach x POSX, y) in `seconds`; the other way round; move to (x - reach x POSX, y) in
/// `seconds`; when `squeeze` is above 0, scale to squeeze x POSX and back to POSX twice, 0.4 s each].
/// A bug that walks `forever` turns back to `outMirrored` at the end of each round.
struct Patrol {
    float reach;
    float seconds;
    bool outMirrored;
    float squeeze = 0;
    bool forever = false;
};
/// Starts the patrol on the bug from `from` (window points), alongside its other actions.
void walkPatrol(ZAVImage* bug, fl::Vec2 from, const Patrol& patrol);

/// One step of a walk along a fixed path: a move to `to` (design points) in `seconds`, a relative turn
/// by `degrees` in `seconds`, or mirroring upside down switched `on` or off at once.
struct PathStep {
    enum Kind { Move, Turn, MirrorY } kind;
    fl::Vec2 to = {};
    float degrees = 0;
    float seconds = 0;
    bool on = false;
};
/// The steps as one sequence, once.
fl::ActionInterval* walkPath(const PathStep* steps, int count);

/// The pink bug's landing: put at a random spot of `area`; mode 1 shrinks it to (0.6 POSX, 0.6 POSY)
/// and hops it in place (1 s, height 20, 5 jumps); mode 2 runs [scale to 0.6 POSX in 3 s; scale to 0
/// in 3 s, back-in-out]; any other mode only places it.
void landPinkBug(ZAVImage* bug, int mode, const Area& area);

// --- germ blasts -------------------------------------------------------------------------------------------

/// Where blast sprites wait until they are used.
constexpr fl::Vec2 kGermBlastParked = {23424, 23424};
constexpr const char* kGermBlastFrames = "germs_blast_%d.png";

/// "germs_blast_1.png" parked at kGermBlastParked, scaled (1.5 POSX, 1.5 POSY), tinted, at depth `z`.
ZAVImage* addGermBlast(fl::Node* parent, fl::Color3B tint, int z = 10);
/// One blast per tint, in table order, into `out`.
void addGermBlasts(fl::Node* parent, const fl::Color3B* tints, ZAVImage** out, int count, int z = 10);
/// Runs the five blast frames `frames` % 1..5 once, 0.1 s each, where the blast stands.
void playGermBlast(fl::Node* blast, const char* frames = kGermBlastFrames);
/// Puts the blast at `at` (window points) and plays it.
void germBlastAt(fl::Node* blast, fl::Vec2 at, const char* frames = kGermBlastFrames);

// --- birds ---------------------------------------------------------------------------------------------

/// A bird that loops across the sky for ever: it starts at `start` (design points) scaled `scale` x
/// (POSX, POSY), turned `rotation`, flapping `frames` % 1..frameCount; it flies to x = `leftX` in
/// `seconds`, vanishes, comes back at the start at `returnScale` x S and flies again.
struct SkyLoop {
    const char* picture;
    const char* frames;
    int frameCount;
    float frameDelay;
    fl::Vec2 start;
    float scale;
    float returnScale;
    float rotation;
    int z;
    float leftX;
    float seconds;
};
/// The blue bird of the watering and bug jobs.
extern const SkyLoop kBlueBird;
ZAVImage* addSkyLoop(fl::Node* parent, const SkyLoop& row = kBlueBird);

/// A tapped bird leaving: flapping `frames` % first..last forever, shrinking to its scale x S x
/// `shrink` in `shrinkSeconds`, flying to `to` (design points) in `seconds`. Earlier actions go on.
struct FlyAway {
    const char* frames;
    int first, last;
    float frameDelay;
    float shrink;
    float shrinkSeconds;
    fl::Vec2 to;
    float seconds;
};
void flyAway(ZAVImage* bird, const FlyAway& row);

// --- success --------------------------------------------------------------------------------------------

/// "full_screen_star_paricale.plist" at (1024, 768) design points, scaled (POSX, POSY), depth 50,
/// emitting for 2 s. Returns it.
ZAVParticle* addSuccessStars(fl::Node* parent);
