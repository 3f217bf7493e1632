#pragma once
// The tracing board: one character large, with guide markers over its
// strokes that the child passes in order by sliding a finger over them. Each
// pass bursts into falling stars; the last one reveals the filled character,
// slides a picture into a photo frame and speaks the character.
//
// To guide a young child, the finger leaves ink, every stroke's first marker
// wears its number and the next markers show the way; a hand shows the first
// stroke when the board opens, shows the current one again after 4 s without
// a pass, and on the "show me" button; and a finger near the markers passes
// them (see MarkerReach).
//
// Every host screen uses this one board; they differ only in the data below.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/handle.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widgets/image_button.h"
#include "tracing/board_ink.h"
#include "tracing/demonstration.h"
#include "tracing/marker.h"
#include "tracing/marker_reach.h"
#include "tracing/stroke_guides.h"
#include "tracing/trace_path.h"
#include "tracing/voice.h"

namespace pebbleward {

struct App;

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

class TracingBoard : public std::enable_shared_from_this<TracingBoard> {
public:
    // The board draws into two layers of its host: the background with the
    // back button, and above the host's chooser the content.
    TracingBoard(App& app, std::shared_ptr<engine::Group> background, std::shared_ptr<engine::Group> content);
    TracingBoard(const TracingBoard&) = delete;
    TracingBoard& operator=(const TracingBoard&) = delete;

    // Called when a chooser button is released: hides the chooser, builds
    // the board with markers at the points of `path` and pauses the music.
    // `onTraced` is called once, when the last marker passes. The back
    // button closes the board and shows the chooser again.
    void open(const BoardConfig& config, const BoardCharacter& character, const TracePath& path,
              std::shared_ptr<engine::Group> chooser, std::function<void()> onTraced = {});

    bool isOpen() const { return open_; }
    // What the back button does: the tap sound, then dismiss().
    void close();
    // Closes the board without a sound: the chooser shows again and the
    // music comes back if it played when the board opened.
    void dismiss();

    // The host is hidden or left: the stars and the hand stop moving.
    void stopStars();

private:
    struct Star {
        std::shared_ptr<engine::Image> object;
        float xMove, yMove, gravity;
    };

    void init_star_curve(const TracePath& path);
    // The finger's touches on the board (not on a button): ink, passes, and an end to the demonstration.
    void onBoardTouch(const engine::TouchEvent& e);
    void onMarkerMoved(engine::Point at);
    void explosion(engine::Point at);
    void animation();
    void init_voice();
    void addShowMe();
    // The markers from the expected one to the end of its stroke, shown by the hand.
    void demonstrate();
    // A touch ends the demonstration at once; the wait for the next one starts again.
    void stopDemonstration();
    // Once a frame: the hand, and its return after a while without a pass.
    void guide();
    void reveal();

    App& app_;
    const float tolerance_;  // the hit radius, from the setting trace_tolerance
    std::shared_ptr<engine::Group> background_, content_;
    std::weak_ptr<engine::Group> chooser_;
    std::function<void()> onTraced_;

    BoardConfig config_;
    BoardCharacter character_;
    bool open_ = false;
    bool resumeMusic_ = false;
    int expected_ = 1;   // the order number that may pass next
    int remaining_ = 0;  // markers not yet passed
    std::deque<std::shared_ptr<Marker>> markers_;
    std::vector<Star> stars_;
    engine::Handle starStep_;

    TracePath path_;
    MarkerReach reach_;
    std::optional<BoardInk> ink_;
    std::optional<StrokeGuides> guides_;
    std::optional<Demonstration> demonstration_;
    std::weak_ptr<engine::ImageButton> showMe_;
    // Where each finger on the board was last, and when, by touch id.
    struct Finger {
        engine::Point at;
        double lastMs;
    };
    std::map<int, Finger> fingers_;
    double lastProgressMs_ = 0;  // the last pass, or the end of the last demonstration, however it ended
};

}  // namespace pebbleward
