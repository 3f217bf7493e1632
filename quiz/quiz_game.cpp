/*
 * Plays one level from countdown to result, with the same clock, lives and score whichever
 * mechanics answer it. The countdown starts the clock and then the mechanics, which report each
 * answer through judge and a finished round through endGame; the clock ends the game by itself at
 * zero. Both ways meet in gameOver, which picks win or loss: a win saves the score and moves on by
 * timer, a loss offers a restart in the same scene. Timers call back into the scene, so
 * stopEverything has to run before its objects go.
 */
#include "quiz/quiz_game.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/image_button.h"
#include "quiz/celebration.h"
#include "quiz/labelling_board.h"
#include "quiz/level_progress.h"
#include "quiz/play_mechanics.h"
#include "quiz/question_board.h"
#include "quiz/read_aloud.h"
#include "shell/app.h"
#include "shell/navigation.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Color;
using engine::Image;
using engine::ImageButton;
using engine::make;
using engine::Phase;
using engine::Text;
using engine::TextStyle;

constexpr const char* kLevelMap = "scene_wordpower";
constexpr double kSlideMs = 100;
constexpr int kLives = 3;
constexpr int kPointsPerAnswer = 100;
constexpr int kBonusPerSecond = 50;
constexpr double kTickMs = 1000;
constexpr double kBonusShownAfterMs = 2000, kNextLevelAfterMs = 5000;

const TextStyle kTimeStyle{"Helvetica-Bold", 25, Color{1, 0, 0, 1}};
const TextStyle kScoreStyle{"Helvetica-Bold", 14, Color{1, 0, 0, 1}};

// A whole-number "seed" setting makes a run's question orders repeatable;
// otherwise each entry into a level draws new ones.
void seedRandom(App& app) {
    // The whole setting has to be digits, with at most a leading minus: "42" is taken, while
    // "42x", "+42" and " 42" are logged and the time is used instead.
    if (const auto setting = app.rt.settings().get("seed")) {
        int64_t seed = 0;
        const char* end = setting->data() + setting->size();
        const auto [stop, error] = std::from_chars(setting->data(), end, seed);
        if (error == std::errc() && stop == end) {
            app.random.seed(static_cast<std::mt19937::result_type>(seed));
            return;
        }
        app.rt.trace().log("the setting seed must be a whole number, not \"" + *setting + "\": seeding from the time");
    }
    app.random.seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
}

// QuizRound is a private base, so code outside sees only a Scene; the mechanics get the other face
// through round().
class QuizGame : public engine::Scene, private QuizRound {
public:
    // The background group is made first so that the game group lies above it.
    QuizGame(App& app, const LevelConfig& level)
        : app_(app),
          level_(level),
          background_(make<engine::Group>(&app.rt.appLayer())),
          game_(make<engine::Group>(&app.rt.appLayer())),
          timeLeft_(level.seconds) {}

    // The order matters: the mechanics must exist before placeBackground and init_play, which call
    // into them, and the lights come last so that they lie above the pieces. Seeding comes before
    // any question order is drawn.
    void create() override {
        seedRandom(app_);
        registerScoreFont(app_);
        mechanics_ = makeMechanics();
        placeBackground();
        app_.select_level = level_.number;
        init_play();
        init_life();
        init_traffic_light();
    }

    void show(Phase phase) override {
        if (phase == Phase::Will)
            app_.rt.scenes().removeHidden();
        else
            playing_game();
    }

    void hide(Phase phase) override {
        if (phase == Phase::Did) stopCountdown();
    }

    // Goes through the home button, so Back gets the same sound and the same way out. Once the
    // button has been removed, Back does nothing.
    void back() override {
        if (auto home = engine::alive(home_)) home->activate();
    }

    void destroy() override {
        // Also needed when the scene is destroyed without leaveTo having run; after leaveTo the
        // handles are already empty.
        stopEverything();
        background_->removeSelf();
        game_->removeSelf();
    }

private:
    // What the mechanics see of this game.
    QuizRound& round() { return *this; }

    // Called once for each scene, so a restart keeps the loaded questions and only shuffles them
    // anew.
    std::unique_ptr<PlayMechanics> makeMechanics() {
        const LevelLayers layers{*background_, *game_};
        if (level_.mechanics == Mechanics::LabellingBoard)
            return std::make_unique<LabellingBoard>(app_, level_, round(), layers);
        return std::make_unique<QuestionBoard>(app_, level_, round(), layers, loadQuestions(app_, level_.questionFile));
    }

    std::shared_ptr<Image> image(engine::Group& layer, const std::string& file, float w, float h, float x, float y,
                                 const std::string& id = "") {
        auto img = make<Image>(&layer, app_.rt.graphics(), file, w, h);
        img->setPosition(x, y);
        img->id = id;
        return img;
    }

    std::shared_ptr<ImageButton> button(engine::Group& layer, const std::string& id, const std::string& normal,
                                        const std::string& pressed, float w, float h, float x, float y) {
        auto b = make<ImageButton>(
            &layer, app_.rt.widgets(),
            engine::ImageButtonSpec{.id = id, .normal = normal, .pressed = pressed, .width = w, .height = h});
        b->setPosition(x, y);
        return b;
    }

    void placeBackground() {
        const float W = app_.W, H = app_.H;
        // Placed first, so that the icons and buttons made below lie over the picture.
        mechanics_->placeBackdrop();
        image(*background_, "images/timer_img.png", 44, 59, W / 2, 70);
        image(*background_, "images/score_img.png", 86, 35, W - 50, 75);
        image(*background_, "images/life_img.png", 86, 35, 50, 75);
        auto home = button(*background_, "btn_home", "images/button/btn_home.png", "images/button/btn_home_ovr.png", 50,
                           50, 50, H - 30);
        home->onRelease = [this](const engine::TouchEvent&) {
            app_.rt.audio().play(app_.sounds.tapSound);
            leaveTo(kLevelMap);
        };
        home_ = home;
        // Across from home, as far from the answer buttons as it is.
        auto speaker = button(*background_, "btn_speaker", "images/button/btn_speaker.png",
                              "images/button/btn_speaker_ovr.png", 50, 50, W - 50, H - 30);
        // Looks the mechanics up at each touch. On a question level nothing is read until a
        // question is shown.
        speaker->onRelease = [this](const engine::TouchEvent&) { mechanics_->readAgain(); };
    }

    // init_question or init_body: the time and score texts, then the mechanics' pieces.
    void init_play() {
        // The texts are made from timeLeft_ and score_, so a restart must reset both before coming
        // here. The mechanics build last, to lie above these texts.
        game_time_text_ = make<Text>(game_.get(), app_.rt.graphics(), std::to_string(timeLeft_), kTimeStyle);
        game_time_text_->id = "game_time_text";
        game_time_text_->setPosition(app_.W / 2, 75);
        score_text_ = make<Text>(game_.get(), app_.rt.graphics(), std::to_string(score_), kScoreStyle);
        score_text_->id = "score_text";
        score_text_->setPosition(app_.W - 50, 75);
        mechanics_->build();
    }

    void init_life() {
        // The icons stand at x 24, 48 and 72; judge takes them away from the right, life_3 first.
        for (int i = 1; i <= kLives; ++i)
            lifeIcons_[static_cast<size_t>(i - 1)] =
                image(*game_, "images/small_clown.png", 13, 17, 24.0f * static_cast<float>(i), 75,
                      "life_" + std::to_string(i));
    }

    // The countdown lights them red, yellow, green, each above the one before.
    void init_traffic_light() {
        // All three lights share one place, so each covers the one before as it becomes visible.
        const float x = app_.W - 80, y = 150;
        int light = 0;
        for (const char* colour : {"red", "yellow", "green"}) {
            auto img = image(*game_, std::string("images/") + colour + "_light.png", 250, 54, x, y,
                             std::string(colour) + "_light");
            img->visible = false;
            lights_[static_cast<size_t>(light++)] = img;
        }
    }

    void playing_game() {
        start_count_ = 3;
        gamestart_ = app_.rt.after(
            kTickMs, [this](int) { countdownStep(); }, engine::Timers::kForever);
    }

    // Runs once a second. Counts 3, 2 and 1 light lights_[0], [1] and [2]; the fourth call finds 0
    // and starts play, so the clock is set going 4 seconds after the countdown began.
    void countdownStep() {
        if (start_count_ > 0) {
            app_.rt.audio().play(app_.sounds.tapSound);
            lights_[static_cast<size_t>(3 - start_count_)]->visible = true;
            --start_count_;
            return;
        }
        stopCountdown();
        gameTimer_ = app_.rt.after(
            kTickMs, [this](int) { clockTick(); }, engine::Timers::kForever);
        // Must follow the assignment of gameTimer_: with no questions, start ends the game at
        // once, and gameOver can only cancel a clock whose handle is already stored.
        mechanics_->start();
    }

    // The lights go out with the countdown, whether it ran to its end or the game ended first.
    void stopCountdown() {
        // The timer repeats until cancelled, so this is what keeps countdownStep from starting a
        // second clock.
        app_.rt.cancel(gamestart_);
        gamestart_ = {};
        for (auto& light : lights_)
            if (light) light->visible = false;
    }

    // The game ends on the tick after zero is shown: from 30 seconds, the 30th tick shows 0 and
    // the 31st calls gameOver.
    void clockTick() {
        if (timeLeft_ > 0) {
            app_.rt.audio().play(app_.sounds.tapSound);
            answering_ = true;
            --timeLeft_;
            game_time_text_->setText(std::to_string(timeLeft_));
            return;
        }
        // The mark depends on how the game ends. In level 5 a score of 700 loses when time runs
        // out, yet wins when the questions do, where the mark is 500.
        gameOver(level_.timeOutPassMark);
    }

    // ---- QuizRound
    bool answering() const override { return answering_ && lives_ > 0; }

    // Changes score and lives but does not end the game; the mechanics look at lives() and call
    // endGame when they are ready.
    void judge(bool right) override {
        app_.rt.audio().play(right ? app_.sounds.rightSound : app_.sounds.badSound);
        if (right) {
            score_ += kPointsPerAnswer;
        } else {
            score_ -= kPointsPerAnswer;
            // The icon is taken before the count drops: with 3 lives left, lifeIcons_[2] goes. The
            // score has no floor, so a wrong first answer shows -100.
            if (lives_ >= 1 && lives_ <= kLives)
                if (auto& icon = lifeIcons_[static_cast<size_t>(lives_ - 1)]) icon->removeSelf();
            --lives_;
        }
        score_text_->setText(std::to_string(score_));
        startBlinking(app_, score_text_);
    }

    int lives() const override { return lives_; }

    void endGame() override { gameOver(kEndPassMark); }

    // ---- the end of a game
    // A countdown still running is ended too: the labelling board judges drops
    // from the start, so it can lose all its lives before the clock runs.
    void gameOver(int passMark) {
        // The clock stops first, so no later tick can open answering again or end the same game
        // twice.
        app_.rt.cancel(gameTimer_);
        answering_ = false;
        stopCountdown();
        // Strictly above: answers move the score by 100, so with a mark of 500 the lowest winning
        // score is 600.
        const bool won = score_ > passMark;
        game_overFile(won);
        app_.rt.audio().play(won ? app_.sounds.DisgustingVictory : app_.sounds.Defeat5);
    }

    void game_overFile(bool won) {
        // Drops any pending question before the result is placed, so that none appears over it.
        mechanics_->stop();
        const float W = app_.W, H = app_.H;
        if (!won) {
            // Both buttons belong to the game layer, so emptying it for a restart removes them as
            // well.
            auto again = button(*game_, "try", "images/button/btn_tryagain.png", "", 82, 34, W / 2 - 45, H / 2);
            again->onRelease = [this](const engine::TouchEvent&) {
                app_.rt.audio().play(app_.sounds.tapSound);
                restart();
            };
            auto no = button(*game_, "no", "images/button/btn_no.png", "", 82, 34, W / 2 + 45, H / 2);
            no->onRelease = [this](const engine::TouchEvent&) {
                app_.rt.audio().play(app_.sounds.tapSound);
                leaveTo(kLevelMap);
            };
            return;
        }
        image(*game_, "images/level_up.png", 112, 33, W / 2, H / 2, "level_up");
        rocket_ = flyRocket(app_, *game_, level_.rocketSpeed);
        // The pass was decided on the score before the bonus; the saved score includes it.
        const int bonus = timeLeft_ * kBonusPerSecond;
        // With 12 seconds left and 900 points the bonus is 600 and 1500 is saved. A win on
        // time-out has 0 seconds left and so no bonus. The score text shows the old number until
        // the popup.
        score_ += bonus;
        bonusShown_ = app_.rt.after(kBonusShownAfterMs, [this, bonus](int) {
            showScorePopup(app_, app_.W / 2, app_.H / 2, "+" + std::to_string(bonus));
            score_text_->setText(std::to_string(score_));
        });
        // Saved at once and not with the timers below, so going home during the 5 seconds still
        // keeps the win.
        save_score_data(app_, score_);
        // The popup at 2000 ms comes well before this. Level 9 names level 1 as its next, so the
        // levels run in a circle.
        nextLevel_ = app_.rt.after(kNextLevelAfterMs, [this](int) { leaveTo(levelScene(level_.nextLevel)); });
    }

    // Reached only from the button of a lost game, whose clock and countdown have been stopped
    // already. The values are reset before the pieces are rebuilt from them, and the old pieces go
    // before new ones are made.
    void restart() {
        lives_ = kLives;
        timeLeft_ = level_.seconds;
        score_ = 0;
        // Lets the labelling board judge drops during the countdown, as in the first game.
        answering_ = true;
        CleanGroup(game_.get());
        init_life();
        init_play();
        init_traffic_light();
        playing_game();
    }

    // ---- leaving
    void leaveTo(const std::string& scene) {
        leaveFor(app_.rt, name(), scene, kSlideMs, [this] {
            // Stopping comes before the cleaning, so no timer or rocket frame works on objects
            // that have been removed.
            stopEverything();
            CleanGroup(background_.get());
            CleanGroup(game_.get());
        });
    }

    // Every timer of the level, and the rocket's per-frame flight.
    void stopEverything() {
        // Each handle is emptied after it is cancelled, because destroy calls this again after
        // leaveTo.
        for (auto* timer : {&gamestart_, &gameTimer_, &bonusShown_, &nextLevel_}) {
            app_.rt.cancel(*timer);
            *timer = {};
        }
        mechanics_->stop();
        rocket_.reset();
    }

    App& app_;
    const LevelConfig& level_;
    // Declared before mechanics_, which refers to both groups: members are destroyed in reverse
    // order, so the mechanics go first.
    std::shared_ptr<engine::Group> background_, game_;
    std::unique_ptr<PlayMechanics> mechanics_;

    std::weak_ptr<ImageButton> home_;
    std::shared_ptr<Text> game_time_text_, score_text_;
    std::array<std::shared_ptr<Image>, kLives> lifeIcons_;
    std::array<std::shared_ptr<Image>, 3> lights_;  // red_light, yellow_light, green_light
    // Owned here so that resetting it ends the flight when the level is left.
    std::unique_ptr<RocketFlight> rocket_;

    int lives_ = kLives;
    int timeLeft_;
    int score_ = 0;
    bool answering_ = true;
    int start_count_ = 3;
    engine::Handle gamestart_, gameTimer_, bonusShown_, nextLevel_;
};

}  // namespace

// The scene keeps references to both arguments, so they must outlive it.
std::unique_ptr<engine::Scene> makeQuizLevel(App& app, const LevelConfig& level) {
    return std::make_unique<QuizGame>(app, level);
}

void registerQuizLevels(App& app) {
    app.rt.audio().reserveChannels(kVoiceChannel);
    // Each factory captures a reference to an entry of the catalogue, which lives as long as the
    // program, so it stays valid after the loop.
    for (const auto& level : kLevelCatalogue)
        app.rt.scenes().add(levelScene(level.number), [&app, &level] { return makeQuizLevel(app, level); });
}

}  // namespace pebbleward
