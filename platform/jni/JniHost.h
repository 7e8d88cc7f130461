// JniHost: the host reached through the Java native interface (an Android activity, or any JVM).
// Each request looks its static method up by class, name and signature at the moment of the call,
// in the calling thread's environment; nothing is cached but the JavaVM. A missing class ends the
// request quietly; a missing method (or one declared with another signature), a thread the VM does
// not know, or a Java exception ends it with one "host:" log line naming it. The game goes on.
#pragma once

#include "platform/core/Host.h"
#include "platform/jni/JniClasses.h"

#include <jni.h>

#include <initializer_list>

namespace platform {

/// The VM the library was loaded into (stored by JNI_OnLoad); null before that.
JavaVM* javaVM();
void setJavaVM(JavaVM* vm);

class JniHost final : public Host {
public:
    explicit JniHost(JniClasses classes = {});

    const JniClasses& classes() const { return classes_; }

    void showMore() override;
    void hideMore() override;
    void mainScreen(bool allowed) override;
    void getInstance() override;
    void showInterstitialAd() override;
    void saveImage(const std::string& fileName) override;
    void setTrackerWithTrackingId(const std::string& id) override;
    void sendScreen(const std::string& name) override;
    void showBanner() override;
    void hideBanner() override;
    void callMultilang(const std::string& code) override;
    void showAdColonyVideoAd() override;
    /// HostActivity.showMessageBox(String title, String text).
    void showMessageBox(const std::string& title, const std::string& text) override;
    /// The Java side made the callback itself: nothing to tell it.
    void noteCallback(const std::string& name, const std::string& argument) override {}

private:
    enum class Result { Void, Object };
    void callStatic(const std::string& className, const char* method, const char* signature, Result result,
                    std::initializer_list<const char*> arguments = {});
    void callOnAd(const char* method);

    JniClasses classes_;
};

} // namespace platform
