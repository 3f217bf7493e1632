/*
 * Captures one frame as data by drawing the stage into a canvas that records calls instead of
 * painting. The canvas knows textures only by address, so recordFrame then walks the same tree to
 * learn which image file or text each came from, and joins the two. Sprites keep their order and
 * their transforms in content units; shapes remember how many sprites came before them.
 */
#include "recorded_frame.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/effects/emitter.h"
#include "engine/runtime/runtime.h"
#include "engine/sdl/sdl_color.h"

// Visits a node before its children, and children in their stored order, so a caller that keeps
// the first match gets the outermost one.
void forEachObject(const engine::DisplayObject& node, const std::function<void(const engine::DisplayObject&)>& fn) {
    fn(node);
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (const auto& child : group->children()) forEachObject(*child, fn);
}

namespace {

// Keeps what the screen's canvas would hand to SDL.
class RecordingCanvas final : public engine::Canvas {
public:
    explicit RecordingCanvas(const engine::Affine& toPixels) : toPixels_(toPixels) {}

    struct Call {
        // A borrowed address, used only as a lookup key while the stage still holds the texture.
        const engine::Texture* texture;
        engine::Affine transform;
        engine::Sprite sprite;
    };
    std::vector<Call> calls;
    std::vector<DrawnShape> shapes;
    int polygons = 0;

    void drawSprite(const engine::Texture& texture, const engine::Affine& m, const engine::Sprite& s) override {
        // The pixel matrix serves only this test; the call stores the original one. A determinant
        // near zero means the sprite covers no area, as when its horizontal scale is 0.
        const engine::Affine pixels = toPixels_ * m;
        if (engine::sdl::channel(s.alpha) == 0 || std::fabs(pixels.a * pixels.d - pixels.b * pixels.c) < 1e-12f) return;
        calls.push_back({&texture, m, s});
    }
    // Polygons and rings are counted but not kept, so a caller can refuse a frame that couldn't be
    // replayed in full.
    void fillPolygon(const std::vector<engine::Point>&, engine::Color) override { ++polygons; }
    void fillRing(const std::vector<engine::Point>&, const std::vector<engine::Point>&, engine::Color) override {
        ++polygons;
    }
    void fillTriangles(const engine::Affine& m, const std::vector<engine::Point>& vertices,
                       const std::vector<int>& indices, engine::Color color) override {
        // Fewer than three indices make no triangle, and a fully transparent fill shows nothing.
        if (indices.size() < 3 || color.a <= 0) return;
        // The number of sprites recorded so far fixes the shape's place in the drawing order:
        // after five sprites it is 5.
        DrawnShape shape{{}, indices, color, calls.size()};
        for (const auto& v : vertices) shape.vertices.push_back(m.apply(v));
        shapes.push_back(std::move(shape));
    }

private:
    engine::Affine toPixels_;
};

// The image file or text of every texture the tree holds.
std::map<const engine::Texture*, TextureSource> textureSources(const engine::DisplayObject& root) {
    std::map<const engine::Texture*, TextureSource> sources;
    forEachObject(root, [&](const engine::DisplayObject& o) {
        // Where several objects share a texture, emplace keeps the first source found.
        if (const auto* image = dynamic_cast<const engine::Image*>(&o); image && image->texture())
            sources.emplace(image->texture().get(), image->file());
        if (const auto* text = dynamic_cast<const engine::Text*>(&o); text && text->texture())
            sources.emplace(text->texture().get(), TextLine{text->style(), text->text()});
        if (const auto* emitter = dynamic_cast<const engine::Emitter*>(&o))
            for (const auto& p : emitter->particles())
                if (p.type->texture) sources.emplace(p.type->texture.get(), p.type->settings.image);
    });
    return sources;
}

}  // namespace

RecordedFrame recordFrame(engine::Runtime& rt) {
    RecordingCanvas canvas(rt.viewport().contentToPixels());
    rt.stage().draw(canvas, engine::Affine{}, 1);
    const auto sources = textureSources(rt.stage());
    RecordedFrame frame{{}, std::move(canvas.shapes), canvas.polygons};
    for (const auto& call : canvas.calls) {
        const auto source = sources.find(call.texture);
        // Reached when a drawn texture belongs to no image, text or live particle in the tree;
        // failing here avoids returning a frame with a sprite left out.
        if (source == sources.end()) throw std::runtime_error("a sprite of the frame has a texture of no known file");
        frame.sprites.push_back({source->second, call.transform, call.sprite});
    }
    return frame;
}
