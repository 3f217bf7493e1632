/*
 * Ties a render target, the graphics that make textures for it and the canvas that draws on it
 * into one screen. A frame is cleared, drawn from the root object down and presented; fitToWindow,
 * called between frames, makes the canvas follow a resized window. Screenshots read the target
 * back, while JPEGs draw a group apart from the frame.
 */
#include "engine/sdl/sdl_display.h"

#include <SDL_image.h>

#include "engine/common/trace.h"
#include "engine/display/display_object.h"
#include "engine/platform/folders.h"
#include "engine/sdl/jpeg_snapshot.h"

namespace engine {

namespace sdl {

// graphics_ and canvas_ are built from target_ and viewport_, which must therefore stay declared
// before them.
SdlDisplay::SdlDisplay(std::shared_ptr<RenderTarget> target, const Viewport& viewport, size_t pictureBudgetBytes,
                       Folders& folders, Trace& trace)
    : target_(std::move(target)),
      viewport_(viewport),
      folders_(folders),
      trace_(trace),
      graphics_(target_, viewport_, pictureBudgetBytes, folders, trace),
      canvas_(target_->renderer(), viewport_) {}

void SdlDisplay::fitToWindow() {
    const Size pixels = target_->outputSize();
    // A size of zero keeps the last usable viewport, and an unchanged size costs nothing more.
    if (pixels.width <= 0 || pixels.height <= 0 || pixels == viewport_.screen()) return;
    viewport_ = Viewport(viewport_.content(), pixels);
    // Only the canvas is told: graphics_ keeps the scale and image variant it was built with.
    // Texture sizes are in content units, so sprites still fit the new mapping.
    canvas_.setViewport(viewport_);
}

void SdlDisplay::drawFrame(const DisplayObject& root) {
    SDL_Renderer* r = target_->renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    root.draw(canvas_, Affine{}, 1);
    target_->present();
}

bool SdlDisplay::saveScreenshot(const std::string& path) {
    const SurfacePtr shot = target_->readPixels();
    // Without a shot the save is skipped, so the log shows the error of the step that failed.
    if (shot && IMG_SavePNG(shot.get(), path.c_str()) == 0) return true;
    trace_.log("cannot save the screenshot \"" + path + "\": " + SDL_GetError());
    return false;
}

bool SdlDisplay::saveJpeg(const Group& group, Folder folder, const std::string& name) {
    std::string error;
    const auto jpeg = jpegSnapshot(target_->renderer(), group, viewport_.scale(), error);
    if (!jpeg) {
        trace_.log("cannot save \"" + name + "\" as JPEG: " + error);
        return false;
    }
    return folders_.write(folder, name, *jpeg);
}

}  // namespace sdl

std::unique_ptr<Screen> makeWindowScreen(const std::string& title, const Viewport& viewport, Folders& folders,
                                         Trace& trace, size_t pictureBudgetBytes) {
    return std::make_unique<sdl::SdlDisplay>(sdl::RenderTarget::window(title, viewport.screen()), viewport,
                                             pictureBudgetBytes, folders, trace);
}

std::unique_ptr<Screen> makeOffscreenScreen(const Viewport& viewport, Folders& folders, Trace& trace,
                                            size_t pictureBudgetBytes) {
    return std::make_unique<sdl::SdlDisplay>(sdl::RenderTarget::offscreen(viewport.screen()), viewport,
                                             pictureBudgetBytes, folders, trace);
}

}  // namespace engine
