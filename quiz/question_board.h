#pragma once
// The question mechanics: a picture (or none, in a text-only level), in some
// levels a question text, and three word buttons, one of them right. The
// questions come in a new shuffled order every game, each 2000 ms after the
// last one was answered. Each question is read aloud as it shows (its text,
// then its words in button order), and the answer text when it shows.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/handle.h"
#include "engine/display/shapes.h"
#include "engine/widgets/image_button.h"
#include "quiz/level_catalogue.h"
#include "quiz/play_mechanics.h"
#include "quiz/read_aloud.h"

namespace pebbleward {

struct App;

// One record of a question file.
struct QuestionRecord {
    std::string image;                 // inside the level's picture folder
    std::array<std::string, 3> words;  // the labels of the buttons "c1", "c2" and "c3"
    std::string answer;                // the id of the right button
    std::string q;                     // the question text, in the levels that show one
    std::string answer_text;           // shown once the question is answered, in the levels that show it
};

// The records of a question file of the resource folder. A file that can't
// be read or decoded gives none (and one log line), so its level ends as
// soon as play begins; records that are not objects are left out.
std::vector<QuestionRecord> loadQuestions(App& app, const std::string& file);

class QuestionBoard : public PlayMechanics {
public:
    QuestionBoard(App& app, const LevelConfig& level, QuizRound& round, LevelLayers layers,
                  std::vector<QuestionRecord> questions);

    void placeBackdrop() override;
    // init_question: the three answer buttons, with empty labels.
    void build() override;
    // A new shuffled order, then the first question.
    void start() override;
    // Drops a pending advance and the question, and stops the reading.
    void stop() override;
    // The question shown, its words and its answer text if shown, read again.
    void readAgain() override;

    // Shows the record's picture, question text and words in place of the
    // last question's.
    void showQuestion(const QuestionRecord& record);
    // Shows the answer text of the question shown, and blinks it.
    void show_answer();

private:
    struct AnswerButton {
        std::shared_ptr<engine::ImageButton> button;
        std::shared_ptr<engine::Text> highlight, label;  // the label embossed on a lighter copy of itself
        std::shared_ptr<Lift> lift;                      // while its word is heard
    };

    void next_question();
    void onTouchAnswer(size_t index);
    void setWord(AnswerButton& button, const std::string& word) const;
    void clearQuestion();
    // The question's text in the levels that show one, then its words, each lifting its button.
    std::vector<ReadLine> questionLines() const;

    App& app_;
    const LevelConfig& level_;
    QuizRound& round_;
    LevelLayers layers_;
    const std::vector<QuestionRecord> questions_;

    std::array<AnswerButton, 3> buttons_;  // btn_c1, btn_c2 and btn_c3, ids "c1", "c2" and "c3"
    std::shared_ptr<engine::Image> picture_;
    std::shared_ptr<engine::Text> questionText_, answerText_;

    std::vector<int> order_;  // record numbers, from 1
    size_t asked_ = 0;
    std::optional<QuestionRecord> shown_;
    // One answer is judged per question shown; the buttons then wait for the next one.
    bool answered_ = false;
    engine::Handle advance_;
    ReadAloud reader_;
};

}  // namespace pebbleward
