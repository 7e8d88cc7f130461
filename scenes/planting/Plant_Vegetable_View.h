// Plant_Vegetable_View: the vegetable planting screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Plant_Vegetable_View : public GameLayer<Plant_Vegetable_View> {
public:
    static constexpr const char* kClassName = "Plant_Vegetable_View";

protected:
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
    }
    fl::Scene* backScene() override;
};
