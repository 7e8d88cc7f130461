// Choose_Plant: the plant kind choice of the planting level (flowers, fruit, vegetables). The three
// kind pictures fly in; a tapped one takes the top place, then the centre, the others leave to the
// sides, fireworks go off and the variety screen of that kind follows. The choice goes to `type`.
// Depends on app/GameLayer, app/GameState, the ZAV toolkit and the screens around it.
#pragma once

#include "app/GameLayer.h"

class ZAVImage;

class Choose_Plant : public GameLayer<Choose_Plant> {
public:
    static constexpr const char* kClassName = "Choose_Plant";
    static constexpr int kKindCount = 3;

    ZAVImage* background = nullptr;
    ZAVImage* backButton = nullptr;
    ZAVImage* kinds[kKindCount] = {}; // "Plant%d.png": 1 flowers, 2 fruit, 3 vegetables
    fl::Node* fireworks = nullptr;

    void Touch_Enabled();
    /// The fireworks over the chosen kind.
    void Particle_done(float dt = 0);
    /// To the variety screen.
    void Open_Level(float dt = 0);

protected:
    bool touchesAtStart() const override { return false; }
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
        demoClass::showMore();
    }
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    fl::Scene* backScene() override;

private:
    void choose(int kind);
};
