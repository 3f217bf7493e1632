#include "engine/sdl/jpeg_snapshot.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "engine/display/group.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

namespace {

constexpr int kJpegQuality = 90;

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Encoders write through SDL_RWops; this one appends to a string, so the
// bytes reach the disk only through the folders' atomic write.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 stringSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 seekAtEnd(SDL_RWops* rw, Sint64 offset, int whence) {
    return offset == 0 && whence != RW_SEEK_SET ? stringSize(rw) : -1;
}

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
    return IMG_SaveJPG_RW(surface, rw.get(), 0, kJpegQuality) == 0 && !out.empty();
}

}  // namespace

std::optional<std::string> jpegSnapshot(SDL_Renderer* renderer, const Group& group, float scale, std::string& error) {
    const Group::Bounds b = group.bounds();
    const int w = static_cast<int>(std::lround((b.maxX - b.minX) * scale));
    const int h = static_cast<int>(std::lround((b.maxY - b.minY) * scale));
    if (b.empty || w <= 0 || h <= 0) {
        error = "the group shows nothing";
        return std::nullopt;
    }
    Affine ownInverse;
    if (!group.localTransform().invert(ownInverse)) {
        error = "the group is scaled to nothing";
        return std::nullopt;
    }

    std::unique_ptr<SDL_Texture, TextureDeleter> texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!texture || !pixels || SDL_SetRenderTarget(renderer, texture.get()) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SdlCanvas canvas(renderer, Affine{scale, 0, 0, scale, -b.minX * scale, -b.minY * scale});
    group.draw(canvas, ownInverse, 1);
    const bool read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer, nullptr);

    std::string jpeg;
    if (!read || !encodeJpeg(pixels.get(), jpeg)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return jpeg;
}

}  // namespace engine::sdl
