// TransitionScene: the life of a transition between two scenes.
#include "engine/transition/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

#include <algorithm>

namespace fl {

TransitionScene::~TransitionScene() {
    if (previous_) previous_->release();
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float seconds, Scene* in) {
    Scene::init();
    visual_.setCanvas(Director::instance().winSize());
    if (!in) {
        FL_ASSERT(false, "TransitionScene: incoming scene is null");
        return false;
    }
    duration_ = std::max(seconds, 0.0f);
    Scene* running = Director::instance().runningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(running); t && !t->retired_) {
        // Another transition runs: start from its incoming scene, which is already on stage.
        previous_ = t;
        previous_->retain();
        running = t->in_;
    }
    out_ = running;
    if (!out_) {
        // Nothing runs yet: show the incoming scene against an empty one.
        out_ = Scene::create();
    }
    if (in == out_) {
        FL_ASSERT(false, "TransitionScene: incoming scene is the running scene");
        return false;
    }
    in_ = in;
    in_->retain();
    out_->retain();
    return true;
}

float TransitionScene::progress() const {
    return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
}

void TransitionScene::showProgress(float t) {
    visual_.clear();
    apply(std::clamp(t, 0.0f, 1.0f));
}

void TransitionScene::onEnter() {
    if (previous_) previous_->retire();
    Scene::onEnter();
    Director::instance().touchDispatcher().setDispatchEvents(false);
    out_->onExitTransitionDidStart();
    if (!in_->isRunning()) in_->onEnter();
    elapsed_ = 0;
    showProgress(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    float t = progress();
    showProgress(t);
    if (t >= 1.0f) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    Director& d = Director::instance();
    // A replacement asked for while the transition ran (the back key, a newer transition) wins.
    if (d.nextScene() && d.nextScene() != this) return;
    handedOver_ = true;
    d.replaceScene(in_);
}

void TransitionScene::retire() {
    if (retired_) return;
    retired_ = true;
    finished_ = true;
    handedOver_ = true; // the incoming scene goes on, under the newer transition
    unscheduleUpdate();
    if (isRunning()) {
        onExit();
        cleanup();
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().touchDispatcher().setDispatchEvents(true);
    out_->onExit();
    if (handedOver_) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        // Replaced before the end: the incoming scene never takes over.
        in_->onExitTransitionDidStart();
        in_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (Director::instance().sendCleanupToScene()) out_->cleanup();
    if (!handedOver_) in_->cleanup();
}

void TransitionScene::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    visual_.emit(list, out_, in_, world, static_cast<uint8_t>(opacity_ * parentOpacity / 255));
}

} // namespace fl
