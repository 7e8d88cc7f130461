// Choose_Plant: the plant kind choice screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Choose_Plant : public GameLayer<Choose_Plant> {
public:
    static constexpr const char* kClassName = "Choose_Plant";

protected:
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
        demoClass::showMore();
    }
    fl::Scene* backScene() override;
};
