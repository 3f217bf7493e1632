#pragma once
// Which files may hold an image for a screen: the sharpest variant the
// screen wants first ("name@4x.png", "name@2x.png"), then the smaller ones,
// then the plain file.

#include <string>
#include <vector>

namespace engine::sdl {

struct ImageCandidate {
    std::string path;
    int scale;  // image pixels per content unit
};

// `variant` is Viewport::imageVariant(): 1, 2 or 4.
std::vector<ImageCandidate> imageCandidates(const std::string& path, int variant);

}  // namespace engine::sdl
