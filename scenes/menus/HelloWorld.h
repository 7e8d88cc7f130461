// HelloWorld: the main menu screen. For now a named, empty screen that follows the shared skeleton (host
// requests, analytics, back key); its play comes with the screen's own work.
#pragma once

#include "app/GameLayer.h"

class HelloWorld : public GameLayer<HelloWorld> {
public:
    static constexpr const char* kClassName = "HelloWorld";

protected:
    bool allowsPromotionPopup() const override { return true; }
    void onBackKey() override { demoClass::getInstance(); }
};
