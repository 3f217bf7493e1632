#include "quiz/read_aloud.h"

#include "engine/runtime/runtime.h"
#include "quiz/lift.h"
#include "quiz/voice_file.h"
#include "shell/app.h"

namespace pebbleward {

namespace {

// The music under a voice: low enough that every word stands out, high
// enough that it is still heard going on.
constexpr double kMusicUnderVoice = 0.3;

}  // namespace

ReadAloud::ReadAloud(App& app)
    : app_(app),
      automatic_(app.rt.settings().flag("read_aloud", true)),
      voice_(app.rt.audio(), kVoiceChannel, kMusicChannel, kMusicUnderVoice) {}

void ReadAloud::read(std::vector<ReadLine> lines) {
    stop();
    lines_ = std::move(lines);
    readFrom(0);
}

void ReadAloud::stop() {
    ++reading_;
    lines_.clear();
    settle();
    voice_.stop();
}

// Plays the first line from `line` on that has its voice; its completion
// reads the next one.
void ReadAloud::readFrom(size_t line) {
    auto& audio = app_.rt.audio();
    for (; line < lines_.size(); ++line) {
        if (lines_[line].text.empty()) continue;  // a record without that text
        const auto sound = audio.loadSound(voiceFile(lines_[line].text));
        // The channel is this reader's: its completions never outlive it.
        const auto onEnd = [this, reading = reading_, line](const engine::AudioCompletion& end) {
            if (reading != reading_ || !end.completed) return;
            settle();
            readFrom(line + 1);
        };
        if (voice_.play(sound, onEnd) == 0) continue;
        lifted_ = lines_[line].lift;
        if (lifted_) lifted_->up();
        return;
    }
    lines_.clear();
}

void ReadAloud::settle() {
    if (lifted_) lifted_->down();
    lifted_.reset();
}

}  // namespace pebbleward
