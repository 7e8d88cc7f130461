// SceneFrame: what every mini-game carries around its own play, written once. The back-to-levels
// button (top left) and the parked settings button, the back key, the Home / Level / Replay handlers
// of the level-complete screen, the play-time tick counter (`Counter`, every 10 s) and the
// level-complete screen itself (`Complete_Screen_Method`: board, star rating, fireworks).
// A mini-game derives from MiniGame<T> (scenes/frame/MiniGame.h), which adds the factories.
// The frame's handlers live in SceneFrame.cpp, the level-complete screen in CompleteScreen.cpp.
// Depends on app/GameLayer, the toolkit (ZAVImage, ZAVButton, ZAVButtonImage, ZAVParticle, actions)
// and the menu screens it leads to (Level_screen, HelloWorld).
#pragma once

#include "app/GameLayer.h"

#include <array>

class ZAVButton;
class ZAVButtonImage;
class ZAVImage;
class ZAVParticle;

class SceneFrame : public GameLayerBase {
public:
    // --- frame handlers ------------------------------------------------------------------------------
    /// The back-to-levels button: once only; stops the effects, clicks, leaves for the level list.
    void method_one(fl::Ref* sender);
    /// Level-complete buttons: main menu, level list (or variety choice), a fresh run of this job.
    /// Like method_one, each does nothing once a change of screen is on its way.
    void Home(fl::Ref* sender);
    void Level(fl::Ref* sender);
    void Replay(fl::Ref* sender);
    /// The parked settings button's handler; no touch reaches it, and it does nothing.
    void Create_Setting(fl::Ref* sender);

    // --- tick counter and level-complete screen --------------------------------------------------------
    /// Writes "count---->N" and counts one more tick of 10 s.
    void Counter(float dt);
    /// Lays the board over the scene, freezes the count, rates it and starts the fireworks.
    void Complete_Screen_Method(float dt);
    /// "Star.m4a", as each earned star drops in.
    void star_sound();
    /// The three firework bursts, 1 s apart (all at once where the scene asks for it).
    void Complete_screen_Explosion1(float dt);
    void Complete_screen_Explosion2(float dt);
    void Complete_screen_Explosion3(float dt);

    /// Ticks counted so far (frozen once the level-complete screen is up).
    int tickCount() const { return ticks_; }
    /// Stars the rating gave (0 before the level-complete screen).
    int starsEarned() const { return stars_; }
    /// Stars for a frozen tick count: three up to 3, two at 4 or 5, one from 6 on.
    static int starsForTicks(int ticks);

protected:
    /// How a scene's level-complete screen differs from the common one.
    struct CompleteStyle {
        int burstZ = 500000;            // z-order of the bursts behind the stars
        bool bigStarsWhenThree = false; // three stars settle at 1.1 x s (the planting scenes)
        bool burstsTogether = false;    // the three fireworks start at once
    };
    virtual CompleteStyle completeStyle() const { return {}; }
    /// A fresh scene of the same job (Replay).
    virtual fl::Scene* freshScene() = 0;
    /// Where the board's level-list button leads (the level list; the planting scenes override).
    virtual fl::Scene* levelListScene();
    /// The back key of every mini-game leads to the level list.
    fl::Scene* backScene() override;

    // --- frame nodes, created where each scene's creation says ------------------------------------------
    /// "Complete_Menu.png" at (70, 600), z-order 100, tag 1001 on the item, calling method_one.
    void addBackToLevelsButton();
    /// "setting.png" parked far outside the window (calls Create_Setting); z-order as the scene wants.
    void addSettingsButton(int zOrder = 0);
    /// Moves the back-to-levels menu out of sight while the child drags (and back to (70, 600)).
    void parkBackToLevels();
    void restoreBackToLevels();
    /// Schedules Counter every 10 s from now.
    void startCounter();
    /// The scene's own success effect, moved out of sight when the board appears (may stay null).
    fl::Node* successEffect = nullptr;

    ZAVButtonImage* backToLevelsItem = nullptr;
    ZAVButton* backToLevelsMenu = nullptr;
    ZAVButton* settingsMenu = nullptr;

    // --- level-complete nodes -----------------------------------------------------------------------------
    ZAVButton* completeBgMenu = nullptr;
    ZAVButton* completeTitleMenu = nullptr;
    ZAVButton* completeStarsMenu = nullptr;
    ZAVButton* completeHomeMenu = nullptr;
    ZAVButton* completeLevelMenu = nullptr;
    ZAVButton* completeReplayMenu = nullptr;
    std::array<ZAVImage*, 3> completeStar{};
    std::array<ZAVParticle*, 3> completeStarBurst{};
    std::array<ZAVParticle*, 3> completeStarSparkle{};
    std::array<ZAVParticle*, 3> completeFirework{};

private:
    /// One menu of the board: the item alone, at (x, y), z-order 20000, reached by touches before the
    /// ordinary menus of the scene when `ahead` is 1, and before that again when it is 2.
    ZAVButton* addBoardMenu(ZAVButtonImage* item, float x, float y, int ahead);
    void firework(int k);
    int ticks_ = 0;
    int stars_ = 0;
};
