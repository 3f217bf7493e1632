#include "engine/render/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl/sdl_color.h"
#include "engine/render/sdl/sdl_texture.h"

namespace engine::sdl {

namespace {

// Whether the transform keeps right angles: a rotation with a scale along each axis.
bool keepsRightAngles(const Affine& m) {
    const float dot = m.a * m.c + m.b * m.d;
    const float size = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    return std::fabs(dot) <= 1e-4f * size;
}

}  // namespace

void SdlCanvas::drawTexture(const Texture& texture, const Affine& transform, Point centre, float w, float h,
                            float alpha) {
    const Uint8 a = channel(alpha);
    if (a == 0) return;
    // Every texture a canvas sees comes from the same backend's graphics.
    const auto& sdlTexture = static_cast<const SdlTexture&>(texture);
    const Affine m = toPixels_ * transform;
    if (!keepsRightAngles(m)) {
        drawQuad(sdlTexture.handle(), m, centre, w, h, a);
        return;
    }
    // m = rotate(angle) * scale(sx, sy). A mirror image (negative determinant)
    // takes one flip: the vertical one, or the horizontal one with the angle
    // turned by half, whichever leaves the smaller angle, so a mirrored
    // sprite is a plain flip rather than a flip and a half turn.
    const float sx = std::hypot(m.a, m.b), det = m.a * m.d - m.b * m.c;
    const float sy = std::fabs(det) / sx;
    float angle = std::atan2(m.b, m.a) * 180.0f / static_cast<float>(M_PI);
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (det < 0) {
        flip = SDL_FLIP_VERTICAL;
        if (std::fabs(angle) > 90) {
            angle -= std::copysign(180.0f, angle);
            flip = SDL_FLIP_HORIZONTAL;
        }
    }
    const Point p = m.apply(centre);
    const SDL_FRect dst{p.x - sx * w / 2, p.y - sy * h / 2, sx * w, sy * h};
    sdlTexture.useAlpha(a);
    SDL_RenderCopyExF(renderer_, sdlTexture.handle(), nullptr, &dst, angle, nullptr, flip);
}

void SdlCanvas::drawQuad(SDL_Texture* texture, const Affine& pixels, Point centre, float w, float h, Uint8 alpha) {
    const SDL_Color tint{255, 255, 255, alpha};
    const float hw = w / 2, hh = h / 2;
    const struct {
        float x, y, u, v;
    } corners[4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {hw, hh, 1, 1}, {-hw, hh, 0, 1}};
    vertices_.clear();
    for (const auto& c : corners) {
        const Point p = pixels.apply({centre.x + c.x, centre.y + c.y});
        vertices_.push_back({{p.x, p.y}, tint, {c.u, c.v}});
    }
    indices_.assign({0, 1, 2, 0, 2, 3});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, indices_.data(), 6);
}

void SdlCanvas::fillPolygon(const std::vector<Point>& points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    const SDL_Color c = toSdl(color);
    vertices_.clear();
    for (const Point& p : points) {
        const Point px = toPixels_.apply(p);
        vertices_.push_back({{px.x, px.y}, c, {0, 0}});
    }
    // A fan from the first point covers a convex polygon.
    indices_.clear();
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

}  // namespace engine::sdl
