/*
 * Builds a single screen and runs its button's blink as a chain of transitions. create() lays out
 * the scene and loads the tap sound; a release then calls blink(), which starts one fade at a
 * time, each completion starting the next. blink_ holds the current fade, so that a new tap can
 * cancel it.
 */
#include "shell/demo_scene.h"

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/image_button.h"

namespace pebbleward {

namespace {

using namespace engine;

class DemoScene : public Scene {
public:
    explicit DemoScene(Runtime& rt) : rt_(rt) {}

    void create() override {
        const auto [w, h] = rt_.content();
        const float W = static_cast<float>(w), H = static_cast<float>(h);
        auto& g = view();

        // Centred at 380 x 570, the picture covers every area chooseContentArea can return: the
        // widest is 360, the tallest 570.
        auto bg = make<Image>(&g, rt_.graphics(), "images/bg_classroom.jpg", 380, 570);
        bg->setPosition(W / 2, H / 2);

        auto title = make<Text>(&g, rt_.graphics(), "Pebbleward", TextStyle{"Helvetica-Bold", 32, Color::rgb255(61, 59, 142)});
        title->setPosition(W / 2, 90);

        button_ = make<ImageButton>(&g, rt_, ImageButtonSpec{.id = "btn_play", .normal = "images/button/btn_play.png",
                                                             .pressed = "images/button/btn_play_ovr.png",
                                                             .width = 100, .height = 109});
        button_->setPosition(W / 2, H / 2 + 40);
        tap_ = rt_.audio().loadSound("sound/tapsound.mp3");
        button_->onRelease = [this](const TouchEvent&) { blink(); };
    }

private:
    // Three quick fades to 0.2 and back.
    void blink(int step = 0) {
        // A tap enters at step 0 and restores full alpha, since the fade it cancels may have
        // stopped halfway.
        if (step == 0) {
            rt_.audio().play(tap_);
            rt_.cancelTransition(blink_);
            button_->alpha = 1;
        }
        // Steps 0, 2 and 4 fade to 0.2, steps 1, 3 and 5 back to 1, so the chain ends opaque.
        if (step == 6) return;
        // Held weakly, so that the callback doesn't keep the button alive; without a live button
        // the chain ends there.
        std::weak_ptr<ImageButton> weak = button_;
        blink_ = rt_.transition(button_, {.to = {{Property::Alpha, step % 2 == 0 ? 0.2f : 1.0f}},
                                          .time = 150,
                                          .onComplete = [this, weak, step] {
                                              if (alive(weak)) blink(step + 1);
                                          }});
    }

    Runtime& rt_;
    std::shared_ptr<ImageButton> button_;
    SoundHandle tap_;
    Handle blink_;
};

}  // namespace

std::unique_ptr<Scene> makeDemoScene(Runtime& rt) { return std::make_unique<DemoScene>(rt); }

}  // namespace pebbleward
