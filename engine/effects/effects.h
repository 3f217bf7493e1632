#pragma once
// The effects of the whole run: particles (types and named emitters, drawn
// in a layer of their own above the screens), bitmap fonts, and animations of
// bitmap texts' glyphs. One step a frame advances all of them; the app
// registers it once at start-up, and everything here lasts until the end.
//
// engine/effects uses common, render, display and platform, and none of the
// folders above them. Event thread only; times from the clock (ms).

#include "engine/effects/bitmap_fonts.h"
#include "engine/effects/bitmap_text.h"
#include "engine/effects/glyph_animations.h"
#include "engine/effects/particle_system.h"

namespace engine {

class Effects {
public:
    // `layer` takes the emitters; `viewport` is the screen's, read each step.
    Effects(Group& layer, Graphics& graphics, const Folders& folders, const Clock& clock, const Viewport& viewport,
            Trace& trace)
        : particles_(layer, graphics, clock, viewport, trace), fonts_(graphics, folders, trace), glyphs_(clock) {}

    ParticleSystem& particles() { return particles_; }
    BitmapFonts& fonts() { return fonts_; }
    GlyphAnimations& glyphAnimations() { return glyphs_; }

    // Every emitter and particle, and every glyph animation, to the clock's now.
    void step() {
        particles_.step();
        glyphs_.step();
    }

private:
    ParticleSystem particles_;
    BitmapFonts fonts_;
    GlyphAnimations glyphs_;
};

}  // namespace engine
