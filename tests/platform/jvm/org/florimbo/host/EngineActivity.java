// Stand-in for the engine's activity: the full-screen advertisement request.
package org.florimbo.host;

import org.florimbo.hosttest.Calls;

public class EngineActivity {
    public static void showInterstitialAd() { Calls.record("showInterstitialAd"); }
}
