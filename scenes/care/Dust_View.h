// Dust_View: the garden clean-up job (level 5). Eleven pieces of litter in one of three layouts go
// into the dustbin at the lower left, the hanging spider is pulled into it too, the fly and the bee
// are tapped out of the air and the bug, the ant and the small insect are squashed; a crow comes by
// twice and may be tapped away. When all of it is done a yellow celebration plays and, 2 s later, the
// level-complete screen opens. The frame around the play (back-to-levels button, back key,
// level-complete screen) is SceneFrame's. Positions and timings are tables in Dust_View.cpp.
// Depends on scenes/frame (MiniGame), the menus' press pulse (MenuMotion), the toolkit and the host
// bridge.
#pragma once

#include "scenes/frame/MiniGame.h"

#include <array>

class ZAVImage;
class ZAVParticle;
namespace fl {
class Sprite;
}

class Dust_View : public MiniGame<Dust_View> {
public:
    static constexpr const char* kClassName = "Dust_View";
    static constexpr int kLitterCount = 11;

    /// Swaps in the open back part of the bin; no litter or spider can be picked while it is open.
    void Open_DustBin();
    /// Swaps the closed back part back in.
    void Close_DustBin();
    /// One crossing of the fly (8 s) / the bee (10 s) to the other edge at a random height.
    void flyMoveRandom(float dt);
    void beeMoveRandom(float dt);
    /// The bug's two-frame wriggle.
    void Move_Insect(float dt);
    /// End of each leg of the bug's patrol: mirrors it and starts the way back every other time.
    void Flip_Bug();
    /// The crow's two landings, and the end of each flight.
    void Move_Crow(float dt);
    void Stop_Crow(float dt);
    /// Squash effect at the touch point: 0 the bug, 1 the ant, 2 the insect.
    void BlastAnimation(int kind);

    // --- read-outs of the job's state --------------------------------------------------------------
    /// 1, 2 or 3, chosen at creation.
    int litterLayout() const { return layout_; }
    /// 0 lying, 1 held, 2 in the bin; item is 1 to 11.
    int litterState(int item) const { return litterState_.at(item - 1); }
    /// 2 closed, 1 open.
    int lidState() const { return lid_; }
    /// 0 and 1: a flight still to come; 2: the crow can be tapped away.
    int crowState() const { return crowState_; }
    bool spiderBinned() const { return spiderBinned_ == 1; }
    /// Whether the completion test has passed.
    bool finished() const { return insectSquashed_ == 100; }

protected:
    void earlyHostRequests() override { demoClass::mainScreenFalse(); }
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;

private:
    void placeSprites();
    void placeLitter();
    void startLife();
    void placeHandHint();
    void hideHandHint();
    void startBugPatrol();
    void checkCompletion();
    /// Litter let go under the back-to-levels button moves out beside it, where a finger reaches it.
    void clearOfBackToLevels(ZAVImage* item);
    /// A caught flyer spins and falls out of the window.
    void knockDown(ZAVImage* flyer, fl::Vec2 p);

    // Sprites, in drawing order.
    ZAVImage* sky_ = nullptr;
    ZAVImage* rays_ = nullptr;
    ZAVImage* sun_ = nullptr;
    ZAVImage* cloud1_ = nullptr;
    ZAVImage* cloud2_ = nullptr;
    ZAVImage* background_ = nullptr;
    ZAVImage* binBack_ = nullptr;
    std::array<ZAVImage*, kLitterCount> litter_{};
    ZAVImage* bush_ = nullptr;
    ZAVImage* spider_ = nullptr;
    ZAVImage* binTop_ = nullptr;
    ZAVImage* dropTarget_ = nullptr;
    ZAVImage* ant_ = nullptr;
    ZAVImage* bug_ = nullptr;
    fl::Sprite* blast_ = nullptr;
    ZAVImage* insect_ = nullptr;
    ZAVImage* fly_ = nullptr;
    ZAVImage* bee_ = nullptr;
    ZAVImage* crow_ = nullptr;
    ZAVImage* hand_ = nullptr;
    ZAVParticle* celebration_ = nullptr;

    // The job's state: plain integers, as the state tests read them.
    std::array<int, kLitterCount> litterState_{};
    int lid_ = 0;
    int crowState_ = 0;
    int flyDirection_ = 0, beeDirection_ = 0;
    int bugFlip_ = 0;
    int flyCaught_ = 0, beeCaught_ = 0, bugSquashed_ = 0, antSquashed_ = 0, insectSquashed_ = 0;
    int spiderBinned_ = 0;
    unsigned crowSound_ = 0, beeBuzz_ = 0, bugChatter_ = 0;
    int layout_ = 0;
    fl::Vec2 touchStart_; // where the finger came down, to tell a drag from a tap
};
