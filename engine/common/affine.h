#pragma once
// A 2D affine transform: content = M * local. Objects chain their parents'
// transforms to find where they are on screen and what a touch hits.

#include <cmath>

namespace engine {

struct Point {
    float x = 0, y = 0;
};

// An upright rectangle: its top-left corner and its size.
struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct Affine {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // translate(x, y) * rotate(degrees) * scale(sx, sy)
    static Affine of(float x, float y, float degrees, float sx, float sy) {
        const float r = degrees * static_cast<float>(M_PI) / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // False for a transform that squashes everything to a line (a zero scale).
    bool invert(Affine& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        out = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
        return true;
    }

    // The rotation in degrees and the scale factors this transform applies.
    float rotationDegrees() const { return std::atan2(b, a) * 180.0f / static_cast<float>(M_PI); }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return (a * d - b * c) / scaleX(); }
};

}  // namespace engine
