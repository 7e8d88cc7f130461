// The engine log.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace fl {
namespace {
// Keeps the engine's log lines in memory and can pass each on to stderr and to a callback.
// Formatted messages go through writeLine, which stores, echoes and then calls the sink under one
// lock.
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    std::function<void(const std::string&)> sink;
    std::recursive_mutex mutex; // host callbacks may log from their own thread
};
LogState& state() {
    // Built on first use, so logging works during static initialisation too.
    static LogState s;
    return s;
}
} // namespace

void Log::write(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 2047 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    writeLine(buffer);
}

void Log::writeLine(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.lines.push_back(line);
    // The oldest lines go in bulk: at 100001 lines, 50001 remain.
    if (s.lines.size() > 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    // Still under the lock; being recursive, it lets the sink log from the same thread.
    if (s.sink) s.sink(line);
}

const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
bool Log::contains(const std::string& text) {
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
void Log::setEcho(bool echo) { state().echo = echo; }
void Log::setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

void assertFailed(const char* message, const char* file, int line) {
    Log::write("Assert failed: %s", message ? message : "");
    Log::write("  at %s:%d", file, line);
}

} // namespace fl
