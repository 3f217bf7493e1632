#include "quiz/level_catalogue.h"

namespace pebbleward {

namespace {
// Short names keep each level on one line of the table.
constexpr auto Quiz = Mechanics::Questions;
constexpr auto Board = Mechanics::LabellingBoard;
}  // namespace

// clang-format off
const std::array<LevelConfig, 9> kLevelCatalogue = {{
//   N  play   questions       pictures          background               T   Q   time-out q text answer rocket next
    {1, Quiz,  "level_1.json", "images/level1/", "images/bg_1.jpg",       30, 18, 600,     false, false, 4,     2},
    {2, Quiz,  "level_2.json", "images/level2/", "images/bg_farm.jpg",    45, 15, 600,     true,  true,  3,     3},
    {3, Board, "",             "images/level3/", "",                      45, 9,  500,     false, false, 3,     4},
    {4, Quiz,  "level_4.json", "images/level4/", "images/bg_forest.jpg",  45, 24, 500,     true,  true,  3,     5},
    {5, Quiz,  "level_5.json", "images/level5/", "images/bg_stadium.jpg", 45, 16, 700,     false, false, 3,     6},
    {6, Quiz,  "level_6.json", "",               "images/bg_fashion.jpg", 30, 16, 500,     true,  true,  3,     7},
    {7, Quiz,  "level_7.json", "images/level7/", "images/bg_sea.jpg",     30, 10, 500,     false, false, 3,     8},
    {8, Quiz,  "level_8.json", "images/level8/", "images/bg_level5.jpg",  30, 14, 500,     false, false, 3,     9},
    {9, Quiz,  "level_9.json", "images/level9/", "images/bg_farm.jpg",    30, 13, 500,     true,  true,  3,     1},
}};
// clang-format on

std::string levelScene(int number) {
    return "level_" + std::to_string(number);
}

}  // namespace pebbleward
