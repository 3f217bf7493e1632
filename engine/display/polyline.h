#pragma once
// A line through points, as a finger or a pen leaves it: one width and one
// colour, round at both ends and at every turn. The points are in the line's
// own frame, which x and y place (at 0, 0 the parent's frame). Its dump kind
// is "ink", with `points`, the number of its points.
//
// The line is cut into triangles once each time it changes and drawn in one
// batch, so a line of a few hundred points costs one draw a frame. Where
// the line turns, its pieces meet without covering each other, so a
// half-transparent line shows no darker beads along it (only where it
// crosses itself or turns back sharply).

#include <vector>

#include "engine/common/color.h"
#include "engine/display/display_object.h"

namespace engine {

class Polyline : public DisplayObject {
public:
    Polyline(float lineWidth, Color color) : color(color), lineWidth_(lineWidth) {}

    const char* kind() const override { return "ink"; }
    void describe(nlohmann::json& out) const override;

    // Adds a point at the end; one that repeats the last point adds nothing.
    void addPoint(Point p);
    const std::vector<Point>& points() const { return points_; }

    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float w);
    Color color;

    // The line's bounds, its width included; the size follows the points.
    float width() const override;
    float height() const override;
    void setSize(float, float) override {}

protected:
    // The centre of the bounds, from the origin of the points' frame.
    Point anchorOffset() const override;
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    Bounds bounds() const;

    std::vector<Point> points_;
    float lineWidth_;
    // The triangles of the line as it is now, made again after a change.
    mutable std::vector<Point> vertices_;
    mutable std::vector<int> indices_;
    mutable bool cut_ = false;
};

// The triangles that cover a round-capped, round-joined line of width
// 2 * halfWidth through `points`: three entries of `indices` into `vertices`
// each. A single point gives a disc.
void strokeTriangles(const std::vector<Point>& points, float halfWidth, std::vector<Point>& vertices,
                     std::vector<int>& indices);

}  // namespace engine
