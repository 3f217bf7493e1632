#include "engine/sdl/image_variants.h"

namespace engine::sdl {

std::vector<ImageCandidate> imageCandidates(const std::string& path, int variant) {
    // The suffix goes before the extension of the file name, not of a folder ("a.b/c" -> "a.b/c@2x").
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : "";

    std::vector<ImageCandidate> candidates;
    for (int scale : {4, 2})
        if (scale <= variant) candidates.push_back({stem + "@" + std::to_string(scale) + "x" + extension, scale});
    candidates.push_back({path, 1});
    return candidates;
}

}  // namespace engine::sdl
