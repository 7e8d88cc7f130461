// The host log: the line each request and callback makes, the file LoggingHost keeps, and the
// forwarding of both log-keeping hosts to the host they wrap.
#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "platform/core/LoggingHost.h"
#include "platform/core/RecordingHost.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Host;
using platform::LoggingHost;
using platform::RecordingHost;

namespace {

// Runs one table of host calls against two Host implementations and compares the text each leaves
// behind. A row pairs a callable that works on any Host with its exact line, so the same rows
// check the recorder's list in memory, the logging host's file and the recorder wrapped inside it.
// The other cases cover message boxes, files that cannot be opened or written, the globally
// installed host and the cap on kept lines. The global host and fl::Log outlive a test, so tests
// that look for reports clear the log first, and the one that installs a recorder resets the host.
struct Request {
    std::function<void(Host&)> make;
    std::string line;
};

// Every request of the host, with the host-log line it must make.
const std::vector<Request>& everyRequest() {
    // The flag of mainScreen is folded into the word itself, hence two rows for one method. An
    // empty callback argument leaves no trailing space: noteCallback("saveShareCallback", "") must
    // give exactly "callback saveShareCallback".
    static const std::vector<Request> table = {
        {[](Host& h) { h.showMore(); }, "showMore"},
        {[](Host& h) { h.hideMore(); }, "hideMore"},
        {[](Host& h) { h.mainScreen(true); }, "mainScreenTrue"},
        {[](Host& h) { h.mainScreen(false); }, "mainScreenFalse"},
        {[](Host& h) { h.getInstance(); }, "getInstance"},
        {[](Host& h) { h.showInterstitialAd(); }, "showInterstitialAd"},
        {[](Host& h) { h.saveImage("Image_Save.png"); }, "SaveImageAndroidJNI Image_Save.png"},
        {[](Host& h) { h.setTrackerWithTrackingId("UA-12345678-9"); },
         "setTrackerWithTrackingId UA-12345678-9"},
        {[](Host& h) { h.sendScreen("Florimbo_HelloWorld"); }, "sendScreen Florimbo_HelloWorld"},
        {[](Host& h) { h.showBanner(); }, "adshow"},
        {[](Host& h) { h.hideBanner(); }, "adhide"},
        {[](Host& h) { h.callMultilang("7"); }, "call_multilang 7"},
        {[](Host& h) { h.showAdColonyVideoAd(); }, "showAdColonyVideoAd"},
        {[](Host& h) { h.noteCallback("ScaleMyView", "89"); }, "callback ScaleMyView 89"},
        {[](Host& h) { h.noteCallback("saveShareCallback", ""); }, "callback saveShareCallback"},
    };
    return table;
}

std::vector<std::string> expectedLines() {
    std::vector<std::string> lines;
    for (const auto& r : everyRequest())
        lines.push_back(r.line);
    return lines;
}

} // namespace

TEST(RecordingHost, MakesOneHostLogLinePerRequestAndCallback) {
    RecordingHost host;
    for (const auto& r : everyRequest()) {
        // Taking the size first catches a call that makes no line or two lines, which a look at
        // the last line alone could miss. The ASSERT also stops the test before back() could run
        // on an empty list.
        size_t before = host.lines().size();
        r.make(host);
        ASSERT_EQ(host.lines().size(), before + 1) << r.line;
        EXPECT_EQ(host.lines().back(), r.line);
    }
}

TEST(RecordingHost, KeepsMessageBoxesApartFromTheLogAndCountsLines) {
    RecordingHost host;
    host.showMessageBox("Title", "Text");
    host.mainScreen(false);
    host.mainScreen(false);
    EXPECT_EQ(host.lines(), std::vector<std::string>({"mainScreenFalse", "mainScreenFalse"}));
    EXPECT_EQ(host.messageBoxes(), std::vector<RecordingHost::MessageBox>({{"Title", "Text"}}));
    EXPECT_EQ(host.count("mainScreenFalse"), 2);
    // count compares whole lines: "mainScreen" begins both recorded lines, yet must give 0, where
    // a substring search would give 2.
    EXPECT_EQ(host.count("mainScreen"), 0);
    host.clear();
    EXPECT_TRUE(host.lines().empty());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(RecordingHost, WritesItsLinesToAFile) {
    platform_test::ScratchDir dir;
    RecordingHost host;
    host.showMore();
    host.noteCallback("AdColonyVideoShown", "");
    ASSERT_TRUE(host.writeTo(dir / "host.log"));
    EXPECT_EQ(platform_test::readFile(dir / "host.log"), "showMore\ncallback AdColonyVideoShown\n");
    // ScratchDir creates only its own folder, so the parent of this path does not exist. writeTo
    // has to report that by returning false, not by creating the folder.
    EXPECT_FALSE(host.writeTo(dir / "missing-folder/host.log"));
}

TEST(LoggingHost, WritesEveryLineAtOnceAndForwardsEveryCall) {
    platform_test::ScratchDir dir;
    auto inner = std::make_shared<RecordingHost>();
    LoggingHost host(inner, dir / "host.log");
    ASSERT_TRUE(host.ok());
    std::string expected;
    for (const auto& r : everyRequest()) {
        r.make(host);
        // The expected text grows with each row, so every read checks the whole file so far. After
        // two rows it must be "showMore\nhideMore\n", which also catches a file that is truncated
        // or reordered between calls.
        expected += r.line + "\n";
        // Flushed per line: the file holds the line while the host is still alive.
        ASSERT_EQ(platform_test::readFile(dir / "host.log"), expected);
    }
    EXPECT_EQ(inner->lines(), expectedLines());

    host.showMessageBox("AdColony ad Available", "AdColony ad Available");
    EXPECT_EQ(platform_test::readFile(dir / "host.log"), expected) << "a message box is no host-log line";
    EXPECT_EQ(inner->messageBoxes().size(), 1u);
}

TEST(LoggingHost, UnwritableFileIsReportedOnceAndCallsStillGoThrough) {
    platform_test::ScratchDir dir;
    // The log is shared by the whole process, so a report left by an earlier test would satisfy
    // the contains check below.
    fl::Log::clear();
    auto inner = std::make_shared<RecordingHost>();
    LoggingHost host(inner, dir / "no-such-folder/host.log");
    EXPECT_FALSE(host.ok());
    EXPECT_TRUE(fl::Log::contains("host: cannot write host log"));
    host.showMore();
    host.sendScreen("Florimbo_Crow_View");
    EXPECT_EQ(inner->lines(), std::vector<std::string>({"showMore", "sendScreen Florimbo_Crow_View"}));
}

TEST(LoggingHost, FullDiskStopsTheLogButNotTheGame) {
    // /dev/full opens like a normal file but fails writes with "no space left", so this reaches
    // the failure during a request, where the missing folder in the test above fails on opening.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    fl::Log::clear();
    auto inner = std::make_shared<RecordingHost>();
    LoggingHost host(inner, "/dev/full");
    host.showMore();
    host.hideMore();
    EXPECT_FALSE(host.ok());
    int reports = 0;
    // Each comparison adds 0 or 1, so the sum is the number of matching log lines. Two requests
    // that both miss the disk must still add up to one report.
    for (const auto& l : fl::Log::lines())
        reports += l.find("host: cannot write host log") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(inner->lines(), std::vector<std::string>({"showMore", "hideMore"}));
}

TEST(Host, SilentUntilInstalledAndAfterReset) {
    auto recorder = std::make_shared<RecordingHost>();
    platform::setHost(recorder);
    platform::host().showMore();
    platform::setHost(nullptr); // back to the silent host, never a null one
    platform::host().hideMore();
    platform::host().noteCallback("saveShareCallback", "");
    // The test's own shared_ptr keeps the recorder alive after the reset, so it can show that the
    // two later calls did not reach it.
    EXPECT_EQ(recorder->lines(), std::vector<std::string>({"showMore"}));
}

// The headless program's host keeps no lines (nothing reads them); a test's keeps the newest.
TEST(RecordingHostTest, MemoryKeepsOnlyTheNewestLines) {
    RecordingHost kept;
    const std::size_t calls = 3 * RecordingHost::kDefaultKeptLines;
    // Even steps call showMore and odd ones hideMore. The last index is calls - 1, so the hideMore
    // expected at the end relies on calls, and with it kDefaultKeptLines, being even.
    for (std::size_t i = 0; i < calls; ++i) (i % 2 ? kept.hideMore() : kept.showMore());
    EXPECT_LE(kept.lines().size(), RecordingHost::kDefaultKeptLines);
    // The lower bound is half the cap, not the cap itself, so a host may drop old lines in blocks
    // instead of one by one and still pass.
    EXPECT_GE(kept.lines().size(), RecordingHost::kDefaultKeptLines / 2);
    EXPECT_EQ(kept.lines().back(), "hideMore");
    RecordingHost none;
    none.setKeptLines(0);
    for (int i = 0; i < 100; ++i) none.showMore();
    EXPECT_TRUE(none.lines().empty());
}
