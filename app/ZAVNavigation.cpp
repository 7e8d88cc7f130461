// ZAVNavigation over the director and the engine's transitions.
#include "app/ZAVNavigation.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/transition/Transitions.h"

// Hands each change of screen to the director, either directly or wrapped in a transition that
// carries the new scene. The replacing calls ignore a null scene, and when no transition can be
// made the running scene stays. The limit 33 is the last value of ZAVTransition, so it must grow
// with that list.
void ZAVNavigation::presentView(fl::Scene* scene, int kind, float duration) {
    // Read as unsigned, as the kind arrives: negative values are huge and select nothing.
    if (static_cast<unsigned>(kind) > 33u || !scene) return;
    fl::TransitionScene* t = fl::createTransition(kind, duration, scene);
    if (t) fl::Director::instance().replaceScene(t);
}

void ZAVNavigation::presentView(fl::Scene* scene) {
    if (scene) fl::Director::instance().replaceScene(scene);
}

// Needs its own call because a kind number has no way to ask for the backward direction, which is
// the true passed here.
void ZAVNavigation::presentViewTurningBack(fl::Scene* scene, float duration) {
    if (!scene) return;
    if (fl::TransitionScene* t = fl::createPageTurn(duration, scene, true)) fl::Director::instance().replaceScene(t);
}

void ZAVNavigation::pushView(fl::Scene* scene) { fl::Director::instance().pushScene(scene); }
void ZAVNavigation::popView() { fl::Director::instance().popScene(); }
void ZAVNavigation::popToRootView() { fl::Director::instance().popToRootScene(); }
void ZAVNavigation::end() { fl::Director::instance().end(); }
void ZAVNavigation::pause() { fl::Director::instance().pause(); }
void ZAVNavigation::resume() { fl::Director::instance().resume(); }
