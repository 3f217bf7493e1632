#include "tracing/tracing_board.h"

#include <algorithm>
#include <random>

#include "engine/runtime/runtime.h"
#include "engine/widgets/image_button.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::Group;
using engine::Image;
using engine::ImageButton;
using engine::ImageButtonSpec;
using engine::make;
using engine::Point;
using engine::Property;

// The stored points are made for this content size, on which the character
// image is centred at (160, 200). Elsewhere they move with the image.
constexpr float kPointsWidth = 320, kPointsHeight = 480;

constexpr int kStarsPerBurst = 2;
constexpr float kStarGravity = 0.5f;
constexpr float kStarSize = 20;
constexpr float kPictureWidth = 220, kPictureHeight = 124;
constexpr float kPictureStartX = -80;
constexpr double kRevealDelayMs = 100, kRevealTimeMs = 1500;
// A child who has passed nothing for this long is shown the stroke again.
constexpr double kShowAgainMs = 4000;

struct ColumnButton {
    const char* id;
    const char* image;
    const char* pressed;
    float yFromMiddle;
};
constexpr ColumnButton kVoiceButtons[] = {
    {"eng", "images/lang_eng.png", "images/lang_eng_ovr.png", -100},
    {"chn", "images/lang_chn.png", "images/lang_chn_ovr.png", -50},
    {"hk", "images/lang_hk.png", "images/lang_hk_ovr.png", 0},
};
// At the top of the button column, above the voices (where there are any).
constexpr ColumnButton kShowMe{"btn_showme", "images/button/btn_showme.png", "images/button/btn_showme_ovr.png", -150};
constexpr float kShowMeSize = 40;

std::shared_ptr<Image> image(App& app, Group* layer, const std::string& file, float w, float h, float x, float y) {
    auto img = make<Image>(layer, app.rt.graphics(), file, w, h);
    img->setPosition(x, y);
    return img;
}

// A button of the column at the right of the board.
std::shared_ptr<ImageButton> columnButton(App& app, Group* layer, const ColumnButton& spec, float width, float height) {
    auto button = make<ImageButton>(
        layer, app.rt.widgets(),
        ImageButtonSpec{
            .id = spec.id, .normal = spec.image, .pressed = spec.pressed, .width = width, .height = height});
    button->setPosition(app.W - 30, app.H / 2 + spec.yFromMiddle);
    return button;
}

}  // namespace

TracingBoard::TracingBoard(App& app, std::shared_ptr<Group> background, std::shared_ptr<Group> content)
    : app_(app), tolerance_(traceTolerance(app.rt)), background_(std::move(background)), content_(std::move(content)) {}

void TracingBoard::open(const BoardConfig& config, const BoardCharacter& character, const TracePath& path,
                        std::shared_ptr<Group> chooser, std::function<void()> onTraced) {
    const float W = app_.W, H = app_.H;
    app_.rt.audio().play(app_.sounds.tapSound);
    config_ = config;
    character_ = character;
    chooser_ = chooser;
    onTraced_ = std::move(onTraced);
    if (chooser) chooser->visible = false;  // a hidden layer takes no touches

    fingers_.clear();
    std::weak_ptr<TracingBoard> weak = weak_from_this();
    // The board's whole area hears the finger, and lets every touch on to
    // what lies beneath (the Chinese screen's home button).
    image(app_, background_.get(), "images/scr_play_640960.jpg", 380, 570, W / 2, H / 2)->onTouch =
        [weak](const engine::TouchEvent& e) {
            if (auto board = weak.lock()) board->onBoardTouch(e);
            return false;
        };
    auto back = make<ImageButton>(
        background_.get(), app_.rt.widgets(),
        ImageButtonSpec{.id = "btn_back", .normal = "images/btn_home.png", .width = 55, .height = 50});
    back->setPosition(W - 30, H / 2 + 60);
    back->onRelease = [weak](const engine::TouchEvent&) {
        if (auto board = weak.lock()) board->close();
    };
    open_ = true;

    expected_ = 1;
    if (config_.backing)
        image(app_, content_.get(), config_.backing->file, config_.backing->width, config_.backing->height, W / 2,
              H / 2 - 40)
            ->id = "word_bg";
    image(app_, content_.get(), character_.outline, config_.characterWidth, config_.characterHeight, W / 2, H / 2 - 40)
        ->id = "letter_img";
    ink_.emplace(make<Group>(content_.get()), config_.laterMarker.width);
    init_star_curve(path);

    starStep_ = app_.rt.onFrame([weak](const engine::FrameEvent&) {
        if (auto board = weak.lock()) {
            board->animation();
            board->guide();
        }
    });
    if (character_.voices) init_voice();
    addShowMe();
    // The child's (or a parent's) sound switch stays as it was: only music
    // that played when the board opened comes back when it closes.
    resumeMusic_ = !app_.rt.audio().isPaused(kMusicChannel);
    app_.rt.audio().pause(kMusicChannel);
    demonstrate();
}

void TracingBoard::init_star_curve(const TracePath& path) {
    const float shiftX = app_.W / 2 - kPointsWidth / 2, shiftY = app_.H / 2 - kPointsHeight / 2;
    std::vector<Point> places;
    for (const Point& p : path.points) places.push_back({p.x + shiftX, p.y + config_.markerOffsetY + shiftY});
    // A marker no finger can reach would leave a board that never completes.
    const auto offScreen = [this](Point at) { return !(at.x >= 0 && at.x <= app_.W && at.y >= 0 && at.y <= app_.H); };
    if (std::any_of(places.begin(), places.end(), offScreen)) {
        app_.rt.trace().log("stroke points off the screen: the board opens without markers");
        places.clear();
    }
    remaining_ = static_cast<int>(places.size());
    markers_.clear();
    for (int i = 1; i <= remaining_; ++i) {
        auto marker =
            make<Marker>(content_.get(), app_.rt.graphics(), i == 1 ? config_.firstMarker : config_.laterMarker, i);
        marker->setPosition(places[static_cast<size_t>(i - 1)].x, places[static_cast<size_t>(i - 1)].y);
        markers_.push_back(marker);
    }
    path_ = path;
    reach_ = MarkerReach(places, tolerance_);
    guides_.emplace(app_.rt.graphics(), make<Group>(content_.get()), path_, places, config_.firstMarker.width,
                    config_.laterMarker.width);
    guides_->show(expected_);
    demonstration_.emplace(app_.rt, make<Group>(content_.get()));
}

// Markers take no touches of their own: the board hears every touch that
// did not begin on a button and, for each movement, asks MarkerReach whether
// the expected marker passes, so one movement passes at most one.
void TracingBoard::onBoardTouch(const engine::TouchEvent& e) {
    if (e.focused || markers_.empty()) return;  // a button's touch, or a board already complete
    const Point at{e.x, e.y};
    switch (e.phase) {
        case engine::TouchPhase::Began:
            stopDemonstration();
            fingers_[e.touchId] = {at, app_.rt.nowMs()};
            break;
        case engine::TouchPhase::Moved: {
            stopDemonstration();
            const auto known = fingers_.find(e.touchId);
            const Point from = known == fingers_.end() ? at : known->second.at;  // a touch not seen to begin
            fingers_[e.touchId] = {at, app_.rt.nowMs()};
            ink_->moved(e.touchId, from, at);
            const auto endsOn = [this, at](int value) {
                const size_t i = static_cast<size_t>(value - expected_);
                return i < markers_.size() && markers_[i]->hitTest(at);
            };
            if (reach_.moved(from, at, expected_, endsOn)) onMarkerMoved(at);
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            fingers_.erase(e.touchId);
            ink_->ended(e.touchId);
            break;
    }
}

void TracingBoard::onMarkerMoved(Point at) {
    auto passed = markers_.front();  // the list keeps its order: its front is always the expected marker
    markers_.pop_front();
    passed->removeSelf();
    --remaining_;
    ++expected_;
    lastProgressMs_ = app_.rt.nowMs();
    guides_->show(expected_);
    explosion(at);
    if (markers_.empty() || remaining_ < 1) reveal();
}

void TracingBoard::explosion(Point at) {
    std::uniform_int_distribution<int> across(1, 15), up(1, 10);
    for (int i = 0; i < kStarsPerBurst; ++i) {
        auto star = image(app_, content_.get(), "images/star0.png", kStarSize, kStarSize, at.x, at.y);
        const float xMove = static_cast<float>(across(app_.random) - 5);
        const float yMove = -static_cast<float>(up(app_.random));
        stars_.push_back({star, xMove, yMove, kStarGravity});
    }
}

// One step per displayed frame. A star that rises past the top falls back
// into view; only the other three edges end it.
void TracingBoard::animation() {
    const float W = app_.W, H = app_.H;
    std::erase_if(stars_, [W, H](Star& star) {
        star.yMove += star.gravity;
        star.object->x += star.xMove;
        star.object->y += star.yMove;
        const bool gone = star.object->y > H || star.object->x > W || star.object->x < 0;
        if (gone) star.object->removeSelf();
        return gone;
    });
}

void TracingBoard::init_voice() {
    for (const auto& spec : kVoiceButtons)
        // No tap sound: the voice is the feedback.
        columnButton(app_, content_.get(), spec, 40, 35)->onRelease =
            [&rt = app_.rt, voice = character_.voices->of(spec.id)](const engine::TouchEvent&) { say(rt, voice); };
}

void TracingBoard::addShowMe() {
    std::weak_ptr<TracingBoard> weak = weak_from_this();
    auto button = columnButton(app_, content_.get(), kShowMe, kShowMeSize, kShowMeSize);
    button->onRelease = [weak](const engine::TouchEvent&) {
        if (auto board = weak.lock()) board->demonstrate();
    };
    showMe_ = button;
}

void TracingBoard::demonstrate() {
    if (markers_.empty()) return;
    const size_t next = static_cast<size_t>(expected_ - 1);
    const size_t count = path_.strokeEnd(next) - next;
    demonstration_->play({markers_.begin(), markers_.begin() + static_cast<long>(std::min(count, markers_.size()))});
}

void TracingBoard::stopDemonstration() {
    if (!demonstration_->running()) return;
    demonstration_->stop();
    lastProgressMs_ = app_.rt.nowMs();
}

// A finger that has lain still as long as the wait counts as gone: its end
// may never reach the board (a button beneath it can take the touch).
void TracingBoard::guide() {
    if (!demonstration_) return;
    const double now = app_.rt.nowMs();
    if (demonstration_->step()) lastProgressMs_ = now;
    const bool fingerOn = std::any_of(fingers_.begin(), fingers_.end(),
                                      [now](const auto& finger) { return now - finger.second.lastMs < kShowAgainMs; });
    if (!demonstration_->running() && !fingerOn && !markers_.empty() && now - lastProgressMs_ >= kShowAgainMs)
        demonstrate();
}

void TracingBoard::reveal() {
    const float W = app_.W, H = app_.H;
    app_.rt.audio().play(app_.sounds.rightSound);
    demonstration_->stop();
    if (auto showMe = engine::alive(showMe_)) showMe->removeSelf();  // nothing is left to show
    ink_->fadeOut(app_.rt, kRevealDelayMs, kRevealTimeMs);

    auto filled = image(app_, content_.get(), character_.filled, config_.characterWidth, config_.characterHeight, W / 2,
                        H / 2 - 40);
    filled->alpha = 0.5f;
    app_.rt.transition(filled, {.to = {{Property::Alpha, 1}},
                                .time = kRevealTimeMs,
                                .delay = kRevealDelayMs,
                                .easing = engine::easing::linear});

    auto picture =
        image(app_, content_.get(), character_.picture, kPictureWidth, kPictureHeight, kPictureStartX, H - 80);
    image(app_, content_.get(), "images/photoframe.png", 230, 136, W / 2, H - 80);
    app_.rt.transition(picture, {.to = {{Property::X, W / 2}},
                                 .time = kRevealTimeMs,
                                 .delay = kRevealDelayMs,
                                 .easing = engine::easing::linear});

    if (character_.voices) say(app_.rt, character_.voices->eng);
    if (onTraced_) onTraced_();
}

void TracingBoard::close() {
    app_.rt.audio().play(app_.sounds.tapSound);
    dismiss();
}

void TracingBoard::dismiss() {
    if (!open_) return;
    open_ = false;
    stopStars();
    CleanGroup(background_.get());
    CleanGroup(content_.get());
    stars_.clear();
    markers_.clear();
    fingers_.clear();
    guides_.reset();
    demonstration_.reset();
    ink_.reset();
    if (auto chooser = chooser_.lock()) chooser->visible = true;
    if (resumeMusic_) app_.rt.audio().resume(kMusicChannel);
}

void TracingBoard::stopStars() {
    app_.rt.removeOnFrame(starStep_);
    starStep_ = {};
}

}  // namespace pebbleward
