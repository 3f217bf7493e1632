#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// One open audio device for every check: the files are decoded the way the
// app decodes them, into the device's format.
class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    struct Decoded {
        double seconds = 0;
        double peak = 0;      // 0..1
        double speechDb = 0;  // the level of the speech itself: its 10 ms frames within 30 dB of the loudest
    };

    static std::optional<Decoded> decode(const std::string& rel) {
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV((asset_files::root() / rel).c_str()),
                                                                   Mix_FreeChunk);
        if (!chunk) return std::nullopt;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(Sint16);
        int peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        return Decoded{double(count) / (kRate * kChannels), peak / 32768.0, speechDb(samples, count)};
    }

    static double speechDb(const Sint16* samples, size_t count) {
        constexpr size_t kFrame = kRate / 100 * kChannels;
        std::vector<double> power;
        for (size_t start = 0; start + kFrame <= count; start += kFrame) {
            double sum = 0;
            for (size_t i = start; i < start + kFrame; ++i) sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
            power.push_back(sum / kFrame);
        }
        if (power.empty()) return -200;
        const double threshold = *std::max_element(power.begin(), power.end()) * 1e-3;  // 30 dB below
        double sum = 0;
        int active = 0;
        for (const double p : power)
            if (p > threshold) sum += p, ++active;
        return 10 * std::log10(sum / active);
    }
};

std::vector<std::string> letters() {
    std::vector<std::string> out;
    for (char c = 'a'; c <= 'z'; ++c) out.emplace_back(1, c);
    return out;
}

// The words of the letters, a to z, as the letter screens name their files.
const std::vector<std::string> kWords = {
    "apple",     "butterfly", "cat",      "dog",    "elephant", "fish",      "giraffe", "horse", "icecream",
    "jellyfish", "kangaroo",  "lion",     "monkey", "nest",     "ostrich",   "parrot",  "queen", "rabbit",
    "squirrel",  "tortoise",  "umbrella", "violin", "wolf",     "xylophone", "yacht",   "zebra"};

// The Mandarin files: "m_" + the word, but for g and t.
std::string mandarin_word(size_t i) {
    if (kWords[i] == "giraffe") return "m_girff";
    if (kWords[i] == "tortoise") return "m_tortise";
    return "m_" + kWords[i];
}

// Every voice a tracing screen can play: letters (English letter, English
// word, Mandarin and Cantonese word), digits 0 to 9 and Chinese numbers 1 to
// 10 (English, Mandarin, Cantonese number).
std::vector<std::string> voices_the_screens_play() {
    std::vector<std::string> out;
    const auto abc = letters();
    for (size_t i = 0; i < abc.size(); ++i) {
        out.push_back("soundmp3/e/" + abc[i] + ".mp3");
        out.push_back("soundmp3/apple_to_zebra/" + abc[i] + ".mp3");
        out.push_back("soundmp3/m/" + mandarin_word(i) + ".mp3");
        out.push_back("soundmp3/c/" + kWords[i] + ".mp3");
    }
    for (int n = 0; n <= 10; ++n)
        for (const char* folder : {"e", "m", "c"})
            out.push_back(std::string("soundmp3/") + folder + "/" + std::to_string(n) + ".mp3");
    return out;
}

}  // namespace

TEST_F(SoundFiles, EveryVoiceTheScreensPlayIsShipped) {
    for (const auto& rel : voices_the_screens_play())
        EXPECT_TRUE(fs::is_regular_file(asset_files::root() / rel)) << rel;
}

TEST_F(SoundFiles, EveryShippedSoundDecodesToAudibleSound) {
    const auto files = asset_files::manifest("sound");
    ASSERT_FALSE(files.empty());
    for (const auto& rel : files) {
        if (!rel.ends_with(".mp3")) continue;
        const auto decoded = decode(rel);
        ASSERT_TRUE(decoded) << rel << ": " << Mix_GetError();
        EXPECT_GT(decoded->seconds, 0.05) << rel;
        // Loud enough to hear and not clipped: voices and effects are levelled.
        EXPECT_GT(decoded->peak, 0.1) << rel;
        EXPECT_LT(decoded->peak, 0.99) << rel;
    }
}

// Every voice, a word of the tracing screens or of the quiz, is heard on the
// same phone at the same setting as the letters: none may sound louder or
// fainter than them.
TEST_F(SoundFiles, EveryVoiceSpeaksWithin1dBOfTheLetters) {
    double letterDb = 0;
    for (const auto& l : letters()) {
        const auto decoded = decode("soundmp3/e/" + l + ".mp3");
        ASSERT_TRUE(decoded) << l;
        letterDb += decoded->speechDb / 26;
    }
    int voices = 0;
    for (const auto& rel : asset_files::manifest("sound")) {
        if (!rel.starts_with("soundmp3/")) continue;
        ++voices;
        const auto decoded = decode(rel);
        ASSERT_TRUE(decoded) << rel;
        EXPECT_NEAR(decoded->speechDb, letterDb, 1.0) << rel;
    }
    EXPECT_GT(voices, 0);
}

// A letter's word follows it after 1000 ms, so the letter must be over by then.
TEST_F(SoundFiles, LetterNamesEndBeforeTheirWordStarts) {
    for (const auto& l : letters()) {
        const auto decoded = decode("soundmp3/e/" + l + ".mp3");
        ASSERT_TRUE(decoded) << l;
        EXPECT_LT(decoded->seconds, 1.0) << l;
    }
}

// The menu music fades in over 5 s at every start, so a short file would
// spend most of its time fading.
TEST_F(SoundFiles, MusicLoopLastsAboutAMinute) {
    const auto decoded = decode("sound/Picket_Fences_full_mix_mp3.mp3");
    ASSERT_TRUE(decoded);
    EXPECT_GT(decoded->seconds, 45.0);
    EXPECT_LT(decoded->seconds, 90.0);
}
