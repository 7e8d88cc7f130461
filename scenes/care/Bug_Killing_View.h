// Bug_Killing_View: the bug spraying job (level 6), free play. Fourteen creatures wander, crawl, pop
// up and patrol over the garden; every tap on one squashes it with its own tinted germ blast and
// sound and throws it out of the picture, and most come back by their own timers. No goal, no
// counter, no level-complete screen: the child leaves with the back-to-levels button or the back key.
// The frame around the play is SceneFrame's. The creature tables are in Bug_Killing_View.cpp.
// Depends on scenes/frame (MiniGame, JobMotion), GardenMotion and the toolkit.
#pragma once

#include "scenes/frame/MiniGame.h"

#include <array>

class ZAVImage;

class Bug_Killing_View : public MiniGame<Bug_Killing_View> {
public:
    static constexpr const char* kClassName = "Bug_Killing_View";
    static constexpr int kCreatureCount = 14;

    /// The creatures' timers: one crossing, path, pop-up, landing or patrol each.
    void flyMoveRandom(float dt);
    void beeMoveRandom(float dt);
    void buterflyMoveRandom(float dt);
    void spiderMoveRandom(float dt);
    void wormsRandom(float dt);
    void RedBigBugMoveRandom(float dt);
    void RedSmallBugMoveRandom(float dt);
    void spongyMoveRandom(float dt);
    void greenBugRandom1(float dt);
    void greenBugRandom2(float dt);
    void pinkBugRandom1(float dt);
    void pinkBugRandom2(float dt);
    void greenSmallBugRandom(float dt);
    /// The blast frames on the blast sprite of the last creature hit.
    void blastAnim();

    // --- read-outs ------------------------------------------------------------------------------------
    /// 1 to 14 in tap order (0 before the first hit).
    int lastCreatureHit() const { return lastHit_; }
    int spiderPath() const { return spiderPath_; }
    int greenBug1Spot() const { return greenSpot_; }
    int eyalBugSpot() const { return eyalSpot_; }
    int pinkBug1Mode() const { return pinkMode_; }

protected:
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;

private:
    void placeCreatures();

    std::array<ZAVImage*, kCreatureCount> blast_{};
    ZAVImage* fly_ = nullptr;
    ZAVImage* bee_ = nullptr;
    ZAVImage* butterfly_ = nullptr;
    ZAVImage* spider_ = nullptr;
    ZAVImage* worm_ = nullptr;
    ZAVImage* bigBug_ = nullptr;
    ZAVImage* smallBug_ = nullptr;
    ZAVImage* spongy_ = nullptr;
    ZAVImage* greenBug1_ = nullptr;
    ZAVImage* greenBug2_ = nullptr;
    ZAVImage* eyal_ = nullptr;
    ZAVImage* pinkBug1_ = nullptr;
    ZAVImage* pinkBug2_ = nullptr;
    ZAVImage* blueBug_ = nullptr;
    ZAVImage* hand_ = nullptr;
    ZAVImage* blueBird_ = nullptr;

    int flyDirection_ = 1, beeDirection_ = 1, bigBugDirection_ = 1, smallBugDirection_ = 1;
    int butterflyDirection_ = 0, spongyDirection_ = 0;
    int spiderPath_ = 0, greenSpot_ = 0, eyalSpot_ = 0, pinkMode_ = 0;
    int lastHit_ = 0;
    unsigned flyBuzz_ = 0, bugChatter_ = 0;
};
