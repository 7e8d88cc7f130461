// The Java side the JNI host talks to: class paths and the signatures of the methods it calls.
// Every Java name the bridge depends on is in this one file. The native callbacks are declared by
// org.florimbo.host.AndroidJNI (see JniExports.cpp, whose function names follow that class).
//
// Java host contract (all methods static unless noted):
//   HostActivity:    Object showMore(), Object hideMore(), Object mainScreenTrue(),
//                    Object mainScreenFalse(), Object getInstance(), Object getAd(),
//                    void call_multilang(String), void showMessageBox(String title, String text);
//                    instance methods void adshow(), void adhide() on the object getAd() returns.
//   AndroidJNI:      void SaveImageAndroidJNI(String fileName);
//                    native void ScaleMyView(String), saveShareCallback(), isAdColonyAdAvailable(),
//                    AdColonyVideoShown().
//   EngineActivity:  void showInterstitialAd()
//   VideoAdActivity: void showAdColonyVideoAd()
//   Analytics:       void setTrackerWithTrackingId(String), void sendScreen(String)
// The native callbacks run on the thread the Java side calls from and use the game's state and its
// settings store unguarded, so the host makes them on the engine's thread (GLSurfaceView.queueEvent
// on Android), as ScaleMyView in any case requires.
// The object-result methods are declared to return java.lang.Object (the activity, whose value the
// game ignores), so the host may name its activity class as it likes.
#pragma once

#include <string>

namespace platform {

struct JniClasses {
    std::string hostActivity = "org/florimbo/host/HostActivity";
    std::string bridge = "org/florimbo/host/AndroidJNI";
    std::string engineActivity = "org/florimbo/host/EngineActivity";
    std::string videoAdActivity = "org/florimbo/host/VideoAdActivity";
    std::string analytics = "org/florimbo/host/Analytics";
};

namespace jni_signature {
inline constexpr const char* ObjectResult = "()Ljava/lang/Object;";
inline constexpr const char* NoResult = "()V";
inline constexpr const char* OneString = "(Ljava/lang/String;)V";
inline constexpr const char* TwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
} // namespace jni_signature

} // namespace platform
