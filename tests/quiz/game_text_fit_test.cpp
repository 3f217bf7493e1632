// Every word and text of every question file fits its place on the screen,
// drawn with the shipped fonts on the phones' own pixels.

#include <gtest/gtest.h>

#include "quiz_fixture.h"

namespace {

using pebbleward::Mechanics;
using pebbleward::QuestionBoard;

// A round in which nothing is ever judged: the board only shows.
struct ShowOnly : pebbleward::QuizRound {
    bool answering() const override { return false; }
    void judge(bool) override {}
    int lives() const override { return 3; }
    void endGame() override {}
};

struct Phone {
    engine::Size content;
    const char* screen;
};

// The answer buttons' rounded ends leave this much of their 120 for a word.
constexpr float kWordRoom = 120 - 2 * 10;

class TextFit : public QuizTest {
protected:
    float shownWidth(const std::string& id) const {
        auto obj = find(id);
        return obj ? obj->width() * obj->xScale : 0;
    }
    // Left and right edges inside the screen.
    void expectOnScreen(const std::string& id, const std::string& what) const {
        auto obj = find(id);
        if (!obj) return;
        const float half = shownWidth(id) / 2, x = obj->contentCentre().x;
        EXPECT_GE(x - half, 0) << what;
        EXPECT_LE(x + half, app->W) << what;
    }
};

TEST_F(TextFit, EveryWordQuestionAndAnswerOfEveryLevelFitsItsPlace) {
    for (const Phone& phone : {Phone{{320, 480}, "640x960"}, Phone{{320, 570}, "640x1140"}}) {
        start(phone.content, phone.screen);
        for (const auto& config : pebbleward::kLevelCatalogue) {
            if (config.mechanics != Mechanics::Questions) continue;
            auto background = engine::make<engine::Group>(&rt->appLayer());
            auto game = engine::make<engine::Group>(&rt->appLayer());
            ShowOnly round;
            QuestionBoard board(*app, config, round, {*background, *game},
                                pebbleward::loadQuestions(*app, config.questionFile));
            board.build();
            for (const auto& record : pebbleward::loadQuestions(*app, config.questionFile)) {
                board.showQuestion(record);
                board.show_answer();
                const std::string where = " in level " + std::to_string(config.number) + " on " + phone.screen;
                for (const char* id : {"c1_label", "c2_label", "c3_label"}) {
                    const float width = shownWidth(id);
                    EXPECT_TRUE(width > 0 && width <= kWordRoom) << '"' << text(id) << "\" " << width << where;
                }
                for (const char* id : {"question_text", "answer_text"})
                    expectOnScreen(id, '"' + text(id) + '"' + where);
                if (auto question = find("question_text")) {
                    EXPECT_LT(question->contentCentre().y + question->height() / 2, find("c1")->contentCentre().y - 20)
                        << "the question text stays clear of the buttons" << where;
                }
            }
            background->removeSelf();
            game->removeSelf();
        }
    }
}

}  // namespace
