// Plant_Watering_View: the watering job (level 3). Nine drooping flowers stand in three rows of soil
// mounds. First the child taps away six small creatures; at the touch-up after the sixth a watering
// can slides in, and the child drags it over the flowers: each flower under the can turns from its
// sad picture into its happy one in 26 steps and sparkles when it is done. One more drag after the
// ninth ends the job with star particles and a spoken thank-you; the level-complete screen follows
// 2 s later. A white sparrow hops between perches when tapped; clouds and a blue bird cross the sky.
// The frame around the play (back-to-levels button, back key, level-complete screen) is SceneFrame's.
// Positions and timings are tables in Plant_Watering_View.cpp.
// Depends on scenes/frame (MiniGame, JobMotion), GardenMotion and the toolkit.
#pragma once

#include "scenes/frame/MiniGame.h"

#include <array>

class ZAVImage;
class ZAVParticle;

class Plant_Watering_View : public MiniGame<Plant_Watering_View> {
public:
    static constexpr const char* kClassName = "Plant_Watering_View";
    static constexpr int kFlowerCount = 9;
    static constexpr int kCreatureCount = 6;
    /// Opacity steps of 10 before the step that finishes a flower.
    static constexpr int kWateringSteps = 26;

    /// One crossing of the fly (twice in all), the big red bug (twice) and the small red bug.
    void flyMoveRandom(float dt);
    void RedBigBugMoveRandom(float dt);
    void RedSmallBugMoveRandom(float dt);
    /// The sparrow flies in to a perch drawn afresh.
    void sperrowArrival(float dt);
    /// The sparrow sits on its first perch / on its second one.
    void sperrowSittingStep1(float dt);
    void sperrowSittingStep2(float dt);
    /// The spoken prompt, 0.8 s after the start.
    void bugSoundEffect(float dt);
    /// The can's idle wobble, once it stands upright again.
    void canWobble();

    // --- read-outs of the job's state --------------------------------------------------------------
    int creaturesTapped() const { return tapped_; }
    bool canHeld() const { return canHeld_ == 1; }
    bool soundMayStart() const { return soundMayStart_; }
    /// Flower k (1 to 9): whether its happy picture was seen fully opaque by the completion test.
    bool flowerDone(int k) const { return flowerDone_.at(k - 1) == 1; }
    /// Opacity of flower k's happy picture (0 at the start, 255 when it is done).
    int happyOpacity(int k) const;
    /// 0 flying away, 1 on its first perch, 2 hopping, 3 on its second perch.
    int sparrowState() const { return sparrowState_; }
    int sparrowPerch() const { return perch_; }
    /// Whether the job has ended (the thank-you has played).
    bool finished() const { return finished_; }

protected:
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;
    CompleteStyle completeStyle() const override {
        CompleteStyle c;
        c.burstsTogether = true;
        return c;
    }

private:
    void placeFlowers();
    void placeCreatures();
    void placeCan();
    void tapCreatures(fl::Vec2 p);
    void tapSparrow();
    void waterFlowers();
    void checkCompletion();
    void bringCan();
    void releaseCan();
    /// The can's way back to its stand: [wait; move to (900, 356) in `seconds`].
    void canToStand(float wait, float seconds);

    std::array<ZAVImage*, kFlowerCount> mound_{};
    std::array<ZAVImage*, kFlowerCount> happy_{};
    std::array<ZAVImage*, kFlowerCount> sad_{};
    std::array<ZAVImage*, kCreatureCount> blast_{};
    ZAVImage* fly_ = nullptr;
    ZAVImage* hand_ = nullptr;
    ZAVImage* bigBug_ = nullptr;
    ZAVImage* smallBug_ = nullptr;
    ZAVImage* ayal_ = nullptr;
    ZAVImage* eyal1_ = nullptr;
    ZAVImage* eyal2_ = nullptr;
    ZAVImage* sparrow_ = nullptr;
    ZAVImage* blueBird_ = nullptr;
    ZAVImage* can_ = nullptr;
    ZAVImage* canArea_ = nullptr;
    ZAVParticle* water_ = nullptr;

    int tapped_ = 0;
    int canHeld_ = 0;
    bool soundMayStart_ = true;
    std::array<int, kFlowerCount> flowerDone_{};
    int flyDirection_ = 0, bigBugDirection_ = 0, smallBugDirection_ = 0;
    int sparrowState_ = 0;
    int perch_ = 0;
    bool finished_ = false;
    unsigned ambience_ = 0, flyBuzz_ = 0, bugChatter_ = 0, watering_ = 0;
};
