// Native side of the JVM bridge test: installs hosts, reads the settings store and makes the game's
// requests on the test's behalf. It uses the bridge library's own singletons (host, settings, log).
#include "engine/base/Log.h"
#include "engine/storage/Settings.h"
#include "platform/core/GoogleAnalytics.h"
#include "platform/core/RecordingHost.h"
#include "platform/core/demoClass.h"
#include "platform/jni/JniHost.h"

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// Lets Java test code drive the native side through exported functions. An install call builds a
// JniHost from class names, wraps it in a RecordingHost and makes that the global host; a request
// then looks up an operation by name and runs the game's own entry point, and takeHostLog hands
// the recorded lines back to Java. This pointer links the two ends, so a host has to be installed
// before the requests whose lines are wanted. The settings and log queries go straight to their
// singletons.
std::shared_ptr<platform::RecordingHost> recorder;

std::string text(JNIEnv* env, jstring s) {
    // A null jstring becomes an empty string, because GetStringUTFChars needs a real one. The
    // characters are copied before they are released, so the result does not depend on the JVM's
    // buffer.
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

void install(platform::JniClasses classes) {
    // The recorder sits outside and the JniHost inside, so a request is noted as a line and also
    // forwarded to Java. A new install replaces the pointer, and lines not yet taken from the
    // earlier recorder are out of takeHostLog's reach.
    recorder =
        std::make_shared<platform::RecordingHost>(std::make_shared<platform::JniHost>(std::move(classes)));
    platform::setHost(recorder);
}

using Request = std::function<void(const std::string& argument)>;

const std::map<std::string, Request>& requests() {
    // Entries without a parameter ignore the argument. For ZAVPromotion_ShowHomeScreenPopup only
    // the exact text "true" means true, so "True" or "1" counts as false. My_LanguageCodeIs needs
    // text that starts with a number, since std::stoi throws otherwise.
    static const std::map<std::string, Request> table = {
        {"ZAVPromotion_ShowMoreButton", [](const std::string&) { demoClass::ZAVPromotion_ShowMoreButton(); }},
        {"ZAVPromotion_HideMoreButton", [](const std::string&) { demoClass::ZAVPromotion_HideMoreButton(); }},
        {"ZAVPromotion_ShowHomeScreenPopup",
         [](const std::string& a) { demoClass::ZAVPromotion_ShowHomeScreenPopup(a == "true"); }},
        {"ShowFullScreenAd", [](const std::string&) { demoClass::ShowFullScreenAd(); }},
        {"Open_Share_Sheet", [](const std::string&) { demoClass::Open_Share_Sheet(); }},
        {"Show_Banner", [](const std::string&) { demoClass::Show_Banner(); }},
        {"Hide_Banner", [](const std::string&) { demoClass::Hide_Banner(); }},
        {"My_LanguageCodeIs", [](const std::string& a) { demoClass::My_LanguageCodeIs(std::stoi(a)); }},
        {"ShowAdColonyAd", [](const std::string&) { demoClass::ShowAdColonyAd(); }},
        {"showMore", [](const std::string&) { demoClass::showMore(); }},
        {"hideMore", [](const std::string&) { demoClass::hideMore(); }},
        {"mainScreenFalse", [](const std::string&) { demoClass::mainScreenFalse(); }},
        {"getInstance", [](const std::string&) { demoClass::getInstance(); }},
        {"setTrackerWithTrackingId",
         [](const std::string& a) { GoogleAnalytics::setTrackerWithTrackingId(a); }},
        {"sendScreen", [](const std::string& a) { GoogleAnalytics::sendScreen(a); }},
        {"showMessageBox", [](const std::string& a) { platform::host().showMessageBox(a, a); }},
    };
    return table;
}

// The pointer leads into a static map that is not changed after it is built, so it stays valid
// after the return, on other threads too. Null means an unknown name.
const Request* find(const std::string& name) {
    auto it = requests().find(name);
    return it == requests().end() ? nullptr : &it->second;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_florimbo_hosttest_NativeHooks_openSettings(JNIEnv* env, jclass, jstring dir) {
    fl::Settings::instance().open(text(env, dir));
}

JNIEXPORT jboolean JNICALL Java_org_florimbo_hosttest_NativeHooks_storedBool(JNIEnv* env, jclass, jstring key,
                                                                             jboolean fallback) {
    return fl::Settings::instance().getBool(text(env, key), fallback) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_florimbo_hosttest_NativeHooks_logContains(JNIEnv* env, jclass,
                                                                              jstring t) {
    return fl::Log::contains(text(env, t)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_org_florimbo_hosttest_NativeHooks_logCount(JNIEnv* env, jclass, jstring t) {
    const std::string wanted = text(env, t);
    jint n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& line : fl::Log::lines())
        if (line.find(wanted) != std::string::npos) ++n;
    return n;
}

JNIEXPORT void JNICALL Java_org_florimbo_hosttest_NativeHooks_useJniHost(JNIEnv* env, jclass,
                                                                         jstring hostActivity, jstring bridge,
                                                                         jstring engineActivity,
                                                                         jstring videoAdActivity,
                                                                         jstring analytics) {
    // Null arguments turn into empty names through text(), so a caller who wants the values
    // JniClasses starts with has to use useDefaultJniHost.
    platform::JniClasses classes;
    classes.hostActivity = text(env, hostActivity);
    classes.bridge = text(env, bridge);
    classes.engineActivity = text(env, engineActivity);
    classes.videoAdActivity = text(env, videoAdActivity);
    classes.analytics = text(env, analytics);
    install(std::move(classes));
}

JNIEXPORT void JNICALL Java_org_florimbo_hosttest_NativeHooks_useDefaultJniHost(JNIEnv*, jclass) {
    install(platform::JniClasses{});
}

JNIEXPORT jobjectArray JNICALL Java_org_florimbo_hosttest_NativeHooks_takeHostLog(JNIEnv* env, jclass) {
    // The lines are copied before clear() empties the recorder, so each call returns what came
    // since the last take or install. With no host installed the result is an empty array, not
    // null.
    std::vector<std::string> lines = recorder ? recorder->lines() : std::vector<std::string>{};
    if (recorder) recorder->clear();
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    // NewObjectArray returns null when it fails. The loop is then skipped and null goes back to
    // Java with the exception still pending.
    for (size_t i = 0; out && i < lines.size(); ++i) {
        jstring s = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        // Local references otherwise last until the native method returns, so a long log would
        // pile up one per line. The array keeps its own reference to the string.
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
    return out;
}

JNIEXPORT jboolean JNICALL Java_org_florimbo_hosttest_NativeHooks_request(JNIEnv* env, jclass,
                                                                          jstring operation, jstring argument,
                                                                          jint times) {
    const Request* r = find(text(env, operation));
    if (!r) return JNI_FALSE;
    std::string a = text(env, argument);
    // A count of zero or less makes no call but still returns true: the result says only that the
    // operation is known.
    for (jint i = 0; i < times; ++i)
        (*r)(a);
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_florimbo_hosttest_NativeHooks_requestFromUnattachedThread(
    JNIEnv* env, jclass, jstring operation, jstring argument) {
    const Request* r = find(text(env, operation));
    if (!r) return JNI_FALSE;
    std::string a = text(env, argument);
    // A JNIEnv belongs to its own thread, so both strings are converted beforehand and the lambda
    // captures only the table pointer and a plain string. The new thread starts unattached to the
    // JVM, which makes the host cope without a ready JNIEnv. join() ensures that the request has
    // finished before Java looks at its effects.
    std::thread([r, a] { (*r)(a); }).join();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_florimbo_hosttest_NativeHooks_isAdcolonyAdAvailable(JNIEnv*, jclass) {
    return demoClass::isAdcolonyAdAvailable() ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
