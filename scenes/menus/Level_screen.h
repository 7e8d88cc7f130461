// Level_screen: the level list. Six picture tiles, two per page on three pages, each with small
// looping previews of its job; arrows page forward and back, the home button returns to the main
// menu, and a tapped tile starts its job one second later. Every job is always open.
// Depends on app/GameLayer, the ZAV toolkit, engine actions and the scenes the tiles lead to.
#pragma once

#include "app/GameLayer.h"

class ZAVImage;

class Level_screen : public GameLayer<Level_screen> {
public:
    static constexpr const char* kClassName = "Level_screen";
    static constexpr int kTileCount = 6;
    static constexpr int kLitterCount = 4;
    static constexpr int kBugCount = 5;
    static constexpr int kParticleCount = 4;

    int chosenLevel = 0; // the level number of the last tapped tile (0 until one is tapped)
    int page = 1;        // 1 to 3

    ZAVImage* background = nullptr;
    ZAVImage* homeButton = nullptr;
    ZAVImage* tiles[kTileCount] = {};
    ZAVImage* nextArrow = nullptr;
    ZAVImage* prevArrow = nullptr;
    // The tiles' previews.
    ZAVImage* crow = nullptr;
    ZAVImage* cans[2] = {}; // on tile 2 (rocking) and tile 3 (wandering)
    ZAVImage* bee = nullptr;
    ZAVImage* grass = nullptr;
    ZAVImage* mower = nullptr;
    ZAVImage* dustbin = nullptr;
    ZAVImage* litter[kLitterCount] = {};
    ZAVImage* bugs[kBugCount] = {};
    fl::Node* particles[kParticleCount] = {};

    /// Page forward / back.
    void Next();
    void Prev();
    /// Starts the job of the stored level number (nothing for a number outside 1 to 6).
    void Open_Level(float dt = 0);
    void Touch_Enabled();
    /// The dustbin's lid on tile 5, for the litter show.
    void Open_DustBin();
    void Close_DustBin();
    /// The spoken welcome.
    void anim(float dt = 0);

protected:
    void earlyHostRequests() override { demoClass::ShowFullScreenAd(); }
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    fl::Scene* backScene() override;

private:
    void buildDecorations();
    /// Moves a node to a design point in 1 s with the back-out easing; touches come back on at the
    /// end when `enablesTouches`.
    void slide(fl::Node* node, fl::Vec2 to, bool enablesTouches = false);
    void startLitterShow();
};
