// HeadlessDriver: runs the director without a window, in frames of exactly 1/60 s, and injects
// input the way a device delivers it (touches in view pixels, origin top left; the back key; the
// application going to the background and coming back). Tests and the automation use it.
// Same seed and same input give the same run. Depends on runtime (Director, Application).
#pragma once

#include "engine/base/Geometry.h"

#include <map>

namespace fl {

class Touch;
class Scene;

class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// `framePixels`: the window size in pixels the view reports.
    explicit HeadlessDriver(Size framePixels = {1024, 768});
    ~HeadlessDriver();

    /// Runs n frames.
    void frames(int n);
    /// Runs the whole frames nearest to `seconds` of game time.
    void wait(double seconds);

    /// One touch event each; no frame runs. `view` is in window pixels, origin top left.
    void touchDown(int id, Vec2 view);
    void touchMove(int id, Vec2 view);
    void touchUp(int id, Vec2 view);
    /// Cancels every touch still down.
    void cancelAll();
    /// Design points (origin bottom left) to view pixels, the way a finger on the glass lands.
    Vec2 designToView(Vec2 design) const;

    void backKey();
    void background();
    void foreground();

    Scene* runningScene() const;
    unsigned long long frameCount() const { return frames_; }

private:
    std::map<int, Touch*> touches_;
    unsigned long long frames_ = 0;
};

} // namespace fl
