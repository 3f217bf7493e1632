#pragma once
// Where display objects draw themselves. Coordinates are content units; the
// backend maps them to screen pixels through the viewport.

#include <optional>
#include <vector>

#include "engine/common/affine.h"
#include "engine/common/color.h"

namespace engine {

class Texture;

// How a sprite's colours meet what is already drawn: over it, or added to it
// (glows and flames brighten what lies beneath and never darken it).
enum class Blend { Normal, Add };

// Part of a texture in its own content units (Texture::width() x height()),
// from its top-left corner, so the same numbers serve every image variant.
struct TextureRegion {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Sprite {
    // The rectangle (-width/2, -height/2)..(width/2, height/2) around centre, in local units.
    Point centre;
    float width = 0, height = 0;
    float alpha = 1;
    // What of the texture is stretched over the rectangle: all of it when unset.
    std::optional<TextureRegion> source;
    Blend blend = Blend::Normal;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // The sprite's texture region stretched over its rectangle, placed by
    // `transform` (local to content units).
    virtual void drawSprite(const Texture& texture, const Affine& transform, const Sprite& sprite) = 0;
    // The whole texture stretched over the rectangle (-w/2, -h/2)..(w/2, h/2) around `centre`.
    void drawTexture(const Texture& texture, const Affine& transform, Point centre, float w, float h, float alpha) {
        drawSprite(texture, transform, {.centre = centre, .width = w, .height = h, .alpha = alpha});
    }
    // A convex polygon, its points in content units.
    virtual void fillPolygon(const std::vector<Point>& points, Color color) = 0;
    // The band between two closed outlines of as many points, the inner one
    // inside the outer (a stroke).
    virtual void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color) = 0;
    // Triangles of one colour, each three entries of `indices` into
    // `vertices` (local units placed by `transform`): a whole shape in one
    // draw, such as a line of ink. A canvas that does not batch fills them
    // one at a time.
    virtual void fillTriangles(const Affine& transform, const std::vector<Point>& vertices,
                               const std::vector<int>& indices, Color color) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto at = [&](size_t k) { return transform.apply(vertices[static_cast<size_t>(indices[k])]); };
            fillPolygon({at(i), at(i + 1), at(i + 2)}, color);
        }
    }

    // Until the matching popClip, drawing shows only inside `box` (local
    // units placed by `transform`; on screen the upright rectangle around
    // it) and inside every clip pushed before. False, with nothing pushed,
    // when that leaves nothing to draw in. A canvas that only counts or
    // records what is drawn clips nothing.
    virtual bool pushClip(const Affine& /*transform*/, const Box& /*box*/) { return true; }
    virtual void popClip() {}
};

}  // namespace engine
