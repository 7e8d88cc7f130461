// Host: the activity the game runs beside (advertising, the more-games promotion, sharing, analytics).
// The game only ever asks; nothing the host answers is used. Three implementations: JNI (Android),
// desktop, and a recording one for tests. Depends on nothing but the standard library.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Host {
public:
    virtual ~Host() = default;

    // Requests, one per Java method the host offers (fire-and-forget).
    virtual void showMore() = 0;                                 // promotion button on
    virtual void hideMore() = 0;                                 // promotion button off
    virtual void mainScreen(bool allowed) = 0;                   // mainScreenTrue / mainScreenFalse
    virtual void getInstance() = 0;                              // host activity instance (result unused)
    virtual void showInterstitialAd() = 0;                       // full-screen advertisement
    virtual void saveImage(const std::string& fileName) = 0;     // SaveImageAndroidJNI: share the picture
    virtual void setTrackerWithTrackingId(const std::string& id) = 0;
    virtual void sendScreen(const std::string& name) = 0;        // analytics screen report
    virtual void showBanner() = 0;                               // getAd + adshow
    virtual void hideBanner() = 0;                               // getAd + adhide
    virtual void callMultilang(const std::string& code) = 0;     // call_multilang
    virtual void showAdColonyVideoAd() = 0;

    /// The platform's message box (used by the video-ad callbacks).
    virtual void showMessageBox(const std::string& title, const std::string& text) = 0;
    /// Called by the callback entry points after the game handled a native callback, for the host log.
    virtual void noteCallback(const std::string& name, const std::string& argument) = 0;
};

/// The host the game talks to; never null (a silent host until one is installed).
Host& host();
/// Installs the host (the process keeps it until another is installed).
void setHost(std::shared_ptr<Host> host);

} // namespace platform
