// demoClass requests: each one forwards to the installed host; nothing is waited for or returned.
#include "platform/core/demoClass.h"

#include "engine/storage/Settings.h"
#include "platform/core/Host.h"

#include <string>

// The class holds no state: a request looks up the installed host at the moment of the call, so a
// host installed later receives the requests made after that. The exception is
// isAdcolonyAdAvailable, which reads a stored flag instead of asking the host. Several operations
// are two names for one host request.
void demoClass::ZAVPromotion_ShowMoreButton() {
    platform::host().showMore();
}
void demoClass::ZAVPromotion_HideMoreButton() {
    platform::host().hideMore();
}
void demoClass::ZAVPromotion_ShowHomeScreenPopup(bool allowed) {
    platform::host().mainScreen(allowed);
}
void demoClass::ShowFullScreenAd() {
    platform::host().showInterstitialAd();
}
void demoClass::Open_Share_Sheet() {
    // Only the file name is handed over, no picture data.
    platform::host().saveImage(ShareFileName);
}
void demoClass::Show_Banner() {
    platform::host().showBanner();
}
void demoClass::Hide_Banner() {
    platform::host().hideBanner();
}
void demoClass::My_LanguageCodeIs(int code) {
    // The host takes text, so code 3 is sent as "3".
    platform::host().callMultilang(std::to_string(code));
}
void demoClass::ShowAdColonyAd() {
    platform::host().showAdColonyVideoAd();
}

bool demoClass::isAdcolonyAdAvailable() {
    return fl::Settings::instance().getBool(AdColonyAvailableKey, false);
}

void demoClass::showMore() {
    platform::host().showMore();
}
void demoClass::hideMore() {
    platform::host().hideMore();
}
void demoClass::mainScreenFalse() {
    platform::host().mainScreen(false);
}
void demoClass::getInstance() {
    platform::host().getInstance();
}
