// Instant actions that change a node at once: Show, Hide, ToggleVisibility, Place, RemoveSelf.
// They do their work on their first step (or when a sequence reaches them). Depends on action/Action.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace fl {

/// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

/// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
};

/// Puts the node at a point.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position) {
        position_ = position;
        return true;
    }
    void update(float t) override;
    Place* clone() const override { return create(position_); }
    Place* reverse() const override { return clone(); }

private:
    Vec2 position_;
};

/// Takes the node out of its parent (stopping its actions and timers); the node may be freed then,
/// so nothing of it is touched afterwards.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }
    RemoveSelf* reverse() const override { return create(); }
};

} // namespace fl
