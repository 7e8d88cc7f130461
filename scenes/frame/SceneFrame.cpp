// SceneFrame: the back-to-levels and settings buttons, the back key and the three navigation handlers
// of the level-complete screen. The screen itself is in CompleteScreen.cpp.
#include "scenes/frame/SceneFrame.h"

#include "app/ScreenUnits.h"
#include "app/ZAVNavigation.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/Level_screen.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVTimer.h"

namespace {
// The frame's buttons, design points.
constexpr float kBackX = 70, kBackY = 600;
constexpr int kBackZ = 100;
constexpr int kBackTag = 1001;
constexpr float kBackScaleX = 0.8f;          // of POSX; the y scale is POSY
constexpr float kParkedBack = 100000000;     // x and y, times POSX and POSY, while the child drags
constexpr float kParkedSetting = 1000000000; // x and y, times POSX and POSY: no window reaches it
constexpr float kTickSeconds = 10;
constexpr float kNavigationSeconds = 1.0f;

/// Whether a change of screen is already on its way (it happens at the next frame). The frame's ways
/// out then do nothing more: a second one pressed before the swap would click again and build a
/// second screen, with its own host requests and analytics report, for nothing.
bool alreadyLeaving() {
    return fl::Director::instance().nextScene() != nullptr;
}

void stopEffectsAndClick() {
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    sound.stopAllEffects();
    sound.playEffect("button.m4a");
}
} // namespace

void SceneFrame::addBackToLevelsButton() {
    backToLevelsItem = ZAVButtonImage::imageAdd("Complete_Menu.png", "Complete_Menu.png", this,
                                                menu_selector(SceneFrame::method_one));
    backToLevelsItem->applyScaleX(POSX * kBackScaleX);
    backToLevelsItem->applyScaleY(POSY);
    backToLevelsItem->applyTag(kBackTag);
    backToLevelsMenu = ZAVButton::btnAdd(backToLevelsItem, this, kBackX * POSX, kBackY * POSY);
    reorderChild(backToLevelsMenu, kBackZ);
}

void SceneFrame::addSettingsButton(int zOrder) {
    ZAVButtonImage* item = ZAVButtonImage::imageAdd("setting.png", "setting.png", this,
                                                    menu_selector(SceneFrame::Create_Setting));
    item->applyScale(DESIGN_SCALE);
    settingsMenu = ZAVButton::btnAdd(item, this, kParkedSetting * POSX, kParkedSetting * POSY);
    if (zOrder != 0) reorderChild(settingsMenu, zOrder);
}

void SceneFrame::parkBackToLevels() {
    if (backToLevelsMenu) backToLevelsMenu->applyPosition(kParkedBack * POSX, kParkedBack * POSY);
}

void SceneFrame::restoreBackToLevels() {
    if (backToLevelsMenu) backToLevelsMenu->applyPosition(kBackX * POSX, kBackY * POSY);
}

void SceneFrame::startCounter() {
    ZAVTimer::ZAVSchedule(this, schedule_selector(SceneFrame::Counter), kTickSeconds);
}

fl::Scene* SceneFrame::levelListScene() {
    return Level_screen::scene();
}

fl::Scene* SceneFrame::backScene() {
    return Level_screen::scene();
}

void SceneFrame::method_one(fl::Ref* sender) {
    if (alreadyLeaving()) return;
    if (backToLevelsItem) backToLevelsItem->applyEnabled(false);
    stopEffectsAndClick();
    setTouchEnabled(false);
    setKeypadEnabled(false);
    fl::Director::instance().replaceScene(Level_screen::scene());
}

void SceneFrame::Home(fl::Ref* sender) {
    if (alreadyLeaving()) return;
    stopEffectsAndClick();
    ZAVNavigation::presentView(HelloWorld::scene(), ProgressInOut, kNavigationSeconds);
}

void SceneFrame::Level(fl::Ref* sender) {
    if (alreadyLeaving()) return;
    stopEffectsAndClick();
    ZAVNavigation::presentView(levelListScene(), ProgressInOut, kNavigationSeconds);
}

void SceneFrame::Replay(fl::Ref* sender) {
    if (alreadyLeaving()) return;
    stopEffectsAndClick();
    ZAVNavigation::presentView(freshScene(), Fade, kNavigationSeconds);
}

void SceneFrame::Create_Setting(fl::Ref* sender) {
    // Sound is switched on the main menu only; this button is parked where no finger reaches.
}
