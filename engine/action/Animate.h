// Animate: plays an animation once on a sprite. Frame k shows from k x delay until (k + 1) x delay;
// the run lasts delay x frames (x loops) and ends showing the LAST frame, unless the animation asks
// for the sprite's own picture back. On a node that is not a sprite it only waits (and logs once).
// Depends on action/Action, action/Animation, scene/Sprite.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Animation.h"

namespace fl {

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    /// The frames in the opposite order.
    Animate* reverse() const override;
    Animation* animation() const { return animation_; }
    /// The frame shown last (-1 before the first).
    int currentFrameIndex() const { return shown_; }

private:
    Animation* animation_ = nullptr; // retained
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
    SpriteFrame* original_ = nullptr; // retained while running, when the animation restores it
};

} // namespace fl
