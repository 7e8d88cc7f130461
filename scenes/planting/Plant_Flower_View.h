// Plant_Flower_View: the flower planting screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Plant_Flower_View : public GameLayer<Plant_Flower_View> {
public:
    static constexpr const char* kClassName = "Plant_Flower_View";

protected:
    fl::Scene* backScene() override;
};
