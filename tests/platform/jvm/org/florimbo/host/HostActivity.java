// Stand-in for the host activity: records each request instead of acting on it.
package org.florimbo.host;

import org.florimbo.hosttest.Calls;

public class HostActivity {
    /** The object getAd hands out; the banner requests must be made on this very instance. */
    public static final HostActivity instance = new HostActivity();

    public static Object showMore() { Calls.record("showMore"); return instance; }
    public static Object hideMore() { Calls.record("hideMore"); return instance; }
    public static Object mainScreenTrue() { Calls.record("mainScreenTrue"); return instance; }
    public static Object mainScreenFalse() { Calls.record("mainScreenFalse"); return instance; }
    public static Object getInstance() { Calls.record("getInstance"); return instance; }
    public static Object getAd() { Calls.record("getAd"); return instance; }

    public static void call_multilang(String code) { Calls.record("call_multilang " + code); }

    public static void showMessageBox(String title, String text) {
        Calls.record("showMessageBox " + title + "|" + text);
    }

    public void adshow() { Calls.record(this == instance ? "adshow" : "adshow on a stranger"); }
    public void adhide() { Calls.record(this == instance ? "adhide" : "adhide on a stranger"); }
}
