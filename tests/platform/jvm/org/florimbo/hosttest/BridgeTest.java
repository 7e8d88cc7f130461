// The JNI bridge against a real JVM: native callbacks made from Java, game requests reaching the
// stand-in host classes, and hosts that lack or break methods. Exits non-zero if any check fails.
package org.florimbo.hosttest;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.xml.parsers.DocumentBuilderFactory;
import org.florimbo.host.AndroidJNI;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

public final class BridgeTest {
    private static int passed = 0;
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        if (ok) passed++;
        else {
            failures.add(what);
            System.out.println("FAILED: " + what);
        }
    }

    private static void expectCalls(List<String> expected, String what) {
        List<String> got = Calls.take();
        check(got.equals(expected), what + ": expected " + expected + ", got " + got);
    }

    private static void expectHostLog(List<String> expected, String what) {
        List<String> got = Arrays.asList(NativeHooks.takeHostLog());
        check(got.equals(expected), what + ": expected host log " + expected + ", got " + got);
    }

    /** The stored value of a bool key in settings.xml, or null if the file has none. */
    private static String storedInFile(Path dir, String key) throws Exception {
        File file = dir.resolve("settings.xml").toFile();
        if (!file.isFile()) return null;
        NodeList nodes = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(file)
                .getElementsByTagName("bool");
        for (int i = 0; i < nodes.getLength(); i++) {
            Element e = (Element) nodes.item(i);
            if (key.equals(e.getAttribute("key"))) return e.getTextContent().trim();
        }
        return null;
    }

    private static void nativeCallbacks(Path dir) throws Exception {
        NativeHooks.openSettings(dir.toString());
        NativeHooks.useDefaultJniHost();
        Calls.take();

        AndroidJNI.isAdColonyAdAvailable();
        expectCalls(List.of("showMessageBox AdColony ad Available|AdColony ad Available"),
                "isAdColonyAdAvailable shows its message box through the host activity");
        check("true".equals(storedInFile(dir, "isAdColonyAdAvailable")),
                "isAdColonyAdAvailable stores true and flushes it to settings.xml");
        check(NativeHooks.isAdcolonyAdAvailable(), "demoClass::isAdcolonyAdAvailable reads true afterwards");
        expectHostLog(List.of("callback isAdColonyAdAvailable"), "isAdColonyAdAvailable is noted for the host log");

        AndroidJNI.isAdColonyAdAvailable();
        expectCalls(List.of("showMessageBox AdColony ad Available|AdColony ad Available"),
                "a second isAdColonyAdAvailable shows the message box again");
        NativeHooks.takeHostLog();

        AndroidJNI.AdColonyVideoShown();
        expectCalls(List.of("showMessageBox AdColony Video Compelte|AdColony Video Compelte"),
                "AdColonyVideoShown shows its message box");
        check("false".equals(storedInFile(dir, "isAdColonyAdAvailable")),
                "AdColonyVideoShown stores false and flushes it to settings.xml");
        check(!NativeHooks.isAdcolonyAdAvailable(), "demoClass::isAdcolonyAdAvailable reads false afterwards");
        expectHostLog(List.of("callback AdColonyVideoShown"), "AdColonyVideoShown is noted for the host log");

        AndroidJNI.saveShareCallback();
        expectCalls(List.of(), "saveShareCallback asks the host nothing");
        check(NativeHooks.logContains("Sharing Done"), "saveShareCallback writes \"Sharing Done\" to the log");
        expectHostLog(List.of("callback saveShareCallback"), "saveShareCallback is noted for the host log");

        AndroidJNI.ScaleMyView("89");
        AndroidJNI.ScaleMyView(null);
        expectHostLog(List.of("callback ScaleMyView 89", "callback ScaleMyView"),
                "ScaleMyView hands its text (null as empty) to the squeeze");
        expectCalls(List.of(), "ScaleMyView asks the host nothing");
    }

    private static void requests() {
        NativeHooks.useDefaultJniHost();
        Calls.take();
        String[][] table = {
            // operation, argument, what the Java side must receive (comma-separated, in order)
            {"ZAVPromotion_ShowMoreButton", "", "showMore"},
            {"ZAVPromotion_HideMoreButton", "", "hideMore"},
            {"ZAVPromotion_ShowHomeScreenPopup", "true", "mainScreenTrue"},
            {"ZAVPromotion_ShowHomeScreenPopup", "false", "mainScreenFalse"},
            {"ShowFullScreenAd", "", "showInterstitialAd"},
            {"Open_Share_Sheet", "", "SaveImageAndroidJNI Image_Save.png"},
            {"Show_Banner", "", "getAd,adshow"},
            {"Hide_Banner", "", "getAd,adhide"},
            {"My_LanguageCodeIs", "7", "call_multilang 7"},
            {"My_LanguageCodeIs", "-12", "call_multilang -12"},
            {"ShowAdColonyAd", "", "showAdColonyVideoAd"},
            {"showMore", "", "showMore"},
            {"hideMore", "", "hideMore"},
            {"mainScreenFalse", "", "mainScreenFalse"},
            {"getInstance", "", "getInstance"},
            {"setTrackerWithTrackingId", "UA-12345678-9", "setTrackerWithTrackingId UA-12345678-9"},
            {"sendScreen", "Florimbo_Level_screen", "sendScreen Florimbo_Level_screen"},
            {"showMessageBox", "Hello", "showMessageBox Hello|Hello"},
        };
        for (String[] row : table) {
            check(NativeHooks.request(row[0], row[1], 1), "test hook knows " + row[0]);
            expectCalls(Arrays.asList(row[2].split(",")), row[0] + "(" + row[1] + ")");
        }
        NativeHooks.takeHostLog();

        // Many requests in one native frame: every local reference must be given back (the JVM runs
        // with -Xcheck:jni, which reports a frame that keeps piling them up).
        for (String[] row : table) {
            NativeHooks.request(row[0], row[1], 200);
            List<String> got = Calls.take();
            int per = row[2].split(",").length;
            check(got.size() == 200 * per, row[0] + " 200 times reaches Java 200 times, got " + got.size());
        }
        NativeHooks.takeHostLog();

        check(NativeHooks.requestFromUnattachedThread("ZAVPromotion_ShowMoreButton", ""), "unattached hook");
        expectCalls(List.of(), "a request from a thread the VM does not know is dropped");
        check(NativeHooks.logContains("not attached to the Java VM"), "the dropped request is logged");
        NativeHooks.takeHostLog();
    }

    private static void brokenHosts() {
        String nowhere = "org/florimbo/hosttest/Nowhere";
        NativeHooks.useJniHost(nowhere, nowhere, nowhere, nowhere, nowhere);
        String[][] every = {
            {"ZAVPromotion_ShowMoreButton", ""}, {"ZAVPromotion_HideMoreButton", ""},
            {"ZAVPromotion_ShowHomeScreenPopup", "true"}, {"ZAVPromotion_ShowHomeScreenPopup", "false"},
            {"ShowFullScreenAd", ""}, {"Open_Share_Sheet", ""}, {"Show_Banner", ""}, {"Hide_Banner", ""},
            {"My_LanguageCodeIs", "3"}, {"ShowAdColonyAd", ""}, {"getInstance", ""},
            {"setTrackerWithTrackingId", "UA-00000000-0"}, {"sendScreen", "Florimbo_HelloWorld"},
            {"showMessageBox", "x"},
        };
        for (String[] row : every) {
            try {
                NativeHooks.request(row[0], row[1], 3);
                expectCalls(List.of(), row[0] + " with no such class reaches nothing");
            } catch (Throwable t) {
                check(false, row[0] + " with no such class let " + t + " through");
            }
        }
        NativeHooks.takeHostLog();

        // The activity exists but its methods are wrong, throwing or missing.
        String faulty = "org/florimbo/hosttest/FaultyHost";
        String good = "org/florimbo/host/";
        NativeHooks.useJniHost(faulty, good + "AndroidJNI", good + "EngineActivity", good + "VideoAdActivity",
                good + "Analytics");
        // Each case: the request, its argument, what reaches Java, and the host: line that names a
        // method the bridge could not find (null: none expected).
        String f = faulty + " has no method ";
        Object[][] cases = {
            {"ZAVPromotion_ShowMoreButton", "", List.of(),                                  // wrong signature
                "host: showMore not sent: " + f + "showMore()Ljava/lang/Object;"},
            {"ZAVPromotion_HideMoreButton", "", List.of("faulty hideMore"), null},         // throws
            {"My_LanguageCodeIs", "5", List.of("faulty call_multilang 5"), null},          // throws
            {"ZAVPromotion_ShowHomeScreenPopup", "true", List.of(),                        // missing
                "host: mainScreenTrue not sent: " + f + "mainScreenTrue()Ljava/lang/Object;"},
            {"getInstance", "", List.of(),                                                  // missing
                "host: getInstance not sent: " + f + "getInstance()Ljava/lang/Object;"},
            {"Show_Banner", "", List.of("faulty getAd"), null},                            // getAd gives null
            {"Hide_Banner", "", List.of("faulty getAd"), null},                            // null, and no adhide
            {"showMessageBox", "x", List.of(),                                              // missing
                "host: showMessageBox not sent: " + f + "showMessageBox(Ljava/lang/String;Ljava/lang/String;)V"},
        };
        FaultyHost.adAnswer = null;
        for (Object[] c : cases) {
            try {
                int before = NativeHooks.logCount(" has no method ");
                String line = (String) c[3];
                int named = line == null ? 0 : NativeHooks.logCount(line);
                NativeHooks.request((String) c[0], (String) c[1], 1);
                @SuppressWarnings("unchecked")
                List<String> expected = (List<String>) c[2];
                expectCalls(expected, c[0] + " on a faulty host activity");
                int lines = NativeHooks.logCount(" has no method ") - before;
                check(lines == (line == null ? 0 : 1), c[0] + ": expected " + (line == null ? "no" : "one")
                        + " missing-method log line, got " + lines);
                if (line != null)
                    check(NativeHooks.logCount(line) == named + 1, c[0] + " logs \"" + line + "\"");
            } catch (Throwable t) {
                check(false, c[0] + " on a faulty host activity let " + t + " through");
            }
        }
        // getAd answers the activity itself, which lacks adhide: that method is named.
        FaultyHost.adAnswer = new FaultyHost();
        try {
            int before = NativeHooks.logCount("host: adhide not sent: " + f + "adhide()V");
            NativeHooks.request("Hide_Banner", "", 1);
            expectCalls(List.of("faulty getAd"), "Hide_Banner on an activity without adhide");
            check(NativeHooks.logCount("host: adhide not sent: " + f + "adhide()V") == before + 1,
                    "a missing adhide is logged once");
            NativeHooks.request("Show_Banner", "", 1);
            expectCalls(List.of("faulty getAd", "faulty adshow"), "adshow on the activity getAd gives");
        } catch (Throwable t) {
            check(false, "Hide_Banner on an activity without adhide let " + t + " through");
        }
        FaultyHost.adAnswer = "not the activity";
        try {
            NativeHooks.request("Show_Banner", "", 1);
            expectCalls(List.of("faulty getAd"), "adshow is not made on an object that is no host activity");
        } catch (Throwable t) {
            check(false, "Show_Banner with a foreign getAd result let " + t + " through");
        }
        FaultyHost.adAnswer = null;

        // The bridge carries on: the rest of the host still works after all that.
        NativeHooks.request("ShowFullScreenAd", "", 1);
        expectCalls(List.of("showInterstitialAd"), "a working method after failed ones is still called");
        NativeHooks.useDefaultJniHost();
        NativeHooks.request("ZAVPromotion_ShowMoreButton", "", 1);
        expectCalls(List.of("showMore"), "the proper host works again once installed");
        NativeHooks.takeHostLog();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("florimbo_jni");
        System.loadLibrary("florimbo_jni_testhooks");
        Path dir = Files.createTempDirectory("florimbo-jni-test");
        try {
            nativeCallbacks(dir);
            requests();
            brokenHosts();
        } finally {
            for (File f : dir.toFile().listFiles()) f.delete();
            dir.toFile().delete();
        }
        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
