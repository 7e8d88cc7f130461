// JniHost: each request is a fresh lookup and call through JNI; every local reference made for it is
// released before it returns, and no Java exception is left pending.
#include "platform/jni/JniHost.h"

#include "engine/base/Log.h"

#include <atomic>
#include <vector>

namespace platform {
namespace {

// Requests to Java run through two helpers, callStatic for static methods and callOnAd for methods
// of the object that getAd returns. Both begin with currentEnv, which finds the calling thread's
// environment from this pointer or refuses the request. They then look up class and method, make
// the call, clear any exception and release their local references. The pointer is atomic because
// it may be set on one thread and read on another.
std::atomic<JavaVM*> loadedVM{nullptr};

JNIEnv* currentEnv(const char* method) {
    JavaVM* vm = loadedVM.load();
    // No VM means no Java side to talk to, so this case ends without a log line, unlike the two
    // below.
    if (!vm) return nullptr;
    void* env = nullptr;
    // GetEnv only asks; it does not attach the thread. A request from an unattached thread is
    // therefore dropped.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK || !env) {
        fl::Log::write("host: %s not sent: this thread is not attached to the Java VM", method);
        return nullptr;
    }
    auto* e = static_cast<JNIEnv*>(env);
    if (e->ExceptionCheck()) {
        // Someone else's exception is on its way to Java; JNI may not be used until it is handled.
        fl::Log::write("host: %s not sent: a Java exception is pending", method);
        return nullptr;
    }
    return e;
}

// A method the host lacks, or declares with other arguments or another result, is a fault of the
// host build worth one line: the request is dropped, the game goes on.
void noMethod(JNIEnv* env, const char* method, const char* signature, const std::string& className) {
    // A failed lookup leaves the error pending. It has to be cleared before more JNI calls are
    // made, or it would surface in Java once control returns there.
    env->ExceptionClear(); // NoSuchMethodError
    fl::Log::write("host: %s not sent: %s has no method %s%s", method, className.c_str(), method, signature);
}

// True (after clearing it) if the last JNI call left an exception.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

JavaVM* javaVM() {
    return loadedVM.load();
}
void setJavaVM(JavaVM* vm) {
    loadedVM.store(vm);
}

JniHost::JniHost(JniClasses classes) : classes_(std::move(classes)) {}

// The result kind must agree with the signature, and the arguments with its parameters in number
// and order: JNI does not check the value array against the method. All arguments are passed as
// Java strings.
void JniHost::callStatic(const std::string& className, const char* method, const char* signature,
                         Result result, std::initializer_list<const char*> arguments) {
    JNIEnv* env = currentEnv(method);
    if (!env) return;
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        clearException(env); // NoClassDefFoundError
        return;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        noMethod(env, method, signature, className);
        env->DeleteLocalRef(cls);
        return;
    }
    std::vector<jvalue> values;
    bool built = true;
    for (const char* text : arguments) {
        jvalue v;
        v.l = env->NewStringUTF(text ? text : "");
        if (!v.l) {
            clearException(env); // OutOfMemoryError
            // If the second of two strings fails, the call is skipped, but the first is already in
            // the list and is released below.
            built = false;
            break;
        }
        values.push_back(v);
    }
    if (built) {
        // JNI has a separate call for each kind of result. An object answer is a new local
        // reference, which has to be released although its value is not used.
        if (result == Result::Object) {
            jobject answer = env->CallStaticObjectMethodA(cls, id, values.data());
            if (clearException(env))
                fl::Log::write("host: %s threw an exception; ignored", method);
            else if (answer)
                env->DeleteLocalRef(answer);
        } else {
            env->CallStaticVoidMethodA(cls, id, values.data());
            if (clearException(env)) fl::Log::write("host: %s threw an exception; ignored", method);
        }
    }
    // Local references otherwise last until the native method returns to Java, and would pile up
    // in a long-running native loop.
    for (jvalue& v : values)
        env->DeleteLocalRef(v.l);
    env->DeleteLocalRef(cls);
}

void JniHost::callOnAd(const char* method) {
    JNIEnv* env = currentEnv(method);
    if (!env) return;
    jclass cls = env->FindClass(classes_.hostActivity.c_str());
    if (!cls) {
        clearException(env);
        return;
    }
    jmethodID getAd = env->GetStaticMethodID(cls, "getAd", jni_signature::ObjectResult);
    if (!getAd) {
        noMethod(env, "getAd", jni_signature::ObjectResult, classes_.hostActivity);
        env->DeleteLocalRef(cls);
        return;
    }
    // A null answer without an exception ends the request with no log line.
    jobject ad = env->CallStaticObjectMethod(cls, getAd);
    if (clearException(env)) {
        fl::Log::write("host: getAd threw an exception; %s not sent", method);
        // After an exception the returned value must not be used; null skips the instance call but
        // still reaches the release of the class.
        ad = nullptr;
    }
    if (ad) {
        // The instance method is looked up on the host activity class, while getAd is declared to
        // return a plain Object. Hence the IsInstanceOf test: calling a method ID on an object of
        // an unrelated class is undefined.
        jmethodID show = env->GetMethodID(cls, method, jni_signature::NoResult);
        if (!show)
            noMethod(env, method, jni_signature::NoResult, classes_.hostActivity);
        else if (env->IsInstanceOf(ad, cls)) {
            env->CallVoidMethod(ad, show);
            if (clearException(env)) fl::Log::write("host: %s threw an exception; ignored", method);
        } else {
            fl::Log::write("host: getAd gave no host activity; %s not sent", method);
        }
        // Reached from all three outcomes above, so the object is released whether or not the
        // method was called.
        env->DeleteLocalRef(ad);
    }
    env->DeleteLocalRef(cls);
}

void JniHost::showMore() {
    callStatic(classes_.hostActivity, "showMore", jni_signature::ObjectResult, Result::Object);
}

void JniHost::hideMore() {
    callStatic(classes_.hostActivity, "hideMore", jni_signature::ObjectResult, Result::Object);
}

void JniHost::mainScreen(bool allowed) {
    // The flag selects one of two Java methods and is not passed as an argument.
    callStatic(classes_.hostActivity, allowed ? "mainScreenTrue" : "mainScreenFalse",
               jni_signature::ObjectResult, Result::Object);
}

void JniHost::getInstance() {
    callStatic(classes_.hostActivity, "getInstance", jni_signature::ObjectResult, Result::Object);
}

void JniHost::showInterstitialAd() {
    callStatic(classes_.engineActivity, "showInterstitialAd", jni_signature::NoResult, Result::Void);
}

void JniHost::saveImage(const std::string& fileName) {
    callStatic(classes_.bridge, "SaveImageAndroidJNI", jni_signature::OneString, Result::Void,
               {fileName.c_str()});
}

void JniHost::setTrackerWithTrackingId(const std::string& id) {
    callStatic(classes_.analytics, "setTrackerWithTrackingId", jni_signature::OneString, Result::Void,
               {id.c_str()});
}

void JniHost::sendScreen(const std::string& name) {
    callStatic(classes_.analytics, "sendScreen", jni_signature::OneString, Result::Void, {name.c_str()});
}

void JniHost::showBanner() {
    callOnAd("adshow");
}
void JniHost::hideBanner() {
    callOnAd("adhide");
}

void JniHost::callMultilang(const std::string& code) {
    callStatic(classes_.hostActivity, "call_multilang", jni_signature::OneString, Result::Void,
               {code.c_str()});
}

void JniHost::showAdColonyVideoAd() {
    callStatic(classes_.videoAdActivity, "showAdColonyVideoAd", jni_signature::NoResult, Result::Void);
}

void JniHost::showMessageBox(const std::string& title, const std::string& text) {
    callStatic(classes_.hostActivity, "showMessageBox", jni_signature::TwoStrings, Result::Void,
               {title.c_str(), text.c_str()});
}

} // namespace platform
