/*
 * Computes the scale and origin behind the header's conversions, and picks the image variant from
 * that scale.
 */
#include "engine/platform/content_area.h"

#include <algorithm>

namespace engine {

Viewport::Viewport(Size content, Size screenPixels) : content_(content), screen_(screenPixels) {
    scale_ = std::min(static_cast<float>(screen_.width) / static_cast<float>(content_.width),
                      static_cast<float>(screen_.height) / static_cast<float>(content_.height));
    // Content 320x480 on 750x1334: the scale is min(2.34, 2.78) = 2.34, the origin (0, 104.5).
    origin_ = {(static_cast<float>(screen_.width) - static_cast<float>(content_.width) * scale_) / 2,
               (static_cast<float>(screen_.height) - static_cast<float>(content_.height) * scale_) / 2};
}

int Viewport::imageVariant() const {
    if (scale_ >= 3.0f) return 4;
    if (scale_ >= 1.5f) return 2;
    return 1;
}

}  // namespace engine
