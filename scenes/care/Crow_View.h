// Crow_View: the crows and weather screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Crow_View : public GameLayer<Crow_View> {
public:
    static constexpr const char* kClassName = "Crow_View";

protected:
    void earlyHostRequests() override {
        demoClass::mainScreenFalse();
    }
    fl::Scene* backScene() override;
};
