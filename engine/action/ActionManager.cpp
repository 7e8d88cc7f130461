// ActionManager: stepping and removal that stays safe while actions call back into the game.
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace fl {

// Steps the actions of nodes while letting a step start, stop or remove actions. entries_ maps a
// node to its action slots and pause flag, and order_ gives the order in which update() visits the
// nodes. A stored action carries one reference, given up when its slot is cleared. While updating_
// is set, the single removals only null their slot, so the indexes update() holds stay valid, and
// compact() tidies up after the pass. removeAll() instead empties both containers at once, even
// during a pass.
ActionManager::~ActionManager() { removeAll(); }

// The paused argument counts only when the node has no entry yet; a node already known keeps its
// current pause flag.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        it = entries_.emplace(target, Entry{}).first;
        it->second.paused = paused;
        order_.push_back(target);
    }
    action->retain();
    // Stored before it starts, so code run by startWithTarget() can already find or remove it
    // here.
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (Action*& a : it->second.actions) {
        if (!a) continue;
        Action* gone = a;
        // The slot is cleared before stop(), so a removal made from inside stop() finds null and
        // cannot release the action twice.
        a = nullptr;
        gone->stop();
        gone->release();
    }
    if (!updating_) compact();
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    // Looked up again because the call above may have compacted the entry away. A paused entry
    // survives that with an empty list; clearing the flag lets compact() drop it, so no raw node
    // pointer stays behind as a key.
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [node, e] : entries_) {
        for (Action*& a : e.actions) {
            if (a == action) {
                a = nullptr;
                action->stop();
                action->release();
                if (!updating_) compact();
                // compact() may have erased the entry this loop stands on, so the search must end
                // here.
                return;
            }
        }
    }
}

// Removes only the first match in starting order; other actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (Action*& a : it->second.actions) {
        if (a && a->tag() == tag) {
            Action* gone = a;
            a = nullptr;
            gone->stop();
            gone->release();
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (Action* a : it->second.actions)
        if (a && a->tag() == tag) return a;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return 0;
    // Null slots linger until compact() runs, so the vector's size could count actions already
    // removed.
    return static_cast<unsigned>(std::count_if(it->second.actions.begin(), it->second.actions.end(),
                                               [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    // Without an entry there is nowhere to keep the flag, so pausing a node that has no actions
    // has no effect.
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions added during this pass wait for the next frame.
    std::size_t targets = order_.size();
    for (std::size_t i = 0; i < targets && i < order_.size(); ++i) { // removeAll() may empty order_
        const Node* node = order_[i];
        auto it = entries_.find(node);
        if (it == entries_.end() || it->second.paused) continue;
        std::size_t count = it->second.actions.size();
        for (std::size_t k = 0; k < count; ++k) {
            it = entries_.find(node); // the map may have grown under a callback
            if (it == entries_.end()) break;
            Action* a = it->second.actions[k];
            if (!a) continue;
            // This extra reference keeps the action alive through step(), whose callbacks may
            // remove it and drop the manager's own reference.
            a->retain();
            a->step(dt);
            it = entries_.find(node);
            // Only a slot that still holds this action still owns the manager's reference. If a
            // callback removed it, that reference is already gone, and releasing again would be
            // one too many.
            if (it != entries_.end() && k < it->second.actions.size() && it->second.actions[k] == a &&
                a->isDone()) {
                it->second.actions[k] = nullptr;
                a->stop();
                a->release();
            }
            a->release();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& v = it->second.actions;
        v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
        // A paused entry is kept even when empty, so the pause also holds for actions added later.
        if (v.empty() && !it->second.paused) it = entries_.erase(it);
        else ++it;
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const Node* n) { return !entries_.count(n); }),
                 order_.end());
}

void ActionManager::removeAll() {
    // Moving the map out first means that callbacks from stop() see an empty manager, and what
    // they add goes into the new map instead of the one being walked.
    auto copy = std::move(entries_);
    entries_.clear();
    order_.clear();
    for (auto& [node, e] : copy)
        for (Action* a : e.actions)
            if (a) {
                a->stop();
                a->release();
            }
}

} // namespace fl
