// Director: runs the scenes. Owns the scheduler, the action manager, the touch and back-key
// dispatchers and the time. The window's frame (pixels) is stretched over the design canvas in both
// directions (exact fit), so the window size scenes read is the design size. Scene changes asked for
// at any time take effect at the next frame boundary. One frame (mainLoop): actions, then timers and
// updates, then the pending scene swap, then drawing (the front end's hook), then the autorelease drain.
// Depends on scene, action, runtime.
#pragma once

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TouchDispatcher.h"

#include <functional>
#include <vector>

namespace fl {

class Scene;

class KeyDelegate {
public:
    virtual ~KeyDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class Director {
public:
    static Director& instance();

    // --- view --------------------------------------------------------------------------------------
    /// Window size in pixels.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    /// The canvas the scenes draw on; stretched over the frame in both directions.
    void setDesignResolutionSize(Size points);
    Size designSize() const { return design_; }
    /// The window size in points as scenes read it (the design size).
    Size winSize() const { return design_; }
    /// View pixels (origin top left) to design points (origin bottom left), and back.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToView(Vec2 gl) const;

    // --- scenes ------------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    /// The scene that runs now (a transition while one runs).
    Scene* runningScene() const { return running_; }
    /// The scene that takes over at the next frame boundary, if any.
    Scene* nextScene() const { return next_; }
    /// Whether the outgoing scene is cleaned up when replaced (transitions switch this off while they run).
    bool sendCleanupToScene() const { return sendCleanup_; }

    // --- loop --------------------------------------------------------------------------------------
    /// One frame of dt seconds.
    void mainLoop(float dt);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Ends every scene and clears everything (the program is quitting, or a test resets).
    void end();
    /// Frees cached pictures and sprite frames.
    void purgeCachedData();
    double totalTime() const { return time_; }
    unsigned long long totalFrames() const { return frames_; }
    /// Called by mainLoop to draw the running scene (the front end sets it).
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }

    // --- keys --------------------------------------------------------------------------------------
    void addKeyDelegate(KeyDelegate* d);
    void removeKeyDelegate(KeyDelegate* d);
    /// The hardware back key: every registered delegate, in registration order.
    void dispatchBackKey();

private:
    Director() = default;
    void swapScene();
    Size frame_{1024, 768}, design_{1024, 768};
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::vector<Scene*> stack_;
    bool sendCleanup_ = true;
    bool animating_ = true, paused_ = false;
    double animationInterval_ = 1.0 / 60;
    double time_ = 0;
    unsigned long long frames_ = 0;
    std::function<void()> drawHook_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    std::vector<KeyDelegate*> keys_;
};

} // namespace fl
