#include "engine/sdl/picture_fit.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/jpeg_encoder.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

namespace {

int longerSide(const SDL_Surface& s) {
    return std::max(s.w, s.h);
}

// Bilinear stretching looks at neighbouring pixels only, so a picture is
// halved step by step before the last stretch: a large step at once would
// alias fine detail into noise.
SurfacePtr shrunkToFit(SurfacePtr picture) {
    while (picture && longerSide(*picture) > kPictureMaxSide) {
        const double step = std::max(0.5, static_cast<double>(kPictureMaxSide) / longerSide(*picture));
        const auto scaled = [step](int side) { return std::max(1, static_cast<int>(std::lround(side * step))); };
        SurfacePtr smaller(
            SDL_CreateRGBSurfaceWithFormat(0, scaled(picture->w), scaled(picture->h), 32, SDL_PIXELFORMAT_ARGB8888));
        if (!smaller || SDL_SoftStretchLinear(picture.get(), nullptr, smaller.get(), nullptr) != 0) return nullptr;
        picture = std::move(smaller);
    }
    return picture;
}

}  // namespace

std::optional<FittedPicture> fitPicture(const std::string& bytes) {
    SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!decoded || decoded->w <= 0 || decoded->h <= 0) return std::nullopt;
    if (longerSide(*decoded) <= kPictureMaxSide) return FittedPicture{bytes, false};
    // Stretching takes 32-bit pixels; the decoded picture goes as soon as they are made.
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    decoded.reset();
    const SurfacePtr fitted = shrunkToFit(std::move(pixels));
    FittedPicture out{.reencoded = true};
    if (!fitted || !encodeJpeg(fitted.get(), out.bytes)) return std::nullopt;
    return out;
}

}  // namespace engine::sdl
