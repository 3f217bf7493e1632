/*
 * Builds a screen of five buttons that lead to other scenes, four of them with a tag that counts
 * traced characters against the total. Everything hangs from one layer, made in the constructor,
 * filled in create() and taken off in destroy(). The button centres stand once in the table and
 * again in the calls that add the tags, so the two must change together.
 */
#include "menus/scene_play.h"

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "menus/menu_button.h"
#include "shell/app.h"
#include "shell/utility.h"
#include "tracing/tracing_progress.h"

namespace pebbleward {

namespace {

using engine::Phase;

constexpr double kSlideMs = 200;
const engine::TextStyle kCountStyle{"Helvetica-Bold", 13, engine::Color::rgb255(61, 59, 142)};
constexpr float kTagWidth = 56, kTagHeight = 19;

class ScenePlay : public engine::Scene {
public:
    explicit ScenePlay(App& app) : app_(app), layer_(engine::make<engine::Group>(&app.rt.appLayer())) {}

    void create() override {
        const float W = app_.W, H = app_.H;
        engine::make<engine::Image>(layer_.get(), app_.rt.graphics(), "images/bg_classroom.jpg", W, H)
            ->setPosition(W / 2, H / 2);
        const MenuButton buttons[] = {
            {"btn_abc1", "images/btn_abc1.png", "", 120, 72, W / 2 - 80, H / 2 + 60, "scr_letter_level"},
            {"btn_abc2", "images/btn_abc2.png", "", 120, 72, W / 2 + 80, H / 2 + 60, "scr_sml_alphabet"},
            {"btn_123", "images/btn_123.png", "", 120, 72, W / 2 - 80, H - 90, "scr_roma_number"},
            {"btn_chinese", "images/btn_chn.png", "", 120, 72, W / 2 + 80, H - 90, "scr_chinese"},
            {"btn_home", "images/btn_home.png", "", 50, 45, W / 2, H - 30, "scr_main"},
        };
        // The home row must stay last in the table, since the last button returned is the one the
        // back key uses. It is kept by a weak pointer, so this scene does not hold on to it once
        // the layer lets it go.
        home_ = placeButtons(app_, *layer_, buttons, "scene_play", kSlideMs).back();

        // How many characters of each activity the child has traced, on a tag at the foot of its button.
        const auto progress = TracingProgress::load(app_.rt);
        // The counts are read once, while the scene is built; a tag does not change afterwards.
        addCount("count_abc1", W / 2 - 80, H / 2 + 60, progress.count(kCapitalLetters), kCapitalLetters.size());
        addCount("count_abc2", W / 2 + 80, H / 2 + 60, progress.count(kSmallLetters), kSmallLetters.size());
        addCount("count_123", W / 2 - 80, H - 90, progress.count(kDigits), kDigits.size());
        // One button stands for two sets of characters, so both the count and the total are sums.
        addCount("count_chinese", W / 2 + 80, H - 90, progress.count(kChineseNumbers) + progress.count(kChineseWords),
                 kChineseNumbers.size() + kChineseWords.size());
    }

    void back() override {
        // Hands the press to the home button, so the row's target scene and slide time need no
        // second copy here. Once the button is gone, the press does nothing.
        if (auto home = engine::alive(home_)) home->activate();
    }

    void show(Phase phase) override {
        if (phase == Phase::Will) app_.rt.scenes().removeHidden();
    }

    void hide(Phase phase) override {
        if (phase == Phase::Will) CleanGroup(layer_.get());
    }

    void destroy() override { layer_->removeSelf(); }

private:
    // "12 / 26" under the button centred at (x, y); it takes no touches, so the button beneath still does.
    void addCount(const std::string& id, float x, float y, int done, int total) {
        // Half of 72, so the tag is centred on the button's lower edge: a button at y 300 gets its
        // tag at 336, reaching from 326.5 to 345.5.
        const float tagY = y + 36;  // the buttons are 72 high
        auto tag = engine::make<engine::Rect>(layer_.get(), kTagWidth, kTagHeight, kTagHeight / 2);
        tag->fill = {1, 1, 1, 0.92f};
        tag->stroke = kCountStyle.color;
        tag->strokeWidth = 1.5f;
        tag->setPosition(x, tagY);
        auto text = engine::make<engine::Text>(layer_.get(), app_.rt.graphics(),
                                               std::to_string(done) + " / " + std::to_string(total), kCountStyle);
        text->setPosition(x, tagY);
        text->id = id;
    }

    App& app_;
    std::shared_ptr<engine::Group> layer_;
    std::weak_ptr<engine::ImageButton> home_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeScenePlay(App& app) {
    return std::make_unique<ScenePlay>(app);
}

}  // namespace pebbleward
