// ZAVActionEffects: eleven canned effects run on a node in one call: enter from a window edge, leave
// to an edge, pop, shake and squash. Distances are one window width or height; the pop and squash
// scales and the shake offsets follow the window's size against the 1024 x 768 design canvas.
// Fire-and-forget: only Shake stops what the node was running first.
// Depends on engine/action, engine/runtime/Director and ZAVActions.
#pragma once

#include "engine/scene/Node.h"

/// The canned effects, numbered as callers pass them.
enum ActionEffects {
    FromTop = 0,    // enter from one window height above (back-out easing)
    FromBottom = 1, // enter from one window height below (back-out easing)
    FromLeft = 2,   // enter from one window width to the left (back-out easing)
    FromRight = 3,  // enter from one window width to the right, bouncing
    ToTop = 4,      // leave upward by one window height (back-in easing)
    ToBottom = 5,   // leave downward by one window height (back-in easing)
    ToLeft = 6,     // leave to the left by one window width (back-in easing)
    ToRight = 7,    // leave to the right by one window width (back-in easing)
    Pop = 8,        // shrink to 0.8 of the design scale and grow back to it
    Shake = 9,      // sixteen jolts of 0.03 s around the start point
    Squash = 10,    // squash horizontally, then vertically, then restore the design scale
};

class ZAVActionEffects {
public:
    ZAVActionEffects() = delete;

    /// Runs the effect on the node (a sprite, a menu item or a menu): each move or scale step lasts
    /// `duration` seconds after a wait of `delay` seconds (Squash starts at once and ignores the
    /// delay; Shake's steps are 0.03 s each). The node's position when called is the effect's home
    /// point. An effect number outside 0-10, or a null node, does nothing.
    static void ZAVEntryAction(fl::Node* node, float duration, float delay, int effect);
    /// The same with no delay.
    static void ZAVEntryAction(fl::Node* node, float duration, int effect) {
        ZAVEntryAction(node, duration, 0.0f, effect);
    }
    /// The same with no duration and no delay.
    static void ZAVEntryAction(fl::Node* node, int effect) { ZAVEntryAction(node, 0.0f, 0.0f, effect); }
};
