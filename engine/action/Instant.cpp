// Show, Hide, ToggleVisibility, Place, RemoveSelf.
#include "engine/action/Instant.h"

#include "engine/scene/Node.h"

namespace fl {

// Each action applies its whole effect in update() and ignores the progress value, so every call
// acts again in full; without a target nothing happens. Show and Hide reverse into each other,
// whatever the node's visibility was before.
Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    // The result depends on the current state, so a second update in one run would flip the node
    // back.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) { return createAutoreleased<Place>(position); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(true);
}

} // namespace fl
