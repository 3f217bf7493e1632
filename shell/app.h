#pragma once
// The app-wide state that start-up sets and the screens share. One object,
// made once at start-up (and afresh by each test); screens receive it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/common/handle.h"
#include "shell/translations.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

// The music loop's channel: started by the main menu, never stopped, paused
// by the sound switch and by open tracing boards.
inline constexpr int kMusicChannel = 1;

// The sounds several screens play, loaded once at start-up: the music as a
// stream, decoded while it plays; the others whole.
struct SharedSounds {
    engine::SoundHandle Music;              // the music loop, on channel 1
    engine::SoundHandle tapSound;           // every button tap
    engine::SoundHandle rightSound;         // a right answer; a character traced to its end
    engine::SoundHandle badSound;           // a wrong answer
    engine::SoundHandle DisgustingVictory;  // a level won
    engine::SoundHandle Defeat5;            // a level lost
    engine::SoundHandle Snd_Score;          // a score pop-up

    void load(engine::Audio& audio);
};

// The app's particle definitions (the quiz's jet): a record of functions, so
// that start-up runs them knowing nothing of the quiz.
struct ParticleLibrary {
    std::function<void()> Initialize;
    std::function<void(const std::string& emitterName)> jet;
};

// The player bootstrap (the player record and its registration): a record of
// functions, so that start-up runs it knowing nothing of the ranking service.
struct PlayerService {
    std::function<void()> check_playerinfo;
};

// Fonts and the banner ad unit of the platform the app runs on.
struct MyApp {
    std::string font;
    std::string fontBold;
    std::string appID;
};

struct App {
    explicit App(engine::Runtime& runtime) : rt(runtime) {}

    engine::Runtime& rt;

    // The content size. Elsewhere called _W and _H; C++ reserves names that
    // begin with an underscore and a capital letter.
    float W = 0, H = 0;

    std::string lang = "en";  // "en", "zh-Hant" or "zh-Hans"
    Translations translations;

    // The quiz.
    nlohmann::json level = nlohmann::json::array();  // the level records of "levels.json"
    int select_level = 1;
    int level_total = 10;
    int level_reached = 1;
    int total_score = 0;

    // The player.
    nlohmann::json playerinfo = nlohmann::json::array();
    std::optional<std::string> playername, country, city;
    std::string gender = "M";
    int age = 6;
    int64_t mysql_player_id = 0;
    int64_t playerid = 1;
    int withphoto = 2;
    // A registration on its way, and what waits for the id it brings.
    bool registering = false;
    std::vector<std::function<void()>> waitingForId;

    SharedSounds sounds;
    ParticleLibrary FXLibrary;
    PlayerService player;
    MyApp myapp;
    std::string platformTag;  // "ANDROID" or "IOS", sent with the registration

    // The blink running anywhere in the app (at most one).
    engine::Handle blinkTrans;
    // The app's one random generator; shuffles and star bursts draw from it.
    std::mt19937 random{std::random_device{}()};
    // What requests that answer to the app as a whole are owned by: their
    // answers reach nobody once the App is gone.
    std::shared_ptr<const void> lifetime = std::make_shared<int>(0);
};

}  // namespace pebbleward
