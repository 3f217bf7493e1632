/*
 * Finds an image file, decodes it with SDL_image and makes a texture of it. Both load overloads
 * check that the file exists and then hand over to decode, which alone deals with the cache.
 * Failures return null and are logged under a key for the request.
 */
#include "engine/sdl/image_loader.h"

#include <SDL_image.h>

#include "engine/platform/folders.h"
#include "engine/sdl/image_variants.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

ImageLoader::ImageLoader(std::shared_ptr<RenderTarget> target, int variant, Folders& folders, Trace& trace,
                         size_t budgetBytes)
    : target_(std::move(target)), variant_(variant), folders_(folders), logOnce_(trace), kept_(budgetBytes) {}

std::shared_ptr<SdlTexture> ImageLoader::load(const std::string& resourcePath) {
    // Candidates are tried in the order given, and the first that exists is used with its own
    // scale.
    for (const auto& candidate : imageCandidates(resourcePath, variant_)) {
        if (!folders_.exists(Folder::Resource, candidate.path)) continue;
        return decode(Folder::Resource, candidate.path, static_cast<float>(candidate.scale), resourcePath);
    }
    logOnce_(resourcePath, "missing image \"" + resourcePath + "\"");
    return nullptr;
}

std::shared_ptr<SdlTexture> ImageLoader::load(Folder folder, const std::string& name) {
    if (folder == Folder::Resource) return load(name);
    // The folder is part of the log key, so the same name missing from two folders is reported for
    // each.
    const std::string request = std::string(Folders::name(folder)) + ":" + name;
    // decode dereferences the resolved path unchecked, so a name that doesn't resolve has to stop
    // here.
    if (!folders_.resolve(folder, name)) {
        logOnce_(request, "refused image name \"" + name + "\" outside the " + Folders::name(folder) + " folder");
        return nullptr;
    }
    if (!folders_.exists(folder, name)) {
        logOnce_(request, "missing image \"" + name + "\" in the " + Folders::name(folder) + " folder");
        return nullptr;
    }
    return decode(folder, name, 1, request);
}

std::shared_ptr<SdlTexture> ImageLoader::decode(Folder folder, const std::string& name, float scale,
                                                const std::string& request) {
    // Shipped files never change; the app's own do (a new photo under its old name).
    const bool shared = folder == Folder::Resource;
    // The key is the candidate's path rather than the requested one, so each variant file has its
    // own entry. A 1024 by 512 picture is charged to the budget as 2,097,152 bytes.
    if (shared)
        if (auto cached = kept_.find(name)) return cached;

    const std::string file = folders_.resolve(folder, name)->string();
    SurfacePtr surface(IMG_Load(file.c_str()));
    // Counts attempts, failed ones included; a cache hit has returned before this.
    ++decodes_;
    auto texture = surface ? SdlTexture::fromSurface(target_, surface.get(), scale) : nullptr;
    if (!texture) {
        logOnce_(request, "cannot load image \"" + name + "\": " + SDL_GetError());
        return nullptr;
    }
    // A texture holds four bytes a pixel, whatever the file's format.
    if (shared) kept_.keep(name, texture, static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
    return texture;
}

}  // namespace engine::sdl
