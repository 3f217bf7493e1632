#pragma once
// Image files as textures: the resource folder's in the variant the screen
// wants, the documents and temporary folders' as they are. A shipped image is
// decoded once and its texture shared by every object showing it, and kept
// within a memory budget for the next screen that shows it (TextureCache);
// the app's own files are read afresh each time, as they change.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/common/folder.h"
#include "engine/render/screen.h"
#include "engine/sdl/log_once.h"
#include "engine/sdl/sdl_texture.h"
#include "engine/sdl/texture_cache.h"

namespace engine {
class Folders;
}

namespace engine::sdl {

class ImageLoader {
public:
    ImageLoader(std::shared_ptr<RenderTarget> target, int variant, Folders& folders, Trace& trace,
                size_t budgetBytes = kDefaultPictureBudgetBytes);

    // Null, logged once per file, when no variant exists or none decodes.
    std::shared_ptr<SdlTexture> load(const std::string& resourcePath);
    // A file of the folder itself, at scale 1; null, logged once per file,
    // when it is missing, doesn't decode or its name leaves the folder.
    std::shared_ptr<SdlTexture> load(Folder folder, const std::string& name);

    // Files decoded so far, and the bytes of the shipped pictures kept.
    uint64_t decodes() const { return decodes_; }
    size_t keptBytes() const { return kept_.keptBytes(); }

private:
    // The shared texture of a shipped file, or a freshly decoded one.
    std::shared_ptr<SdlTexture> decode(Folder folder, const std::string& name, float scale, const std::string& request);

    std::shared_ptr<RenderTarget> target_;
    int variant_;
    Folders& folders_;
    LogOnce logOnce_;
    TextureCache kept_;  // by resource path
    uint64_t decodes_ = 0;
};

}  // namespace engine::sdl
