// Calls: what the stand-in host classes were asked, in order, one line per call ("showMore",
// "call_multilang 7", "showMessageBox TITLE|TEXT").
package org.florimbo.hosttest;

import java.util.ArrayList;
import java.util.List;

public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    private Calls() {}

    public static synchronized void record(String call) { calls.add(call); }

    public static synchronized List<String> take() {
        List<String> copy = new ArrayList<>(calls);
        calls.clear();
        return copy;
    }
}
