#pragma once
// A guide marker of the tracing board, and the images boards are made of.

#include <string>

#include "engine/display/shapes.h"

namespace pebbleward {

struct SizedImage {
    std::string file;
    float width = 0, height = 0;
};

// A guide marker; `value` is its place in the tracing order, from 1.
class Marker : public engine::Image {
public:
    Marker(engine::Graphics& graphics, const SizedImage& image, int order)
        : Image(graphics, image.file, image.width, image.height), value(order) {}
    const int value;
};

}  // namespace pebbleward
