// A host activity that gets things wrong: a method with the wrong signature, methods that throw,
// a getAd that answers null or a foreign object, and methods it lacks altogether.
package org.florimbo.hosttest;

public class FaultyHost {
    /** What getAd answers. */
    public static Object adAnswer = null;

    // Wrong signature: declared void, the bridge looks for an object result.
    public static void showMore() { Calls.record("faulty showMore"); }

    public static Object hideMore() {
        Calls.record("faulty hideMore");
        throw new IllegalStateException("hideMore failed on purpose");
    }

    public static void call_multilang(String code) {
        Calls.record("faulty call_multilang " + code);
        throw new RuntimeException("call_multilang failed on purpose");
    }

    public static Object getAd() {
        Calls.record("faulty getAd");
        return adAnswer;
    }

    public void adshow() { Calls.record("faulty adshow"); }
    // no mainScreenTrue, mainScreenFalse, getInstance, adhide, showMessageBox
}
