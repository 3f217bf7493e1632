/*
 * Holds a colour as four floats, opaque white by default; rgb255 divides by 255 without clamping,
 * so 51 becomes 0.2.
 */
#pragma once

#include <cstdint>

namespace engine {

// Colour channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static Color rgb255(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
