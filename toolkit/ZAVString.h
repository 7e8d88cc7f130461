// ZAVString: a reference-counted text, the element type of the frame-name arrays that frame
// animations read. Depends on engine/base/Ref.
#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <utility>

class ZAVString : public fl::Ref {
public:
    explicit ZAVString(std::string text = {}) : text_(std::move(text)) {}

    /// A new autoreleased string of the printf-style formatted text ("germs_blast_%d.png", i).
    static ZAVString* stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// A new string of the text, NOT autoreleased: the caller owns one reference and releases it.
    /// A null text gives an empty string.
    static ZAVString* string(const char* text);
    static ZAVString* string(const std::string& text) { return new ZAVString(text); }

    /// The text; valid while the object lives and until the next applystring.
    const char* fetchstring() const { return text_.c_str(); }
    /// Replaces the text (a null text empties it).
    void applystring(const char* text) { text_ = text ? text : ""; }

private:
    std::string text_;
};
