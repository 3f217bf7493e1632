#pragma once
// The child's ink on a board: the line a finger draws as it moves, one line
// a touch, in a layer of its own between the character image and the
// markers. It stays until the character is revealed, then fades out.

#include <map>
#include <memory>

#include "engine/common/affine.h"
#include "engine/common/color.h"
#include "engine/display/group.h"
#include "engine/display/polyline.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

class BoardInk {
public:
    // `width` is about a marker's: the ink covers the trail it follows.
    BoardInk(std::shared_ptr<engine::Group> layer, float width) : layer_(std::move(layer)), width_(width) {}

    // A touch moved from `from` to `to`; its first movement starts its line at `from`.
    void moved(int touchId, engine::Point from, engine::Point to);
    // The touch ended: its next one draws a line of its own.
    void ended(int touchId) { lines_.erase(touchId); }
    // Fades the ink out over `timeMs` after `delayMs`, as the filled character comes in.
    void fadeOut(engine::Runtime& rt, double delayMs, double timeMs);

private:
    std::shared_ptr<engine::Group> layer_;
    float width_;
    std::map<int, std::weak_ptr<engine::Polyline>> lines_;
};

// A bright blue that stands out on every character colour and on the paper.
inline constexpr engine::Color kInkColor{0.13f, 0.55f, 0.98f, 0.85f};

}  // namespace pebbleward
