// ScriptRunner.
#include "app/automation/ScriptRunner.h"

#include "app/automation/Dump.h"
#include "platform/core/NativeCallbacks.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

namespace automation {

namespace {
// Plays a text script against the game through the headless driver, one command per line.
// runStream feeds numbered lines to runLine, which splits them into words, checks the argument
// count and ranges, and only then drives touches, frames, host callbacks or dumps. Failures are
// written to the error stream with the line number and end the script, as quit does without a
// message.
std::vector<std::string> words(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> w;
    for (std::string t; s >> t;) w.push_back(t);
    return w;
}

bool number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old error would otherwise
    // reject a good number. The end check refuses trailing text such as "12x", and isfinite
    // refuses "inf" and "nan".
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// The largest counts a script may ask for (docs/AUTOMATION.md): one day of game time for wait and
// frames, one hour for a drag (a move every frame).
constexpr double kMaxWaitSeconds = 86400;
// 86400 seconds at 60 frames each is 5184000, which fits an int, so the cast in the frames command
// cannot overflow.
constexpr double kMaxFrames = kMaxWaitSeconds * 60;
constexpr double kMaxDragSeconds = 3600;

// Fixed notation without decimals prints 5184000 in messages instead of 5.184e+06.
std::string limit(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(0) << v;
    return s.str();
}

// A whole number from 0 to `max`.
bool whole(double v, double max) { return v >= 0 && v <= max && v == std::floor(v); }
} // namespace

ScriptRunner::ScriptRunner(fl::HeadlessDriver& driver, ShotFunction shot)
    : driver_(driver), shot_(std::move(shot)), out_(&std::cout) {}

// Phase 0 presses, 1 moves and any other value lifts. Scripts give design points, which are
// converted here to the view coordinates the driver takes.
void ScriptRunner::touch(int phase, double x, double y, int id) {
    fl::Vec2 view = driver_.designToView({float(x), float(y)});
    if (phase == 0) driver_.touchDown(id, view);
    else if (phase == 1) driver_.touchMove(id, view);
    else driver_.touchUp(id, view);
}

ScriptRunner::Result ScriptRunner::runLine(const std::string& raw, int lineNo, std::ostream& errors) {
    std::string line = raw;
    // getline leaves the carriage return of a CRLF file at the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = words(line);
    // Words are never empty, so reading the first character is valid. A # counts as a comment only
    // at the start of the line; later it is an ordinary argument.
    if (w.empty() || w[0][0] == '#') return Result::Continue;
    const std::string& cmd = w[0];
    auto fail = [&](const std::string& why) {
        errors << "script:" << lineNo << ": " << why << "\n";
        errors.flush();
        return Result::Error;
    };
    // A count above the largest the command allows.
    auto tooLarge = [&](double max, const char* unit) { return fail(cmd + ": at most " + limit(max) + unit); };
    // Reads `count` numbers after the command.
    std::vector<double> n;
    auto numbers = [&](std::size_t count) {
        // The count must be exact, so surplus words are an error too. Callers may index n only
        // after this has returned true.
        if (w.size() != count + 1) return false;
        n.clear();
        for (std::size_t i = 1; i <= count; ++i) {
            double v;
            if (!number(w[i], v)) return false;
            n.push_back(v);
        }
        return true;
    };

    if (cmd == "wait") {
        if (!numbers(1) || n[0] < 0) return fail("usage: wait SECONDS (a number, not negative)");
        if (n[0] > kMaxWaitSeconds) return tooLarge(kMaxWaitSeconds, " seconds");
        driver_.wait(n[0]);
    } else if (cmd == "frames") {
        // With no upper bound in this check, an oversized whole number reaches the next line and
        // gets the message that names the limit.
        if (!numbers(1) || !whole(n[0], HUGE_VAL)) return fail("usage: frames N (a whole number)");
        if (n[0] > kMaxFrames) return tooLarge(kMaxFrames, "");
        driver_.frames(int(n[0]));
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        // The finger's id is optional (touch 0), so scripts written before it keep working.
        bool withId = w.size() == 4;
        // The id is looked at only when four words were given; otherwise n holds just two numbers.
        if (!numbers(withId ? 3 : 2) || (withId && !whole(n[2], 1000000)))
            return fail("usage: " + cmd + " X Y [ID] (ID a whole number from 0)");
        touch(cmd == "down" ? 0 : cmd == "move" ? 1 : 2, n[0], n[1], withId ? int(n[2]) : 0);
    } else if (cmd == "tap") {
        if (!numbers(2)) return fail("usage: tap X Y");
        touch(0, n[0], n[1]);
        // The press is held for one frame before the release. No frame runs after the release, so
        // the script has to advance time itself to see the result.
        driver_.frames(1);
        touch(2, n[0], n[1]);
    } else if (cmd == "drag") {
        if (!numbers(5) || n[4] < 0) return fail("usage: drag X1 Y1 X2 Y2 SECONDS");
        if (n[4] > kMaxDragSeconds) return tooLarge(kMaxDragSeconds, " seconds");
        // One move per frame at 60 frames a second, and at least one even for 0 seconds. For "drag
        // 0 0 300 0 0.5" there are 30 steps, the first move goes to x = 10 and the last lands on
        // 300 before the finger lifts.
        int steps = std::max(1, int(std::llround(n[4] * 60.0)));
        touch(0, n[0], n[1]);
        for (int i = 1; i <= steps; ++i) {
            driver_.frames(1);
            double f = double(i) / steps;
            touch(1, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
        }
        touch(2, n[2], n[3]);
    } else if (cmd == "back") {
        if (w.size() != 1) return fail("usage: back");
        driver_.backKey();
    } else if (cmd == "background") {
        if (w.size() != 1) return fail("usage: background");
        driver_.background();
    } else if (cmd == "foreground") {
        if (w.size() != 1) return fail("usage: foreground");
        driver_.foreground();
    } else if (cmd == "host") {
        if (w.size() < 2 || w.size() > 3) return fail("usage: host NAME [ARG]");
        if (!platform::runNativeCallback(w[1], w.size() == 3 ? w[2] : std::string()))
            return fail("unknown host callback \"" + w[1] +
                        "\" (ScaleMyView, saveShareCallback, isAdColonyAdAvailable, AdColonyVideoShown)");
    } else if (cmd == "shot") {
        if (w.size() != 2) return fail("usage: shot FILE");
        // This text is reported when shot_ is empty, because the test below then stops before
        // calling it.
        std::string why = "this program was built without a renderer";
        if (!shot_ || !shot_(w[1], why)) return fail("shot: cannot write \"" + w[1] + "\": " + why);
    } else if (cmd == "dump") {
        if (w.size() != 2) return fail("usage: dump FILE (or - for standard output)");
        if (w[1] == "-") {
            *out_ << dumpState(true) << "\n";
            out_->flush();
        } else {
            // The dump goes to a temporary name first and is renamed once written, so the
            // requested name never holds a half-written dump. The inner block closes the stream
            // before the rename.
            std::string tmp = w[1] + ".tmp";
            {
                std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
                if (!f) return fail("dump: cannot write \"" + w[1] + "\": " + std::strerror(errno));
                f << dumpState(false) << "\n";
                if (!f.flush()) return fail("dump: cannot write \"" + w[1] + "\"");
            }
            if (std::rename(tmp.c_str(), w[1].c_str()) != 0)
                return fail("dump: cannot write \"" + w[1] + "\": " + std::strerror(errno));
        }
    } else if (cmd == "quit") {
        if (w.size() != 1) return fail("usage: quit");
        return Result::Quit;
    } else {
        return fail("unknown command \"" + cmd + "\"");
    }
    return Result::Continue;
}

ScriptRunner::Result ScriptRunner::runStream(std::istream& in, std::ostream& errors) {
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted as well, so reported numbers match the script's own
        // lines, starting at 1.
        Result r = runLine(line, ++lineNo, errors);
        if (r != Result::Continue) return r;
    }
    return Result::Continue;
}

} // namespace automation
