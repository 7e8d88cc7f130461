// GameApplication: launch steps in their fixed order.
#include "app/GameApplication.h"

#include "app/GameState.h"
#include "app/SplashActivity.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/storage/Settings.h"
#include "platform/core/GoogleAnalytics.h"

#include <regex>

// Prepares the game at launch, then stops or restarts the animation loop as the game leaves and
// regains the foreground. The analytics id is read from the settings store, and the design canvas
// is fixed before the first scene is built, because that scene reads the window size to place its
// sprites. The two background handlers share the music switch with the scenes, so they touch the
// volumes only while it is 1.
std::string GameApplication::analyticsPropertyId() {
    std::string id = fl::Settings::instance().getString("Analytics_Property_Id", kDefaultAnalyticsId);
    static const std::regex form("UA-[0-9]{8}-[0-9]");
    // The whole string has to match, so "UA-12345678-1" is kept while "UA-12345678-12" or an empty
    // value gives the default.
    return std::regex_match(id, form) ? id : std::string(kDefaultAnalyticsId);
}

bool GameApplication::applicationDidFinishLaunching() {
    fl::Director& director = fl::Director::instance();
    fl::Settings& settings = fl::Settings::instance();
    GoogleAnalytics::setTrackerWithTrackingId(analyticsPropertyId());
    fl::TextureCache::instance().removeAllTextures();
    // The view is the front end's: it has set the frame size already. The canvas stretches over it.
    director.setDesignResolutionSize({1024, 768});
    fl::SoundPlayer& sound = fl::SoundPlayer::instance();
    for (const char* file : {"BG.m4a", "Rain.m4a", "Flying_Bee.m4a"}) sound.preloadEffect(file);
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(SplashActivity::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    fl::Director::instance().stopAnimation();
    if (music == 1) {
        fl::SoundPlayer::instance().setBackgroundMusicVolume(0.0f);
        fl::SoundPlayer::instance().setEffectsVolume(0.0f);
    }
}

void GameApplication::applicationWillEnterForeground() {
    fl::Director::instance().startAnimation();
    if (music == 1) {
        fl::SoundPlayer::instance().setBackgroundMusicVolume(10.0f);
        fl::SoundPlayer::instance().setEffectsVolume(10.0f);
    }
}
