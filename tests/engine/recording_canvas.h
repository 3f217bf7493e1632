#pragma once
// A canvas that keeps what it was asked to draw, in content units, so tests
// can see where sprites land without a renderer.

#include <optional>
#include <vector>

#include "engine/render/canvas.h"

struct DrawnSprite {
    const engine::Texture* texture;
    engine::Point centre;  // content units
    float width, height;   // after the transform's scale
    float rotation;        // degrees
    float alpha;
    std::optional<engine::TextureRegion> source;
    engine::Blend blend;
};

class RecordingCanvas final : public engine::Canvas {
public:
    std::vector<DrawnSprite> sprites;
    int polygons = 0, rings = 0;

    void drawSprite(const engine::Texture& texture, const engine::Affine& m, const engine::Sprite& s) override {
        sprites.push_back({&texture, m.apply(s.centre), s.width * m.scaleX(), s.height * m.scaleY(),
                           m.rotationDegrees(), s.alpha, s.source, s.blend});
    }
    void fillPolygon(const std::vector<engine::Point>&, engine::Color) override { ++polygons; }
    void fillRing(const std::vector<engine::Point>&, const std::vector<engine::Point>&, engine::Color) override {
        ++rings;
    }
};
