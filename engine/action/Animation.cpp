// Animation.
#include "engine/action/Animation.h"

namespace fl {

// Collects the frames that Animate plays. Files, textures and ready lists all pass through
// addSpriteFrame(), which skips null and takes one reference per entry, given back in the
// destructor.
Animation* Animation::create(float delayPerFrame) { return createAutoreleased<Animation>(delayPerFrame); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops) {
    Animation* a = create(delayPerFrame);
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    // Set through the setter, which turns 0 loops into 1.
    a->setLoops(loops);
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

bool Animation::init(float delayPerFrame) {
    // Negative and NaN delays become 0, which makes a run of zero length.
    delay_ = delayPerFrame > 0 ? delayPerFrame : 0;
    return true;
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    addSpriteFrameWithTexture(t, Rect(0, 0, float(t->width()), float(t->height())));
}

void Animation::addSpriteFrameWithTexture(Texture* texture, Rect rect) {
    addSpriteFrame(SpriteFrame::create(texture, rect));
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

} // namespace fl
