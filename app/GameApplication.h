// GameApplication: the game's answer to the engine's lifecycle. At launch it sets up analytics, the
// design canvas, the sound player and the settings store and runs the splash; going to the background
// and back stops and restarts the animation loop and, with the sound switched on, silences and
// restores both volumes.
#pragma once

#include "engine/runtime/Application.h"

#include <string>

class GameApplication : public fl::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The analytics property id: the settings-store value "Analytics_Property_Id" when one is stored
    /// (form "UA-" eight digits "-" one digit), else the game's default.
    static std::string analyticsPropertyId();
    static constexpr const char* kDefaultAnalyticsId = "UA-00000000-1";
};
