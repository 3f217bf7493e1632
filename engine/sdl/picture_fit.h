#pragma once
// A picture taken from outside, fitted to what the app may hold.

#include <optional>
#include <string>

#include "engine/platform/camera.h"

namespace engine::sdl {

// See PictureFit.
std::optional<FittedPicture> fitPicture(const std::string& bytes);

}  // namespace engine::sdl
