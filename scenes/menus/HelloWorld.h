// HelloWorld: the main menu. An animated garden (sun, swaying tree, hopping tomato, growing beet and
// strawberry), the bouncing title with its sparkles, the play sign that opens the level list, and
// the settings panel in the upper left: a cog that folds out the sound switch and the share button.
// Depends on app/GameLayer, the ZAV toolkit, engine actions, platform/core/demoClass.
#pragma once

#include "app/GameLayer.h"

class ZAVImage;
class ZAVButton;
class ZAVButtonImage;

class HelloWorld : public GameLayer<HelloWorld> {
public:
    static constexpr const char* kClassName = "HelloWorld";

    /// Tags of the settings panel's items.
    static constexpr int kCogTag = 1000;
    static constexpr int kSoundTag = 1002;
    static constexpr int kShareTag = 1003;
    /// The screenshot the share button writes into the writable directory.
    static constexpr const char* kShotFile = "Image_Save.png";

    int titleLock = 0;       // 1 while the title's tap wobble runs (2 s)
    int panelOpen = 0;       // settings panel: 0 closed, 1 open
    unsigned clickSound = 0; // play id of the last button click, stopped by the next one

    ZAVImage* background = nullptr;
    ZAVImage* sun = nullptr;
    ZAVImage* tree = nullptr;
    ZAVImage* tomato = nullptr;
    ZAVImage* beet = nullptr;
    ZAVImage* strawberry = nullptr;
    ZAVImage* title = nullptr;
    ZAVImage* playSign = nullptr;
    fl::Node* titleParticle = nullptr;

    ZAVButtonImage* cogItem = nullptr;
    ZAVButtonImage* soundItem = nullptr;
    ZAVButtonImage* shareItem = nullptr;
    ZAVButton* panelMenu = nullptr;

    /// Builds the cog, the sound switch and the share button (closed, the two items disabled).
    void create_SettingPanel();
    /// The one callback of the panel's items; acts on the item's tag.
    void ActionOnSettingPanel(fl::Ref* sender);
    /// Enable / disable the sound and share items (the cog stays enabled).
    void EnabledPanel(float dt = 0);
    void DisabledPanel();
    /// Show / hide the cog, the sound and the share items.
    void ShowSettingPanel();
    void HideSettingPanel();
    /// Touches back on (after a share).
    void TouchEnable(float dt = 0);
    /// The play sign's press pulse, then the level list half a second later.
    void Play_Action();
    /// To the level list through ProgressInOut.
    void Open_Level(float dt = 0);
    /// The title's bounce every 5 s.
    void Tittle_Anim(float dt = 0);
    /// Frees the title for the next tap wobble.
    void ChangeTitleFlag(float dt = 0);
    /// Ask the host to show its button for more games.
    void showmore(float dt = 0);
    void More_delay(float dt = 0);
    /// End of the tomato's hop; nothing more happens.
    void anim() {}

protected:
    bool build() override;
    bool allowsPromotionPopup() const override { return true; }
    void onTouchBegan(fl::Vec2 p) override;
    void onBackKey() override { demoClass::getInstance(); }

private:
    void shareScreenshot();
    /// Stops the previous click and plays "button.m4a", keeping its play id.
    void click();
    void togglePanel();
    void toggleSound();
};
