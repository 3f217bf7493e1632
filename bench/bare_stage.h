#pragma once
// The bare SDL loop that the engine's frames are measured against: sprites
// copied to the renderer with SDL's own calls, one after another, and
// nothing else. Its textures are made the way the engine makes them (the
// same image variant and filtering, texts rendered alike), so both draw the
// same pixels.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/platform/folders.h"
#include "engine/render/canvas.h"
#include "engine/sdl/image_loader.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/text_renderer.h"
#include "recorded_frame.h"
#include "target.h"

// One call of SDL_RenderCopyExF, ready to make.
struct BareSprite {
    SDL_Texture* texture;
    std::optional<SDL_Rect> source;
    SDL_FRect place;  // pixels
    double angle;     // degrees, clockwise
    Uint8 alpha;
    SDL_BlendMode blend;
};

// One call of SDL_RenderGeometry: untextured triangles of one colour, in
// pixels, drawn after the first `afterSprites` sprites of the frame.
struct BareShape {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    size_t afterSprites;
};

// A recorded frame made again on the bare stage, its textures kept alive.
struct BareFrame {
    std::vector<std::shared_ptr<engine::sdl::SdlTexture>> textures;
    std::vector<BareSprite> sprites;
    std::vector<BareShape> shapes;
};

class BareStage {
public:
    // Images and fonts come from `resources`. Throws std::runtime_error when
    // the renderer can't be made.
    BareStage(Target target, const std::filesystem::path& resources);

    // Null when the file can't be loaded.
    std::shared_ptr<engine::sdl::SdlTexture> image(const std::string& file) { return images_.load(file); }
    // Null for an empty text.
    std::shared_ptr<engine::sdl::SdlTexture> text(const engine::TextStyle& style, const std::string& line) {
        return texts_.render(style, line);
    }

    // Where a sprite placed by `transform` (local to content units) lands.
    // Rotation and scale only: nothing a benchmark draws is skewed or mirrored.
    BareSprite place(const engine::sdl::SdlTexture& texture, const engine::Affine& transform,
                     const engine::Sprite& sprite) const;

    // Every sprite of the frame with a texture made alike from its image
    // file or text, every shape on whole pixels as the engine puts them.
    // Throws std::runtime_error for a texture that can't be made again.
    BareFrame remake(const RecordedFrame& frame);

    // Clears, copies every sprite, presents.
    void drawFrame(const std::vector<BareSprite>& sprites) const { drawFrame(sprites, {}); }
    // The same, with every shape filled in its place among the sprites.
    void drawFrame(const BareFrame& frame) const { drawFrame(frame.sprites, frame.shapes); }

    // The renderer SDL chose, for the benchmark's label.
    std::string rendererName() const;

private:
    void drawFrame(const std::vector<BareSprite>& sprites, const std::vector<BareShape>& shapes) const;

    engine::ManualClock clock_;
    engine::Trace trace_{clock_};
    engine::Folders folders_;
    engine::Viewport viewport_{kContent, kScreen};
    std::shared_ptr<engine::sdl::RenderTarget> target_;
    engine::sdl::ImageLoader images_;
    engine::sdl::TextRenderer texts_;
};

// A benchmark's bare loop: the frame that `recorded` gives made again on a
// bare stage of the benchmark's target, then drawn again and again. Skipped,
// with the reason, when the frame can't be had or made.
void runBareLoop(benchmark::State& state, const std::function<const RecordedFrame&()>& recorded);
