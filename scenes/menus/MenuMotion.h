// MenuMotion: motions the menu screens share. The press pulse is how a tapped button or tile answers
// the finger: five quick squeezes of 0.1 s each, alternating wide and tall, ending at the plain scale.
// sequenceOf builds a sequence from a list made by a loop over a table. The choice screens cheer a
// pick with the same pop and fireworks burst. The level list and the choice screens share their
// backdrop and the round back button that slides in from the right.
// Depends on JobMotion (pictures and particles at design points) and the toolkit's action builders.
#pragma once

#include <vector>

namespace fl {
class FiniteTimeAction;
class Node;
class Sequence;
struct Vec2;
} // namespace fl
class ZAVImage;

/// The pulse around the design scale `s`: (s x 1.1, s), (s, s x 1.1), (s x 1.1, s), (s, s x 1.1),
/// (s, s), 0.1 s each (0.5 s in all). Autoreleased; run it on the tapped node.
fl::Sequence* pressPulse(float s);

/// The actions one after the other (through ZAVSequence::applyWithArray). Autoreleased.
fl::Sequence* sequenceOf(const std::vector<fl::FiniteTimeAction*>& actions);

/// The pop sound and a "Fireworks.plist" burst at the design point `at` (stretched with the canvas),
/// added to `parent` at depth `z`. Returns the burst.
fl::Node* fireworksBurst(fl::Node* parent, fl::Vec2 at, int z);

/// "level_bg.png" over the whole canvas, added to `layer`.
ZAVImage* levelBackdrop(fl::Node* layer);

/// "level_back.png" at (1200, 630), design scale, added to `layer`: after 1 s it slides to the
/// design point `rest` in 1 s (back-out), then runs `then` if given.
ZAVImage* slidingBackButton(fl::Node* layer, fl::Vec2 rest, fl::FiniteTimeAction* then = nullptr);

/// A tapped button: "button.m4a", its running actions stopped, the press pulse.
void pressButton(ZAVImage* button);
