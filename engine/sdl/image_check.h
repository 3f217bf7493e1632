#pragma once
// Whether a file decodes as an image, for a picture taken from outside.

#include <filesystem>

namespace engine::sdl {

bool decodesAsImage(const std::filesystem::path& file);

}  // namespace engine::sdl
