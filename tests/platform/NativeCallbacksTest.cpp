// The native callbacks: their effects on the settings store (in memory and on disk), the message
// boxes and log lines they make, and the callback lines they leave in the host log.
#include "platform/core/NativeCallbacks.h"
#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "engine/storage/Settings.h"
#include "platform/core/RecordingHost.h"

#include <gtest/gtest.h>

using Box = platform::RecordingHost::MessageBox;

namespace {

class NativeCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Settings::instance().open(dir.path().string());
        platform::setHost(recorder);
        platform_test::squeezeCalls().clear();
        fl::Log::clear();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the store is moved off the
        // scratch folder while it still exists; ScratchDir's destructor deletes it afterwards.
        platform::setHost(nullptr);
        fl::Settings::instance().open("");
    }
    // What a fresh start of the game would read back from disk.
    bool storedAfterRestart() {
        fl::Settings::instance().open(dir.path().string());
        // With false as fallback, a missing key and a stored false look alike here. A test that
        // must tell them apart reads settings.xml itself.
        return fl::Settings::instance().getBool("isAdColonyAdAvailable", false);
    }

    platform_test::ScratchDir dir;
    std::shared_ptr<platform::RecordingHost> recorder = std::make_shared<platform::RecordingHost>();
};

} // namespace

TEST_F(NativeCallbacksTest, AdAvailableStoresTrueOnDiskAndShowsItsBoxEveryTime) {
    fl::Settings::instance().setFloat("Scale_Ratio", 0.91f);
    platform::isAdColonyAdAvailable();
    platform::isAdColonyAdAvailable();
    EXPECT_EQ(recorder->messageBoxes(),
              std::vector<Box>(2, {"AdColony ad Available", "AdColony ad Available"}));
    EXPECT_EQ(recorder->lines(), std::vector<std::string>(2, "callback isAdColonyAdAvailable"));
    EXPECT_TRUE(storedAfterRestart());
    // This must stay after storedAfterRestart, which reopens the store: the ratio then comes from
    // disk and shows that saving the flag did not drop it.
    EXPECT_FLOAT_EQ(fl::Settings::instance().getFloat("Scale_Ratio"), 0.91f) << "other keys are kept";
}

TEST_F(NativeCallbacksTest, VideoShownStoresFalseOnDiskEvenAfterTrue) {
    platform::isAdColonyAdAvailable();
    ASSERT_TRUE(storedAfterRestart());
    // Drops the box and line of the first callback, so the exact comparisons below see only what
    // AdColonyVideoShown made.
    recorder->clear();
    platform::AdColonyVideoShown();
    EXPECT_EQ(recorder->messageBoxes(),
              std::vector<Box>({{"AdColony Video Compelte", "AdColony Video Compelte"}}));
    EXPECT_EQ(recorder->lines(), std::vector<std::string>({"callback AdColonyVideoShown"}));
    EXPECT_FALSE(storedAfterRestart());
    // False is written, not merely left absent.
    EXPECT_NE(platform_test::readFile(dir / "settings.xml").find("isAdColonyAdAvailable"), std::string::npos);
}

TEST_F(NativeCallbacksTest, ShareCallbackOnlyLogs) {
    platform::saveShareCallback();
    EXPECT_TRUE(fl::Log::contains("Sharing Done"));
    EXPECT_EQ(recorder->lines(), std::vector<std::string>({"callback saveShareCallback"}));
    EXPECT_TRUE(recorder->messageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.xml")) << "the store is not touched";
}

TEST_F(NativeCallbacksTest, ScaleMyViewHandsItsTextToTheSqueeze) {
    platform::ScaleMyView("89");
    platform::ScaleMyView(" -5x");
    platform::ScaleMyView(nullptr);
    EXPECT_EQ(platform_test::squeezeCalls(), std::vector<std::string>({"89", " -5x", ""}));
    // The second line has two spaces: the separator, then the one that starts the text " -5x".
    EXPECT_EQ(recorder->lines(),
              std::vector<std::string>(
                  {"callback ScaleMyView 89", "callback ScaleMyView  -5x", "callback ScaleMyView"}));
}

TEST_F(NativeCallbacksTest, CallbacksByNameAsTheAutomationMakesThem) {
    EXPECT_TRUE(platform::runNativeCallback("ScaleMyView", "89"));
    EXPECT_TRUE(platform::runNativeCallback("saveShareCallback", ""));
    EXPECT_TRUE(platform::runNativeCallback("isAdColonyAdAvailable", ""));
    EXPECT_TRUE(platform::runNativeCallback("AdColonyVideoShown", ""));
    EXPECT_EQ(recorder->lines(),
              std::vector<std::string>({"callback ScaleMyView 89", "callback saveShareCallback",
                                        "callback isAdColonyAdAvailable", "callback AdColonyVideoShown"}));
    EXPECT_EQ(platform_test::squeezeCalls(), std::vector<std::string>({"89"}));
    EXPECT_FALSE(storedAfterRestart());

    recorder->clear();
    // Names match by exact case. An unknown or empty name returns false and leaves neither a log
    // line nor a squeeze call.
    EXPECT_FALSE(platform::runNativeCallback("scalemyview", "89"));
    EXPECT_FALSE(platform::runNativeCallback("", ""));
    EXPECT_TRUE(recorder->lines().empty());
    // recorder->clear() does not touch the squeeze list, so the one entry is the "89" from the
    // first call above.
    EXPECT_EQ(platform_test::squeezeCalls().size(), 1u);
}
