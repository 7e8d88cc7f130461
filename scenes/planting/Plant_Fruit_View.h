// Plant_Fruit_View: the fruit planting screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Plant_Fruit_View : public GameLayer<Plant_Fruit_View> {
public:
    static constexpr const char* kClassName = "Plant_Fruit_View";

protected:
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
    }
    fl::Scene* backScene() override;
};
