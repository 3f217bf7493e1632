#pragma once
// What one frame of the app's runtime hands the renderer, taken once so that
// the bare loop can draw the same again and again: its sprites, each with the
// image file or text its texture was made from, and its batches of filled
// triangles, in drawing order.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/graphics.h"

namespace engine {
class DisplayObject;
class Runtime;
}  // namespace engine

// Where a sprite's texture comes from: an image file or a line of text.
struct TextLine {
    engine::TextStyle style;
    std::string text;
};
using TextureSource = std::variant<std::string, TextLine>;

// One sprite of a frame as the renderer gets it, in content units.
struct DrawnSprite {
    TextureSource source;
    engine::Affine transform;
    engine::Sprite sprite;
};

// One batch of triangles of one colour (a line of ink), in content units.
struct DrawnShape {
    std::vector<engine::Point> vertices;
    std::vector<int> indices;
    engine::Color color;
    size_t afterSprites;  // it is drawn after this many sprites
};

struct RecordedFrame {
    std::vector<DrawnSprite> sprites;  // bottom first; a fully transparent one is never handed over
    std::vector<DrawnShape> shapes;
    int polygons = 0;  // polygons and rings filled one by one, which the bare loop does not draw
};

// The frame the runtime's stage would draw now. Throws std::runtime_error
// for a sprite whose texture is of no image file or text.
RecordedFrame recordFrame(engine::Runtime& rt);

// Calls `fn` with the object and everything below it, in drawing order.
void forEachObject(const engine::DisplayObject& node, const std::function<void(const engine::DisplayObject&)>& fn);
