#pragma once
// The labelling board: a picture with 14 frames beside its parts, and 14
// labels in a column at the left that the child drags onto them. A label
// dropped on its own frame settles there for good; any other drop sends it
// back and costs a life. Placing the level's count of labels ends the game.
// A label's word is read aloud when the child picks it up, and the speaker
// button reads the words of the labels still to place, each lifting its label.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/affine.h"
#include "engine/common/handle.h"
#include "engine/display/shapes.h"
#include "quiz/level_catalogue.h"
#include "quiz/play_mechanics.h"
#include "quiz/read_aloud.h"

namespace pebbleward {

struct App;

class LabellingBoard : public PlayMechanics {
public:
    LabellingBoard(App& app, const LevelConfig& level, QuizRound& round, LevelLayers layers);

    // The white backdrop and the picture.
    void placeBackdrop() override;
    // init_body: the frames, then the labels above them, each at home.
    void build() override;
    // Labels are judged from the start, countdown included: nothing to begin.
    void start() override {}
    // Nothing more is read aloud; the labels can still be moved.
    void stop() override;
    void readAgain() override;

private:
    struct Label {
        std::shared_ptr<engine::Image> image;
        engine::Point home;
        bool placed = false;
        std::optional<int> touch;  // the finger dragging it
        engine::Point grab;        // from the label's centre to that finger
        engine::Handle glide;
        std::shared_ptr<Lift> lift;  // at home, while its word is heard
    };

    bool drag(size_t index, const engine::TouchEvent& e);
    void overFileLapCheck(Label& label, int number);
    void glide(Label& label, engine::Point to, double ms, float scale);
    // The frame the label is judged against: the first, in number order, that it overlaps.
    std::optional<int> frameUnder(const engine::Image& label) const;
    // Where the picture's 320 x 480 layout stands on this screen.
    float layoutShiftY() const;
    std::string wordOf(size_t index) const;

    App& app_;
    const LevelConfig& level_;
    QuizRound& round_;
    LevelLayers layers_;

    std::vector<std::shared_ptr<engine::Image>> frames_;  // frame i at position i - 1
    std::vector<Label> labels_;                           // label i at position i - 1
    int placed_ = 0;
    // The word on each label, label i's at position i - 1; none when the file can't be read.
    const std::vector<std::string> words_;
    ReadAloud reader_;
    bool reading_ = false;  // from the board's making to the game's end
};

}  // namespace pebbleward
