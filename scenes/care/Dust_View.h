// Dust_View: the garden clean-up screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Dust_View : public GameLayer<Dust_View> {
public:
    static constexpr const char* kClassName = "Dust_View";

protected:
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
    }
    fl::Scene* backScene() override;
};
