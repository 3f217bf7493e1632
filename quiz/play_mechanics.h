#pragma once
// How a level is answered, apart from the game around it. The game (clock,
// lives, score, countdown, game over) is the same in every level; the
// mechanics are either the question buttons or the labelling board.

#include "engine/display/group.h"

namespace pebbleward {

// What the mechanics may ask of the game they run in.
class QuizRound {
public:
    virtual ~QuizRound() = default;
    // Whether an answer may be judged now: answering is allowed and a life is left.
    virtual bool answering() const = 0;
    // One judged answer: its sound, 100 points more or less, a life lost for
    // a wrong one, and the score text shown anew and blinked.
    virtual void judge(bool right) = 0;
    virtual int lives() const = 0;
    // The questions, labels or lives have run out: the game ends now,
    // judged against the end pass mark.
    virtual void endGame() = 0;
};

// The two layers of a level's screen: the background under everything, and
// the game layer that a restart empties.
struct LevelLayers {
    engine::Group& background;
    engine::Group& game;
};

class PlayMechanics {
public:
    virtual ~PlayMechanics() = default;
    // The level's picture under everything else, in the background layer.
    virtual void placeBackdrop() = 0;
    // Its pieces in the game layer, above the time and score texts: when the
    // screen is made and again at every restart, on an emptied layer.
    virtual void build() = 0;
    // The countdown is over and the clock runs.
    virtual void start() = 0;
    // The game is over or the level is left: nothing of the mechanics runs
    // any more, and nothing is read aloud.
    virtual void stop() = 0;
    // The speaker button: reads what there is to answer aloud again, also
    // when the screen does not read on its own.
    virtual void readAgain() = 0;
};

}  // namespace pebbleward
