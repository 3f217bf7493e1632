#pragma once
// The tracing board: one character large, with guide markers over its
// strokes that the child passes in order by sliding a finger over them. Each
// pass bursts into falling stars; the last one reveals the filled character,
// slides a picture into a photo frame and speaks the character.
//
// Every host screen uses this one board; they differ only in the data below.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/handle.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "tracing/voice.h"

namespace pebbleward {

struct App;

struct SizedImage {
    std::string file;
    float width = 0, height = 0;
};

// What a set of characters looks like on the board.
struct BoardConfig {
    std::optional<SizedImage> backing;              // under the character image
    float characterWidth = 0, characterHeight = 0;  // outline and filled image
    float markerOffsetY = 0;                        // added to each stored point's y
    SizedImage firstMarker, laterMarker;
};

// The character a chooser button opens.
struct BoardCharacter {
    std::string outline, filled, picture;
    // The voice buttons; the "eng" voice is also said when the trace is complete.
    // None: no buttons and nothing said.
    std::optional<Voices> voices;
};

// A guide marker; `value` is its place in the tracing order, from 1.
class Marker : public engine::Image {
public:
    Marker(engine::Graphics& graphics, const SizedImage& image, int order)
        : Image(graphics, image.file, image.width, image.height), value(order) {}
    const int value;
};

class TracingBoard : public std::enable_shared_from_this<TracingBoard> {
public:
    // The board draws into two layers of its host: the background with the
    // back button, and above the host's chooser the content.
    TracingBoard(App& app, std::shared_ptr<engine::Group> background, std::shared_ptr<engine::Group> content);
    TracingBoard(const TracingBoard&) = delete;
    TracingBoard& operator=(const TracingBoard&) = delete;

    // Called when a chooser button is released: hides the chooser, builds
    // the board with markers at `points` and pauses the music. The back
    // button closes the board and shows the chooser again.
    void open(const BoardConfig& config, const BoardCharacter& character, const std::vector<engine::Point>& points,
              std::shared_ptr<engine::Group> chooser);

    bool isOpen() const { return open_; }
    // What the back button does: the tap sound, then dismiss().
    void close();
    // Closes the board without a sound: the chooser shows again and the
    // music comes back if it played when the board opened.
    void dismiss();

    // The host is hidden or left: the stars stop moving.
    void stopStars();

private:
    struct Star {
        std::shared_ptr<engine::Image> object;
        float xMove, yMove, gravity;
    };

    void init_star_curve(const std::vector<engine::Point>& points);
    void onMarkerMoved(int value, engine::Point at);
    void explosion(engine::Point at);
    void animation();
    void init_voice();
    void reveal();

    App& app_;
    std::shared_ptr<engine::Group> background_, content_;
    std::weak_ptr<engine::Group> chooser_;

    BoardConfig config_;
    BoardCharacter character_;
    bool open_ = false;
    bool resumeMusic_ = false;
    int expected_ = 1;   // the order number that may pass next
    int remaining_ = 0;  // markers not yet passed
    std::deque<std::shared_ptr<Marker>> markers_;
    std::vector<Star> stars_;
    engine::Handle starStep_;
};

}  // namespace pebbleward
