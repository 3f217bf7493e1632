/*
 * Decodes the file fully with SDL_image; one that fails to load or has no pixels gives false.
 */
#include "engine/sdl/image_check.h"

#include <SDL_image.h>

#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

bool decodesAsImage(const std::filesystem::path& file) {
    const SurfacePtr surface(IMG_Load(file.c_str()));
    return surface && surface->w > 0 && surface->h > 0;
}

}  // namespace engine::sdl
