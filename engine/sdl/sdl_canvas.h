#pragma once
// Draws content-unit geometry on a renderer, mapping it to pixels with the
// viewport itself: nothing is clipped to the content area, so backgrounds
// reach into the spare strips.

#include <SDL.h>

#include <vector>

#include "engine/platform/content_area.h"
#include "engine/render/canvas.h"

namespace engine::sdl {

class SdlTexture;

class SdlCanvas final : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, const Viewport& viewport) : SdlCanvas(renderer, viewport.contentToPixels()) {}
    // Content mapped by `toPixels`, for drawing into a texture of its own.
    SdlCanvas(SDL_Renderer* renderer, const Affine& toPixels) : renderer_(renderer), toPixels_(toPixels) {}

    // The window was resized: the same content on a new scale and letterbox.
    void setViewport(const Viewport& viewport) { toPixels_ = viewport.contentToPixels(); }

    void drawSprite(const Texture& texture, const Affine& transform, const Sprite& sprite) override;
    void fillPolygon(const std::vector<Point>& points, Color color) override;
    void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color) override;
    void fillTriangles(const Affine& transform, const std::vector<Point>& vertices, const std::vector<int>& indices,
                       Color color) override;
    bool pushClip(const Affine& transform, const Box& box) override;
    void popClip() override;

private:
    // A skewed transform (a non-uniform scale under a rotation) that a rotated rectangle can't show.
    void drawQuad(const SdlTexture& texture, const Affine& pixels, const Sprite& sprite, Uint8 alpha);
    // Points placed by `toPixels`: the content's mapping, or a shape's own placement after it.
    void addVertices(const std::vector<Point>& points, SDL_Color color, const Affine& toPixels);
    void drawGeometry();

    SDL_Renderer* renderer_;
    Affine toPixels_;
    // Kept between draws so a frame allocates nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The clips pushed, in pixels, each within the one before.
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine::sdl
