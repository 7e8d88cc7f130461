// The window mode: opens the window and its renderer, launches the game, and runs the loop (events,
// whole frames at the display's pace, drawing, the grown-up check over the game). A script given
// with --script runs its commands in the window, each frame drawn as it runs; `-` takes lines from
// standard input as they arrive while the game keeps running.
#include "app/GameApplication.h"
#include "app/automation/ScriptRunner.h"
#include "desktop/audio/SdlSoundPlayer.h"
#include "desktop/cli/Session.h"
#include "desktop/render/SdlRenderer.h"
#include "desktop/window/ParentalGate.h"
#include "desktop/window/WindowSession.h"
#include "engine/base/Log.h"
#include "engine/media/SoundPlayer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "platform/core/DesktopHost.h"

#include <SDL.h>
#include <atomic>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace desktop {

namespace {

// Lines of a piped script, read on their own thread so the window stays alive while none arrive.
class LineQueue {
public:
    void start() {
        reader_ = std::thread([this] {
            std::string line;
            while (std::getline(std::cin, line)) {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(line);
            }
            done_ = true;
        });
        reader_.detach(); // standard input may never close; the process ends without waiting for it
    }
    bool pop(std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (lines_.empty()) return false;
        line = std::move(lines_.front());
        lines_.pop_front();
        return true;
    }

private:
    std::thread reader_;
    std::mutex mutex_;
    std::deque<std::string> lines_;
    std::atomic<bool> done_{false};
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

} // namespace

int runWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "florimbo: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive once, as finger events
    Window w;
    w.window = SDL_CreateWindow("Florimbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        std::cerr << "florimbo: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    w.renderer = SDL_CreateRenderer(w.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!w.renderer) {
        std::cerr << "florimbo: cannot draw in the window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    int pw = options.width, ph = options.height;
    SDL_GetRendererOutputSize(w.renderer, &pw, &ph);

    GameApplication app;
    WindowSession session(w.window, {float(pw), float(ph)});
    SdlRenderer renderer(w.renderer);
    renderer.setReleaseUploadedPixels(true); // each picture lives once, in the window's renderer
    if (platform::DesktopHost* host = desktopHost()) {
        host->askGrownUp = [&session](std::function<void()> proceed) { session.openGate(std::move(proceed)); };
        SDL_Window* window = w.window;
        host->onSaved = [window](const std::string& path) {
            std::string text = "The picture was saved as\n" + path;
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Florimbo", text.c_str(), window);
        };
    }
    if (!options.record.empty()) {
        std::string error;
        if (!session.recorder().open(options.record, sessionSeed(), pw, ph, error)) {
            std::cerr << "florimbo: " << error << "\n";
            return 2;
        }
    }
    if (!app.applicationDidFinishLaunching()) return 1;
    applyBanner(options);

    bool quit = false;
    bool soundsStarted = false;
    auto draw = [&] {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
        // Sounds decode at their first use, mostly as a screen is built. FFmpeg's libraries (more
        // memory than all the decoded sounds) go again before the frame is drawn when no decode is
        // running, so that they do not sit beside two screens' pictures during a transition.
        releaseSoundDecoder();
        renderer.renderScene(fl::Director::instance().runningScene());
        if (ParentalGate* gate = session.gate()) gate->draw(w.renderer, ow, oh);
        SDL_RenderPresent(w.renderer);
        if (!soundsStarted) { // the sounds preloaded at launch decode once the first frame is up
            soundsStarted = true;
            if (auto* player = dynamic_cast<SdlSoundPlayer*>(&fl::SoundPlayer::instance())) player->beginPreloads();
        }
    };
    // While a script command runs frames, each is drawn and the window still answers to closing.
    auto scriptFrame = [&] {
        draw();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
    };
    automation::ScriptRunner runner(session.driver(), [&](const std::string& path, std::string& why) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
        return shotRunningScene(path, ow, oh, why);
    });
    int status = 0;
    int lineNo = 0;
    auto runLine = [&](const std::string& line) {
        fl::Director::instance().setDrawHook(scriptFrame);
        auto result = runner.runLine(line, ++lineNo, std::cerr);
        fl::Director::instance().setDrawHook({});
        if (result == automation::ScriptRunner::Result::Quit) quit = true;
        if (result == automation::ScriptRunner::Result::Error) {
            status = 2;
            quit = true;
        }
    };
    LineQueue piped;
    if (options.script == "-") {
        piped.start();
    } else if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "florimbo: cannot read the script \"" << options.script << "\"\n";
            return 2;
        }
        std::string line;
        while (!quit && std::getline(in, line)) runLine(line);
    }

    // The first screen takes the stage at a frame's start: run that first frame now, so that the
    // first present already shows it instead of an empty window.
    if (!quit && !fl::Director::instance().runningScene()) session.advance(fl::HeadlessDriver::kFrame);
    uint64_t last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!session.handleEvent(e)) quit = true;
        std::string line;
        while (!quit && options.script == "-" && piped.pop(line)) runLine(line);
        uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) * tick;
        last = now;
        if (session.gate() == nullptr) session.advance(elapsed);
        if (session.backgrounded()) {
            SDL_WaitEventTimeout(nullptr, 100); // nothing to draw while minimised
            continue;
        }
        draw();
        if (!vsync) { // without a display-paced present, sleep out the rest of the frame
            double spent = double(SDL_GetPerformanceCounter() - now) * tick;
            if (spent < fl::HeadlessDriver::kFrame) SDL_Delay(Uint32((fl::HeadlessDriver::kFrame - spent) * 1000));
        }
    }
    session.recorder().close();
    finishSession();
    return status;
}

} // namespace desktop
