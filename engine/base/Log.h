// The engine log: one place every module writes its lines to. Lines go to standard error (unless
// silenced) and are kept in memory so tests and the automation dump can read them.
// Depends on nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fl {

class Log {
public:
    /// Writes one printf-style line.
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void writeLine(const std::string& line);
    /// Every line written since the last clear().
    static const std::vector<std::string>& lines();
    static void clear();
    /// True if some line since the last clear() contains the text.
    static bool contains(const std::string& text);
    /// Whether lines are echoed to standard error (default true).
    static void setEcho(bool echo);
    /// Extra receiver of every line (a file, a window console); empty to remove.
    static void setSink(std::function<void(const std::string&)> sink);
};

/// Non-fatal assertion: writes "Assert failed: <message>" and the source location, then carries on.
void assertFailed(const char* message, const char* file, int line);

} // namespace fl

#define FL_ASSERT(cond, msg)                                                                              \
    do {                                                                                                 \
        if (!(cond)) ::fl::assertFailed((msg), __FILE__, __LINE__);                                       \
    } while (0)
