#pragma once
// The content area: a fixed coordinate space of width x height content
// units, scaled uniformly to the largest size at which it fits the screen
// whole and centred. Nothing is clipped to it: a background larger than the
// content area shows in the spare strips.

#include "engine/common/affine.h"

namespace engine {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

class Viewport {
public:
    Viewport() = default;
    Viewport(Size content, Size screenPixels);

    Size content() const { return content_; }
    Size screen() const { return screen_; }
    // Device pixels per content unit.
    float scale() const { return scale_; }
    // Where content (0, 0) lies on the screen, in pixels.
    Point origin() const { return origin_; }

    Point toPixels(Point content) const { return {origin_.x + content.x * scale_, origin_.y + content.y * scale_}; }
    Point toContent(Point pixels) const { return {(pixels.x - origin_.x) / scale_, (pixels.y - origin_.y) / scale_}; }
    Affine contentToPixels() const { return {scale_, 0, 0, scale_, origin_.x, origin_.y}; }

    // The image variant the screen wants: 4 ("@4x") at 3 or more device
    // pixels per content unit, 2 ("@2x") at 1.5 or more, else 1.
    int imageVariant() const;

private:
    Size content_{320, 480};
    Size screen_{320, 480};
    float scale_ = 1;
    Point origin_{};
};

}  // namespace engine
