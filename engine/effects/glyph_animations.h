#pragma once
// Animations that move each glyph of a bitmap text on its own: every glyph
// wobbles about its place, a quarter wobble after the one before it, so the
// text ripples. The text itself can move and fade by transitions meanwhile.
//
// Times in ms from the clock; distances in content units. Holds the texts
// weakly: a text removed from the stage ends its animation, without the
// removal at the end. Event thread only.

#include <memory>
#include <vector>

#include "engine/effects/bitmap_text.h"

namespace engine {

class Clock;

struct GlyphAnimation {
    double delayMs = 0;  // from the call to the start
    double durationMs = 1000;
    double periodMs = 300;  // one wobble; 0 keeps the glyphs still
    // The most a glyph turns, grows or shrinks and moves from its place.
    float rotation = 0;  // degrees
    float xScale = 0, yScale = 0;
    float x = 0, y = 0;
    // Whether the text removes itself at the end; otherwise its glyphs go back to their places.
    bool removeAtEnd = false;
};

class GlyphAnimations {
public:
    explicit GlyphAnimations(const Clock& clock) : clock_(clock) {}

    // Replaces an animation the text has already.
    void animate(const std::shared_ptr<BitmapText>& text, const GlyphAnimation& animation);
    // Poses every animated glyph for the clock's now; ends the animations that are over.
    void step();
    size_t running() const { return running_.size(); }

private:
    struct Running {
        std::weak_ptr<BitmapText> text;
        GlyphAnimation animation;
        double startMs;
    };

    const Clock& clock_;
    std::vector<Running> running_;
};

}  // namespace engine
