#pragma once
// The gentle rise of a piece of a level's screen (an answer button, a label)
// while its word is heard. The piece grows a little and rises by no more than
// half of what it grows, so that at every moment it still covers all it
// covers at rest: a touch meant for it still lands on it.

#include <memory>

#include "engine/common/handle.h"
#include "engine/display/display_object.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

class Lift {
public:
    // The piece's rest is where it stands now, at its own size.
    Lift(engine::Runtime& rt, const std::shared_ptr<engine::DisplayObject>& piece);

    void up();
    void down();
    // At rest at once if lifted, for a finger that takes the piece.
    void drop();

private:
    void moveTo(float progress, double ms);

    engine::Runtime& rt_;
    std::weak_ptr<engine::DisplayObject> piece_;
    float restY_, rise_;
    engine::Handle move_;
};

}  // namespace pebbleward
