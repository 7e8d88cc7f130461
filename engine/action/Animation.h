// Animation: the frames of a frame-by-frame animation (sprite frames, each a picture or a rectangle of
// one) and the time each frame is shown. Frames from picture files come through the texture cache, so
// a picture shared with sprites is loaded once. Depends on media/TextureCache.
#pragma once

#include "engine/base/Ref.h"
#include "engine/media/TextureCache.h"

#include <string>
#include <vector>

namespace fl {

class Animation : public Ref {
public:
    /// An empty animation showing each frame `delayPerFrame` seconds.
    static Animation* create(float delayPerFrame = 0);
    /// The frames (retained; null entries left out) at `delayPerFrame` seconds each, `loops` times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops = 1);
    ~Animation() override;
    bool init(float delayPerFrame);

    /// Adds the whole picture of a pack file as the next frame (a missing file gives an empty frame
    /// and one log line from the texture cache).
    void addSpriteFrameWithFileName(const std::string& file);
    /// Adds the rectangle (pixels from the picture's top left) of a texture.
    void addSpriteFrameWithTexture(Texture* texture, Rect rect);
    void addSpriteFrame(SpriteFrame* frame);

    const std::vector<SpriteFrame*>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    /// How many times the frames play in one run (at least 1).
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
    /// Whether the sprite gets its own picture back when the animation ends (off by default).
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    /// Seconds of one run: delay x frames x loops.
    float duration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    std::vector<SpriteFrame*> frames_; // retained
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

} // namespace fl
