// Crow_View: the crows and weather job (level 1), open-ended play. Three crows fly in one after the
// other, settle on the corn and peck at it; a tap startles a crow onto its perch, a second tap chases
// it away, and it comes back a few seconds later. Three weather buttons at the bottom switch the sky
// between sun, night and rain with cross-fades, a rising and setting sun or moon and drifting clouds;
// in the rain the child drags the rain clouds sideways. No goal and no board: the child leaves by the
// frame's back-to-levels button or the back key.
// Every crow runs the same cycle over its own row of a table (Crow_View.cpp): one set of methods, and
// the named entry points the timers call (crow1Arrival ...) hand them the crow's row.
// Depends on scenes/frame (MiniGame, JobMotion), the menus' press pulse (MenuMotion), the toolkit and
// the host bridge.
#pragma once

#include "scenes/frame/MiniGame.h"

#include <array>

class ZAVButton;
class ZAVButtonImage;
class ZAVImage;
class ZAVParticle;

class Crow_View : public MiniGame<Crow_View> {
public:
    static constexpr const char* kClassName = "Crow_View";
    static constexpr int kCrowCount = 3;
    static constexpr int kRainCloudCount = 3;

    enum Weather { Sun = 1, Night = 2, Rain = 3 };
    /// What a crow is doing.
    enum CrowState { Away = 0, Pecking = 1, Startled = 2, Perched = 3 };

    // --- the crows' timers: each hands its crow's row to the shared cycle below ----------------------
    void crow1Arrival(float dt) { arrival(0); }
    void crow2Arrival(float dt) { arrival(1); }
    void crow3Arrival(float dt) { arrival(2); }
    void crow1SittingStep1(float dt) { sittingStep1(0); }
    void crow2SittingStep1(float dt) { sittingStep1(1); }
    void crow3SittingStep1(float dt) { sittingStep1(2); }
    void crow1SittingStep2(float dt) { sittingStep2(0); }
    void crow2SittingStep2(float dt) { sittingStep2(1); }
    void crow3SittingStep2(float dt) { sittingStep2(2); }
    void cornEating1(float dt) { cornEating(0); }
    void cornEating2(float dt) { cornEating(1); }
    void cornEating3(float dt) { cornEating(2); }

    // --- weather --------------------------------------------------------------------------------------
    /// The three weather buttons.
    void sunMethod(fl::Ref* sender);
    void moonMethod(fl::Ref* sender);
    void rainMethod(fl::Ref* sender);
    /// The end of the 7 s lock after a change: the buttons of the other two weathers come back.
    void setButtonEvents(float dt);
    /// The spoken prompt, 0.8 s after creation.
    void weatherSoundEffect(float dt);

    // --- read-outs of the job's state --------------------------------------------------------------
    int weather() const { return weather_; }
    /// crow is 1 to 3.
    int crowState(int crow) const { return crowState_.at(crow - 1); }
    int resumeFlag() const { return resume_; }
    int dragFlag() const { return drag_; }
    int draggedTag() const { return draggedTag_; }
    /// The sprite of crow 1 to 3 (they all show the same pictures).
    fl::Node* crowNode(int crow) const;

protected:
    void earlyHostRequests() override;
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;

private:
    // The crows' cycle; i is 0 to 2.
    void arrival(int i);
    void sittingStep1(int i);
    void sittingStep2(int i);
    void cornEating(int i);
    /// A tap on crow i in state 1 or 3; true when the touch goes no further (it chased a crow away).
    bool startle(int i);

    void placeScenery();
    void placeRainClouds();
    void placeCornAndCrows();
    void placeWeatherButtons();
    /// What every change of weather does first: the click, the new weather, the squash, the drag let
    /// go, and the ambience of the new weather.
    void beginChange(int weather);
    /// What every change does last: all buttons locked, unlocked 7 s from now (afresh each time).
    void lockButtons();
    /// The rain clouds drift off to the left and wait, hidden, at their start.
    void rainCloudsLeave();
    /// The cloud settles where it is and sways 20 points either side.
    void settleCloud(ZAVImage* cloud);
    ZAVImage* rainCloudTagged(int tag) const;
    std::array<ZAVImage*, 3> sunClouds() const { return {sunCloud1_, sunCloud2_, sunCloud3_}; }

    // Scenery, in drawing order.
    ZAVImage* sunSky_ = nullptr;
    ZAVImage* nightSky_ = nullptr;
    ZAVImage* rainSky_ = nullptr;
    ZAVImage* ground_ = nullptr;
    ZAVImage* rays_ = nullptr;
    ZAVImage* sunCloud1_ = nullptr;
    ZAVImage* sunCloud2_ = nullptr;
    ZAVImage* sun_ = nullptr;
    ZAVImage* sunCloud3_ = nullptr;
    ZAVImage* bigStar_ = nullptr;
    ZAVImage* twinkle_ = nullptr;
    ZAVImage* nightShade_ = nullptr;
    ZAVImage* moon_ = nullptr;
    ZAVParticle* nightStars_ = nullptr;
    std::array<ZAVImage*, kRainCloudCount> rainCloud_{};
    std::array<ZAVImage*, kCrowCount> corn_{};
    std::array<ZAVParticle*, kCrowCount> dust_{};
    std::array<ZAVImage*, kCrowCount> crow_{};
    ZAVButtonImage* sunButton_ = nullptr;
    ZAVButtonImage* nightButton_ = nullptr;
    ZAVButtonImage* rainButton_ = nullptr;

    // The job's state: plain integers, as the state tests read them.
    int weather_ = Sun;
    int resume_ = 1;
    std::array<int, kCrowCount> crowState_{};
    int drag_ = 0;
    int draggedTag_ = 0;
    unsigned gardenSound_ = 0, nightSound_ = 0, rainSound_ = 0, thunderSound_ = 0, peckSound_ = 0;
    std::array<unsigned, kCrowCount> crowSound_{};
};
