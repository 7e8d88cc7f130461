// GameLayer: the shared creation order, touch conversion and back key.
#include "app/GameLayer.h"

#include "engine/transition/TransitionScene.h"

bool GameLayerBase::create(const std::string& name) {
    if (!fl::Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(touchesAtStart());
    earlyHostRequests();
    if (!build()) return false;
    if (reportsScreen()) GoogleAnalytics::sendScreen("Florimbo_" + name);
    if (reportsScreen()) demoClass::ZAVPromotion_ShowHomeScreenPopup(allowsPromotionPopup());
    return true;
}

void GameLayerBase::takeLocation(const std::vector<fl::Touch*>& touches) {
    // Any one touch of the set: the first that changed. Read in this layer's own space, where its
    // nodes' boxes are, so taps land where things are drawn while the host squeezes the scene.
    if (!touches.empty())
        location = convertToNodeSpace(fl::Director::instance().convertToGL(touches.front()->locationInView()));
}

void GameLayerBase::touchesBegan(const std::vector<fl::Touch*>& touches) {
    if (touches.empty()) return;
    takeLocation(touches);
    onTouchBegan(location);
}

void GameLayerBase::touchesMoved(const std::vector<fl::Touch*>& touches) {
    if (touches.empty()) return;
    takeLocation(touches);
    onTouchMoved(location);
}

void GameLayerBase::touchesEnded(const std::vector<fl::Touch*>& touches) {
    if (touches.empty()) return;
    takeLocation(touches);
    onTouchEnded(location);
}

void GameLayerBase::touchesCancelled(const std::vector<fl::Touch*>& touches) { touchesEnded(touches); }

bool GameLayerBase::isLeaving() const {
    fl::Director& d = fl::Director::instance();
    if (d.nextScene()) return true; // a change of screen is already on its way
    auto* t = dynamic_cast<const fl::TransitionScene*>(d.runningScene());
    return t && t->outScene() == parent();
}

void GameLayerBase::keyBackClicked() {
    // Only the screen the child is shown answers: during a transition the outgoing screen would
    // otherwise build its own parent screen too (host requests and analytics for a screen that
    // never shows), and a second press before the swap would build the parent twice.
    if (isLeaving()) return;
    onBackKey();
}

void GameLayerBase::onBackKey() {
    // The effects stop before the parent is built: its creation may start its own (the main menu's
    // title prompt), and those must play.
    fl::SoundPlayer::instance().stopAllEffects();
    if (fl::Scene* target = backScene()) fl::Director::instance().replaceScene(target);
}
