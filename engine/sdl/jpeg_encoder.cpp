/*
 * Collects what SDL_image's JPEG writer produces in the caller's string, through an SDL_RWops
 * whose callbacks find that string in hidden.unknown.data1. Bytes are appended and nothing is
 * cleared first, so the string should come in empty.
 */
#include "engine/sdl/jpeg_encoder.h"

#include <SDL_image.h>

#include <memory>

namespace engine::sdl {

namespace {

constexpr int kJpegQuality = 90;

// Encoders write through SDL_RWops; this one appends to a string.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 stringSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
// The position is at the end at all times, so asking for it with offset 0 works and a real move
// gives -1.
Sint64 seekAtEnd(SDL_RWops* rw, Sint64 offset, int whence) {
    return offset == 0 && whence != RW_SEEK_SET ? stringSize(rw) : -1;
}

}  // namespace

bool encodeJpeg(SDL_Surface* surface, std::string& out) {
    struct RwDeleter {
        void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
    };
    std::unique_ptr<SDL_RWops, RwDeleter> rw(SDL_AllocRW());
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = stringSize;
    rw->seek = seekAtEnd;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = appendToString;
    rw->close = [](SDL_RWops*) { return 0; };
    // The 0 keeps SDL_image from closing the stream, which the unique_ptr frees.
    return IMG_SaveJPG_RW(surface, rw.get(), 0, kJpegQuality) == 0 && !out.empty();
}

}  // namespace engine::sdl
