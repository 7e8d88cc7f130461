// Choose_Flower: the plant variety choice screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Choose_Flower : public GameLayer<Choose_Flower> {
public:
    static constexpr const char* kClassName = "Choose_Flower";

protected:
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
        demoClass::showMore();
    }
    fl::Scene* backScene() override;
};
