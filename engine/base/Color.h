// Colours: 8-bit RGB tints and RGBA, and float RGBA for particles. Depends on nothing.
#pragma once

#include <cstdint>

namespace fl {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

/// A GL-style blend function: source and destination factors as GL constants.
struct BlendFunc {
    uint32_t src = 770; // SRC_ALPHA
    uint32_t dst = 771; // ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alphaNonPremultiplied() { return {770, 771}; }
    static constexpr BlendFunc additive() { return {770, 1}; }
    static constexpr BlendFunc premultiplied() { return {1, 771}; }
};

namespace gl {
constexpr uint32_t ZERO = 0, ONE = 1, SRC_COLOR = 0x300, ONE_MINUS_SRC_COLOR = 0x301, SRC_ALPHA = 0x302,
                   ONE_MINUS_SRC_ALPHA = 0x303, DST_ALPHA = 0x304, ONE_MINUS_DST_ALPHA = 0x305,
                   DST_COLOR = 0x306, ONE_MINUS_DST_COLOR = 0x307;
} // namespace gl

} // namespace fl
