// The library's JNI entry points: JNI_OnLoad (keeps the VM and installs the JNI host) and the native
// methods of org.florimbo.host.AndroidJNI, which hand each callback to the game unchanged, on the
// thread the Java side calls from.
#include "platform/core/NativeCallbacks.h"
#include "platform/jni/JniHost.h"

#include <jni.h>

#include <memory>
#include <string>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    platform::setJavaVM(vm);
    platform::setHost(std::make_shared<platform::JniHost>());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    platform::setHost(nullptr);
    platform::setJavaVM(nullptr);
}

JNIEXPORT void JNICALL Java_org_florimbo_host_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    // A null string is no number, like any other text that is not one.
    std::string value;
    if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        if (!chars) {
            env->ExceptionClear(); // out of memory: the squeeze is skipped
            return;
        }
        value = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    platform::ScaleMyView(value.c_str());
}

JNIEXPORT void JNICALL Java_org_florimbo_host_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    platform::saveShareCallback();
}

JNIEXPORT void JNICALL Java_org_florimbo_host_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    platform::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_florimbo_host_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    platform::AdColonyVideoShown();
}

} // extern "C"
