/*
 * Draws one line for each moving touch, then fades the whole layer and empties it; the layer holds
 * the lines, and the map keeps only weak references to them.
 */
#include "tracing/board_ink.h"

#include "engine/runtime/runtime.h"

namespace pebbleward {

void BoardInk::moved(int touchId, engine::Point from, engine::Point to) {
    // A new touch gets an empty entry here, so a first movement and a line since removed both
    // start afresh.
    auto line = engine::alive(lines_[touchId]);
    if (!line) {
        line = engine::make<engine::Polyline>(layer_.get(), width_, kInkColor);
        line->addPoint(from);
        lines_[touchId] = line;
    }
    line->addPoint(to);
}

void BoardInk::fadeOut(engine::Runtime& rt, double delayMs, double timeMs) {
    lines_.clear();
    std::weak_ptr<engine::Group> layer = layer_;
    rt.transition(layer_,
                  {.to = {{engine::Property::Alpha, 0}}, .time = timeMs, .delay = delayMs, .onComplete = [layer] {
                       if (auto faded = engine::alive(layer)) faded->clear();
                   }});
}

}  // namespace pebbleward
