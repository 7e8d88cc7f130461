// Level_screen: the level list screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Level_screen : public GameLayer<Level_screen> {
public:
    static constexpr const char* kClassName = "Level_screen";

protected:
    void earlyHostRequests() override {
        demoClass::ZAVPromotion_ShowMoreButton();
        demoClass::ShowFullScreenAd();
    }
    fl::Scene* backScene() override;
};
