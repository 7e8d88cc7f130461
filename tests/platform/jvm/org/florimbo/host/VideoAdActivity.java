// Stand-in for the video-ad activity.
package org.florimbo.host;

import org.florimbo.hosttest.Calls;

public class VideoAdActivity {
    public static void showAdColonyVideoAd() { Calls.record("showAdColonyVideoAd"); }
}
