// WindowSession: the game in a window. Turns SDL events into the engine's input (the mouse and
// fingers become touches, Escape and the Android-style back key become the back key, minimising and
// restoring become background and foreground, F11 toggles full screen, resizing stretches the
// canvas), steps the game in whole frames of 1/60 s at the display's pace, and records the input
// when asked. Event handling and stepping are separate from the real loop so tests can feed events.
#pragma once

#include "desktop/window/InputRecorder.h"
#include "engine/base/Geometry.h"
#include "engine/runtime/HeadlessDriver.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <memory>

namespace desktop {

class ParentalGate;

class WindowSession {
public:
    /// `window` may be null (tests): then sizes come from setFrameSize.
    WindowSession(SDL_Window* window, fl::Size framePixels);
    ~WindowSession();

    /// Handles one event; false when the program should quit.
    bool handleEvent(const SDL_Event& e);
    /// Runs the whole frames that `seconds` of real time make (at most a few, so a stall never
    /// races the game), keeping the remainder for later. Returns how many ran.
    int advance(double seconds);
    /// Runs exactly one frame.
    void frame();
    void setFrameSize(fl::Size pixels);
    fl::Size frameSize() const { return frame_; }
    InputRecorder& recorder() { return recorder_; }
    /// The driver the window's input goes through (a window-mode script runs on it too).
    fl::HeadlessDriver& driver() { return driver_; }
    /// The grown-up check drawn over the game while it is open (null when none).
    ParentalGate* gate() const { return gate_.get(); }
    /// Opens the grown-up check, unless a wrong answer closed it lately: after a wrong answer no new
    /// check opens for 30 s, then 60 s after the next one, doubling up to an hour; a right answer
    /// ends the lockout. A refused share says so in one log line.
    void openGate(std::function<void()> proceed);
    static constexpr uint64_t kFirstLockoutMs = 30000, kLongestLockoutMs = 3600000;
    /// The clock of the lockout, in milliseconds (SDL's ticks; replaceable for tests).
    void setClock(std::function<uint64_t()> nowMs) { clock_ = std::move(nowMs); }
    bool backgrounded() const { return backgrounded_; }

private:
    fl::Vec2 viewPoint(float x, float y) const; // window coordinates to frame pixels
    void touchDown(int pointer, fl::Vec2 view);
    void touchMove(int pointer, fl::Vec2 view);
    void touchUp(int pointer, fl::Vec2 view);
    void gateClosed(); // the check closed: a wrong answer starts the lockout
    SDL_Window* window_;
    fl::Size frame_;
    fl::HeadlessDriver driver_;
    InputRecorder recorder_;
    std::unique_ptr<ParentalGate> gate_;
    std::function<uint64_t()> clock_;
    uint64_t lockedUntil_ = 0, nextLockout_ = kFirstLockoutMs;
    std::mt19937 gateRandom_;
    std::map<int, int> pointers_; // pointers held down (mouse, SDL fingers) to the engine's touch ids
    bool mouseDown_ = false;
    bool backgrounded_ = false;
    double carry_ = 0;
};

} // namespace desktop
