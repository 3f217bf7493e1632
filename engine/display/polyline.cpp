#include "engine/display/polyline.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/canvas.h"

namespace engine {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Arcs are cut into chords of at most this angle: round at every size a phone shows.
constexpr float kArcStep = kPi / 8;
// Turns smaller than this are drawn as straight on.
constexpr float kStraight = 1e-3f;

Point plus(Point p, Point v, float k) {
    return {p.x + v.x * k, p.y + v.y * k};
}

float angleOf(Point v) {
    return std::atan2(v.y, v.x);
}

class Triangles {
public:
    Triangles(std::vector<Point>& vertices, std::vector<int>& indices) : vertices_(vertices), indices_(indices) {}

    int add(Point p) {
        vertices_.push_back(p);
        return static_cast<int>(vertices_.size()) - 1;
    }
    void triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // The quadrilateral a b c d, its corners in order around it.
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Triangles from `apex` over the arc of radius r around `centre` that
    // turns by `sweep` from the angle `from`; the arc's ends are the
    // vertices `first` and `last`, already made, so nothing cracks between
    // the arc and the pieces beside it.
    void fan(int apex, Point centre, float r, float from, float sweep, int first, int last) {
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep)));
        int previous = first;
        for (int i = 1; i <= steps; ++i) {
            const float a = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
            const int next = i == steps ? last : add({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
            triangle(apex, previous, next);
            previous = next;
        }
    }

private:
    std::vector<Point>& vertices_;
    std::vector<int>& indices_;
};

}  // namespace

// Each piece between two points is a band as wide as the line. At a turn,
// the bands share the point where their inner edges cross, and a fan over
// the outer arc fills the wedge between them; where that point would lie
// beyond half of either piece (a sharp turn between short pieces), the bands
// end square and overlap on the inside instead.
void strokeTriangles(const std::vector<Point>& points, float h, std::vector<Point>& vertices,
                     std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    if (points.empty() || h <= 0) return;
    Triangles out(vertices, indices);
    if (points.size() == 1) {
        const Point c = points[0];
        const int rim = out.add({c.x + h, c.y});
        out.fan(out.add(c), c, h, 0, 2 * kPi, rim, rim);
        return;
    }
    const size_t n = points.size();
    std::vector<Point> along(n - 1), normal(n - 1);
    std::vector<float> lengths(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point d{points[i + 1].x - points[i].x, points[i + 1].y - points[i].y};
        lengths[i] = std::max(std::hypot(d.x, d.y), 1e-6f);
        along[i] = {d.x / lengths[i], d.y / lengths[i]};
        normal[i] = {-along[i].y, along[i].x};  // `along` turned a quarter towards positive angles
    }

    // The start cap: half a disc behind the first point.
    int left = out.add(plus(points[0], normal[0], h)), right = out.add(plus(points[0], normal[0], -h));
    out.fan(out.add(points[0]), points[0], h, angleOf(normal[0]), kPi, left, right);

    for (size_t i = 0; i + 1 < n; ++i) {
        const Point q = points[i + 1];
        const Point in = normal[i];
        if (i + 2 == n) {  // the last piece, and the end cap: half a disc beyond the last point
            const int endLeft = out.add(plus(q, in, h)), endRight = out.add(plus(q, in, -h));
            out.quad(left, right, endRight, endLeft);
            out.fan(out.add(q), q, h, angleOf(in) + kPi, kPi, endRight, endLeft);
            break;
        }
        const Point next = normal[i + 1];
        const float turn = std::atan2(along[i].x * along[i + 1].y - along[i].y * along[i + 1].x,
                                      along[i].x * along[i + 1].x + along[i].y * along[i + 1].y);
        if (std::fabs(turn) < kStraight) {
            const int l = out.add(plus(q, in, h)), r = out.add(plus(q, in, -h));
            out.quad(left, right, r, l);
            left = l;
            right = r;
            continue;
        }
        // The line turns towards `inner`, the side of positive normals for a positive turn.
        const float inner = turn > 0 ? 1.0f : -1.0f;
        const int outerIn = out.add(plus(q, in, -inner * h)), outerNext = out.add(plus(q, next, -inner * h));
        const float reach = h * std::tan(std::fabs(turn) / 2);
        int apex;
        int endLeft, endRight, nextLeft, nextRight;
        if (reach <= std::min(lengths[i], lengths[i + 1]) / 2) {
            const Point bisector{in.x + next.x, in.y + next.y};
            const float size = std::hypot(bisector.x, bisector.y);
            apex = out.add(plus(q, {bisector.x / size, bisector.y / size}, inner * h / std::cos(turn / 2)));
            endLeft = nextLeft = inner > 0 ? apex : outerIn;
            endRight = nextRight = inner > 0 ? outerIn : apex;
            if (inner > 0)
                nextRight = outerNext;
            else
                nextLeft = outerNext;
        } else {
            apex = out.add(q);
            const int innerIn = out.add(plus(q, in, inner * h)), innerNext = out.add(plus(q, next, inner * h));
            endLeft = inner > 0 ? innerIn : outerIn;
            endRight = inner > 0 ? outerIn : innerIn;
            nextLeft = inner > 0 ? innerNext : outerNext;
            nextRight = inner > 0 ? outerNext : innerNext;
        }
        out.quad(left, right, endRight, endLeft);
        out.fan(apex, q, h, angleOf({-inner * in.x, -inner * in.y}), turn, outerIn, outerNext);
        left = nextLeft;
        right = nextRight;
    }
}

void Polyline::addPoint(Point p) {
    if (!points_.empty() && points_.back().x == p.x && points_.back().y == p.y) return;
    points_.push_back(p);
    cut_ = false;
}

void Polyline::setLineWidth(float w) {
    if (w == lineWidth_) return;
    lineWidth_ = w;
    cut_ = false;
}

Polyline::Bounds Polyline::bounds() const {
    if (points_.empty()) return {0, 0, 0, 0};
    Bounds b{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (const Point& p : points_) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    const float h = lineWidth_ / 2;
    return {b.minX - h, b.minY - h, b.maxX + h, b.maxY + h};
}

float Polyline::width() const {
    const Bounds b = bounds();
    return b.maxX - b.minX;
}

float Polyline::height() const {
    const Bounds b = bounds();
    return b.maxY - b.minY;
}

Point Polyline::anchorOffset() const {
    const Bounds b = bounds();
    return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
}

void Polyline::describe(nlohmann::json& out) const {
    out["points"] = points_.size();
}

void Polyline::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    if (!cut_) {
        strokeTriangles(points_, lineWidth_ / 2, vertices_, indices_);
        cut_ = true;
    }
    canvas.fillTriangles(transform, vertices_, indices_, {color.r, color.g, color.b, color.a * alpha});
}

}  // namespace engine
