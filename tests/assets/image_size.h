#pragma once
// Checks that an image and its sharper variants are drawn at the size the
// screens show them: the plain file one pixel per content unit, "@2x" two...

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_files.h"

namespace image_size {

struct Expected {
    std::string rel;  // e.g. "images/button/btn_play.png"
    int width, height;
    std::vector<int> scales = {1, 2};
};

inline std::string variant(const std::string& rel, int scale) {
    if (scale == 1) return rel;
    auto dot = rel.rfind('.');
    return rel.substr(0, dot) + "@" + std::to_string(scale) + "x" + rel.substr(dot);
}

inline void expect_variants(const Expected& e) {
    for (int scale : e.scales) {
        const auto rel = variant(e.rel, scale);
        SDL_Surface* image = IMG_Load((asset_files::root() / rel).c_str());
        if (!image) {
            ADD_FAILURE() << rel << " does not load: " << IMG_GetError();
            continue;
        }
        EXPECT_EQ(image->w, e.width * scale) << rel;
        EXPECT_EQ(image->h, e.height * scale) << rel;
        SDL_FreeSurface(image);
    }
}

}  // namespace image_size
