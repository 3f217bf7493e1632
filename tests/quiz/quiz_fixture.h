#pragma once
// A headless app with the nine quiz levels and a stand-in level map, its
// random generator seeded by the "seed" setting, and the moves of a child
// playing: answering what is shown, dragging labels, waiting for the clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/dump.h"
#include "engine/display/shapes.h"
#include "find_by_id.h"
#include "headless_runtime.h"
#include "quiz/level_catalogue.h"
#include "quiz/level_progress.h"
#include "quiz/lib_particle_jet.h"
#include "quiz/question_board.h"
#include "quiz/quiz_game.h"
#include "shell/app.h"

class QuizTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // A screen of one pixel per content unit keeps the frames cheap.
    void start(engine::Size content = {320, 480}, const std::string& screen = "",
               std::map<std::string, std::string> settings = {}) {
        app.reset();
        settings.emplace("seed", "7");
        rt = makeHeadlessRuntime(
            PEBBLEWARD_ASSETS_DIR, content,
            screen.empty() ? std::to_string(content.width) + "x" + std::to_string(content.height) : screen, settings);
        app = std::make_unique<pebbleward::App>(*rt);
        app->W = static_cast<float>(content.width);
        app->H = static_cast<float>(content.height);
        app->sounds.load(rt->audio());
        // The effects as start-up sets them going: the jet's types, one step a frame.
        app->FXLibrary = pebbleward::lib_particle_jet(rt->effects().particles());
        app->FXLibrary.Initialize();
        rt->onFrame([&effects = rt->effects()](const engine::FrameEvent&) { effects.step(); });
        pebbleward::loadLevels(*app);
        rt->scenes().add("scene_wordpower", [] { return std::make_unique<engine::Scene>(); });
        pebbleward::registerQuizLevels(*app);
    }

    // Enters level n as the map does; returns once it has shown, the countdown just begun.
    void open(int n) {
        app->select_level = n;
        rt->scenes().gotoScene(pebbleward::levelScene(n), engine::Effect::SlideLeft, 100);
        while (rt->scenes().changing()) rt->stepFrame();
        shownAt = rt->nowMs();
    }
    // The countdown's 4000 ms, to the first question.
    void untilPlay() { runFrames(*rt, 4000 + rt->frameMs()); }

    // Runs the level until its game is over, won or lost, for at most a minute.
    void untilGameOver() {
        const double until = rt->nowMs() + 60000;
        while (!shown("try") && !shown("level_up") && rt->nowMs() < until) rt->stepFrame();
    }

    static const pebbleward::LevelConfig& level(int n) { return pebbleward::kLevelCatalogue[n - 1]; }

    // ---- what is shown
    std::shared_ptr<engine::DisplayObject> find(const std::string& id) const { return findById(rt->appLayer(), id); }
    bool shown(const std::string& id) const {
        auto obj = find(id);
        return obj && obj->visibleOnStage();
    }
    std::string text(const std::string& id) const {
        auto t = std::dynamic_pointer_cast<engine::Text>(find(id));
        return t ? t->text() : "";
    }
    int score() const { return std::stoi(text("score_text")); }
    int lifeIcons() const {
        int n = 0;
        for (const char* id : {"life_1", "life_2", "life_3"}) n += find(id) ? 1 : 0;
        return n;
    }
    std::string picture() const {
        auto img = std::dynamic_pointer_cast<engine::Image>(find("question_picture"));
        return img ? img->file() : "";
    }
    std::string scene() const { return rt->scenes().currentName(); }
    // The texts of the score pop-ups on screen, oldest first, whatever kind of text shows them.
    std::vector<std::string> popups() const {
        std::vector<std::string> texts;
        for (const auto& obj : rt->overlay().children())
            if (obj->id == "score_popup") texts.push_back(engine::dumpTree(*obj).value("text", ""));
        return texts;
    }

    // ---- what the child does
    void tapAt(engine::Point at) {
        rt->injectTouch(engine::TouchPhase::Began, 1, at);
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Ended, 1, at);
        rt->stepFrame();
    }
    void tap(const std::string& id) {
        auto obj = find(id);
        ASSERT_TRUE(obj) << "nothing shown with id " << id;
        tapAt(obj->contentCentre());
    }
    // Leaves the level as a child does: its home button, or the back key.
    void leave(bool byBackKey) {
        if (byBackKey) {
            rt->injectKey("back", true);
            rt->injectKey("back", false);
        } else {
            tap("btn_home");
        }
    }
    // Taps the right button of the question shown, or the first wrong one.
    void answer(bool right) {
        const std::string correct = rightButton();
        ASSERT_FALSE(correct.empty()) << "no question of the file is shown";
        for (const char* id : {"c1", "c2", "c3"})
            if ((id == correct) == right) return tap(id);
    }
    // Answers `count` questions, each as soon as it shows.
    void answerInTurn(int count, bool right) {
        for (int i = 0; i < count; ++i) {
            answer(right);
            runFrames(*rt, 2000);
        }
    }
    // Drags the label from its place to `to`, lifting the finger there.
    void dragLabel(int number, engine::Point to) {
        auto label = find("label_" + std::to_string(number));
        ASSERT_TRUE(label);
        const engine::Point from{label->x, label->y};
        rt->injectTouch(engine::TouchPhase::Began, 2, from);
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Moved, 2, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Moved, 2, to);
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Ended, 2, to);
        rt->stepFrame();
    }
    engine::Point framePoint(int number) const {
        auto frame = find("frame_" + std::to_string(number));
        return frame ? engine::Point{frame->x, frame->y} : engine::Point{-1, -1};
    }

    // ---- what happened
    std::vector<nlohmann::json> events(const std::string& ev, double sinceMs = 0) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == ev && e["t"].get<double>() >= sinceMs) found.push_back(e);
        return found;
    }
    int plays(const std::string& file, double sinceMs = 0) const {
        int n = 0;
        for (const auto& e : events("sound", sinceMs)) n += e["file"] == file ? 1 : 0;
        return n;
    }
    std::vector<std::string> scenesEntered() const {
        std::vector<std::string> names;
        for (const auto& e : events("scene")) names.push_back(e["name"]);
        return names;
    }
    nlohmann::json savedLevels() const {
        const auto text = rt->folders().read(engine::Folder::Documents, pebbleward::kLevelsFile);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<pebbleward::App> app;
    double shownAt = 0;

private:
    // The question of the level's file whose words (and picture or text) are shown.
    std::string rightButton() const {
        const auto& config = level(app->select_level);
        const std::string words[] = {text("c1_label"), text("c2_label"), text("c3_label")};
        for (const auto& q : pebbleward::loadQuestions(*app, config.questionFile)) {
            const bool sameWords = q.words[0] == words[0] && q.words[1] == words[1] && q.words[2] == words[2];
            const bool samePicture = config.pictureFolder.empty() || picture() == config.pictureFolder + q.image;
            const bool sameText = !config.questionText || text("question_text") == q.q;
            if (sameWords && samePicture && sameText) return q.answer;
        }
        return "";
    }
};
