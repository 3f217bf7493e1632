#pragma once
// The nine quiz levels as data: every level runs the same game, and this
// table is all that sets one apart from another.

#include <array>
#include <string>

namespace pebbleward {

// What the child does to answer.
enum class Mechanics {
    Questions,       // a picture or a question text, and three word buttons
    LabellingBoard,  // labels dragged onto the frames of a picture
};

// The score must be above this when the questions or the lives run out, in every level.
inline constexpr int kEndPassMark = 500;

struct LevelConfig {
    int number;  // 1 to 9; its scene is "level_" + number
    Mechanics mechanics;
    std::string questionFile;   // in the resource folder; none for the labelling board
    std::string pictureFolder;  // of the question pictures (or the board's); none: a text-only level
    std::string background;     // the full-screen picture; the labelling board brings its own
    int seconds;                // on the clock at the start of play
    int questionCount;          // the most questions asked in one game, or the labels to place
    int timeOutPassMark;        // the score must be above this when the clock runs out
    bool questionText;          // each question also shows its `q` text
    bool answerText;            // each answer also shows the question's `answer_text`
    float rocketSpeed;          // x advance per frame of the win rocket
    int nextLevel;              // entered after a win
};

extern const std::array<LevelConfig, 9> kLevelCatalogue;

// The scene of level `number`.
std::string levelScene(int number);

}  // namespace pebbleward
