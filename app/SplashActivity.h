// SplashActivity: the maker's artwork with a play sign; a touch-up on the play sign starts the
// background music for the life of the process and opens the main menu at once.
#pragma once

#include "app/GameLayer.h"
#include "engine/scene/Sprite.h"

class SplashActivity : public GameLayer<SplashActivity> {
public:
    static constexpr const char* kClassName = "SplashActivity";

    fl::Size windowSize;
    fl::Sprite* splash = nullptr;
    fl::Sprite* playSign = nullptr;
    float scaleX = 0, scaleY = 0;

protected:
    bool build() override;
    bool reportsScreen() const override { return false; }
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;
    void onBackKey() override;
};
