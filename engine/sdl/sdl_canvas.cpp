#include "engine/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/sdl_color.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

namespace {

// Whether the transform keeps right angles: a rotation with a scale along each axis.
bool keepsRightAngles(const Affine& m) {
    const float dot = m.a * m.c + m.b * m.d;
    const float size = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    return std::fabs(dot) <= 1e-4f * size;
}

}  // namespace

void SdlCanvas::drawSprite(const Texture& texture, const Affine& transform, const Sprite& sprite) {
    const Uint8 a = channel(sprite.alpha);
    if (a == 0) return;
    // Every texture a canvas sees comes from the same backend's graphics.
    const auto& sdlTexture = static_cast<const SdlTexture&>(texture);
    sdlTexture.useBlend(sprite.blend);
    const Affine m = toPixels_ * transform;
    const float det = m.a * m.d - m.b * m.c;
    // A zero scale (a zoom starting from nothing) squashes the sprite to a line: nothing shows.
    if (std::fabs(det) < 1e-12f) return;
    if (!keepsRightAngles(m)) {
        drawQuad(sdlTexture, m, sprite, a);
        return;
    }
    // m = rotate(angle) * scale(sx, sy). A mirror image (negative determinant)
    // takes one flip: the vertical one, or the horizontal one with the angle
    // turned by half, whichever leaves the smaller angle, so a mirrored
    // sprite is a plain flip rather than a flip and a half turn.
    const float sx = std::hypot(m.a, m.b);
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
    // Turns that cancel out down the tree leave float noise: keep such sprites on the unrotated path.
    if (std::fabs(angle) < 1e-3f) angle = 0;
    const Point p = m.apply(sprite.centre);
    const float w = sprite.width, h = sprite.height;
    const SDL_FRect dst{p.x - sx * w / 2, p.y - sy * h / 2, sx * w, sy * h};
    SDL_Rect source;
    if (sprite.source) {
        const float k = sdlTexture.pixelsPerUnit();
        const auto px = [k](float units) { return static_cast<int>(std::lround(units * k)); };
        source = {px(sprite.source->x), px(sprite.source->y), px(sprite.source->width), px(sprite.source->height)};
    }
    sdlTexture.useAlpha(a);
    SDL_RenderCopyExF(renderer_, sdlTexture.handle(), sprite.source ? &source : nullptr, &dst, angle, nullptr, flip);
}

void SdlCanvas::drawQuad(const SdlTexture& texture, const Affine& pixels, const Sprite& sprite, Uint8 alpha) {
    // Renderers differ on whether geometry applies the texture's alpha
    // modulation: keep it neutral and carry the alpha in the vertices.
    texture.useAlpha(255);
    const SDL_Color tint{255, 255, 255, alpha};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite.source && texture.width() > 0 && texture.height() > 0) {
        u0 = sprite.source->x / texture.width();
        v0 = sprite.source->y / texture.height();
        u1 = (sprite.source->x + sprite.source->width) / texture.width();
        v1 = (sprite.source->y + sprite.source->height) / texture.height();
    }
    const float hw = sprite.width / 2, hh = sprite.height / 2;
    const struct {
        float x, y, u, v;
    } corners[4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
    vertices_.clear();
    for (const auto& c : corners) {
        const Point p = pixels.apply({sprite.centre.x + c.x, sprite.centre.y + c.y});
        vertices_.push_back({{p.x, p.y}, tint, {c.u, c.v}});
    }
    indices_.assign({0, 1, 2, 0, 2, 3});
    SDL_RenderGeometry(renderer_, texture.handle(), vertices_.data(), 4, indices_.data(), 6);
}

void SdlCanvas::addVertices(const std::vector<Point>& points, SDL_Color color, const Affine& toPixels) {
    for (const Point& p : points) {
        const Point px = toPixels.apply(p);
        vertices_.push_back({{px.x, px.y}, color, {0, 0}});
    }
}

void SdlCanvas::drawGeometry() {
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlCanvas::fillPolygon(const std::vector<Point>& points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    vertices_.clear();
    addVertices(points, toSdl(color), toPixels_);
    // A fan from the first point covers a convex polygon.
    indices_.clear();
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    drawGeometry();
}

void SdlCanvas::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color) {
    if (outer.size() < 3 || outer.size() != inner.size() || color.a <= 0) return;
    vertices_.clear();
    addVertices(outer, toSdl(color), toPixels_);
    addVertices(inner, toSdl(color), toPixels_);
    // Two triangles between each pair of neighbouring points of the outlines.
    const int n = static_cast<int>(outer.size());
    indices_.clear();
    for (int i = 0; i < n; ++i) {
        const int next = (i + 1) % n;
        indices_.insert(indices_.end(), {i, next, n + i, next, n + next, n + i});
    }
    drawGeometry();
}

// One draw for the whole shape, however many triangles it has. Its corners
// go to whole pixels: at fractions of a pixel, SDL's software rasteriser
// leaves hairline gaps between triangles that share an edge.
void SdlCanvas::fillTriangles(const Affine& transform, const std::vector<Point>& vertices,
                              const std::vector<int>& indices, Color color) {
    if (indices.size() < 3 || color.a <= 0) return;
    vertices_.clear();
    addVertices(vertices, toSdl(color), toPixels_ * transform);
    for (auto& v : vertices_) v.position = {std::round(v.position.x), std::round(v.position.y)};
    indices_.assign(indices.begin(), indices.end());
    drawGeometry();
}

bool SdlCanvas::pushClip(const Affine& transform, const Box& box) {
    const Affine m = toPixels_ * transform;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Point corner : {Point{box.x, box.y}, Point{box.x + box.width, box.y},
                               Point{box.x + box.width, box.y + box.height}, Point{box.x, box.y + box.height}}) {
        const Point p = m.apply(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Whole pixels whose centres lie inside, as the renderer fills them.
    const int left = static_cast<int>(std::lround(minX)), top = static_cast<int>(std::lround(minY));
    SDL_Rect clip{left, top, static_cast<int>(std::lround(maxX)) - left, static_cast<int>(std::lround(maxY)) - top};
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &clip, &clip)) return false;
    // SDL takes an empty rectangle for no clip at all.
    if (clip.w <= 0 || clip.h <= 0) return false;
    clips_.push_back(clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    return true;
}

void SdlCanvas::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine::sdl
