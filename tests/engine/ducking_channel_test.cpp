// Channel volumes, and a channel that turns another down while it plays.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/ducking_channel.h"
#include "headless_runtime.h"

namespace {

// kVoice is also the argument of reserveChannels in SetUp, so changing it changes that reservation
// too.
constexpr int kMusic = 1, kVoice = 2;

// Starts with music looping at full volume on kMusic. The tests judge a volume in two ways:
// audio().volume() gives the present value, the trace gives the history of changes, which also
// shows a brief wrong value in between.
class DuckingChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio().reserveChannels(kVoice);
        tap = audio().loadSound("sound/tapsound.mp3");
        music = audio().loadSound("sound/Picket_Fences_full_mix_mp3.mp3");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // sound that did not load.
        ASSERT_TRUE(tap && music);
        audio().play(music, {.channel = kMusic, .loops = -1});
    }

    engine::Audio& audio() { return rt->audio(); }
    // The volumes the trace shows channel `channel` set to, in order.
    std::vector<double> volumesOf(int channel) const {
        std::vector<double> out;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == "volume" && e["channel"] == channel) out.push_back(e["volume"]);
        return out;
    }
    void untilQuiet(int channel) {
        // The cap of 300 frames keeps a sound that does not end from hanging the test; the caller
        // is not told which of the two ended the loop.
        for (int frames = 0; audio().isPlaying(channel) && frames < 300; ++frames) rt->stepFrame();
        rt->stepFrame();  // the completion's update
    }

    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);
    engine::SoundHandle tap, music;
};

TEST_F(DuckingChannelTest, AChannelVolumeHoldsForLaterPlaysAndIsTracedWhenItChanges) {
    audio().setVolume(5, 0.5);
    audio().setVolume(5, 0.5);
    audio().setVolume(5, 7);  // held within 0..1
    // Just below and just above the channels 1 to kChannelCount. Neither call may disturb another
    // channel.
    audio().setVolume(0, 0.5);
    audio().setVolume(engine::Audio::kChannelCount + 1, 0.5);
    EXPECT_EQ(audio().play(tap, {.channel = 5}), 5);
    untilQuiet(5);
    EXPECT_EQ(audio().volume(5), 1.0);
    audio().setVolume(5, -1);
    EXPECT_EQ(audio().play(tap, {.channel = 5}), 5);
    EXPECT_EQ(audio().volume(5), 0.0);
    // Four calls set channel 5: the repeated 0.5 leaves no event, 7 is traced as 1.0 and -1 as
    // 0.0, the value held and not the one asked for.
    EXPECT_EQ(volumesOf(5), (std::vector<double>{0.5, 1.0, 0.0}));
    EXPECT_EQ(audio().volume(6), 1.0) << "every other channel as it was";
}

// Sounds played one from the other's completion keep the music down throughout.
TEST_F(DuckingChannelTest, TheOtherChannelIsDownWhileSoundsPlayAndComesBackToItsVolumeAfter) {
    audio().setVolume(kMusic, 0.5);
    engine::DuckingChannel voice(audio(), kVoice, kMusic, 0.25);
    int completed = 0;
    ASSERT_EQ(voice.play(tap,
                         [&](const engine::AudioCompletion& end) {
                             ++completed;
                             if (end.completed) voice.play(tap, [&](const engine::AudioCompletion&) { ++completed; });
                         }),
              kVoice);
    // The factor scales the channel's own volume instead of replacing it: 0.5 x 0.25 = 0.125.
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 0.125);
    for (int frames = 0; completed == 0 && frames < 300; ++frames) rt->stepFrame();
    EXPECT_TRUE(voice.playing()) << "the second sound";
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 0.125);
    untilQuiet(kVoice);
    EXPECT_EQ(completed, 2);
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 0.5);
    // Had the music come back between the two sounds, another 0.5 and 0.125 would stand in the
    // middle.
    EXPECT_EQ(volumesOf(kMusic), (std::vector<double>{0.5, 0.125, 0.5}));
    EXPECT_TRUE(audio().isPlaying(kMusic));
}

TEST_F(DuckingChannelTest, StoppedOrGoneItsSoundEndsAndTheOtherChannelComesBack) {
    engine::DuckingChannel voice(audio(), kVoice, kMusic, 0.3);
    std::vector<bool> ends;
    voice.play(tap, [&](const engine::AudioCompletion& end) { ends.push_back(end.completed); });
    voice.stop();
    voice.play(tap);  // in the same moment: the music stays down
    rt->stepFrame();
    // The stopped sound reports completed == false to its own callback, although the next sound
    // already plays on the same channel.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 0.3);
    voice.stop();
    rt->stepFrame();
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 1.0);

    bool heard = false;
    {
        // A second object on the same two channels, while `voice` is idle, goes out of scope with
        // its sound still playing.
        engine::DuckingChannel gone(audio(), kVoice, kMusic, 0.3);
        gone.play(tap, [&](const engine::AudioCompletion&) { heard = true; });
    }
    EXPECT_FALSE(audio().isPlaying(kVoice));
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 1.0) << "at once";
    // Gives a leftover completion its chance to arrive; without this step the check below would
    // prove little.
    rt->stepFrame();
    EXPECT_FALSE(heard) << "nobody is left to hear the completion";
}

TEST_F(DuckingChannelTest, ARefusedSoundLowersNothing) {
    engine::DuckingChannel voice(audio(), kVoice, kMusic, 0.3);
    // play returns the channel it used, or 0 for a refusal. The null sound must be turned away
    // before the volume is touched, since even lowering and restoring it would leave events.
    EXPECT_EQ(voice.play(nullptr), 0);
    EXPECT_DOUBLE_EQ(audio().volume(kMusic), 1.0);
    EXPECT_TRUE(volumesOf(kMusic).empty());
}

}  // namespace
