/*
 * Plain functions that fit Curve, each giving 0 at 0 and 1 at 1.
 */
#pragma once
// Easing curves: progress 0..1 in, eased progress out.

#include <functional>

namespace engine::easing {

using Curve = std::function<float(float)>;

inline float linear(float t) {
    return t;
}
inline float inQuad(float t) {
    return t * t;
}
inline float outQuad(float t) {
    return t * (2 - t);
}
inline float inOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
}
// Overshoots, then settles back: at t = 0.5, u is -0.5 and the result about 1.09.
inline float outBack(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace engine::easing
