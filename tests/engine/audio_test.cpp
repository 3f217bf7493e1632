/*
 * Checks the audio engine's channel rules twice: on a simulated device whose time moves only when
 * a test says so, and on SDL_mixer in real time. In both, a play returns its channel or 0 when
 * refused, and its end reaches the caller as a completion from a later update. The simulated tests
 * therefore step the clock and then update, while the mixer tests sleep, drain the event queue and
 * then update. Between the two groups, the sound lengths read from files are compared with decoded
 * ones. Test sounds are silent WAV files written into temporary folders.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/audio_factory.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_length.h"
#include "engine/common/event_queue.h"
#include "engine/common/trace.h"
#include "engine/platform/folders.h"
#include "engine/time/real_clock.h"

namespace engine {
// Has to live in the namespace of AudioCompletion: the matchers look it up through the type of
// their arguments, not from the test's scope.
bool operator==(const AudioCompletion& a, const AudioCompletion& b) {
    return a.channel == b.channel && a.completed == b.completed;
}
// Found by GoogleTest in the same way, so a failed ElementsAre prints channels and outcomes
// instead of raw bytes.
void PrintTo(const AudioCompletion& c, std::ostream* out) {
    *out << "{channel " << c.channel << (c.completed ? ", completed}" : ", stopped}");
}
}  // namespace engine

namespace fs = std::filesystem;
using engine::AudioCompletion;
using engine::PlayOptions;

namespace {

// A silent mono 16-bit WAV of exactly `ms` at 44.1 kHz (the mixer's rate, so no resampling).
void writeWav(const fs::path& file, int ms) {
    // Multiplying first keeps short lengths exact: 100 ms gives 4410000 / 1000 = 4410 frames, or
    // 8820 bytes. The product fits 32 bits up to 97391 ms.
    const uint32_t frames = 44100u * static_cast<uint32_t>(ms) / 1000u;
    const uint32_t dataBytes = frames * 2;
    // Writes the lowest byte first whatever the host's own order, as RIFF requires: 44100, or
    // 0xAC44, goes out in four bytes as 44 AC 00 00.
    auto le = [](std::ofstream& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    le(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);          // PCM
    le(out, 1, 2);          // mono
    le(out, 44100, 4);      // frames per second
    le(out, 44100 * 2, 4);  // bytes per second
    le(out, 2, 2);          // bytes per frame
    le(out, 16, 2);         // bits per sample
    out << "data";
    le(out, dataBytes, 4);
    out << std::string(dataBytes, '\0');
}

// Runs the simulated audio on a manual clock, with its own resource folder for each test. Nothing
// ends or completes by itself: a test has to move the clock and call update.
class AudioTest : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 1000.0 / 30;

    AudioTest() {
        // The folder is named after the test alone, so an aborted earlier run may have left files
        // in it.
        fs::remove_all(base);
        fs::create_directories(base / "res" / "sound");
        writeWav(base / "res" / "sound" / "tap.wav", 100);
        writeWav(base / "res" / "sound" / "music.wav", 1000);
        std::ofstream(base / "res" / "sound" / "broken.mp3") << "not a sound at all";
        // Switched on before the audio exists, so that events from loading the sounds are kept as
        // well.
        trace.keepEvents(true);
        audio = engine::makeSimulatedAudio(clock, folders, trace);
        tap = audio->loadSound("sound/tap.wav");
        music = audio->loadSound("sound/music.wav");
        stream = audio->loadStream("sound/music.wav");
    }
    ~AudioTest() override {
        // Members are destroyed in reverse order, which would take completions away before the
        // audio whose callbacks append to it. Ending the audio here keeps them both alive until it
        // is gone, and comes before its files are deleted.
        audio.reset();
        fs::remove_all(base);
    }

    // Records each completion it is given.
    PlayOptions recorded(int channel, int loops = 0) {
        // A channel of 0 leaves the choice to the audio; loops counts the repeats after the first
        // run, with -1 for endless.
        return {channel, loops, 0, [this](const AudioCompletion& c) { completions.push_back(c); }};
    }
    // The clock has to move first, because update judges the ends by the current time. With 0 it
    // is a plain update, which hands out completions already due.
    void advance(double ms) {
        clock.advance(ms);
        audio->update();
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) advance(kFrameMs);
    }
    std::vector<nlohmann::json> eventsNamed(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : trace.events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }

    // Declaration order matters from here on: the trace takes the clock, the folders take the base
    // path and the trace, and the audio made from them is declared after them all.
    fs::path base = fs::temp_directory_path() /
                    ("pw-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::ManualClock clock;
    engine::Trace trace{clock};
    engine::Folders folders{base / "res", base / "docs", base / "tmp", trace};
    std::unique_ptr<engine::Audio> audio;
    engine::SoundHandle tap, music, stream;
    std::vector<AudioCompletion> completions;
};

TEST_F(AudioTest, BusyAndPausedChannelsRefuseWithoutTracing) {
    ASSERT_TRUE(tap && music);
    EXPECT_EQ(audio->play(music, recorded(1)), 1);
    EXPECT_EQ(audio->play(tap, recorded(1)), 0);
    // A paused channel still counts as playing, so it stays as busy as a sounding one.
    audio->pause(1);
    EXPECT_EQ(audio->play(tap, recorded(1)), 0);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPaused(1));

    ASSERT_EQ(eventsNamed("sound").size(), 1u);
    EXPECT_EQ(eventsNamed("sound")[0]["file"], "sound/music.wav");
    EXPECT_EQ(eventsNamed("sound")[0]["channel"], 1);
    EXPECT_THAT(eventsNamed("log"), ::testing::IsEmpty());

    // The refused requests left the first play alone: it ends on its own length.
    audio->resume(1);
    // Pause and resume happened at the same clock time, so no time was lost: 990 ms is just short
    // of the music's 1000, and 20 more pass it.
    advance(990);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    advance(20);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{1, true}));
}

// Channel 1 is reserved from the start, so an automatic pick begins at 2. One request more than
// there are free channels shows the refusal.
TEST_F(AudioTest, AutomaticPickSkipsReservedChannels) {
    std::vector<int> picked;
    for (int i = 0; i < engine::Audio::kChannelCount; ++i) picked.push_back(audio->play(tap));
    std::vector<int> expected;
    for (int channel = 2; channel <= engine::Audio::kChannelCount; ++channel) expected.push_back(channel);
    expected.push_back(0);  // all but the music's channel taken: refused
    EXPECT_EQ(picked, expected);
    EXPECT_FALSE(audio->isPlaying(1));

    // Outlasts the 100 ms taps, so every channel is free again before the reservation changes.
    advance(200);
    audio->reserveChannels(3);
    EXPECT_EQ(audio->play(tap), 4);
    // Channel 4 is still playing; with nothing reserved the search starts at 1 again.
    audio->reserveChannels(0);
    EXPECT_EQ(audio->play(tap), 1);
}

TEST_F(AudioTest, CompletionComesInTheUpdateAtOrAfterTheEnd) {
    const int channel = audio->play(tap, recorded(0));
    advance(95);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    // Together with the 95 ms before, the clock stands at 105, past the tap's 100. The channel
    // still reports playing, because only update ends a sound.
    clock.advance(10);  // past the end, but no frame yet
    EXPECT_THAT(completions, ::testing::IsEmpty());
    EXPECT_TRUE(audio->isPlaying(channel));
    audio->update();
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{channel, true}));
    EXPECT_FALSE(audio->isPlaying(channel));
}

TEST_F(AudioTest, MusicLoopOfTheMenuRunsOnWithoutDoubling) {
    int starts = 0;
    // Held in a std::function so that the completion callback can call it again by name.
    std::function<void()> playMusic = [&] {
        PlayOptions options;
        options.channel = 1;
        options.fadeInMs = 5000;
        // Plays from inside a completion, so the channel must already be free when its callback
        // runs; otherwise this play would get 0 and the loop would break off.
        options.onComplete = [&](const AudioCompletion&) { playMusic(); };
        if (audio->play(music, options) == 1) ++starts;
    };
    playMusic();
    for (int visit = 0; visit < 5; ++visit) {  // the menu is entered again and again
        // 40 frames are about 1333 ms, so each visit finds the music running and its request is
        // refused.
        runFrames(40);
        playMusic();
        EXPECT_TRUE(audio->isPlaying(1));
    }
    // 200 frames of 1000 / 30 ms: the 1000 ms music started 7 times, never twice at once.
    EXPECT_EQ(starts, 7);
    // A restart takes place in the first frame at or after the end, frame 30 or 31 of each round.
    // Either way the seventh start falls by frame 186 and an eighth would come after frame 200.
    EXPECT_EQ(eventsNamed("sound").size(), 7u);
    for (const auto& e : eventsNamed("sound")) EXPECT_EQ(e["channel"], 1);
}

// The tap plays 40 ms, rests for 10000 and has 60 left: 55 more bring it to 95, and the last 10
// take it past its end.
TEST_F(AudioTest, PauseHoldsTheCompletionAndResumeContinuesWhereItPaused) {
    audio->play(tap, recorded(5));
    advance(40);
    audio->pause(5);
    audio->pause(5);  // no change, no trace
    advance(10000);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    audio->resume(5);
    audio->resume(5);
    advance(55);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    advance(10);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{5, true}));

    // Pausing or resuming a channel where nothing plays leaves no event, so the counts below stay
    // at one each.
    audio->pause(5);  // nothing plays there any more
    audio->resume(9);
    ASSERT_EQ(eventsNamed("pause").size(), 1u);
    ASSERT_EQ(eventsNamed("resume").size(), 1u);
    EXPECT_EQ(eventsNamed("pause")[0]["channel"], 5);
    // Event times are the clock's milliseconds, so the resume at 10040 includes the whole pause.
    EXPECT_EQ(eventsNamed("pause")[0]["t"], 40);
    EXPECT_EQ(eventsNamed("resume")[0]["t"], 10040);
}

TEST_F(AudioTest, StopFreesTheChannelAndCompletesFalseOnTheNextUpdate) {
    audio->play(music, recorded(3));
    advance(100);
    // Stopping a paused sound has to work like stopping a sounding one.
    audio->pause(3);
    audio->stop(3);
    EXPECT_FALSE(audio->isPlaying(3));
    EXPECT_THAT(completions, ::testing::IsEmpty());  // never from inside stop()
    EXPECT_EQ(audio->play(tap, recorded(3)), 3);     // free for a new play at once
    // No time passes, so only the stopped music reports; the tap started on the same channel is
    // untouched by it.
    advance(0);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{3, false}));
    // Lands exactly on the tap's length: an end equal to the current time counts as reached.
    advance(100);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{3, false}, AudioCompletion{3, true}));
}

TEST_F(AudioTest, LoopsRepeatTheSound) {
    // Two repeats make three runs, 300 ms in all, so 295 is too early and 305 is enough.
    audio->play(tap, recorded(2, 2));
    audio->play(tap, recorded(3, -1));
    advance(295);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    advance(10);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{2, true}));
    // A full minute is 600 rounds of the endless tap, which then ends only through stop, with
    // completed false.
    advance(60000);
    EXPECT_TRUE(audio->isPlaying(3));
    audio->stop(3);
    advance(0);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{2, true}, AudioCompletion{3, false}));
}

TEST_F(AudioTest, UnloadableSoundsAreNullWithOneLogLineAndPlayNothing) {
    // The three ways to fail: no such file, a file that holds no sound, and a path that climbs out
    // of the resource folder.
    for (const char* path : {"sound/missing.wav", "sound/broken.mp3", "../outside.wav"}) {
        const auto before = eventsNamed("log").size();
        const auto sound = audio->loadSound(path);
        EXPECT_EQ(sound, nullptr) << path;
        EXPECT_EQ(eventsNamed("log").size(), before + 1) << path;
        // A null handle may be passed on to play: it is refused with 0, and its callback is never
        // called.
        EXPECT_EQ(audio->play(sound, recorded(4)), 0);
    }
    advance(0);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    EXPECT_THAT(eventsNamed("sound"), ::testing::IsEmpty());
}

// The music streams: the channel rules hold for it as for any sound.
TEST_F(AudioTest, AStreamOnTheMusicChannelKeepsPlayPauseResumeAndBusy) {
    ASSERT_TRUE(stream);
    EXPECT_EQ(audio->play(stream, recorded(1)), 1);
    EXPECT_EQ(audio->play(stream, recorded(1)), 0);  // asked again: not restarted, not doubled
    // 400 ms are played before the pause. The 5000 in between don't count, so 590 more make 990
    // and the last 20 reach the end.
    advance(400);
    audio->pause(1);
    EXPECT_EQ(audio->play(tap, recorded(1)), 0);  // paused is busy
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPaused(1));
    // Has no callback, so its end during the pause adds nothing to completions.
    EXPECT_EQ(audio->play(tap), 2);  // the others play on beside it
    advance(5000);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    audio->resume(1);
    advance(590);
    EXPECT_THAT(completions, ::testing::IsEmpty());
    advance(20);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{1, true}));
    EXPECT_EQ(eventsNamed("pause").size(), 1u);
    EXPECT_EQ(eventsNamed("resume").size(), 1u);
    // A busy channel is an ordinary refusal and isn't logged, unlike the second stream in the next
    // test.
    EXPECT_THAT(eventsNamed("log"), ::testing::IsEmpty());
}

// One repeat makes the stream last 2000 ms: 1990 leaves it running and 2010 ends it. The tap on
// channel 3 ends long before, so it comes first in completions.
TEST_F(AudioTest, AStreamLoopsAndOnlyOnePlaysAtATime) {
    const auto other = audio->loadStream("sound/tap.wav");
    ASSERT_TRUE(other);
    audio->play(stream, recorded(1, 1));
    audio->pause(1);
    // Channel 3 is free here; the refusal comes from the stream alone, and it leaves one log line.
    EXPECT_EQ(audio->play(other, recorded(3)), 0);  // a paused stream holds the mixer's one stream
    ASSERT_EQ(eventsNamed("log").size(), 1u);
    EXPECT_EQ(audio->play(tap, recorded(3)), 3);  // a sound decoded whole is no stream
    audio->resume(1);
    advance(1990);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{3, true}));  // twice the music's second
    advance(20);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{3, true}, AudioCompletion{1, true}));
    EXPECT_EQ(audio->play(other, recorded(3)), 3);  // the stream is free again
}

TEST_F(AudioTest, MissingAndDamagedStreamsAreNullWithOneLogLine) {
    // Opened and closed without writing, which leaves a file of zero bytes.
    std::ofstream(base / "res" / "sound" / "empty.mp3");
    // The first frame header of an MP3 file, and then nothing of its frame.
    std::ofstream(base / "res" / "sound" / "cut.mp3", std::ios::binary) << std::string("\xff\xfb\x70\xc4\x00\x00", 6);
    for (const char* path : {"sound/missing.mp3", "sound/broken.mp3", "sound/empty.mp3", "sound/cut.mp3"}) {
        const auto before = eventsNamed("log").size();
        EXPECT_EQ(audio->loadStream(path), nullptr) << path;
        EXPECT_EQ(eventsNamed("log").size(), before + 1) << path;
    }
    EXPECT_EQ(audio->play(nullptr, recorded(1)), 0);
    EXPECT_FALSE(audio->isPlaying(1));
}

// Headless runs and tests never open a sound device, nor SDL's audio at all:
// closing one cost every run a twentieth of a second at its end.
TEST_F(AudioTest, OpensNoSoundDevice) {
    audio->play(music, recorded(1));
    audio->play(tap);
    // Longer than both sounds, so starting, running and ending are all covered before the check.
    advance(2000);
    // SDL's state belongs to the whole process, so this also relies on the other tests closing
    // what they open.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// The lengths the simulated audio keeps time by, read from the files'
// headers, against SDL_mixer's decoding of the same files.
TEST(SoundLength, AgreesWithTheMixersDecodingOfTheShippedSounds) {
    std::string error;
    // Kept open for the whole loop, since SDL_mixer decodes into the format of the open device.
    auto device = engine::MixerDevice::open(error);
    ASSERT_TRUE(device) << error;
    const fs::path assets = PEBBLEWARD_ASSETS_DIR;
    std::vector<fs::path> files;
    // Takes in whatever lies in the folder, so a newly shipped sound is checked without a change
    // here. The voices are only sampled, with three files.
    for (const auto& entry : fs::directory_iterator(assets / "sound")) files.push_back(entry.path());
    for (const char* voice : {"soundmp3/e/a.mp3", "soundmp3/apple_to_zebra/b.mp3", "soundmp3/c/1.mp3"})
        files.push_back(assets / voice);
    for (const auto& file : files) {
        const auto decoded = engine::decodeSound(file, file.filename().string(), error);
        // Stops at the first file that fails, because the comparison below needs both lengths.
        ASSERT_TRUE(decoded) << file << ": " << error;
        const auto read = engine::soundLengthMs(file, error);
        ASSERT_TRUE(read) << file << ": " << error;
        // Decoders drop at most part of one last block.
        EXPECT_NEAR(*read, decoded->durationMs(), 30) << file;
    }
}

TEST(SoundLength, WavFilesAndFilesThatAreNoSound) {
    // The process id keeps test runs that overlap from sharing a folder.
    const fs::path base = fs::temp_directory_path() / ("pw-sound-length-" + std::to_string(::getpid()));
    fs::create_directories(base);
    writeWav(base / "quarter.wav", 250);
    // A WAV file cut short plays what it holds: half of its second.
    writeWav(base / "cut.wav", 1000);
    // Keeps the 44 header bytes and 44100 of the 88200 sample bytes. The header still promises a
    // full second, but 22050 frames last 500 ms.
    fs::resize_file(base / "cut.wav", 44 + 44100);
    std::ofstream(base / "text.mp3") << "not a sound at all";
    std::ofstream(base / "empty.wav");
    // A valid header with no samples counts as no sound, not as a sound of length 0.
    writeWav(base / "silent.wav", 0);
    struct Case {
        const char* file;
        std::optional<double> ms;
    };
    for (const Case& c :
         {Case{"quarter.wav", 250}, Case{"cut.wav", 500}, Case{"text.mp3", std::nullopt},
          Case{"empty.wav", std::nullopt}, Case{"silent.wav", std::nullopt}, Case{"missing.wav", std::nullopt}}) {
        // Fresh for each case, so that text left by an earlier failure can't satisfy the check for
        // a message.
        std::string error;
        const auto ms = engine::soundLengthMs(base / c.file, error);
        ASSERT_EQ(ms.has_value(), c.ms.has_value()) << c.file;
        if (ms) {
            EXPECT_NEAR(*ms, *c.ms, 0.1) << c.file;
        } else {
            EXPECT_FALSE(error.empty()) << c.file;
        }
    }
    fs::remove_all(base);
}

// Through SDL's silent driver: SDL_mixer plays for real, on its own thread.
TEST(MixerAudioTest, CompletionsArriveThroughTheEventQueueOnTheCallingThread) {
    const fs::path base = fs::temp_directory_path() / "pw-audio-mixer";
    fs::create_directories(base / "res");
    writeWav(base / "res" / "long.wav", 2000);
    writeWav(base / "res" / "short.wav", 300);
    engine::RealClock clock;
    engine::Trace trace{clock};
    trace.keepEvents(true);
    engine::Folders folders{base / "res", base / "docs", base / "tmp", trace};
    engine::EventQueue events;
    auto audio = engine::makeMixerAudio(clock, events, folders, trace);
    ASSERT_THAT(trace.events(), ::testing::IsEmpty()) << "no mixer device: " << trace.events()[0]["text"];

    std::vector<AudioCompletion> completions;
    std::vector<std::thread::id> calledOn;
    PlayOptions options;
    options.channel = 5;
    options.onComplete = [&](const AudioCompletion& c) {
        completions.push_back(c);
        // Kept beside each completion to show that SDL_mixer's own thread never runs the callback.
        calledOn.push_back(std::this_thread::get_id());
    };
    // SDL_mixer reports the halt too; that late report must not end the new play.
    ASSERT_EQ(audio->play(audio->loadSound("long.wav"), options), 5);
    audio->stop(5);
    // Takes the channel again before the queue has been drained, so the report of the halt meets a
    // newer play.
    ASSERT_EQ(audio->play(audio->loadSound("short.wav"), options), 5);
    // Draining first lets update see what the mixer's thread has posted.
    events.drain();
    audio->update();
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{5, false}));
    EXPECT_TRUE(audio->isPlaying(5));

    // The short sound lasts 300 ms of real time; the limit only keeps a lost completion from
    // hanging the test, which then fails on the list below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (completions.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        events.drain();
        audio->update();
    }
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{5, false}, AudioCompletion{5, true}));
    EXPECT_THAT(calledOn, ::testing::Each(std::this_thread::get_id()));
    // The callbacks refer to completions and calledOn, which are declared later and would be
    // destroyed before the audio.
    audio.reset();
    fs::remove_all(base);
}

// The music's stream through SDL_mixer: its one music stream, on our channel 1.
class MixerStreamTest : public ::testing::Test {
protected:
    // The audio member already exists when these files are written, which works because it reads a
    // file only when asked to load it.
    MixerStreamTest() {
        fs::create_directories(base / "res");
        writeWav(base / "res" / "music.wav", 300);
        writeWav(base / "res" / "tap.wav", 100);
        trace.keepEvents(true);
    }
    ~MixerStreamTest() override {
        // As in the simulated fixture, the audio ends while completions still exists and before
        // its files go.
        audio.reset();
        fs::remove_all(base);
    }
    PlayOptions recorded(int channel, int loops = 0) {
        return {channel, loops, 0, [this](const AudioCompletion& c) { completions.push_back(c); }};
    }
    // Stands in for the app's frame loop: completions arrive only through the drain and update
    // made here, about every 5 ms. It may run slightly longer than asked.
    void runFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            events.drain();
            audio->update();
        }
    }
    // Returns silently after 3 seconds even if completions are missing, so callers have to check
    // the list afterwards.
    void runUntilCompletions(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (completions.size() < count && std::chrono::steady_clock::now() < deadline) runFor(5);
    }

    const fs::path base = fs::temp_directory_path() / ("pw-audio-stream-" + std::to_string(::getpid()));
    engine::RealClock clock;
    engine::Trace trace{clock};
    engine::Folders folders{base / "res", base / "docs", base / "tmp", trace};
    // Declared before the audio, which posts to it and so must be destroyed first.
    engine::EventQueue events;
    std::unique_ptr<engine::Audio> audio = engine::makeMixerAudio(clock, events, folders, trace);
    std::vector<AudioCompletion> completions;
};

TEST_F(MixerStreamTest, TheDeviceOpensWithTheFirstSound) {
    // These three calls need no device and must not open one; the first load does.
    audio->reserveChannels(2);
    EXPECT_FALSE(audio->isPlaying(1));
    audio->update();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_TRUE(audio->loadStream("music.wav"));
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_THAT(trace.events(), ::testing::IsEmpty()) << "no mixer device: " << trace.events()[0]["text"];
}

TEST_F(MixerStreamTest, PausingTheMusicChannelHoldsTheStreamWhileOtherChannelsPlayOn) {
    const auto music = audio->loadStream("music.wav");
    ASSERT_EQ(audio->play(music, recorded(1)), 1);
    audio->pause(1);
    ASSERT_EQ(audio->play(audio->loadSound("tap.wav"), recorded(5)), 5);
    // The tap needs only 100 ms, while the music would have ended twice over had the pause not
    // held it.
    runFor(600);  // twice the music's length
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{5, true}));
    EXPECT_TRUE(audio->isPaused(1));
    // Nearly all of the 300 ms are still to come, so the wait is for the completion instead of a
    // fixed time.
    audio->resume(1);
    runUntilCompletions(2);
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{5, true}, AudioCompletion{1, true}));
    EXPECT_FALSE(audio->isPlaying(1));
}

// Both sounds are the same stream on the same channel, so a late report of the stop could easily
// be taken for the end of the new play.
TEST_F(MixerStreamTest, AStopIsReportedOnceAndNeverEndsTheNextPlay) {
    const auto music = audio->loadStream("music.wav");
    ASSERT_EQ(audio->play(music, recorded(1, -1)), 1);
    audio->stop(1);
    ASSERT_EQ(audio->play(music, recorded(1, -1)), 1);
    runFor(700);  // SDL_mixer's report of the stop has come and gone; the endless loop plays on
    // One entry only: the stop counts once, although both stop and SDL_mixer's report tell of it.
    EXPECT_THAT(completions, ::testing::ElementsAre(AudioCompletion{1, false}));
    EXPECT_TRUE(audio->isPlaying(1));
    audio->stop(1);
    ASSERT_EQ(audio->play(music, recorded(1, 1)), 1);  // twice: 600 ms
    // Past the first 300 ms run but short of 600: the second entry is the stop, and the repeated
    // play is still going.
    runFor(450);
    EXPECT_EQ(completions.size(), 2u);
    runUntilCompletions(3);
    EXPECT_THAT(completions,
                ::testing::ElementsAre(AudioCompletion{1, false}, AudioCompletion{1, false}, AudioCompletion{1, true}));
}

}  // namespace
