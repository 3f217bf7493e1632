/*
 * Runs the question side of a level: it loads the records, draws an order, and shows one question
 * at a time on three buttons that stay for the whole game. build makes the buttons, start shuffles
 * and calls next_question, and a touch is judged through the QuizRound and sets a timer that calls
 * next_question again. When questions or lives run out, next_question ends the game through the
 * round, which calls back into stop. `shown_` and `answered_` decide whether a touch counts.
 */
#include "quiz/question_board.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "quiz/celebration.h"
#include "quiz/lift.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Color;
using engine::TextStyle;

constexpr double kAdvanceMs = 2000;
constexpr float kButtonWidth = 120, kButtonHeight = 40;
constexpr float kPictureWidth = 250, kPictureHeight = 225;
// Above and below the middle of the screen.
constexpr float kTextOffsetY = 90;

const TextStyle kLabelStyle{"systemBold", 16, Color::rgb255(51, 38, 0)};
const TextStyle kHighlightStyle{"systemBold", 16, Color{1, 1, 1, 0.7f}};
const TextStyle kQuestionStyle{"Helvetica-Bold", 30, Color{1, 0, 0, 1}};
const TextStyle kAnswerStyle{"Helvetica-Bold", 30, Color::rgb255(28, 28, 28)};

struct ButtonPlace {
    const char* id;
    float xFromMiddle, yFromBottom;
};
// The order matches QuestionRecord::words, and the ids are what a record's answer is compared
// with. The outer buttons are 150 apart and 120 wide, leaving 30 between them; the middle one is
// 50 lower and 40 high, leaving 10. Lifted, it reaches 6 higher (3 of growth, 3 of rise), so it
// still clears the other two.
constexpr ButtonPlace kButtonPlaces[] = {{"c1", -75, 100}, {"c2", 0, 50}, {"c3", 75, 100}};

// A missing key or a value that is not a string gives an empty text, so one bad field does not
// cost the whole record.
std::string textOf(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::vector<QuestionRecord> loadQuestions(App& app, const std::string& file) {
    const auto text = jsonFile(app.rt.folders(), file);
    // An unreadable file becomes a null value and broken JSON a discarded one; neither is an
    // array, so both end in the log line below.
    const auto records = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!records.is_array()) {
        app.rt.trace().log("no questions in \"" + file + "\": it can't be read or decoded");
        return {};
    }
    std::vector<QuestionRecord> questions;
    for (const auto& record : records) {
        if (!record.is_object()) continue;
        questions.push_back({textOf(record, "image"),
                             {textOf(record, "c1"), textOf(record, "c2"), textOf(record, "c3")},
                             textOf(record, "answer"),
                             textOf(record, "q"),
                             textOf(record, "answer_text")});
    }
    return questions;
}

// The level, the round and the layers' groups are held by reference and must outlive the board;
// the questions are its own.
QuestionBoard::QuestionBoard(App& app, const LevelConfig& level, QuizRound& round, LevelLayers layers,
                             std::vector<QuestionRecord> questions)
    : app_(app), level_(level), round_(round), layers_(layers), questions_(std::move(questions)), reader_(app) {}

void QuestionBoard::placeBackdrop() {
    engine::make<engine::Image>(&layers_.background, app_.rt.graphics(), level_.background, app_.W, app_.H)
        ->setPosition(app_.W / 2, app_.H / 2);
}

void QuestionBoard::build() {
    auto& graphics = app_.rt.graphics();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const auto& place = kButtonPlaces[i];
        auto button = engine::make<engine::ImageButton>(&layers_.game, app_.rt.widgets(),
                                                        engine::ImageButtonSpec{.id = place.id,
                                                                                .normal = "images/button/btn_blank.png",
                                                                                .width = kButtonWidth,
                                                                                .height = kButtonHeight});
        button->setPosition(app_.W / 2 + place.xFromMiddle, app_.H - place.yFromBottom);
        button->onRelease = [this, i](const engine::TouchEvent&) { onTouchAnswer(i); };
        // The highlight is made before the label so that the label lies over it; the offset of 1
        // leaves a light edge showing.
        auto highlight = engine::make<engine::Text>(button.get(), graphics, "", kHighlightStyle);
        highlight->y = 1;
        auto label = engine::make<engine::Text>(button.get(), graphics, "", kLabelStyle);
        label->id = std::string(place.id) + "_label";
        buttons_[i] = {button, highlight, label, std::make_shared<Lift>(app_.rt, button)};
    }
    // On a restart the layer has already been emptied, so these objects are only forgotten, not
    // removed a second time.
    picture_ = nullptr;
    questionText_ = answerText_ = nullptr;
    // With no question shown, onTouchAnswer ignores the new buttons until start, even while the
    // round allows answers.
    shown_.reset();
}

void QuestionBoard::start() {
    order_.clear();
    // Every record is shuffled, not just the first questionCount: from a file of 30 with a limit
    // of 18, any 18 may come up.
    for (size_t number = 1; number <= questions_.size(); ++number) order_.push_back(static_cast<int>(number));
    shuffle(order_, 1, static_cast<int>(order_.size()), app_.random);
    asked_ = 0;
    next_question();
}

void QuestionBoard::stop() {
    // Without this a game that ends during the wait after an answer would still get its next
    // question. Clearing the handle lets stop be called again, as happens when a finished level is
    // left.
    app_.rt.cancel(advance_);
    advance_ = {};
    shown_.reset();
    reader_.stop();
}

void QuestionBoard::readAgain() {
    if (!shown_) return;
    auto lines = questionLines();
    // Set only once the answer is on the screen, so reading again does not give it away early.
    if (answerText_) lines.push_back({shown_->answer_text});
    reader_.read(std::move(lines));
}

// `shown_` must hold a question; both callers make sure of it. The question text has no button to
// lift, so its line carries no Lift.
std::vector<ReadLine> QuestionBoard::questionLines() const {
    std::vector<ReadLine> lines;
    if (level_.questionText) lines.push_back({shown_->q});
    for (size_t i = 0; i < buttons_.size(); ++i) lines.push_back({shown_->words[i], buttons_[i].lift});
    return lines;
}

void QuestionBoard::next_question() {
    const bool questionLeft = asked_ < static_cast<size_t>(level_.questionCount) && asked_ < order_.size();
    // Lives are looked at here and not at the touch, so losing the last one still leaves the right
    // answer on the screen for the whole wait.
    if (!questionLeft || round_.lives() == 0) {
        // endGame comes back into stop before it returns, so nothing may be shown after it.
        round_.endGame();
        return;
    }
    // Record numbers count from 1: with order_ {3, 1, 2} and asked_ 0, this shows questions_[2]
    // and leaves asked_ at 1.
    showQuestion(questions_[static_cast<size_t>(order_[asked_++] - 1)]);
}

void QuestionBoard::showQuestion(const QuestionRecord& record) {
    const float W = app_.W, H = app_.H;
    // Has to come before the new objects are made, as their pointers replace the old ones and the
    // old picture would stay on the screen.
    clearQuestion();
    shown_ = record;
    answered_ = false;
    if (!level_.pictureFolder.empty()) {
        picture_ = engine::make<engine::Image>(&layers_.game, app_.rt.graphics(), level_.pictureFolder + record.image,
                                               kPictureWidth, kPictureHeight);
        picture_->id = "question_picture";
        picture_->setPosition(W / 2, H / 2);
    }
    if (level_.questionText) {
        questionText_ = engine::make<engine::Text>(&layers_.game, app_.rt.graphics(), record.q, kQuestionStyle);
        questionText_->id = "question_text";
        questionText_->setPosition(W / 2, H / 2 + kTextOffsetY);
        startBlinking(app_, questionText_);
    }
    for (size_t i = 0; i < buttons_.size(); ++i) setWord(buttons_[i], record.words[i]);
    if (reader_.automatic()) reader_.read(questionLines());
}

void QuestionBoard::clearQuestion() {
    const std::shared_ptr<engine::DisplayObject> shown[] = {picture_, questionText_, answerText_};
    for (const auto& obj : shown)
        if (obj) obj->removeSelf();
    picture_ = nullptr;
    questionText_ = answerText_ = nullptr;
}

void QuestionBoard::setWord(AnswerButton& button, const std::string& word) const {
    button.highlight->setText(word);
    button.label->setText(word);
}

// Every clock tick allows answering again, also during the wait for the next
// question: `answered_` keeps a second touch from scoring the same question
// twice or charging a second life for it.
void QuestionBoard::onTouchAnswer(size_t index) {
    // Three separate reasons to ignore a touch: the round is closed or out of lives, no question
    // is shown, or this one has been answered.
    if (!round_.answering() || !shown_ || answered_) return;
    answered_ = true;
    const auto& touched = *buttons_[index].button;
    // An answer that matches none of the button ids makes every touch wrong, and no button blinks
    // below.
    const bool right = touched.id == shown_->answer;
    round_.judge(right);
    showScorePopup(app_, touched.x, touched.y, right ? "100" : "-100");
    if (level_.answerText) show_answer();
    // The right button blinks after a wrong touch too, so the child sees which word it was.
    for (const auto& candidate : buttons_)
        if (candidate.button->id == shown_->answer) {
            startBlinking(app_, candidate.button);
            break;
        }
    advance_ = app_.rt.after(kAdvanceMs, [this](int) {
        // The timer has fired, so its handle is dropped before next_question, which may end the
        // game and reach stop.
        advance_ = {};
        next_question();
    });
}

void QuestionBoard::show_answer() {
    if (!shown_) return;
    // A second call replaces the text instead of stacking another one over it.
    if (answerText_) answerText_->removeSelf();
    answerText_ = engine::make<engine::Text>(&layers_.game, app_.rt.graphics(), shown_->answer_text, kAnswerStyle);
    answerText_->id = "answer_text";
    answerText_->setPosition(app_.W / 2, app_.H / 2 - kTextOffsetY);
    startBlinking(app_, answerText_);
    // The question's words are moot once it is answered: the answer takes their place.
    if (reader_.automatic()) reader_.read({{shown_->answer_text}});
}

}  // namespace pebbleward
