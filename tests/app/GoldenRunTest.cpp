// The golden run: a fixed seed and a fixed script through the real game, whose final dump is hashed
// and checked in. Any change to what the game does on that path changes the hash; when the change is
// meant, the test prints the new hash to check in.
#include "app/GameFixture.h"
#include "app/automation/ScriptRunner.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// FNV-1a, 64 bits: small, stable, and the same on every machine.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The hash of the final dump of tests/data/golden_session.txt at seed 2024 in a 1024x768 window.
constexpr uint64_t kGoldenHash = 0xdc570bc068a38638ull;

} // namespace

class GoldenRunTest : public GameTest {};

TEST_F(GoldenRunTest, FixedScriptEndsInTheCheckedInState) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        TearDown();
        SetUp();
        fl::Random::seed(2024);
        GameApplication game;
        fl::HeadlessDriver d({1024, 768});
        ASSERT_TRUE(game.applicationDidFinishLaunching());
        automation::ScriptRunner runner(d);
        std::ifstream in(std::string(FLORIMBO_TEST_DATA) + "/golden_session.txt");
        ASSERT_TRUE(in);
        std::ostringstream errors;
        ASSERT_NE(runner.runStream(in, errors), automation::ScriptRunner::Result::Error) << errors.str();
        std::string dump = automation::dumpState(true);
        if (run == 0) first = dump;
        else EXPECT_EQ(dump, first) << "the same seed and script gave two different runs";
    }
    uint64_t actual = fnv1a(first);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(actual));
    EXPECT_EQ(actual, kGoldenHash) << "the golden run ended elsewhere; if that is meant, check in kGoldenHash = "
                                   << hex << "\nscreen: " << automation::runningScreenName();
}
