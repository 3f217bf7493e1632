/*
 * Ripples the glyphs of bitmap texts. A text is recorded with its start time, and each step
 * computes every glyph's pose afresh from the time elapsed, so uneven frames do not add up to
 * drift.
 */
#include "engine/effects/glyph_animations.h"

#include <algorithm>
#include <cmath>

#include "engine/common/clock.h"

namespace engine {

namespace {

constexpr float kTurn = 2 * static_cast<float>(M_PI);

GlyphPose poseAt(const GlyphAnimation& a, double elapsedMs, size_t index) {
    if (a.periodMs <= 0) return {};
    // With a period of 300, at 75 ms glyph 0 is a quarter turn in: x, rotation and xScale are at
    // their peak while y and yScale are at zero. Glyph 1 is then at half a turn.
    const float phase = kTurn * static_cast<float>(std::fmod(elapsedMs, a.periodMs) / a.periodMs) +
                        kTurn / 4 * static_cast<float>(index);
    const float s = std::sin(phase), c = std::cos(phase);
    return {a.x * s, a.y * c, a.rotation * s, 1 + a.xScale * s, 1 + a.yScale * c};
}

void pose(BitmapText& text, const GlyphAnimation& a, double elapsedMs) {
    for (size_t i = 0; i < text.glyphCount(); ++i) text.setGlyphPose(i, poseAt(a, elapsedMs, i));
}

void rest(BitmapText& text) {
    for (size_t i = 0; i < text.glyphCount(); ++i) text.setGlyphPose(i, {});
}

}  // namespace

void GlyphAnimations::animate(const std::shared_ptr<BitmapText>& text, const GlyphAnimation& animation) {
    std::erase_if(running_, [&](const Running& r) { return r.text.lock() == text; });
    running_.push_back({text, animation, clock_.nowMs() + animation.delayMs});
}

void GlyphAnimations::step() {
    const double nowMs = clock_.nowMs();
    std::erase_if(running_, [&](const Running& r) {
        const auto text = alive(r.text);
        if (!text) return true;
        const double elapsed = nowMs - r.startMs;
        // Still in its delay: the glyphs are left as they are.
        if (elapsed < 0) return false;
        if (elapsed < r.animation.durationMs) {
            pose(*text, r.animation, elapsed);
            return false;
        }
        rest(*text);
        if (r.animation.removeAtEnd) text->removeSelf();
        return true;
    });
}

}  // namespace engine
