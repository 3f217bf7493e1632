#pragma once
// The screen the runtime draws on, over SDL: the render target, the graphics
// that make its textures and the canvas that draws a frame.

#include <memory>
#include <string>

#include "engine/render/screen.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_graphics.h"

namespace engine::sdl {

class SdlDisplay final : public Screen {
public:
    SdlDisplay(std::shared_ptr<RenderTarget> target, const Viewport& viewport, size_t pictureBudgetBytes,
               Folders& folders, Trace& trace);

    Graphics& graphics() override { return graphics_; }
    const Viewport& viewport() const override { return viewport_; }
    void fitToWindow() override;
    void drawFrame(const DisplayObject& root) override;
    bool saveScreenshot(const std::string& path) override;
    bool saveJpeg(const Group& group, Folder folder, const std::string& name) override;
    PictureStats pictures() const override { return {graphics_.images().decodes(), graphics_.images().keptBytes()}; }

private:
    std::shared_ptr<RenderTarget> target_;
    Viewport viewport_;
    Folders& folders_;
    Trace& trace_;
    SdlGraphics graphics_;
    SdlCanvas canvas_;
};

}  // namespace engine::sdl
