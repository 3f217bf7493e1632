#include "player/scr_ranklist.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "menus/menu_button.h"
#include "player/ranking_cache.h"
#include "player/ranking_client.h"
#include "player/ranking_pages.h"
#include "player/ranking_rows.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Folder;
using engine::Phase;
using engine::TouchPhase;
using nlohmann::json;

constexpr const char* kSceneName = "scr_ranklist";
// The scene manager's default: the map's content is in layers of its own, so
// it shows at once either way.
constexpr double kHomeSlideMs = 0;
constexpr float kListButtonSize = 48;
constexpr float kPhotoWidth = 20, kPhotoHeight = 18;
constexpr double kPhotoFadeMs = 500;
constexpr float kHintSize = 128, kHintTravel = 60;
constexpr double kHintDelayMs = 100, kHintMoveMs = 2000;

const engine::TextStyle kStatusText{"system", 12, {0, 0, 0, 1}};

struct ListButton {
    const char* id;
    const char* image;
    float x;
    ServiceRequest request;
};

// One finger on the board, from the phase it began.
struct Swipe {
    int touchId;
    float startY, latestY;
    bool moved = false;
};

class ScrRanklist : public engine::Scene {
public:
    // Back to front: the background, the overlay, the list.
    explicit ScrRanklist(App& app)
        : app_(app),
          background_(engine::make<engine::Group>(&app.rt.appLayer())),
          overlay_(engine::make<engine::Group>(&app.rt.appLayer())),
          list_(engine::make<engine::Group>(&app.rt.appLayer())) {}

    void create() override {
        placeBackdropAndBoard();
        makeButtons();
        placeOwnFlag();
        placeStatusBar();
    }

    void show(Phase phase) override {
        if (phase == Phase::Will) {
            app_.rt.scenes().removeHidden();
            return;
        }
        ranking_ = keptRankingList(app_);
        buildOverlay();
        display_ranking_all_bar();
        requestList(leaderboardRequest(Leaderboard::All));
        requestOwnPosition();
    }

    void back() override {
        if (auto home = engine::alive(home_)) home->activate();
    }

    void destroy() override {
        endVisit();
        background_->removeSelf();
        overlay_->removeSelf();
        list_->removeSelf();
    }

private:
    void placeBackdropAndBoard() {
        auto& graphics = app_.rt.graphics();
        // Larger than every content area, so it reaches into the spare strips.
        engine::make<engine::Image>(background_.get(), graphics, "images/bg_star.jpg", 380, 570)
            ->setPosition(app_.W / 2, app_.H / 2);
        rank_bg_ = engine::make<engine::Image>(background_.get(), graphics, "images/bg_rank.png", 320, 300);
        rank_bg_->id = "rank_bg";
        rank_bg_->setPosition(app_.W / 2 + 3, app_.H / 2 - 43);
    }

    void makeButtons() {
        const float y = app_.H - 60;
        const std::string country = app_.country.value_or("");
        // clang-format off
        const ListButton lists[] = {
            {"btn_rank", "images/btn_leaderboard_0.png", 25, leaderboardRequest(Leaderboard::Ages0)},
            {"btn_rank6", "images/btn_leaderboard_6.png", 67, leaderboardRequest(Leaderboard::Ages6)},
            {"btn_rank12", "images/btn_leaderboard_12.png", 109, leaderboardRequest(Leaderboard::Ages12)},
            {"btn_rankcountry", "images/btn_leaderboard.png", 151, countryLeaderboardRequest(country)},
            {"btn_rankall", "images/btn_leaderboard_all.png", 194, leaderboardRequest(Leaderboard::All)},
        };
        // clang-format on
        for (const auto& row : lists) {
            auto button = engine::make<engine::ImageButton>(
                background_.get(), app_.rt.widgets(),
                engine::ImageButtonSpec{
                    .id = row.id, .normal = row.image, .width = kListButtonSize, .height = kListButtonSize});
            button->setPosition(row.x, y);
            button->onRelease = [this, request = row.request](const engine::TouchEvent&) {
                app_.rt.audio().play(app_.sounds.tapSound);
                buildOverlay();
                requestList(request);
            };
        }
        const MenuButton home[] = {
            {"btn_home", "images/button/btn_home.png", "", 56, 56, app_.W - 35, y, "scene_wordpower"}};
        home_ = placeButtons(app_, *background_, home, kSceneName, kHomeSlideMs, [this] { leave(); }).back();
    }

    // Over the country button: the flag of the player's own country, when it has one.
    void placeOwnFlag() {
        if (auto flag = placeFlag(app_.rt, *background_, app_.country.value_or(""), 30, 20, 150, app_.H - 60))
            flag->id = "own_flag";
    }

    // The player's level and total score, and the place once the service has told it.
    void placeStatusBar() {
        auto& graphics = app_.rt.graphics();
        const float y = app_.H - 15;
        engine::make<engine::Image>(background_.get(), graphics, "images/statusbar.png", app_.W, 32)
            ->setPosition(app_.W / 2, y);
        const auto text = [&](const char* id, const std::string& shown, float x) {
            auto t = engine::make<engine::Text>(background_.get(), graphics, shown, kStatusText);
            t->id = id;
            t->setPosition(x, y);
            return t;
        };
        levelText_ = text("levelText", "level:" + std::to_string(app_.level_reached), 30);
        total_scoreText_ = text("total_scoreText", "score:" + std::to_string(app_.total_score), 200);
        rankText_ = text("rankText", "", app_.W - 40);
    }

    // The title, and the board's swipes (one handler, however often it is built).
    void buildOverlay() {
        CleanGroup(overlay_.get());
        auto title = engine::make<engine::Image>(overlay_.get(), app_.rt.graphics(), "images/rank_title.png", 300, 28);
        title->id = "rank_title";
        title->setPosition(app_.W / 2, boardOrigin(app_.W, app_.H).y + 70);
        rank_bg_->onTouch = [this](const engine::TouchEvent& e) { return touch_rank_menu(e); };
    }

    // Ten empty places while the list is on its way.
    void display_ranking_all_bar() {
        const RankRows rows(app_.rt, *list_, boardOrigin(app_.W, app_.H));
        for (int row = 1; row <= kPlacesPerPage; ++row) rows.placeBar(row, row);
    }

    void requestList(const ServiceRequest& request) {
        if (auto old = engine::alive(loading_)) old->removeSelf();
        auto loading = engine::make<engine::Image>(list_.get(), app_.rt.graphics(), "images/loading_en.png");
        loading->id = "loading";
        loading->setPosition(app_.W / 2, app_.H / 2);
        loading_ = loading;
        // Owned by the app, not the visit: an answer that comes after the
        // child left still updates the cache, and draws only while the visit lasts.
        sendToService(app_, request, app_.lifetime,
                      [&app = app_, visit = std::weak_ptr(visit_), this](const engine::HttpAnswer& answer) {
                          auto list = decodeList(app, answer);
                          if (!list) return;
                          keepRankingList(app, *list);
                          if (!visit.expired()) showList(std::move(*list));
                      });
    }

    // The answer's list; nothing (and "Network error!") for a failure or an answer that is no list.
    static std::optional<json> decodeList(App& app, const engine::HttpAnswer& answer) {
        if (!answer.isError) {
            auto list = json::parse(answer.body, nullptr, false);
            if (list.is_array()) return list;
            app.rt.trace().log("the leaderboard answer is no list (" + std::to_string(answer.body.size()) + " bytes)");
        }
        app.rt.print("Network error!");
        return std::nullopt;
    }

    void showList(json list) {
        ranking_ = std::move(list);
        app_.rt.print("total player:" + std::to_string(count()));
        drawRows();
        requestOwnPosition();
    }

    int count() const { return static_cast<int>(ranking_.size()); }

    // Empties the list layer (the loading image and the empty bars with it)
    // and draws the window's places.
    void drawRows() {
        CleanGroup(list_.get());
        // Photos still on their way for the rows drawn before would land on
        // other players' rows: they are dropped.
        photos_ = std::make_shared<int>(0);
        if (ranking_.empty()) return;
        for (const auto& spot : RankRows(app_.rt, *list_, boardOrigin(app_.W, app_.H)).drawRows(ranking_, window_))
            download_player_image(spot);
        startScrollingHint();
    }

    void download_player_image(const PhotoSpot& spot) {
        const std::string file = std::to_string(spot.id) + ".jpg";
        downloadFromService(
            app_, photoRequest(spot.id), Folder::Temporary, file, photos_,
            [this, spot, file](const engine::HttpAnswer& answer) {
                if (answer.isError) {
                    app_.rt.print("Network error - download failed");
                    return;
                }
                app_.rt.print("display image");
                auto photo = engine::make<engine::Image>(list_.get(), app_.rt.graphics(), Folder::Temporary, file,
                                                         kPhotoWidth, kPhotoHeight);
                photo->id = "photo_" + std::to_string(spot.place);
                photo->setPosition(spot.x, spot.y);
                photo->alpha = 0;
                app_.rt.transition(photo, {.to = {{engine::Property::Alpha, 1.0f}}, .time = kPhotoFadeMs});
            });
    }

    void startScrollingHint() {
        auto hint = engine::make<engine::Image>(list_.get(), app_.rt.graphics(), "images/finger_scrolling.png",
                                                kHintSize, kHintSize);
        hint->id = "scrolling_hint";
        hint->setPosition(app_.W / 2, app_.H / 2 - kHintTravel);
        app_.rt.transition(hint, {.to = {{engine::Property::Y, app_.H / 2 + kHintTravel}},
                                  .time = kHintMoveMs,
                                  .delay = kHintDelayMs,
                                  .onComplete = [weak = std::weak_ptr(hint)] {
                                      if (auto shown = engine::alive(weak)) shown->removeSelf();
                                  }});
    }

    // The player's place in its age group, once the service has told it.
    // A player without an id yet has no place to ask for.
    void requestOwnPosition() {
        if (app_.mysql_player_id == 0) return;
        sendToService(app_, ownPositionRequest(app_.age, app_.mysql_player_id), visit_,
                      [this](const engine::HttpAnswer& answer) { showOwnPosition(answer); });
    }

    void showOwnPosition(const engine::HttpAnswer& answer) {
        if (answer.isError) {
            app_.rt.print("Network error!");
            return;
        }
        std::string place = answer.body;
        while (!place.empty() && (place.back() == '\n' || place.back() == '\r' || place.back() == ' '))
            place.pop_back();
        if (!place.empty() && place.find_first_not_of("0123456789") != std::string::npos) {
            app_.rt.trace().log("the own position answer is no place (" + std::to_string(answer.body.size()) +
                                " bytes)");
            return;
        }
        app_.rt.print("rank:" + place);
        rankText_->setText(place.empty() ? "" : "rank:" + place);
    }

    // Both swipe directions page the board; a touch that never moved does nothing.
    bool touch_rank_menu(const engine::TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            app_.rt.touches().setFocus(rank_bg_, e.touchId);
            swipe_ = Swipe{e.touchId, e.y, e.y};
            return true;
        }
        if (!e.focused || !swipe_ || e.touchId != swipe_->touchId) return true;
        if (e.phase == TouchPhase::Moved) {
            swipe_->latestY = e.y;
            swipe_->moved = true;
            return true;
        }
        // Ended or cancelled: the engine has dropped the touch's focus with it.
        const Swipe swipe = *swipe_;
        swipe_.reset();
        if (e.phase != TouchPhase::Ended || !swipe.moved) return true;
        if (swipe.latestY < swipe.startY) {
            app_.rt.print("move up");
            window_ = nextPage(window_, count());
        } else {
            window_ = previousPage(window_);
        }
        drawRows();
        return true;
    }

    // Answers still on their way find nobody to draw for.
    void endVisit() {
        visit_.reset();
        photos_.reset();
    }

    void leave() {
        endVisit();
        CleanGroup(background_.get());
        CleanGroup(overlay_.get());
        CleanGroup(list_.get());
    }

    App& app_;
    std::shared_ptr<engine::Group> background_, overlay_, list_;
    std::shared_ptr<engine::Image> rank_bg_;
    std::shared_ptr<engine::Text> levelText_, total_scoreText_, rankText_;
    std::weak_ptr<engine::ImageButton> home_;
    std::weak_ptr<engine::Image> loading_;
    json ranking_ = json::array();  // place n at position n - 1
    RankWindow window_;
    std::optional<Swipe> swipe_;
    // What this visit's answers are owned by, and the photos of the rows drawn last.
    std::shared_ptr<const void> visit_ = std::make_shared<int>(0);
    std::shared_ptr<const void> photos_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeScrRanklist(App& app) {
    return std::make_unique<ScrRanklist>(app);
}

}  // namespace pebbleward
