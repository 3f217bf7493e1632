#include "shell/config.h"

namespace pebbleward {

engine::Size chooseContentArea(const std::string& model, engine::Size screen) {
    if (model.starts_with("iPad")) return {360, 480};
    if (model.starts_with("iP")) return screen.height > 960 ? engine::Size{320, 568} : engine::Size{320, 480};
    // Compared in whole numbers: 1.72 is not exact in binary, and a ratio of
    // exactly 1.72 must not count as taller.
    if (static_cast<long long>(screen.height) * 100 > static_cast<long long>(screen.width) * 172) return {320, 570};
    return {320, 512};
}

}  // namespace pebbleward
