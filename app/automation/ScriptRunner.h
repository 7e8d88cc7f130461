// ScriptRunner: replays the automation's script commands against the running game through the
// headless driver (wait, frames, down/move/up, tap, drag, back, background/foreground, host
// callbacks, shot, dump, quit). Coordinates in scripts are design points, origin bottom left; the
// runner turns them into view pixels before the engine sees them, as a real touch arrives.
#pragma once

#include "engine/runtime/HeadlessDriver.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace automation {

class ScriptRunner {
public:
    /// Renders the current frame to a PNG; false with a reason when it cannot.
    using ShotFunction = std::function<bool(const std::string& path, std::string& why)>;

    explicit ScriptRunner(fl::HeadlessDriver& driver, ShotFunction shot = {});

    enum class Result { Continue, Quit, Error };
    /// Runs one line (line number for messages). Errors are written to `errors` as "script:LINE: ...".
    Result runLine(const std::string& line, int number, std::ostream& errors);
    /// Runs every line of a stream, stopping at quit or at the first bad line.
    Result runStream(std::istream& in, std::ostream& errors);
    /// Where `dump -` writes (standard output by default).
    void setOutput(std::ostream* out) { out_ = out; }

private:
    fl::HeadlessDriver& driver_;
    ShotFunction shot_;
    std::ostream* out_;
    void touch(int phase, double x, double y, int id = 0);
};

} // namespace automation
