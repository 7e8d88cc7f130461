// demoClass: the game's requests to the host activity (promotion, advertising, sharing, language),
// each a static operation that hands the request to the installed host and returns at once.
// The host squeeze entry points are declared here too; they are defined with the squeeze itself.
#pragma once

class demoClass {
public:
    /// The name of the screenshot the share request names (in the writable directory).
    static constexpr const char* ShareFileName = "Image_Save.png";
    /// Settings-store key of the video-ad availability written by the host's video-ad callbacks.
    static constexpr const char* AdColonyAvailableKey = "isAdColonyAdAvailable";

    static void ZAVPromotion_ShowMoreButton();                  // showMore
    static void ZAVPromotion_HideMoreButton();                  // hideMore
    static void ZAVPromotion_ShowHomeScreenPopup(bool allowed); // mainScreenTrue / mainScreenFalse
    static void ShowFullScreenAd();                             // showInterstitialAd
    static void Open_Share_Sheet();                             // SaveImageAndroidJNI "Image_Save.png"
    static void Show_Banner();                                  // getAd, then adshow
    static void Hide_Banner();                                  // getAd, then adhide
    static void My_LanguageCodeIs(int code);                    // call_multilang "%d"
    static void ShowAdColonyAd();                               // showAdColonyVideoAd
    /// The stored "isAdColonyAdAvailable" value (false when absent); asks the host nothing.
    static bool isAdcolonyAdAvailable();

    // Direct calls some scenes make instead of going through the operations above.
    static void showMore();
    static void hideMore();
    static void mainScreenFalse();
    static void getInstance();

    /// Applies the last squeeze percentage to the running scene.
    static void ScaleMyView_Global();
    /// The host's squeeze callback: text holds the percentage of the screen height the game may use.
    static void hostScaleCallback(const char* text);
};
