#pragma once
// A surface as the bytes of a JPEG file, in memory: files reach the disk only
// through the folders' atomic write.

#include <SDL.h>

#include <string>

namespace engine::sdl {

// False, with SDL's error set, when it can't be encoded.
bool encodeJpeg(SDL_Surface* surface, std::string& out);

}  // namespace engine::sdl
