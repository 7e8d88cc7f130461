// A session played through window events and recorded must replay headless to the same end state,
// frame for frame; and window events must reach the game as the touches and keys they stand for.
#include "app/GameFixture.h"
#include "app/automation/ScriptRunner.h"
#include "desktop/window/WindowSession.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

// Design point (origin bottom left) to window pixels of a w x h window (origin top left).
SDL_Point pixelOf(float x, float y, int w, int h) {
    return {int(x * w / 1024.0f + 0.5f), int((768.0f - y) * h / 768.0f + 0.5f)};
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class RecordReplayTest : public GameTest {};

// An odd window size, so the design/view conversions are not the identity, and a mix of everything
// the window turns into input: clicks, a drag, a second finger that takes over the drag, the back key,
// minimising. The replay is a fresh launch with the same seed running the recorded script.
TEST_F(RecordReplayTest, RecordedWindowSessionReplaysToTheSameDump) {
    const int w = 900, h = 700;
    // Outside the data directory, which the fresh start below empties.
    std::filesystem::path script = scratch / "recorded-session.txt";
    std::string recordedDump;
    {
        fl::Random::seed(42);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        desktop::WindowSession session(nullptr, {float(w), float(h)});
        std::string error;
        ASSERT_TRUE(session.recorder().open(script.string(), 42, w, h, error)) << error;
        auto run = [&](double seconds) {
            for (double t = 0; t < seconds; t += 0.007) session.advance(0.007); // uneven display pace
        };
        run(1.3);
        SDL_Point play = pixelOf(538, 203, w, h); // the splash's play sign
        session.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, play.x, play.y));
        run(0.05);
        session.handleEvent(mouse(SDL_MOUSEBUTTONUP, play.x, play.y));
        run(2.5);
        SDL_Point a = pixelOf(300, 300, w, h), b = pixelOf(700, 500, w, h);
        session.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y));
        for (int i = 1; i <= 20; ++i) {
            run(0.016);
            session.handleEvent(mouse(SDL_MOUSEMOTION, a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20));
            // A second finger while the mouse is down takes over as touch 1.
            if (i == 10) session.handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
        }
        session.handleEvent(mouse(SDL_MOUSEBUTTONUP, b.x, b.y));
        session.handleEvent(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
        run(0.4);
        session.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        EXPECT_EQ(session.advance(5.0), 0) << "no game time passes while minimised";
        session.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
        run(0.3);
        session.handleEvent(key(SDLK_ESCAPE));
        run(1.7);
        session.recorder().close();
        recordedDump = automation::dumpState(true);
    }
    std::string text = slurp(script);
    EXPECT_NE(text.find("--seed 42 --size 900x700"), std::string::npos) << text;
    EXPECT_NE(text.find("back"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("\ndown [-0-9.e]+ [-0-9.e]+ 1\n")))
        << "the second finger is recorded as touch 1\n" << text;
    EXPECT_NE(text.find("background"), std::string::npos);

    // Fresh game, same seed, the script through the automation runner.
    TearDown();
    SetUp();
    fl::Random::seed(42);
    GameApplication replayApp;
    fl::HeadlessDriver replayDriver({float(w), float(h)});
    ASSERT_TRUE(replayApp.applicationDidFinishLaunching());
    automation::ScriptRunner runner(replayDriver);
    std::ifstream in(script);
    std::ostringstream errors;
    EXPECT_NE(runner.runStream(in, errors), automation::ScriptRunner::Result::Error) << errors.str();
    EXPECT_EQ(automation::dumpState(true), recordedDump);
    EXPECT_GT(replayDriver.frameCount(), 300u);
}

// Each window event reaches the engine as what it stands for, in design points.
TEST_F(RecordReplayTest, WindowEventsBecomeTouchesKeysAndLifecycle) {
    launch();
    desktop::WindowSession session(nullptr, {512, 384}); // half size: a pixel is two design points
    std::filesystem::path script = dataDir / "events.txt";
    std::string error;
    ASSERT_TRUE(session.recorder().open(script.string(), 7, 512, 384, error)) << error;
    session.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    session.handleEvent(mouse(SDL_MOUSEMOTION, 110, 120));
    session.handleEvent(mouse(SDL_MOUSEBUTTONUP, 110, 120));
    session.handleEvent(finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f));
    session.handleEvent(finger(SDL_FINGERUP, 3, 0.25f, 0.5f));
    session.frame();
    session.frame();
    session.handleEvent(key(SDLK_AC_BACK));
    session.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    session.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); // twice: one background only
    session.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    session.recorder().close();
    EXPECT_FALSE(session.handleEvent([] {
        SDL_Event q{};
        q.type = SDL_QUIT;
        return q;
    }()));

    std::string expected = "down 200 568\n"
                           "move 220 528\n"
                           "up 220 528\n"
                           "down 256 384\n"
                           "up 256 384\n"
                           "frames 2\n"
                           "back\n"
                           "background\n"
                           "foreground\n";
    std::string text = slurp(script);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
}

// A stall never races the game: at most a few frames catch up, and the remainder carries over.
TEST(WindowSessionPacing, WholeFramesWithCarryAndCatchUpLimit) {
    fl::Director::instance().end();
    desktop::WindowSession session(nullptr, {1024, 768});
    EXPECT_EQ(session.advance(1.0 / 120), 0);
    EXPECT_EQ(session.advance(1.0 / 120), 1); // two halves make a frame
    EXPECT_EQ(session.advance(10.0), 4);      // a ten-second stall runs only four frames
    EXPECT_LE(session.advance(0.0), 1);
    fl::Director::instance().end();
}
