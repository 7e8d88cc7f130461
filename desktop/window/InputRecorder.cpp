// InputRecorder.
#include "desktop/window/InputRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace desktop {

// Turns window input into script text, one line per event, with the frames run since the previous
// event written before it as a single "frames N" line. Events go through line(), which writes
// nothing unless open() has succeeded. close() writes the frames that followed the last event, so
// the replay runs just as long.
bool InputRecorder::open(const std::string& path, uint64_t seed, int width, int height, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    out_ << "# Florimbo session recorded in a " << width << "x" << height << " window.\n"
         << "# Replay: florimbo --headless --seed " << seed << " --size " << width << "x" << height
         << " --script " << path << "\n";
    out_.flush();
    return true;
}

void InputRecorder::flushFrames() {
    // Events within one frame get no "frames 0" between them.
    if (pendingFrames_ > 0) out_ << "frames " << pendingFrames_ << "\n";
    pendingFrames_ = 0;
}

void InputRecorder::line(const std::string& text) {
    if (!out_.is_open()) return;
    flushFrames();
    out_ << text << "\n";
    // Flushed per event, so an abrupt exit keeps the lines so far.
    out_.flush();
}

void InputRecorder::touch(const char* what, fl::Vec2 p, int id) {
    // Nine significant digits: the replay sees exactly the same design point.
    char b[96];
    int n = std::snprintf(b, sizeof b, "%s %.9g %.9g", what, double(p.x), double(p.y)); // floats round-trip exactly
    // Appends over the terminating null: touch 2 at (10, 20.5) gives "down 10 20.5 2".
    if (id != 0 && n > 0 && std::size_t(n) < sizeof b) std::snprintf(b + n, sizeof b - n, " %d", id);
    line(b);
}

void InputRecorder::host(const std::string& callback, const std::string& arg) {
    line("host " + callback + (arg.empty() ? "" : " " + arg));
}

void InputRecorder::close() {
    if (!out_.is_open()) return;
    flushFrames();
    out_.close();
}

} // namespace desktop
