// HeadlessDriver.
#include "engine/runtime/HeadlessDriver.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

#include <cmath>

namespace fl {

// Feeds frames and input into the shared Director and keeps one Touch per finger id from down to
// up. Touch calls reach the dispatcher at once, but a scene they push or replace takes the stage
// only when frames() or wait() runs mainLoop.
HeadlessDriver::HeadlessDriver(Size framePixels) { Director::instance().setFrameSize(framePixels); }

HeadlessDriver::~HeadlessDriver() {
    // Gives back the references the map owns; no handler hears of these touches.
    for (auto& [id, t] : touches_) t->release();
}

void HeadlessDriver::frames(int n) {
    for (int i = 0; i < n; ++i) {
        Director::instance().mainLoop(static_cast<float>(kFrame));
        // Counts frames asked for here, including those run while the animation is stopped, and is
        // not reset by Director::end().
        ++frames_;
    }
}

void HeadlessDriver::wait(double seconds) {
    if (seconds <= 0) return;
    // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.02 s gives 1 (1.2 rounded) and 0.005 s
    // gives none.
    frames(static_cast<int>(std::llround(seconds * 60.0)));
}

void HeadlessDriver::touchDown(int id, Vec2 view) {
    auto it = touches_.find(id);
    if (it != touches_.end()) { // a finger cannot go down twice: end the old touch first
        touchUp(id, it->second->locationInView());
    }
    Touch* t = new Touch(id, view);
    touches_[id] = t;
    Director::instance().touchDispatcher().dispatch(TouchDispatcher::Phase::Began, {t});
}

void HeadlessDriver::touchMove(int id, Vec2 view) {
    auto it = touches_.find(id);
    // A move for a finger that is not down is ignored.
    if (it == touches_.end()) return;
    it->second->moveTo(view);
    Director::instance().touchDispatcher().dispatch(TouchDispatcher::Phase::Moved, {it->second});
}

void HeadlessDriver::touchUp(int id, Vec2 view) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch* t = it->second;
    // Taken out of the map before handlers run, so a handler that calls back into the driver finds
    // this id free. The map's reference now belongs to this function, which releases it at the
    // end.
    touches_.erase(it);
    t->moveTo(view);
    Director::instance().touchDispatcher().dispatch(TouchDispatcher::Phase::Ended, {t});
    t->release();
}

void HeadlessDriver::cancelAll() {
    // Handlers run with the map already empty, so the loop stays valid if one of them puts a
    // finger down.
    auto all = std::move(touches_);
    touches_.clear();
    for (auto& [id, t] : all) {
        Director::instance().touchDispatcher().dispatch(TouchDispatcher::Phase::Cancelled, {t});
        t->release();
    }
}

Vec2 HeadlessDriver::designToView(Vec2 design) const { return Director::instance().convertToView(design); }

void HeadlessDriver::backKey() { Director::instance().dispatchBackKey(); }

void HeadlessDriver::background() {
    // Does nothing when no Application exists.
    if (Application* app = Application::instance()) app->applicationDidEnterBackground();
}

void HeadlessDriver::foreground() {
    if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

Scene* HeadlessDriver::runningScene() const { return Director::instance().runningScene(); }

} // namespace fl
