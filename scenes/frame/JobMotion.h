// JobMotion: the motions every job shares, each written once over a row of a scene's own table.
// Frame lists (numbered pictures played as a frame animation), the game's uniform draws
// (`fraction`, `rand(p, q)`), the turning sun and rays, the drifting cloud loop, the wobble and pulse
// dances, and the hand hint that strokes between two points and is parked far outside the window
// when it is not wanted.
// Care jobs build their crossings, blasts and birds on top of this (scenes/care/GardenMotion), the
// planting jobs their birds, faces, basket and growth (scenes/planting/PlantingMotion).
// Depends on the toolkit's action builders, images and frame animation, and on fl::Random.
#pragma once

#include "engine/base/Geometry.h"

#include <initializer_list>
#include <span>

namespace fl {
class Action;
class ActionInterval;
class Animate;
class Node;
} // namespace fl
class ZAVImage;
class ZAVParticle;

// --- frame lists -------------------------------------------------------------------------------------

/// A frame animation of the numbered pictures `format` % n for each n of `numbers`, in that order,
/// `delay` seconds a frame, played once. Autoreleased.
fl::Animate* frameList(float delay, const char* format, std::initializer_list<int> numbers);
/// The same over a table's list of numbers.
fl::Animate* frameList(float delay, const char* format, std::span<const int> numbers);
/// The same for n = first to last (inclusive, counting up or down).
fl::Animate* frameRange(float delay, const char* format, int first, int last);
/// Forever the frame animation of n = first to last.
fl::Action* frameLoop(float delay, const char* format, int first, int last);

// --- the game's uniform draws (through arc4random, so seeded runs repeat) ------------------------------

/// A fresh uniform fraction in [0, 1).
float fraction();
/// p + fraction() x (q - p); p may be larger than q.
float rand(float p, float q);

// --- turning and drifting ------------------------------------------------------------------------------

/// Forever: turn by `degrees` in `seconds` (relative turns), as the sun and its rays do.
fl::Action* turnForever(float degrees = 10, float seconds = 1);

/// One cloud of a scene's cloud table. `start` is in design points; the cloud drifts to x = `leftX`
/// (design points) in `seconds`, disappears, reappears at its start and drifts again, forever, after
/// one first wait of `wait` seconds (0: none).
struct CloudDrift {
    const char* picture;
    fl::Vec2 start;
    float wait;
    float seconds;
    float leftX = -100;
};

/// Runs the drift loop of `row` on `cloud` from where it stands now: forever [wait w; move to
/// (leftX, y) in t; scale to 0 in 0.01 s; move to (start x, y) in 0.01 s; scale to its scale now in
/// 0.01 s; move to (leftX, y) in t]. x values are design points times POSX; y is the cloud's own.
void driftCloud(ZAVImage* cloud, const CloudDrift& row);
/// Adds `row.picture` at its start (design points times POSX/POSY) to `parent` at depth `z`, scaled
/// (POSX x factor, POSY x factor), and starts its drift loop. Returns the cloud.
ZAVImage* addDriftingCloud(fl::Node* parent, const CloudDrift& row, int z = 0, float factor = 1);

// --- dances -------------------------------------------------------------------------------------------

/// Forever: turn by +degrees then -degrees, `seconds` each (a wobble or a rocking can).
fl::Action* wobbleForever(float degrees = 5, float seconds = 1);
/// Once: scale to (x1, y1) in `seconds`, then to (x2, y2) in `backSeconds` (below 0: `seconds` too);
/// scales are absolute.
fl::ActionInterval* pulseOnce(fl::Vec2 first, fl::Vec2 second, float seconds = 1, float backSeconds = -1);
/// Forever the same pulse.
fl::Action* pulseForever(fl::Vec2 first, fl::Vec2 second, float seconds = 1, float backSeconds = -1);

// --- pictures at design points ----------------------------------------------------------------------

/// `picture` added to `parent` at `at` (design points times POSX, POSY), scaled (factor POSX,
/// factor POSY), at depth `z` (0: the default), shown or `hidden`. Returns it.
ZAVImage* addImageAt(fl::Node* parent, const char* picture, fl::Vec2 at, float factor = 1, int z = 0,
                     bool hidden = false);

// --- moves afresh -------------------------------------------------------------------------------------

/// Stops what the node is doing (a move still running would add its share to the new one) and runs
/// [wait `wait` seconds, if any; move to `to` (design points) in `seconds`, back-out].
void slideTo(fl::Node* node, fl::Vec2 to, float seconds, float wait = 0);

// --- particles -----------------------------------------------------------------------------------------

/// The particle system of `plist` added to `parent` at `at` (design points times POSX, POSY), scaled
/// (POSX, POSY), at depth `z` (0: the default). Null only if the toolkit gives none.
ZAVParticle* addParticleAt(fl::Node* parent, const char* plist, fl::Vec2 at, int z = 0);
/// The same as a burst: it emits for `seconds` only (0 or less: as long as its file says).
ZAVParticle* addBurstAt(fl::Node* parent, const char* plist, fl::Vec2 at, int z, float seconds);

// --- the hand hint -------------------------------------------------------------------------------------

/// The stroke a hand hint shows: forever [jump in place for 1 s (height1, jumps1); move to `a` in
/// 1 s; jump in place for 1 s (height2, jumps2); move to `b` in 1 s]. Points are window points.
struct HandStroke {
    fl::Vec2 a, b;
    float height1 = 10;
    int jumps1 = 2;
    float height2 = 10;
    int jumps2 = 2;
};

/// Far outside the window, where a parked hand hint waits.
constexpr fl::Vec2 kHandParked = {100000, 1000000};

/// "HAND.png" added to `parent` at `at` (window points), depth `z`, scaled (POSX, POSY) and turned to
/// `rotation` degrees, with no actions. Returns it.
ZAVImage* addHandHint(fl::Node* parent, fl::Vec2 at, float rotation = 90, int z = 100);
/// Stops the hand's actions (a stroke or a pending start) and runs `stroke` on it afresh.
void strokeHandHint(ZAVImage* hand, const HandStroke& stroke);
/// The same stroke, started after `delay` seconds, as one sequence on the hand: parking the hand
/// cancels the pending start too.
void strokeHandHintAfter(ZAVImage* hand, float delay, const HandStroke& stroke);
/// Stops every action of the hand (its stroke and any pending start) and puts it at `at`.
void parkHandHint(ZAVImage* hand, fl::Vec2 at = kHandParked);
