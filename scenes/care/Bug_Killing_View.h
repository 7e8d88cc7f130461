// Bug_Killing_View: the bug spraying screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class Bug_Killing_View : public GameLayer<Bug_Killing_View> {
public:
    static constexpr const char* kClassName = "Bug_Killing_View";

protected:
    fl::Scene* backScene() override;
};
