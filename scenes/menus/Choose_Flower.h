// Choose_Flower: the variety choice of the kind in `type`: five flowers growing out of the middle,
// five fruits falling from the top and tumbling into place, or six vegetables on a turning ring. A
// tapped variety goes to the centre while the others leave, fireworks go off and the planting
// screen of that kind follows. The choice goes to `Flower_Type`, `Fruit_Type` or `Veg_Type`.
// Depends on app/GameLayer, app/GameState, the ZAV toolkit and the screens around it.
#pragma once

#include "app/GameLayer.h"

class ZAVImage;

class Choose_Flower : public GameLayer<Choose_Flower> {
public:
    static constexpr const char* kClassName = "Choose_Flower";
    static constexpr int kMaxVarieties = 6;
    /// How many varieties kind `kind` offers (1 flowers: 5, 2 fruit: 5, 3 vegetables: 6; 0 otherwise).
    static int varietiesOf(int kind);

    ZAVImage* background = nullptr;
    ZAVImage* backButton = nullptr;
    ZAVImage* varieties[kMaxVarieties] = {}; // "Plant_Type<type>_%d.png", in number order
    int varietyCount = 0;                    // 5 flowers, 5 fruits, 6 vegetables, 0 for any other kind
    fl::Node* fireworks = nullptr;

    void Touch_Enabled();
    /// The fireworks over the chosen variety.
    void Particle_done(float dt = 0);
    /// To the planting screen of the kind.
    void Open_Level(float dt = 0);
    /// One step of the vegetable ring (every 2 s).
    void anim(float dt = 0);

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
    void buildFlowers();
    void buildFruit();
    void buildVegetables();
    void chooseVegetable(int number);
    void chooseFlowerOrFruit(int number);
};
