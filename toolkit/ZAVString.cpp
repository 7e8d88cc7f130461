// ZAVString: formatting and creation.
#include "toolkit/ZAVString.h"

#include <cstdarg>
#include <cstdio>

// Measures the formatted text with one vsnprintf pass, then writes it from a second copy of the
// argument list, since the first pass uses up args. A null format, a formatting error or an empty
// result gives an empty string.
ZAVString* ZAVString::stringWithFormat(const char* format, ...) {
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        int length = std::vsnprintf(nullptr, 0, format, args);
        va_end(args);
        if (length > 0) {
            text.resize(static_cast<std::size_t>(length));
            std::vsnprintf(text.data(), text.size() + 1, format, again);
        }
        va_end(again);
    }
    auto* s = new ZAVString(std::move(text));
    s->autorelease();
    return s;
}

ZAVString* ZAVString::string(const char* text) {
    return new ZAVString(text ? text : "");
}
