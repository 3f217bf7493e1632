#pragma once
// The word quiz at its busiest: the app's own level 1, made by its start-up
// and scenes on a runtime that draws with the renderer measured, its first
// question shown, and the win rocket flying over it trailing flame and
// smoke. A flight lasts 4 s, less than a puff of smoke lives; here each
// flight is followed at once by the next, so both streams stay at their
// steady state.

#include <memory>
#include <vector>

#include "app_frame.h"
#include "recorded_frame.h"
#include "target.h"

namespace engine {
class Group;
}

namespace pebbleward {
class RocketFlight;
}

class QuizFrame {
public:
    // Builds the screen and runs it until the jet is steady. Throws
    // std::runtime_error when the screen can't be opened or the level does
    // not show its question.
    explicit QuizFrame(Target target);
    ~QuizFrame();
    QuizFrame(const QuizFrame&) = delete;
    QuizFrame& operator=(const QuizFrame&) = delete;

    // One frame as the app runs it: the runtime's step, then the drawing.
    void frame() { app_.frame(); }

    // The sprites the next frame hands the renderer, bottom first (a fully
    // transparent one is never handed over). Throws std::runtime_error for
    // a texture of no image file or text, or for filled shapes: the bare
    // loop could not draw those.
    std::vector<DrawnSprite> sprites() const;
    size_t particlesAlive() const;
    // The level's clock has not run out: the screen is still the one measured.
    bool inPlay() const;

private:
    void flyAgain();

    AppFrame app_;
    std::shared_ptr<engine::Group> sky_;
    std::unique_ptr<pebbleward::RocketFlight> flight_;
};
