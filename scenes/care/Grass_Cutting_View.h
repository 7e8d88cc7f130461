// Grass_Cutting_View: the lawn mowing screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Grass_Cutting_View : public GameLayer<Grass_Cutting_View> {
public:
    static constexpr const char* kClassName = "Grass_Cutting_View";

protected:
    fl::Scene* backScene() override;
};
