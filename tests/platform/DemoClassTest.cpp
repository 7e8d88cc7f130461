// The game's requests: each demoClass and GoogleAnalytics operation reaches the installed host as
// exactly one request, with its argument; the video-ad availability comes from the settings store.
#include "platform/core/demoClass.h"
#include "PlatformTestSupport.h"
#include "engine/storage/Settings.h"
#include "platform/core/GoogleAnalytics.h"
#include "platform/core/RecordingHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks that the static calls the game makes are passed on to whichever platform host is
// installed. A fresh RecordingHost is installed before each test and removed after it; it keeps
// the requests as text lines, which the tests compare whole. The first test walks a table of calls
// and expected lines, and the second shows that the ad availability is answered from the settings
// store without reaching the host.
class DemoClassTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setHost(recorder); }
    void TearDown() override { platform::setHost(nullptr); }
    // Made anew with each fixture object, before SetUp runs, so no test sees the lines of another.
    std::shared_ptr<platform::RecordingHost> recorder = std::make_shared<platform::RecordingHost>();
};

// One row of the table: the name labels a failure, and the lines are the full list expected, so an
// extra or doubled request fails as surely as a missing one.
struct Operation {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(DemoClassTest, EachOperationSendsItsOneRequest) {
    // Wrappers may share a request: ZAVPromotion_ShowMoreButton and showMore both send showMore.
    // The popup's flag selects between two requests, while the language code travels as decimal
    // text, with zero and negative numbers passed on unchanged.
    const std::vector<Operation> table = {
        {"ZAVPromotion_ShowMoreButton", [] { demoClass::ZAVPromotion_ShowMoreButton(); }, {"showMore"}},
        {"ZAVPromotion_HideMoreButton", [] { demoClass::ZAVPromotion_HideMoreButton(); }, {"hideMore"}},
        {"ShowHomeScreenPopup(true)",
         [] { demoClass::ZAVPromotion_ShowHomeScreenPopup(true); },
         {"mainScreenTrue"}},
        {"ShowHomeScreenPopup(false)",
         [] { demoClass::ZAVPromotion_ShowHomeScreenPopup(false); },
         {"mainScreenFalse"}},
        {"ShowFullScreenAd", [] { demoClass::ShowFullScreenAd(); }, {"showInterstitialAd"}},
        {"Open_Share_Sheet", [] { demoClass::Open_Share_Sheet(); }, {"SaveImageAndroidJNI Image_Save.png"}},
        {"Show_Banner", [] { demoClass::Show_Banner(); }, {"adshow"}},
        {"Hide_Banner", [] { demoClass::Hide_Banner(); }, {"adhide"}},
        {"My_LanguageCodeIs(7)", [] { demoClass::My_LanguageCodeIs(7); }, {"call_multilang 7"}},
        {"My_LanguageCodeIs(-3)", [] { demoClass::My_LanguageCodeIs(-3); }, {"call_multilang -3"}},
        {"My_LanguageCodeIs(0)", [] { demoClass::My_LanguageCodeIs(0); }, {"call_multilang 0"}},
        {"ShowAdColonyAd", [] { demoClass::ShowAdColonyAd(); }, {"showAdColonyVideoAd"}},
        {"showMore", [] { demoClass::showMore(); }, {"showMore"}},
        {"hideMore", [] { demoClass::hideMore(); }, {"hideMore"}},
        {"mainScreenFalse", [] { demoClass::mainScreenFalse(); }, {"mainScreenFalse"}},
        {"getInstance", [] { demoClass::getInstance(); }, {"getInstance"}},
        {"setTrackerWithTrackingId",
         [] { GoogleAnalytics::setTrackerWithTrackingId("UA-12345678-9"); },
         {"setTrackerWithTrackingId UA-12345678-9"}},
        {"sendScreen",
         [] { GoogleAnalytics::sendScreen("Florimbo_Choose_Plant"); },
         {"sendScreen Florimbo_Choose_Plant"}},
    };
    for (const auto& op : table) {
        // Cleared for every row, or the whole-list comparison would also see the requests of the
        // rows before it.
        recorder->clear();
        op.call();
        EXPECT_EQ(recorder->lines(), op.lines) << op.name;
        EXPECT_TRUE(recorder->messageBoxes().empty()) << op.name;
    }
}

TEST_F(DemoClassTest, VideoAdAvailabilityIsTheStoredValueAndAsksTheHostNothing) {
    fl::Settings& settings = fl::Settings::instance();
    // The store is one for the whole process, so it is emptied first to make the key truly absent,
    // and again at the end so the stored flag does not reach other tests.
    settings.clear();
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable()) << "absent key reads false";
    settings.setBool("isAdColonyAdAvailable", true);
    EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
    settings.setBool("isAdColonyAdAvailable", false);
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(recorder->lines().empty());
    settings.clear();
}
