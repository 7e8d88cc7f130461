// InputRecorder: writes what the child did in the window as an automation script that the headless
// mode replays to the same end state. The window steps the game in whole frames of 1/60 s, so the
// script is exact: "frames N" between events, touches in design points.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace desktop {

class InputRecorder {
public:
    /// Opens the script; `seed` is written in its header so a replay can use the same one.
    bool open(const std::string& path, uint64_t seed, int width, int height, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    /// One frame of the game has run.
    void frame() { ++pendingFrames_; }
    /// Touch 0 is written without its id, as hand-written scripts have it.
    void down(fl::Vec2 design, int id = 0) { touch("down", design, id); }
    void move(fl::Vec2 design, int id = 0) { touch("move", design, id); }
    void up(fl::Vec2 design, int id = 0) { touch("up", design, id); }
    void back() { line("back"); }
    void background() { line("background"); }
    void foreground() { line("foreground"); }
    void host(const std::string& callback, const std::string& arg);
    /// Writes the frames still pending and closes the file.
    void close();

private:
    void touch(const char* what, fl::Vec2 p, int id);
    void line(const std::string& text);
    void flushFrames();
    std::ofstream out_;
    long long pendingFrames_ = 0;
};

} // namespace desktop
