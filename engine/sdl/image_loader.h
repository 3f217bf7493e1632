#pragma once
// Image files as textures: the resource folder's in the variant the screen
// wants, the documents and temporary folders' as they are. Many objects show
// the same shipped image, so its texture is shared while any of them holds
// it; the app's own files are read afresh each time, as they change.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/common/folder.h"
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
    // A file of the folder itself, at scale 1; null, logged once per file,
    // when it is missing, doesn't decode or its name leaves the folder.
    std::shared_ptr<SdlTexture> load(Folder folder, const std::string& name);

private:
    // The shared texture of a shipped file, or a freshly decoded one.
    std::shared_ptr<SdlTexture> decode(Folder folder, const std::string& name, float scale, const std::string& request);

    std::shared_ptr<RenderTarget> target_;
    int variant_;
    Folders& folders_;
    LogOnce logOnce_;
    std::unordered_map<std::string, std::weak_ptr<SdlTexture>> cache_;  // by resource path
};

}  // namespace engine::sdl
