#pragma once
// Where display objects draw themselves. Coordinates are content units; the
// backend maps them to screen pixels through the viewport.

#include <vector>

#include "engine/common/affine.h"
#include "engine/common/color.h"

namespace engine {

class Texture;

class Canvas {
public:
    virtual ~Canvas() = default;
    // The texture stretched over the rectangle (-w/2, -h/2)..(w/2, h/2)
    // around `centre`, placed by `transform` (local to content units).
    virtual void drawTexture(const Texture& texture, const Affine& transform, Point centre, float w, float h,
                             float alpha) = 0;
    // A convex polygon, its points in content units.
    virtual void fillPolygon(const std::vector<Point>& points, Color color) = 0;
    // The band between two closed outlines of as many points, the inner one
    // inside the outer (a stroke).
    virtual void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color) = 0;
};

}  // namespace engine
