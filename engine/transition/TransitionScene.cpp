// TransitionScene: the life of a transition between two scenes.
#include "engine/transition/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

#include <algorithm>

namespace fl {

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float seconds, Scene* in) {
    Scene::init();
    if (!in) {
        FL_ASSERT(false, "TransitionScene: incoming scene is null");
        return false;
    }
    duration_ = std::max(seconds, 0.0f);
    in_ = in;
    in_->retain();
    out_ = Director::instance().runningScene();
    if (!out_) {
        // Nothing runs yet: show the incoming scene against an empty one.
        out_ = Scene::create();
    }
    out_->retain();
    if (in_ == out_) {
        FL_ASSERT(false, "TransitionScene: incoming scene is the running scene");
        return false;
    }
    return true;
}

float TransitionScene::progress() const { return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().touchDispatcher().setDispatchEvents(false);
    out_->onExitTransitionDidStart();
    in_->onEnter();
    elapsed_ = 0;
    apply(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    float t = progress();
    apply(t);
    if (t >= 1.0f) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    // Put both scenes back as they were before the effect touched them.
    for (Scene* s : {in_, out_}) {
        s->setVisible(true);
        s->setPosition(0, 0);
        s->setScale(1);
        s->setRotation(0);
        s->setOpacity(255);
        s->setGrid(nullptr);
    }
    Director::instance().replaceScene(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().touchDispatcher().setDispatchEvents(true);
    out_->onExit();
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (Director::instance().sendCleanupToScene()) out_->cleanup();
}

} // namespace fl
