#pragma once
// A group as a JPEG picture: what its visible children cover, drawn into a
// texture of its own at the screen's pixel scale, on white (JPEG has no
// transparency), unmoved by the group's own position, rotation and scale.

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {
class Group;
}

namespace engine::sdl {

// The JPEG file's bytes; nullopt with the reason in `error` when the group
// covers nothing or the renderer can't draw or read back a texture.
std::optional<std::string> jpegSnapshot(SDL_Renderer* renderer, const Group& group, float scale, std::string& error);

}  // namespace engine::sdl
