// Native test entry points (libflorimbo_jni_testhooks): they set up the game side and make its
// requests, so the test can watch what reaches the Java stand-ins.
package org.florimbo.hosttest;

public final class NativeHooks {
    private NativeHooks() {}

    /** Points the settings store at dir (loads what is stored there). */
    public static native void openSettings(String dir);
    public static native boolean storedBool(String key, boolean fallback);
    /** True if some engine log line contains text. */
    public static native boolean logContains(String text);
    /** How many engine log lines contain text. */
    public static native int logCount(String text);

    /** Installs a JNI host for the given class paths, behind a recorder of the host log. */
    public static native void useJniHost(String hostActivity, String bridge, String engineActivity,
                                         String videoAdActivity, String analytics);
    /** Installs the JNI host with the bridge's own class paths, behind a recorder. */
    public static native void useDefaultJniHost();
    /** The host-log lines recorded since the last call (then forgets them). */
    public static native String[] takeHostLog();

    /** Makes the game request of that name (e.g. "ZAVPromotion_ShowMoreButton") `times` times in one
     *  native call; false if there is no such request. */
    public static native boolean request(String operation, String argument, int times);
    /** The same request from a native thread the VM does not know. */
    public static native boolean requestFromUnattachedThread(String operation, String argument);
    /** demoClass::isAdcolonyAdAvailable(). */
    public static native boolean isAdcolonyAdAvailable();
}
