// SplashActivity.
#include "app/SplashActivity.h"

#include "engine/media/SoundPlayer.h"
#include "scenes/menus/HelloWorld.h"

// Shows full-window artwork with a play sign and waits for a touch to end on that sign. build
// picks the artwork from the window's shape and places the sign in proportion, and onTouchEnded
// tests the sign's box, starts the looping music and replaces the scene. Once that replacement is
// requested, isLeaving stops a later touch from repeating it.
bool SplashActivity::build() {
    windowSize = fl::Director::instance().winSize();
    demoClass::ZAVPromotion_HideMoreButton();
    float w = windowSize.width, h = windowSize.height;
    const char* art;
    fl::Vec2 playAt;
    // A square window takes the portrait branch. At 1024 x 768 both scales are 1 and the sign sits
    // at (538, 203).
    if (w > h) {
        scaleX = w / 1024;
        scaleY = h / 768;
        art = "splash_plimbart_landscape.png";
        playAt = {w / 1024 * 538, h / 768 * 203};
    } else {
        scaleX = w / 768;
        scaleY = h / 1024;
        art = "splash_plimbart_portarit.png";
        playAt = {w / 768 * 398, h / 1024 * 236};
    }
    splash = fl::Sprite::create(art);
    splash->setPosition(w / 2, h / 2);
    splash->setScaleX(scaleX);
    splash->setScaleY(scaleY);
    addChild(splash);
    playSign = fl::Sprite::create("play_portrait.png");
    playSign->setPosition(playAt);
    playSign->setScaleX(scaleX);
    playSign->setScaleY(scaleY);
    addChild(playSign);
    return true;
}

// Touches are kept in the layer's own space.
void SplashActivity::onTouchBegan(fl::Vec2 p) { location = convertToNodeSpace(p); }
void SplashActivity::onTouchMoved(fl::Vec2 p) { location = convertToNodeSpace(p); }

void SplashActivity::onTouchEnded(fl::Vec2 p) {
    location = convertToNodeSpace(p);
    // A second finger lifting before the menu takes over must not start the music and build the
    // menu again.
    if (isLeaving()) return;
    if (!playSign->boundingBox().containsPoint(location)) return;
    fl::SoundPlayer::instance().playBackgroundMusic("BG.m4a", true);
    fl::SoundPlayer::instance().setBackgroundMusicVolume(10.0f);
    fl::Director::instance().replaceScene(HelloWorld::scene());
}

// Overrides the default back action, so no scene is replaced here.
void SplashActivity::onBackKey() { demoClass::getInstance(); }
