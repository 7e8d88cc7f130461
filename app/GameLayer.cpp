// GameLayer: the shared creation order, touch conversion and back key.
#include "app/GameLayer.h"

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
    // Any one touch of the set: the first that changed.
    if (!touches.empty()) location = fl::Director::instance().convertToGL(touches.front()->locationInView());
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

void GameLayerBase::keyBackClicked() { onBackKey(); }

void GameLayerBase::onBackKey() {
    fl::Scene* target = backScene();
    if (!target) return;
    fl::SoundPlayer::instance().stopAllEffects();
    fl::Director::instance().replaceScene(target);
}
