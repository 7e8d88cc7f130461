// Grass_Cutting_View: the lawn mowing job, three tools one after the other. The child sprays five
// creatures with the spray bottle, then drags the mower over the tall grass (a render texture that
// the cutter brush erases, alpha only) until 220 of the 221 cut points have been passed, then holds
// the garden shower; 5 s after the shower is first picked up the level-complete screen follows.
// The frame around the play (back-to-levels button, back key, level-complete screen) is SceneFrame's.
// Positions, timings and the cut points are tables in Grass_Cutting_View.cpp.
// Depends on scenes/frame (MiniGame), the toolkit (images, particles, actions, grid effects, frame
// animation) and the engine's RenderTexture.
#pragma once

#include "scenes/frame/MiniGame.h"

#include <array>
#include <vector>

class ZAVImage;
class ZAVParticle;
namespace fl {
class RenderTexture;
class Sprite;
} // namespace fl

class Grass_Cutting_View : public MiniGame<Grass_Cutting_View> {
public:
    static constexpr const char* kClassName = "Grass_Cutting_View";
    static constexpr int kCutPointCount = 221;
    static constexpr int kCreatureCount = 5;
    /// Cut points that must be passed (more than this many) to end the mowing.
    static constexpr int kCutPointsNeeded = 219;

    enum Tool { None = 0, Mower = 1, Shower = 2, Spray = 3 };

    /// One crossing of the fly (8 s) / the bee (10 s) to the other edge at a random height.
    void flyMoveRandom(float dt);
    void beeMoveRandom(float dt);
    /// Pink bug 1 lands on a random spot (a jump or a grow-and-vanish, by its mode).
    void pinkBugRandom1(float dt);
    /// One patrol of pink bug 2 (9 s each way) / the green bug (7 s each way).
    void pinkBugRandom2(float dt);
    void greenBugRandom2(float dt);
    /// Every frame: while the spray is held, creatures that touch its mist are hit.
    void bugCheckerMethod(float dt);
    /// The blast frames on the blast sprite of the last creature hit.
    void blastAnim();
    /// Repaints the lawn picture: background and tall grass, or the background alone after mowing.
    void setTexture();
    /// Stamps the cutter brush into the lawn picture as a hole (alpha only) at each point, in one pass.
    void drawtexture(const std::vector<fl::Vec2>& at);
    /// End of the level, 5 s after the shower was first picked up.
    void showerStopMethod(float dt);

    // --- read-outs of the job's state --------------------------------------------------------------
    int toolHeld() const { return tool_; }
    int creaturesSprayed() const { return sprayed_; }
    int cutPointsPassed() const { return cutPassed_; }
    int lastCreatureHit() const { return lastHit_; }
    int pinkBug1Mode() const { return pinkMode_; }
    bool soundMayStart() const { return soundMayStart_; }
    /// The lawn picture the mower cuts.
    fl::RenderTexture* lawn() const { return lawn_; }
    /// Stroke ends of the cutter brush, window points.
    fl::Vec2 strokeStart() const { return strokeStart_; }
    /// Brush stamps made since creation.
    int stampCount() const { return stamps_; }

protected:
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;
    CompleteStyle completeStyle() const override {
        CompleteStyle c;
        c.burstZ = 5000000;
        return c;
    }

private:
    void placeScenery();
    void placeCreatures();
    void placeTools();
    /// The spray test; `resting` when run by the per-frame check (a fly hit then stops every effect).
    void sprayTest(bool resting);
    void checkPhaseEnds();
    void starBurst();
    fl::Action* sprayJumps();

    ZAVImage* background_ = nullptr;
    ZAVImage* frontStrip_ = nullptr;
    ZAVImage* cutLawn_ = nullptr;
    ZAVImage* tallGrass_ = nullptr;
    fl::RenderTexture* lawn_ = nullptr;
    std::array<ZAVImage*, kCreatureCount> blast_{};
    ZAVImage* fly_ = nullptr;
    ZAVImage* bee_ = nullptr;
    ZAVImage* pinkBug1_ = nullptr;
    ZAVImage* pinkBug2_ = nullptr;
    ZAVImage* greenBug_ = nullptr;
    ZAVImage* spray_ = nullptr;
    ZAVImage* sprayArea_ = nullptr;
    ZAVParticle* sprayMist_ = nullptr;
    ZAVImage* mower_ = nullptr;
    ZAVImage* mowerArea_ = nullptr;
    fl::Sprite* brush_ = nullptr;
    std::array<ZAVImage*, kCutPointCount> cutPoint_{};
    ZAVImage* shower_ = nullptr;
    ZAVParticle* water_ = nullptr;

    int tool_ = 0;
    bool soundMayStart_ = true;
    int sprayed_ = 0;
    int lastHit_ = 0;
    int cutPassed_ = 0;
    int flyDirection_ = 1, beeDirection_ = 1;
    int pinkMode_ = 0; // drawn during creation, after the first landing
    bool sprayOver_ = false, mowingOver_ = false; // the spray and mowing phases have ended
    bool finished_ = false;
    int stamps_ = 0;
    fl::Vec2 strokeStart_, strokeEnd_;
    fl::Vec2 pinkHome_, greenHome_; // first places of pink bug 2 and the green bug: their patrols' middle
    unsigned flyBuzz_ = 0, beeBuzz_ = 0, spraySound_ = 0, wateringSound_ = 0, trimmerSound_ = 0;
};
