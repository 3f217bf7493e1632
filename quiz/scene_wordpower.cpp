#include "quiz/scene_wordpower.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "menus/menu_button.h"
#include "quiz/card_row.h"
#include "quiz/level_progress.h"
#include "quiz/report_totals.h"
#include "shell/app.h"
#include "shell/navigation.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Phase;
using engine::TouchPhase;

constexpr const char* kSceneName = "scene_wordpower";
constexpr double kSlideMs = 100;

struct Card {
    bool enabled;  // the level was unlocked when the map was made
    std::shared_ptr<engine::Image> image;
    float offset = 0;  // touch x minus card x, taken when a touch begins
};

class SceneWordpower : public engine::Scene {
public:
    // The lock layer lies above the card layer.
    explicit SceneWordpower(App& app)
        : app_(app),
          cardLayer_(engine::make<engine::Group>(&app.rt.appLayer())),
          lockLayer_(engine::make<engine::Group>(&app.rt.appLayer())) {}

    void create() override {
        loadLevels(app_);
        placeBackgroundAndTitle();
        placeLock();
        placeCards();
        makeButtons();
    }

    // Both announcements report, so a visit sends the same totals twice.
    void show(Phase phase) override {
        if (phase == Phase::Will) app_.rt.scenes().removeHidden();
        computeTotals(app_);
        reportTotals(app_);
    }

    void hide(Phase) override { CleanGroup(cardLayer_.get()); }

    void back() override {
        if (auto home = engine::alive(home_)) home->activate();
    }

    void destroy() override {
        cardLayer_->removeSelf();
        lockLayer_->removeSelf();
    }

private:
    void placeBackgroundAndTitle() {
        auto& graphics = app_.rt.graphics();
        // Larger than every content area, so it reaches into the spare strips.
        engine::make<engine::Image>(cardLayer_.get(), graphics, "images/bg_star.jpg", 380, 570)
            ->setPosition(app_.W / 2, app_.H / 2);
        engine::make<engine::Image>(cardLayer_.get(), graphics, "images/bg_title.png", 240, 77)
            ->setPosition(app_.W / 2, 110);
    }

    void placeLock() {
        lock_ = engine::make<engine::Image>(lockLayer_.get(), app_.rt.graphics(), "images/lock.png", 45, 66);
        lock_->id = "lock";
        lock_->setPosition(app_.W / 2, app_.H / 2);
        lock_->visible = false;
    }

    // Card 1 starts at the snap point, bright when its level is unlocked.
    void placeCards() {
        for (int number = 1; number <= kLevelCount; ++number) {
            const std::string name = std::to_string(number);
            auto image = engine::make<engine::Image>(cardLayer_.get(), app_.rt.graphics(),
                                                     "images/level_" + name + ".png", 130, 164);
            image->id = "card_" + name;
            image->setPosition(kCardSpacing * static_cast<float>(number), app_.H / 2);
            const bool enabled = isUnlocked(app_.level, number);
            image->alpha = image->x == kSnapX && enabled ? 1 : kDimAlpha;
            image->onTouch = [this, number](const engine::TouchEvent& e) { return touchCard(number, e); };
            menus.push_back({enabled, std::move(image)});
        }
    }

    void makeButtons() {
        const float W = app_.W, H = app_.H;
        // clang-format off
        const MenuButton rows[] = {
            {"btn_ranklist", "images/button/btn_champion.png", "", 86, 86, W / 2, H - 110, "scr_ranklist"},
            {"btn_player", "images/button/btn_player.png", "", 56, 56, W - 60, H - 90, "scr_playerinfo"},
            {"btn_home", "images/button/btn_home.png", "images/button/btn_home_ovr.png", 50, 50, 50, H - 30, "scr_main"},
        };
        // clang-format on
        home_ = placeButtons(app_, *cardLayer_, rows, kSceneName, kSlideMs, [this] { cleanLayers(); }).back();
    }

    // Every phase of every touch on a card. The row follows the finger that
    // began on a card, and only that one; it enters the card's level when it
    // ends within the tap distance of where it began. A touch that began
    // elsewhere (on the main menu's button, before this screen was made) is
    // neither a drag nor a tap.
    bool touchCard(int number, const engine::TouchEvent& e) {
        app_.rt.print(std::string("event.phase:") + engine::phaseName(e.phase));
        if (e.phase == TouchPhase::Began) {
            beginDrag(menus[static_cast<size_t>(number - 1)], e);
        } else if (e.focused && e.touchId == dragTouch_) {
            if (e.phase == TouchPhase::Moved) {
                followFinger(e.x);
            } else {
                endDrag();  // ended or cancelled: the engine has dropped the touch's focus with it
                const bool tap = std::hypot(e.x - e.xStart, e.y - e.yStart) <= engine::Touches::kTapSlop;
                if (e.phase == TouchPhase::Ended && tap) tapCard(number);
            }
        }
        return true;
    }

    void beginDrag(const Card& touched, const engine::TouchEvent& e) {
        // A row still sliding from the last drag stops where it is and follows the finger.
        for (auto slide : slides_) app_.rt.cancelTransition(slide);
        slides_.clear();
        for (auto& card : menus) card.offset = e.x - card.image->x;
        lock_->visible = !touched.enabled;
        app_.rt.touches().setFocus(touched.image, e.touchId);
        dragTouch_ = e.touchId;
    }

    void followFinger(float x) {
        for (auto& card : menus) {
            card.image->x = x - card.offset;
            card.image->alpha = inBrightWindow(card.image->x) ? 1 : kDimAlpha;
        }
    }

    // Alphas are set for where the cards are let go, not recomputed after the slide.
    void endDrag() {
        dragTouch_.reset();
        std::vector<float> xs;
        for (const auto& card : menus) xs.push_back(card.image->x);
        const auto rest = restingPlace(xs);
        const float diff = rest.diff;
        slides_.clear();
        for (size_t i = 0; i < menus.size(); ++i) {
            auto& image = menus[i].image;
            image->alpha = rest.bright[i] ? 1 : kDimAlpha;
            if (diff != 0)
                slides_.push_back(
                    app_.rt.transition(image, {.to = {{engine::Property::X, image->x - diff}}, .time = kSnapSlideMs}));
        }
    }

    // A tap on a locked card does nothing beyond what its touch showed.
    void tapCard(int number) {
        if (!menus[static_cast<size_t>(number - 1)].enabled) return;
        app_.rt.audio().play(app_.sounds.tapSound);
        leaveFor(app_.rt, kSceneName, "level_" + std::to_string(number), kSlideMs, [this, number] {
            cleanLayers();
            app_.rt.print("select_level = " + std::to_string(number));
            app_.select_level = number;
        });
    }

    void cleanLayers() {
        CleanGroup(cardLayer_.get());
        CleanGroup(lockLayer_.get());
    }

    App& app_;
    std::shared_ptr<engine::Group> cardLayer_, lockLayer_;
    std::shared_ptr<engine::Image> lock_;
    std::weak_ptr<engine::ImageButton> home_;
    std::vector<Card> menus;  // card i at position i - 1
    std::optional<int> dragTouch_;
    std::vector<engine::Handle> slides_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeSceneWordpower(App& app) {
    return std::make_unique<SceneWordpower>(app);
}

}  // namespace pebbleward
