// The engine log: one place every module writes its lines to. Lines go to standard error (unless
// silenced) and are kept in memory so tests and the automation dump can read them.
// Depends on nothing.
#pragma once

#include <cstddef>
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

/// Bounds an in-memory log: once `lines` holds more than `limit` entries, the oldest go (half the
/// limit at a time, so appending stays cheap). A limit of 0 keeps nothing.
template <class T>
void keepNewest(std::vector<T>& lines, std::size_t limit) {
    if (lines.size() <= limit) return;
    std::size_t keep = limit / 2;
    lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(keep));
}

/// Non-fatal assertion: writes "Assert failed: <message>" and the source location, then carries on.
void assertFailed(const char* message, const char* file, int line);

} // namespace fl

#define FL_ASSERT(cond, msg)                                                                              \
    do {                                                                                                 \
        if (!(cond)) ::fl::assertFailed((msg), __FILE__, __LINE__);                                       \
    } while (0)
