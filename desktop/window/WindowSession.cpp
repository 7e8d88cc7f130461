// WindowSession: SDL events to engine input, fixed-step frames, recording.
#include "desktop/window/WindowSession.h"

#include "desktop/window/ParentalGate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"

#include <algorithm>

namespace desktop {

namespace {
// A stalled window (dragged, debugger) catches up by at most this many frames, then lets time go.
constexpr int kMaxCatchUpFrames = 4;
} // namespace

WindowSession::WindowSession(SDL_Window* window, fl::Size framePixels)
    : window_(window), frame_(framePixels), driver_(framePixels), gateRandom_(std::random_device{}()) {}

WindowSession::~WindowSession() { recorder_.close(); }

void WindowSession::setFrameSize(fl::Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frame_ = pixels;
    fl::Director::instance().setFrameSize(pixels);
}

fl::Vec2 WindowSession::viewPoint(float x, float y) const {
    // Mouse events come in window coordinates; with high-DPI drawing the output has more pixels.
    if (!window_) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * frame_.width / ww, y * frame_.height / wh};
}

// Every pointer reaches the engine under a small touch id (the lowest one free; the mouse and the
// first finger are touch 0), and the engine plays one of them at a time. The recording carries the
// same ids, so a replay hands over between fingers exactly as the window did. The engine sees the
// view pixel that the recorded design point maps back to, exactly as the headless replay does.
void WindowSession::touchDown(int pointer, fl::Vec2 view) {
    if (pointers_.count(pointer)) touchUp(pointer, view); // lost its up: end it first
    auto taken = [&](int id) {
        for (const auto& [p, held] : pointers_)
            if (held == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    pointers_[pointer] = id;
    fl::Vec2 design = fl::Director::instance().convertToGL(view);
    recorder_.down(design, id);
    driver_.touchDown(id, driver_.designToView(design));
}

void WindowSession::touchMove(int pointer, fl::Vec2 view) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    fl::Vec2 design = fl::Director::instance().convertToGL(view);
    recorder_.move(design, it->second);
    driver_.touchMove(it->second, driver_.designToView(design));
}

void WindowSession::touchUp(int pointer, fl::Vec2 view) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    int id = it->second;
    pointers_.erase(it);
    fl::Vec2 design = fl::Director::instance().convertToGL(view);
    recorder_.up(design, id);
    driver_.touchUp(id, driver_.designToView(design));
}

void WindowSession::openGate(std::function<void()> proceed) {
    uint64_t now = clock_ ? clock_() : SDL_GetTicks64();
    if (now < lockedUntil_) {
        fl::Log::write("host: the grown-up check stays closed for %llu more seconds after a wrong answer; "
                       "nothing was shared",
                       static_cast<unsigned long long>((lockedUntil_ - now + 999) / 1000));
        return;
    }
    // One factor from 6 to 9, one from 12 to 19: a sum a grown-up answers at once, 32 questions with
    // products from 72 to 171 that a toddler does not hit by chance. Not from the game's random
    // numbers, so opening the gate never changes how the game plays.
    int a = std::uniform_int_distribution<int>(6, 9)(gateRandom_);
    int b = std::uniform_int_distribution<int>(12, 19)(gateRandom_);
    gate_ = std::make_unique<ParentalGate>(a, b, std::move(proceed));
}

void WindowSession::gateClosed() {
    if (gate_->answeredWrong()) {
        uint64_t now = clock_ ? clock_() : SDL_GetTicks64();
        lockedUntil_ = now + nextLockout_;
        nextLockout_ = std::min(nextLockout_ * 2, kLongestLockoutMs);
    } else if (gate_->answeredRight()) {
        nextLockout_ = kFirstLockoutMs;
    }
    gate_.reset();
}

bool WindowSession::handleEvent(const SDL_Event& e) {
    constexpr int kMouse = -2; // the mouse's pointer id; SDL finger ids are >= 0
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
        if (gate_) {
            if (!gate_->handleKey(e.key.keysym.sym)) gateClosed();
            return true;
        }
        if (e.key.repeat) return true;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            recorder_.back();
            driver_.backKey();
        } else if (e.key.keysym.sym == SDLK_F11 && window_) {
            bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (gate_ || e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return true;
        mouseDown_ = true;
        touchDown(kMouse, viewPoint(float(e.button.x), float(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (gate_ || !mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return true;
        touchMove(kMouse, viewPoint(float(e.motion.x), float(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
        mouseDown_ = false;
        touchUp(kMouse, viewPoint(float(e.button.x), float(e.button.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the touch surface, which covers the window.
        fl::Vec2 view{e.tfinger.x * frame_.width, e.tfinger.y * frame_.height};
        int id = int(e.tfinger.fingerId & 0x3fffffff);
        if (e.type == SDL_FINGERDOWN) {
            if (!gate_) touchDown(id, view);
        } else if (e.type == SDL_FINGERMOTION) {
            touchMove(id, view);
        } else {
            touchUp(id, view);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!backgrounded_) {
                backgrounded_ = true;
                recorder_.background();
                driver_.background();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (backgrounded_) {
                backgrounded_ = false;
                recorder_.foreground();
                driver_.foreground();
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (window_) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
                if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
                setFrameSize({float(w), float(h)});
            }
            break;
        default:
            break;
        }
        return true;
    default:
        return true;
    }
}

void WindowSession::frame() {
    recorder_.frame();
    driver_.frames(1);
}

int WindowSession::advance(double seconds) {
    // The game is paused in the background, as on a phone: no time passes while minimised.
    if (backgrounded_) {
        carry_ = 0;
        return 0;
    }
    carry_ += std::max(0.0, seconds);
    int ran = 0;
    while (carry_ >= fl::HeadlessDriver::kFrame && ran < kMaxCatchUpFrames) {
        carry_ -= fl::HeadlessDriver::kFrame;
        frame();
        ++ran;
    }
    if (ran == kMaxCatchUpFrames) carry_ = std::min(carry_, fl::HeadlessDriver::kFrame);
    return ran;
}

} // namespace desktop
