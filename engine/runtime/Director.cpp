// Director.
#include "engine/runtime/Director.h"

#include "engine/runtime/Application.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/transition/TransitionScene.h"

#include <algorithm>

namespace fl {

namespace {
// Keeps the current Application and runs the Director's scene stack, frame loop and back-key list.
// Scene calls edit stack_ at once but only note the newcomer in next_; mainLoop later hands it to
// swapScene, which makes it running_. The stack holds one reference to a scene and next_ another,
// and the swap passes that second one to running_. Popping the last scene goes straight to end()
// instead.
Application* g_application = nullptr;
}
Application::Application() { g_application = this; }
Application::~Application() {
    // A newer Application may have registered itself since, so the pointer is cleared only if it
    // still names this one.
    if (g_application == this) g_application = nullptr;
}
Application* Application::instance() { return g_application; }

Director& Director::instance() {
    static Director* d = new Director(); // never destroyed: nodes may outlive static teardown order
    return *d;
}

void Director::setFrameSize(Size pixels) {
    // Keeps both sides above zero, because convertToGL divides by them. A bad size leaves the old
    // one in force.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frame_ = pixels;
}

void Director::setDesignResolutionSize(Size points) {
    // convertToView divides by the design size, so zero and negative sides are refused here too.
    if (points.width <= 0 || points.height <= 0) return;
    design_ = points;
}

Vec2 Director::convertToGL(Vec2 view) const {
    // Scales each axis on its own and flips y. With a 2048x1536 frame and a 1024x768 design, view
    // (512, 384) gives x = 512 * 1024 / 2048 = 256 and y = 768 - 384 * 768 / 1536 = 576.
    return {view.x * design_.width / frame_.width, design_.height - view.y * design_.height / frame_.height};
}

Vec2 Director::convertToView(Vec2 gl) const {
    return {gl.x * frame_.width / design_.width, (design_.height - gl.y) * frame_.height / design_.height};
}

void Director::runWithScene(Scene* scene) {
    if (running_ || !stack_.empty()) {
        FL_ASSERT(false, "Director::runWithScene: a scene already runs; use replaceScene");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        FL_ASSERT(false, "Director::replaceScene: scene is null");
        return;
    }
    sendCleanup_ = true;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene by itself cannot free it in
    // between.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    // A scene still waiting from an earlier call in the same frame loses its turn, and the
    // reference next_ held on it is given back.
    if (next_) next_->release();
    next_ = scene;
    next_->retain();
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        FL_ASSERT(false, "Director::pushScene: scene is null");
        return;
    }
    // The covered scene stays on the stack and will come back, so swapScene must exit it without
    // cleanup.
    sendCleanup_ = false;
    scene->retain();
    stack_.push_back(scene);
    if (next_) next_->release();
    next_ = scene;
    next_->retain();
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.back()->release();
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    // The popped scene does not come back by itself, so it is cleaned up at the swap. Until then
    // running_ still holds a reference to it, though the stack has let go.
    sendCleanup_ = true;
    if (next_) next_->release();
    next_ = stack_.back();
    next_->retain();
}

void Director::popToRootScene() {
    while (stack_.size() > 1) {
        stack_.back()->release();
        stack_.pop_back();
    }
    if (stack_.empty()) return;
    sendCleanup_ = true;
    if (next_) next_->release();
    next_ = stack_.back();
    next_->retain();
}

void Director::swapScene() {
    Scene* incoming = next_;
    // Cleared before any callback runs, so a scene change asked for in onExit or onEnter is kept
    // in next_ for the following frame.
    next_ = nullptr;
    bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming) != nullptr;
    // A transition takes the outgoing scene over and exits it itself when it ends.
    if (running_ && !incomingIsTransition) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        if (sendCleanup_) running_->cleanup();
    }
    if (running_) running_->release();
    running_ = incoming; // keeps the reference next_ held
    // A transition's incoming scene is already on stage when it takes over; any other scene enters
    // now (also one that replaced a transition before its end).
    if (running_ && !running_->isRunning()) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (animating_) {
        // Pausing stops actions and timers only. Scene swaps, drawing, the clock and the frame
        // count go on.
        if (!paused_) {
            actions_.update(dt);
            scheduler_.update(dt);
        }
        // Swapping after the updates means a node callback that asks for a new scene finishes
        // before its own scene is exited. The check also guarantees swapScene a non-null scene.
        if (next_) swapScene();
        if (drawHook_) drawHook_();
        time_ += dt;
        ++frames_;
    }
    // Runs even when the animation is stopped, so autoreleased objects do not pile up.
    AutoreleasePool::instance().drain();
}

void Director::end() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    // The running scene gets its exit calls before the stack gives up its references. Frame size,
    // design size, animation interval and draw hook survive end().
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    for (Scene* s : stack_) s->release();
    stack_.clear();
    touches_.removeAll();
    keys_.clear();
    AutoreleasePool::instance().drain();
    actions_.removeAll();
    scheduler_.removeAll();
    time_ = 0;
    frames_ = 0;
    paused_ = false;
    animating_ = true;
}

void Director::purgeCachedData() {
    TextureCache::instance().removeUnusedTextures();
    SpriteFrameCache::instance().removeAll();
}

void Director::addKeyDelegate(KeyDelegate* d) {
    // Null and repeated delegates are ignored, so one press calls a delegate once. The list holds
    // plain pointers, so a delegate must be removed before it dies.
    if (d && std::find(keys_.begin(), keys_.end(), d) == keys_.end()) keys_.push_back(d);
}

void Director::removeKeyDelegate(KeyDelegate* d) { keys_.erase(std::remove(keys_.begin(), keys_.end(), d), keys_.end()); }

void Director::dispatchBackKey() {
    // Handlers may add or remove delegates while this runs. The copy keeps the walk valid, and the
    // lookup in keys_ skips a delegate that an earlier handler removed. One added now waits for
    // the next press.
    std::vector<KeyDelegate*> copy = keys_;
    for (KeyDelegate* d : copy)
        if (std::find(keys_.begin(), keys_.end(), d) != keys_.end()) d->keyBackClicked();
}

} // namespace fl
