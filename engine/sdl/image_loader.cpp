#include "engine/sdl/image_loader.h"

#include <SDL_image.h>

#include "engine/platform/folders.h"
#include "engine/sdl/image_variants.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

ImageLoader::ImageLoader(std::shared_ptr<RenderTarget> target, int variant, Folders& folders, Trace& trace)
    : target_(std::move(target)), variant_(variant), folders_(folders), logOnce_(trace) {}

std::shared_ptr<SdlTexture> ImageLoader::load(const std::string& resourcePath) {
    for (const auto& candidate : imageCandidates(resourcePath, variant_)) {
        if (!folders_.exists(Folder::Resource, candidate.path)) continue;
        if (auto cached = cache_[candidate.path].lock()) return cached;

        const std::string file = folders_.resolve(Folder::Resource, candidate.path)->string();
        SurfacePtr surface(IMG_Load(file.c_str()));
        auto texture =
            surface ? SdlTexture::fromSurface(target_, surface.get(), static_cast<float>(candidate.scale)) : nullptr;
        if (!texture) {
            logOnce_(resourcePath, "cannot load image \"" + candidate.path + "\": " + SDL_GetError());
            return nullptr;
        }
        cache_[candidate.path] = texture;
        return texture;
    }
    logOnce_(resourcePath, "missing image \"" + resourcePath + "\"");
    return nullptr;
}

}  // namespace engine::sdl
