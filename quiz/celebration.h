#pragma once
// The quiz's two celebration effects: the score pop-up of every judged
// answer and of the time bonus, and the rocket flight of a won level.

#include <memory>
#include <string>

namespace engine {
class Group;
}

namespace pebbleward {

struct App;

// Registers the pop-ups' bitmap font "FONT1", the same every time; each level
// does so when its screen is made.
void registerScoreFont(App& app);

// Shows `text` in the quiz's bitmap font at (x, y) above everything, rising and fading for 1000 ms, with Snd_Score.
void showScorePopup(App& app, float x, float y, const std::string& text);

// Flies the rocket across `layer` at `speedPerFrame`, with its jet; stops after 4000 ms or when the returned flight is
// destroyed.
class RocketFlight {
public:
    virtual ~RocketFlight() = default;
};
std::unique_ptr<RocketFlight> flyRocket(App& app, engine::Group& layer, float speedPerFrame);

}  // namespace pebbleward
