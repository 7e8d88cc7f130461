// Stand-in for the analytics class.
package org.florimbo.host;

import org.florimbo.hosttest.Calls;

public class Analytics {
    public static void setTrackerWithTrackingId(String id) { Calls.record("setTrackerWithTrackingId " + id); }
    public static void sendScreen(String name) { Calls.record("sendScreen " + name); }
}
