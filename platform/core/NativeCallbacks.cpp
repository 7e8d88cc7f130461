// Native callbacks: what the game does when the host calls back.
#include "platform/core/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "engine/storage/Settings.h"
#include "platform/core/Host.h"
#include "platform/core/demoClass.h"

namespace platform {
namespace {

// Each callback does its own work first and notes itself with the host last. The two video-ad
// callbacks share this helper, which stores one flag and flushes it at once. That flag is how
// their news reaches the game: demoClass::isAdcolonyAdAvailable reads the same key later.
void storeAdColonyAvailable(bool available) {
    fl::Settings& settings = fl::Settings::instance();
    settings.setBool(demoClass::AdColonyAvailableKey, available);
    settings.flush();
}

} // namespace

void ScaleMyView(const char* text) {
    // A null text becomes an empty one, which parsePercentage rejects: the scene keeps its scale,
    // yet the callback is still noted.
    const char* value = text ? text : "";
    demoClass::hostScaleCallback(value);
    host().noteCallback("ScaleMyView", value);
}

void saveShareCallback() {
    fl::Log::write("Sharing Done");
    host().noteCallback("saveShareCallback", "");
}

void isAdColonyAdAvailable() {
    host().showMessageBox("AdColony ad Available", "AdColony ad Available");
    storeAdColonyAvailable(true);
    host().noteCallback("isAdColonyAdAvailable", "");
}

void AdColonyVideoShown() {
    host().showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeAdColonyAvailable(false);
    host().noteCallback("AdColonyVideoShown", "");
}

// Names are compared exactly, case included, so "scalemyview" gives false.
bool runNativeCallback(const std::string& name, const std::string& argument) {
    if (name == "ScaleMyView")
        ScaleMyView(argument.c_str());
    else if (name == "saveShareCallback")
        saveShareCallback();
    else if (name == "isAdColonyAdAvailable")
        isAdColonyAdAvailable();
    else if (name == "AdColonyVideoShown")
        AdColonyVideoShown();
    else
        return false;
    return true;
}

} // namespace platform
