/*
 * Sends image requests to the loader and text requests to the text renderer, which share one
 * render target. Image variant and text scale are taken from the viewport at construction, so a
 * later resize doesn't reach them.
 */
#pragma once
// Images and texts for display objects, drawn by one renderer for one viewport.

#include <memory>

#include "engine/platform/content_area.h"
#include "engine/render/graphics.h"
#include "engine/sdl/image_loader.h"
#include "engine/sdl/text_renderer.h"

namespace engine::sdl {

class SdlGraphics final : public Graphics {
public:
    SdlGraphics(std::shared_ptr<RenderTarget> target, const Viewport& viewport, size_t pictureBudgetBytes,
                Folders& folders, Trace& trace)
        : images_(target, viewport.imageVariant(), folders, trace, pictureBudgetBytes),
          texts_(target, viewport.scale(), folders, trace) {}

    std::shared_ptr<Texture> image(const std::string& resourcePath) override { return images_.load(resourcePath); }
    std::shared_ptr<Texture> image(Folder folder, const std::string& name) override {
        return images_.load(folder, name);
    }
    // Null for an empty text or a failure. Each call draws a new texture, so hold on to the result
    // while the text is unchanged.
    std::shared_ptr<Texture> text(const TextStyle& style, const std::string& text) override {
        return texts_.render(style, text);
    }

    const ImageLoader& images() const { return images_; }

private:
    ImageLoader images_;
    TextRenderer texts_;
};

}  // namespace engine::sdl
