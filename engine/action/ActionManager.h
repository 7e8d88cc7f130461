// ActionManager: every running action of every node, stepped once per frame in the order they were
// started. Actions of a paused node wait. A node's actions end with its cleanup (Node::cleanup).
// Depends on action/Action and scene/Node.
#pragma once

#include <unordered_map>
#include <vector>

namespace fl {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    /// Starts the action on the node (retains it; the node is not retained).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    /// Drops the node's actions and its paused mark (the node is going away).
    void forgetTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* actionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Steps every action of every unpaused node by dt seconds.
    void update(float dt);
    /// Drops everything (director reset).
    void removeAll();

private:
    struct Entry {
        std::vector<Action*> actions; // retained; null marks a slot removed while stepping
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> entries_;
    std::vector<const Node*> order_; // targets in the order they first got an action
    bool updating_ = false;
    void compact();
};

} // namespace fl
