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

struct VoiceButton {
    const char* id;
    const char* image;
    float yFromMiddle;
};
constexpr VoiceButton kVoiceButtons[] = {
    {"eng", "images/lang_eng.png", -100},
    {"chn", "images/lang_chn.png", -50},
    {"hk", "images/lang_hk.png", 0},
};

std::shared_ptr<Image> image(App& app, Group* layer, const std::string& file, float w, float h, float x, float y) {
    auto img = make<Image>(layer, app.rt.graphics(), file, w, h);
    img->setPosition(x, y);
    return img;
}

}  // namespace

TracingBoard::TracingBoard(App& app, std::shared_ptr<Group> background, std::shared_ptr<Group> content)
    : app_(app), background_(std::move(background)), content_(std::move(content)) {}

void TracingBoard::open(const BoardConfig& config, const BoardCharacter& character, const std::vector<Point>& points,
                        std::shared_ptr<Group> chooser) {
    const float W = app_.W, H = app_.H;
    app_.rt.audio().play(app_.sounds.tapSound);
    config_ = config;
    character_ = character;
    chooser_ = chooser;
    if (chooser) chooser->visible = false;  // a hidden layer takes no touches

    image(app_, background_.get(), "images/scr_play_640960.jpg", 380, 570, W / 2, H / 2);
    auto back = make<ImageButton>(
        background_.get(), app_.rt.widgets(),
        ImageButtonSpec{.id = "btn_back", .normal = "images/btn_home.png", .width = 55, .height = 50});
    back->setPosition(W - 30, H / 2 + 60);
    std::weak_ptr<TracingBoard> weak = weak_from_this();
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
    init_star_curve(points);

    starStep_ = app_.rt.onFrame([weak](const engine::FrameEvent&) {
        if (auto board = weak.lock()) board->animation();
    });
    if (character_.voices) init_voice();
    // The child's (or a parent's) sound switch stays as it was: only music
    // that played when the board opened comes back when it closes.
    resumeMusic_ = !app_.rt.audio().isPaused(kMusicChannel);
    app_.rt.audio().pause(kMusicChannel);
}

void TracingBoard::init_star_curve(const std::vector<Point>& points) {
    const float shiftX = app_.W / 2 - kPointsWidth / 2, shiftY = app_.H / 2 - kPointsHeight / 2;
    std::vector<Point> places;
    for (const Point& p : points) places.push_back({p.x + shiftX, p.y + config_.markerOffsetY + shiftY});
    // A marker no finger can reach would leave a board that never completes.
    const auto offScreen = [this](Point at) { return !(at.x >= 0 && at.x <= app_.W && at.y >= 0 && at.y <= app_.H); };
    if (std::any_of(places.begin(), places.end(), offScreen)) {
        app_.rt.trace().log("stroke points off the screen: the board opens without markers");
        places.clear();
    }
    remaining_ = static_cast<int>(places.size());
    markers_.clear();
    std::weak_ptr<TracingBoard> weak = weak_from_this();
    for (int i = 1; i <= remaining_; ++i) {
        auto marker =
            make<Marker>(content_.get(), app_.rt.graphics(), i == 1 ? config_.firstMarker : config_.laterMarker, i);
        marker->setPosition(places[static_cast<size_t>(i - 1)].x, places[static_cast<size_t>(i - 1)].y);
        // Never claims the touch: the same movement goes on to the markers beneath.
        marker->onTouch = [weak, i](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Moved)
                if (auto board = weak.lock()) board->onMarkerMoved(i, {e.x, e.y});
            return false;
        };
        markers_.push_back(marker);
    }
}

// Markers are offered a movement topmost first and later markers lie on top,
// so of those under the finger only the expected one passes, one per movement.
void TracingBoard::onMarkerMoved(int value, Point at) {
    if (value != expected_ || markers_.empty()) return;
    auto passed = markers_.front();  // the list keeps its order: its front is always the expected marker
    markers_.pop_front();
    passed->removeSelf();
    --remaining_;
    ++expected_;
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
    for (const auto& spec : kVoiceButtons) {
        auto button =
            make<ImageButton>(content_.get(), app_.rt.widgets(),
                              ImageButtonSpec{.id = spec.id, .normal = spec.image, .width = 40, .height = 35});
        button->setPosition(app_.W - 30, app_.H / 2 + spec.yFromMiddle);
        // No tap sound: the voice is the feedback.
        button->onRelease = [&rt = app_.rt, voice = character_.voices->of(spec.id)](const engine::TouchEvent&) {
            say(rt, voice);
        };
    }
}

void TracingBoard::reveal() {
    const float W = app_.W, H = app_.H;
    app_.rt.audio().play(app_.sounds.rightSound);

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
    if (auto chooser = chooser_.lock()) chooser->visible = true;
    if (resumeMusic_) app_.rt.audio().resume(kMusicChannel);
}

void TracingBoard::stopStars() {
    app_.rt.removeOnFrame(starStep_);
    starStep_ = {};
}

}  // namespace pebbleward
