// Animate.
#include "engine/action/Animate.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace fl {

// Shows a frame list on a sprite by turning the time fraction into a frame index and touching the
// sprite only when that index changes. startWithTarget() finds the sprite and, if the animation
// asks for it, saves its present picture; update() picks frames; stop() puts the picture back and
// lets go of it. create() refuses a null animation, so the other methods use animation_ unchecked.
Animate* Animate::create(Animation* animation) {
    if (!animation) {
        Log::write("action: Animate: no animation to play");
        return nullptr;
    }
    return createAutoreleased<Animate>(animation);
}

Animate::~Animate() {
    if (original_) original_->release();
    if (animation_) animation_->release();
}

bool Animate::init(Animation* animation) {
    animation_ = animation;
    animation_->retain();
    // The length is worked out once here, so later changes to the animation's delay, loops or
    // frames do not alter it.
    initWithDuration(animation->duration());
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index is -1, so the first update sets a frame even when that is frame 0.
    shown_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (target && !sprite_) Log::write("action: Animate: the node is not a sprite; no frames are shown");
    // A restart without a stop() in between would otherwise leak the picture saved by the earlier
    // run.
    if (original_) {
        original_->release();
        original_ = nullptr;
    }
    if (sprite_ && animation_->restoreOriginalFrame()) {
        original_ = SpriteFrame::create(sprite_->texture(), sprite_->textureRect());
        original_->retain();
    }
}

void Animate::update(float t) {
    if (!sprite_ || !target_) return;
    const auto& frames = animation_->frames();
    if (frames.empty()) return;
    const int n = int(frames.size());
    const int units = n * int(animation_->loops());
    int index;
    if (t >= 1.0f) {
        index = n - 1;
    } else {
        // A hair of slack so that a frame boundary reached by summed frame steps counts as reached.
        int unit = int(std::floor(std::max(t, 0.0f) * float(units) + 1e-4f));
        // With 4 frames and 2 loops there are 8 units: t = 0.6 gives 4.8, unit 4, frame 0 of the
        // second loop. The cap at unit 7 matters just below t = 1, where the slack could reach
        // unit 8 and wrap to frame 0.
        index = std::min(unit, units - 1) % n;
    }
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames[index]);
}

void Animate::stop() {
    if (original_ && sprite_ && target_ && !targetDying()) sprite_->setDisplayFrame(original_);
    if (original_) {
        original_->release();
        original_ = nullptr;
    }
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    // The copy gets its own Animation, so changing the delay or loops of one leaves the other
    // alone; the sprite frames themselves are shared.
    Animation* copy = Animation::createWithSpriteFrames(animation_->frames(), animation_->delayPerUnit(),
                                                        animation_->loops());
    copy->setRestoreOriginalFrame(animation_->restoreOriginalFrame());
    return create(copy);
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->frames().rbegin(), animation_->frames().rend());
    Animation* copy = Animation::createWithSpriteFrames(frames, animation_->delayPerUnit(), animation_->loops());
    copy->setRestoreOriginalFrame(animation_->restoreOriginalFrame());
    return create(copy);
}

} // namespace fl
