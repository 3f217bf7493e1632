/*
 * Builds the home screen and sets two things going: music that two functions hand to each other,
 * and a per-frame animation that runs while the scene is shown. create() places pictures, buttons
 * and sound switch and then asks for the music; show() starts the animation and hide() ends it.
 * The music's callbacks hold the app and not the scene, so the loop carries on after this screen
 * is gone.
 */
#include "menus/scr_main.h"

#include <cmath>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/alerts.h"
#include "menus/menu_button.h"
#include "shell/app.h"
#include "shell/toggle.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Phase;

constexpr int kMusicFadeInMs = 5000;
constexpr double kSlideMs = 100;

// Gives `next` to the completion of the play, so play_music0 and play_music1 alternate without a
// loop or timer of their own. A stopped play breaks the chain, and it takes up again only when one
// of the two is called, as create() does.
void playMusicThen(App& app, void (*next)(App&)) {
    app.rt.audio().play(app.sounds.Music, {.channel = kMusicChannel,
                                           .fadeInMs = kMusicFadeInMs,
                                           .onComplete = [&app, next](const engine::AudioCompletion& done) {
                                               // A stop was meant: only a play that ran to its end goes on.
                                               if (done.completed) next(app);
                                           }});
}

class ScrMain : public engine::Scene {
public:
    explicit ScrMain(App& app) : app_(app), layer_(engine::make<engine::Group>(&app.rt.appLayer())) {}

    void create() override {
        setup_FILE(app_.rt.folders(), "setting.json");
        setup_FILE(app_.rt.folders(), "ranking_data.json");
        placeBackgroundAndTitle();
        makeButtons();
        btn_music();
        // champion_ is set by makeButtons(), so this has to come after it.
        startBlinking(app_, champion_);
        play_music0(app_);
    }

    void show(Phase phase) override {
        if (phase == Phase::Will) {
            app_.rt.scenes().removeHidden();
        } else {
            // Waits until the scene has fully appeared, so the buttons stand still while it slides
            // in.
            animateButtons();
        }
    }

    void hide(Phase phase) override {
        // Pairs with the start in show(). Without it the handler would go on running for a hidden
        // scene, and the next show would add a second one while animation_ remembers only the
        // newer.
        if (phase == Phase::Did) app_.rt.removeOnFrame(animation_);
    }

    // The exit dialog. The engine sends no back key while an alert is open,
    // so a second press while the dialog shows opens no second one.
    void back() override {
        // A local reference lets the dialog's handler capture the app alone and not this scene,
        // which may be gone when the answer comes.
        auto& app = app_;
        // A key without a translation gives an empty text, so the dialog still opens.
        const auto text = [&app](const char* key) { return app.translations.text(key, app.lang).value_or(""); };
        app.rt.alerts().show(text("exit"), text("really"), {"OK", "Cancel"}, [&app](int button) {
            if (button == 1) app.rt.exit();
        });
    }

    void destroy() override { layer_->removeSelf(); }

private:
    void placeBackgroundAndTitle() {
        auto& graphics = app_.rt.graphics();
        // Larger than every content area, so it reaches into the spare strips.
        engine::make<engine::Image>(layer_.get(), graphics, "images/bg_classroom.jpg", 380, 570)
            ->setPosition(app_.W / 2, app_.H / 2);
        auto title = engine::make<engine::Image>(layer_.get(), graphics, "images/title_" + app_.lang + ".png", 246, 83);
        title->id = "title";
        title->setPosition(app_.W / 2, 90);
    }

    void makeButtons() {
        const float W = app_.W, H = app_.H;
        // clang-format off
        const MenuButton rows[] = {
            {"btn_play", "images/button/btn_play.png", "images/button/btn_play_ovr.png", 100, 109, W / 2 - 80, H / 2 + 40, "scene_play", false},
            {"btn_champion", "images/button/btn_champion.png", "", 100, 100, W / 2, H / 2 - 50, "scene_wordpower"},
            {"btn_player", "images/button/btn_player.png", "", 56, 56, W - 60, H / 2 + 80, "scr_playerinfo"},
        };
        // clang-format on
        const auto buttons = placeButtons(app_, *layer_, rows, "scr_main", kSlideMs,
                                          [layer = std::weak_ptr(layer_)] { CleanGroup(engine::alive(layer).get()); });
        // The indexes follow the table above: 0 is the play row and 1 the champion row. Moving a
        // row means changing these too, or the wrong button is animated.
        play_ = buttons[0];
        champion_ = buttons[1];
    }

    // The switch shows what channel 1 is doing, so its first touch always does what it shows.
    void btn_music() {
        auto& app = app_;
        ToggleParams params;
        params.on = "images/sound_on.png";
        params.off = "images/sound_off.png";
        params.onWidth = params.onHeight = params.offWidth = params.offHeight = 56;
        // Read from the channel each time the menu is built, and before create() asks for the
        // music. A channel paused on an earlier visit therefore shows as off.
        params.state = !app.rt.audio().isPaused(kMusicChannel);
        params.callback = [&app](Toggle& toggle) { music_switch(app, toggle); };
        auto toggle = Toggle::create(layer_.get(), app.rt.graphics(), params);
        toggle->id = "btn_sound";
        toggle->setPosition(app.W / 2 + 40, app.H - 70);
    }

    static void music_switch(App& app, const Toggle& toggle) {
        if (toggle.state())
            app.rt.audio().resume(kMusicChannel);
        else
            app.rt.audio().pause(kMusicChannel);
    }

    // The play and champion buttons pulse (0.9 to 1.1) and rock (-12 to 12 degrees) in step.
    void animateButtons() {
        // The runtime keeps this handler, so it holds the buttons weakly: it does not prolong
        // their life and skips one that is gone.
        animation_ = app_.rt.onFrame(
            [play = std::weak_ptr(play_), champion = std::weak_ptr(champion_)](const engine::FrameEvent& e) {
                // Both waves follow the same clock, so the two buttons match. A full pulse takes
                // 2π × 150, about 942 ms, and a full rock 2π × 400, about 2513 ms; at the top of
                // its wave the scale is 1.1.
                const float scale = 1 + 0.1f * static_cast<float>(std::sin(e.nowMs / 150));
                const float rotation = 12 * static_cast<float>(std::sin(e.nowMs / 400));
                for (const auto& weak : {play, champion}) {
                    if (auto button = engine::alive(weak)) {
                        button->xScale = button->yScale = scale;
                        button->rotation = rotation;
                    }
                }
            });
    }

    App& app_;
    std::shared_ptr<engine::Group> layer_;
    std::shared_ptr<engine::ImageButton> play_, champion_;
    engine::Handle animation_;
};

}  // namespace

void play_music0(App& app) {
    playMusicThen(app, play_music1);
}
void play_music1(App& app) {
    playMusicThen(app, play_music0);
}

std::unique_ptr<engine::Scene> makeScrMain(App& app) {
    return std::make_unique<ScrMain>(app);
}

}  // namespace pebbleward
