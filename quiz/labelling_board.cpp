/*
 * Builds a board of frames and draggable labels and judges each drop by the overlap of boxes.
 * build() fills both lists, and a label's touches go to drag(), which moves it and, when the
 * finger lifts while the round takes answers, hands it to overFileLapCheck(). That looks up the
 * frame under the label, reports the result to the round and glides the label into the frame or
 * home. Frames, labels and words share one numbering, number n at position n - 1, so judging is a
 * comparison of two numbers.
 */
#include "quiz/labelling_board.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "quiz/celebration.h"
#include "quiz/lift.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Point;
using engine::Property;

constexpr int kPieces = 14;
constexpr float kFrameWidth = 50, kFrameHeight = 20;
constexpr float kLabelWidth = 45, kLabelHeight = 15;
constexpr float kPictureWidth = 180, kPictureHeight = 300;
constexpr float kPictureBelowMiddle = 30;
// The frames sit at the ends of the picture's pointer lines, as laid out
// for a content height of 480.
constexpr float kLayoutHeight = 480;
// Centres in number order: the entry at index n - 1 is the frame that accepts label n, so the
// order here decides the right answers.
constexpr Point kFramePoints[kPieces] = {{100, 160}, {95, 200},  {110, 230}, {100, 260}, {70, 300},
                                         {110, 340}, {80, 410},  {245, 400}, {245, 360}, {265, 290},
                                         {260, 255}, {245, 225}, {255, 200}, {260, 175}};
constexpr float kLabelColumnX = 30;
constexpr float kLabelSpacing = 20, kLabelColumnTop = 90;

constexpr double kSettleMs = 1500, kReturnMs = 200;
// Shrinks a 45 x 15 label to 36 x 12, well inside its 50 x 20 frame.
constexpr float kSettledScale = 0.8f;

// The words the label pictures show, made with them.
constexpr const char* kLabelWordsFile = "level_3_labels.json";

struct Box {
    float left, top, right, bottom;
};
// Takes x and y as the object's centre and counts its scale: an unscaled frame at (100, 160) spans
// 75 to 125 across and 150 to 170 down.
Box boxOf(const engine::DisplayObject& obj) {
    const float hw = obj.width() * obj.xScale / 2, hh = obj.height() * obj.yScale / 2;
    return {obj.x - hw, obj.y - hh, obj.x + hw, obj.y + hh};
}
// Boxes that only touch do not overlap.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<std::string> labelWords(App& app) {
    const auto text = jsonFile(app.rt.folders(), kLabelWordsFile);
    // Parsing without exceptions turns malformed text into a value that is no array, so it ends in
    // an empty list just as a missing file does.
    const auto words = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    std::vector<std::string> out;
    // An entry that is no string keeps its place as an empty word, or the words after it would
    // move to the wrong labels.
    if (words.is_array())
        for (const auto& word : words) out.push_back(word.is_string() ? word.get<std::string>() : "");
    if (out.empty())
        app.rt.trace().log("no label words in \"" + std::string(kLabelWordsFile) + "\": none is read aloud");
    return out;
}

}  // namespace

LabellingBoard::LabellingBoard(App& app, const LevelConfig& level, QuizRound& round, LevelLayers layers)
    : app_(app), level_(level), round_(round), layers_(layers), words_(labelWords(app)), reader_(app) {}

std::string LabellingBoard::wordOf(size_t index) const {
    return index < words_.size() ? words_[index] : "";
}

// Taller screens show the same board, moved down with the picture.
float LabellingBoard::layoutShiftY() const {
    // Half the extra height, as much as the picture's middle moves: a height of 570 gives 45.
    return (app_.H - kLayoutHeight) / 2;
}

void LabellingBoard::placeBackdrop() {
    const float W = app_.W, H = app_.H;
    // Larger than every content area, so it reaches into the spare strips.
    engine::make<engine::Rect>(&layers_.background, 380.0f, 570.0f)->setPosition(W / 2, H / 2);
    auto picture = engine::make<engine::Image>(&layers_.background, app_.rt.graphics(),
                                               level_.pictureFolder + "bodyparts.png", kPictureWidth, kPictureHeight);
    picture->id = "bodyparts";
    picture->setPosition(W / 2, H / 2 + kPictureBelowMiddle);
}

void LabellingBoard::build() {
    auto& graphics = app_.rt.graphics();
    const float shift = layoutShiftY();
    frames_.clear();
    for (int number = 1; number <= kPieces; ++number) {
        auto frame = engine::make<engine::Image>(&layers_.game, graphics, level_.pictureFolder + "frame.png",
                                                 kFrameWidth, kFrameHeight);
        frame->id = "frame_" + std::to_string(number);
        const Point at = kFramePoints[number - 1];
        frame->setPosition(at.x, at.y + shift);
        frames_.push_back(frame);
    }
    labels_.clear();
    for (int number = 1; number <= kPieces; ++number) {
        auto image = engine::make<engine::Image>(
            &layers_.game, graphics, level_.pictureFolder + std::to_string(number) + ".png", kLabelWidth, kLabelHeight);
        image->id = "label_" + std::to_string(number);
        // Before the shift, label 1 stands at y 110 and label 14 at 370.
        const Point home{kLabelColumnX, kLabelSpacing * static_cast<float>(number) + kLabelColumnTop + shift};
        image->setPosition(home.x, home.y);
        const size_t index = labels_.size();
        // The handler keeps the index, not a reference to the label, because labels_ can move its
        // elements as it grows.
        image->onTouch = [this, index](const engine::TouchEvent& e) { return drag(index, e); };
        labels_.push_back({.image = image, .home = home, .lift = std::make_shared<Lift>(app_.rt, image)});
    }
    placed_ = 0;
    reading_ = true;
}

void LabellingBoard::stop() {
    reading_ = false;
    reader_.stop();
}

// A label held by a finger is read but not lifted: the finger moves it.
void LabellingBoard::readAgain() {
    if (!reading_) return;
    std::vector<ReadLine> lines;
    for (size_t i = 0; i < labels_.size(); ++i)
        if (!labels_[i].placed) lines.push_back({wordOf(i), labels_[i].touch ? nullptr : labels_[i].lift});
    reader_.read(std::move(lines));
}

// A settled label takes no touches; a dragged one follows the finger that
// took it until that finger lifts.
bool LabellingBoard::drag(size_t index, const engine::TouchEvent& e) {
    Label& label = labels_[index];
    auto& image = *label.image;
    if (label.placed) return false;
    if (e.phase == engine::TouchPhase::Began) {
        if (reading_ && reader_.automatic()) reader_.read({{wordOf(index)}});
        label.lift->drop();
        // A label can be caught on its way home; a glide left running would go on pulling it away
        // from the finger.
        app_.rt.cancelTransition(label.glide);
        image.toFront();
        app_.rt.touches().setFocus(label.image, e.touchId);
        label.touch = e.touchId;
        // Keeps the label from jumping to the finger: a touch at (40, 115) on a label centred at
        // (30, 110) stores (10, 5), which each later move subtracts.
        label.grab = {e.x - image.x, e.y - image.y};
        return true;
    }
    if (!e.focused || label.touch != e.touchId) return false;
    image.setPosition(e.x - label.grab.x, e.y - label.grab.y);
    if (e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled) {
        label.touch.reset();  // the engine drops the touch's focus with its last phase
        // While the round takes no answers, a dropped label stays where it was let go, unjudged.
        if (round_.answering()) overFileLapCheck(label, static_cast<int>(index) + 1);
    }
    return true;
}

void LabellingBoard::overFileLapCheck(Label& label, int number) {
    const Point dropped{label.image->x, label.image->y};
    const auto frame = frameUnder(*label.image);
    // With no frame under the label the optional is empty and equals no number, so that drop is
    // judged wrong too.
    if (frame == number) {
        label.placed = true;
        const auto& target = *frames_[static_cast<size_t>(number - 1)];
        glide(label, {target.x, target.y}, kSettleMs, kSettledScale);
        round_.judge(true);
        showScorePopup(app_, dropped.x, dropped.y, "100");
        ++placed_;
    } else {
        round_.judge(false);
        glide(label, label.home, kReturnMs, 1);
    }
    // Checked after judge(), so that this drop's result is already counted.
    if (round_.lives() == 0 || placed_ == level_.questionCount) round_.endGame();
}

void LabellingBoard::glide(Label& label, Point to, double ms, float scale) {
    // The handle is kept so that the next pick-up can cancel this movement.
    label.glide = app_.rt.transition(
        label.image,
        {.to = {{Property::X, to.x}, {Property::Y, to.y}, {Property::XScale, scale}, {Property::YScale, scale}},
         .time = ms,
         .easing = engine::easing::outQuad});
}

// The lowest number wins, however small its overlap: with no shift, a label centred at (100, 215)
// touches frames 2 and 3 and gets 2.
std::optional<int> LabellingBoard::frameUnder(const engine::Image& label) const {
    const Box box = boxOf(label);
    for (size_t i = 0; i < frames_.size(); ++i)
        if (overlap(box, boxOf(*frames_[i]))) return static_cast<int>(i) + 1;
    return std::nullopt;
}

}  // namespace pebbleward
