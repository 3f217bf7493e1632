#pragma once
// Image files of the resource folder as textures, in the variant the screen
// wants. Many objects show the same image, so a texture is shared while any
// of them holds it.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/sdl/log_once.h"
#include "engine/sdl/sdl_texture.h"

namespace engine {
class Folders;
}

namespace engine::sdl {

class ImageLoader {
public:
    ImageLoader(std::shared_ptr<RenderTarget> target, int variant, Folders& folders, Trace& trace);

    // Null, logged once per file, when no variant exists or none decodes.
    std::shared_ptr<SdlTexture> load(const std::string& resourcePath);

private:
    std::shared_ptr<RenderTarget> target_;
    int variant_;
    Folders& folders_;
    LogOnce logOnce_;
    std::unordered_map<std::string, std::weak_ptr<SdlTexture>> cache_;
};

}  // namespace engine::sdl
