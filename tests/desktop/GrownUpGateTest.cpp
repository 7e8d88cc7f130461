// The grown-up check before a picture leaves the game: a wrong answer closes it and keeps it closed
// for 30 s, then 60 s, doubling; a right answer shares and ends the lockout; the questions vary.
#include "desktop/window/ParentalGate.h"
#include "desktop/window/WindowSession.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

SDL_Event keyDown(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

class GrownUpGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Log::setEcho(false);
        fl::Log::clear();
        session.setClock([this] { return now; });
    }
    /// Opens a check (if the lockout allows) and answers it; true when a check was there to answer.
    bool ask(bool right) {
        session.openGate([this] { ++shared; });
        desktop::ParentalGate* gate = session.gate();
        if (!gate) return false;
        EXPECT_GE(gate->first(), 6);
        EXPECT_LE(gate->first(), 9);
        EXPECT_GE(gate->second(), 12);
        EXPECT_LE(gate->second(), 19);
        questions.insert(gate->answer());
        std::string typed = std::to_string(right ? gate->answer() : gate->answer() + 1);
        for (char c : typed) session.handleEvent(keyDown(SDLK_0 + (c - '0')));
        session.handleEvent(keyDown(SDLK_RETURN));
        EXPECT_EQ(session.gate(), nullptr);
        return true;
    }
    desktop::WindowSession session{nullptr, {1024, 768}};
    uint64_t now = 1000;
    int shared = 0;
    std::set<int> questions;
};

} // namespace

TEST_F(GrownUpGateTest, AWrongAnswerLocksTheCheckForLongerEachTime) {
    struct Step {
        uint64_t at;  // ms
        bool right;   // the answer given, if a check opens
        bool opens;   // whether a check opens then
    } steps[] = {
        {1000, false, true},    // wrong: closed for 30 s
        {2000, true, false},    {30999, true, false}, {31000, false, true}, // wrong again: 60 s
        {90999, true, false},   {91000, false, true},                      // and again: 120 s
        {210999, true, false},  {211000, true, true},                      // right: shared, lockout over
        {211001, false, true},  {241000, true, false}, {241001, false, true}, // back to 30 s
    };
    int expectShared = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        EXPECT_EQ(ask(s.right), s.opens);
        if (s.opens && s.right) ++expectShared;
        EXPECT_EQ(shared, expectShared);
    }
    EXPECT_TRUE(fl::Log::contains("host: the grown-up check stays closed for 29 more seconds"));
    EXPECT_TRUE(fl::Log::contains("host: wrong answer at the grown-up check"));
}

TEST_F(GrownUpGateTest, TheLockoutStopsDoublingAtAnHourAndEscapeDoesNotLock) {
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(ask(false)) << i;
        now += desktop::WindowSession::kLongestLockoutMs; // long enough for any lockout
    }
    now += 1;
    ASSERT_TRUE(ask(false));
    now += desktop::WindowSession::kLongestLockoutMs - 1;
    EXPECT_FALSE(ask(true)) << "still within the hour";
    now += 1;
    EXPECT_TRUE(ask(true));
    session.openGate([this] { ++shared; });
    ASSERT_NE(session.gate(), nullptr);
    session.handleEvent(keyDown(SDLK_ESCAPE));
    EXPECT_EQ(session.gate(), nullptr);
    EXPECT_TRUE(ask(true)) << "cancelling is no guess";
    EXPECT_EQ(shared, 2);
}

TEST_F(GrownUpGateTest, QuestionsAreDrawnFromAWideRange) {
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(ask(true));
    EXPECT_GE(questions.size(), 20u); // 32 questions, products 72 to 171
    EXPECT_EQ(shared, 300);
}
