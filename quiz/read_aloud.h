#pragma once
// A level's texts read aloud for children who cannot read yet: one voice
// after another on the voices' own channel, the music lowered meanwhile, each
// voice lifting the piece of the screen it names while it is heard. Nothing
// of the game waits for a voice: reading runs beside it, and a new reading or
// a stop ends the one under way at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ducking_channel.h"

namespace pebbleward {

struct App;
class Lift;

// The voices' channel: never the music's, and out of the automatic pick
// (registerQuizLevels reserves it), so that no tap or cheer takes it.
inline constexpr int kVoiceChannel = 2;

// One text to read, and what lifts while it is heard (none for a text).
struct ReadLine {
    std::string text;
    std::shared_ptr<Lift> lift;
};

class ReadAloud {
public:
    explicit ReadAloud(App& app);

    // Whether the screen reads on its own: the setting "read_aloud", on
    // unless it says otherwise. A speaker button reads either way.
    bool automatic() const { return automatic_; }

    // Stops what is being read and reads these lines in their order. A text
    // without its voice file is passed over (one log line).
    void read(std::vector<ReadLine> lines);
    void stop();

private:
    void readFrom(size_t line);
    void settle();

    App& app_;
    const bool automatic_;
    engine::DuckingChannel voice_;
    std::vector<ReadLine> lines_;
    std::shared_ptr<Lift> lifted_;
    // Which reading a voice's completion belongs to: a stopped one's is dropped.
    uint64_t reading_ = 0;
};

}  // namespace pebbleward
