// Stand-in for the host bridge class: the share request, and the native callbacks the game exports.
package org.florimbo.host;

import org.florimbo.hosttest.Calls;

public class AndroidJNI {
    public static void SaveImageAndroidJNI(String fileName) { Calls.record("SaveImageAndroidJNI " + fileName); }

    public static native void ScaleMyView(String percent);
    public static native void saveShareCallback();
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
}
