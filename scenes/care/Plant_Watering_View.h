// Plant_Watering_View: the watering screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Plant_Watering_View : public GameLayer<Plant_Watering_View> {
public:
    static constexpr const char* kClassName = "Plant_Watering_View";

protected:
    fl::Scene* backScene() override;
};
