#pragma once
// A tracing board at its busiest: the app's capital B, opened from the
// letter screen as a child opens it, a line of ink of 300 points that the
// finger drew over it (passing no marker, so all 43 stand), and the hand
// showing the first stroke, its markers pulsing. The hand is sent again
// whenever it ends, so every frame measured has it.

#include <cstddef>

#include "app_frame.h"
#include "recorded_frame.h"
#include "target.h"

inline constexpr size_t kInkPoints = 300;

class BoardFrame {
public:
    // Throws std::runtime_error when the screen can't be opened or the board
    // does not show its ink and its hand.
    explicit BoardFrame(Target target);

    // One frame as the app runs it: the runtime's step, then the drawing.
    void frame() { app_.frame(); }
    // What the next frame hands the renderer: its sprites and the ink's triangles.
    RecordedFrame recorded() const { return app_.record(); }
    bool demonstrating() const { return static_cast<bool>(app_.find("demo_hand")); }

private:
    void tap(float x, float y);

    AppFrame app_;
};
