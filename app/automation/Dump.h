// Dump: the running game's state as JSON, the way the automation's `dump` command writes it: time,
// frame, the screen's class, the transition running, the squeeze, the game state, the settings the
// game keeps, and the running scene's whole node tree in drawing order.
#pragma once

#include <string>

namespace fl {
class Node;
}

namespace automation {

/// The whole state; one line when `compact`, else indented.
std::string dumpState(bool compact);
/// One node and its subtree.
std::string dumpNode(const fl::Node* node, bool compact);
/// The class name of the running scene's game layer ("" if none); during a transition, the incoming one's.
std::string runningScreenName();

} // namespace automation
