// The quiz read aloud for children who cannot read yet: each question's
// voices in order with its buttons lifting, answers that wait for no voice,
// the readings that a new question, the game's end and the setting stop, the
// speaker button, and level 3's label words.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quiz/read_aloud.h"
#include "quiz/voice_file.h"
#include "quiz_fixture.h"

namespace {

using pebbleward::kVoiceChannel;
using pebbleward::voiceFile;

// What a voice was heard with: its file, and the pieces lifted 200 ms into it.
struct Heard {
    std::string file;
    std::vector<std::string> lifted;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.file << " lifting {";
    for (const auto& id : h.lifted) *os << " " << id;
    *os << " }";
}

class ReadAloud : public QuizTest {
protected:
    struct Voice {
        double t;
        std::string file;
    };

    // The trace keeps whole milliseconds.
    std::vector<Voice> voices(double sinceMs = 0) const {
        std::vector<Voice> out;
        for (const auto& e : events("sound", std::floor(sinceMs)))
            if (e["channel"] == kVoiceChannel) out.push_back({e["t"], e["file"]});
        return out;
    }
    static std::vector<std::string> files(const std::vector<Voice>& voices) {
        std::vector<std::string> out;
        for (const auto& v : voices) out.push_back(v.file);
        return out;
    }
    bool reading() const { return rt->audio().isPlaying(kVoiceChannel); }
    double musicVolume() const { return rt->audio().volume(pebbleward::kMusicChannel); }
    void startMusic() { rt->audio().play(app->sounds.Music, {.channel = pebbleward::kMusicChannel, .loops = -1}); }
    bool lifted(const std::string& id) const { return find(id)->yScale > 1.1f; }

    // The question shown as it is read: its text in the levels that show one, then its words.
    std::vector<Heard> questionAsRead() const {
        std::vector<Heard> out;
        if (!text("question_text").empty()) out.push_back({voiceFile(text("question_text")), {}});
        for (const char* id : {"c1", "c2", "c3"}) out.push_back({voiceFile(text(std::string(id) + "_label")), {id}});
        return out;
    }

    // Runs until the reading that began at or after `sinceMs` is over, noting
    // which of `pieces` are lifted 200 ms into each voice (and that the music
    // is down then).
    std::vector<Heard> listen(double sinceMs, const std::vector<std::string>& pieces) {
        std::vector<Heard> heard;
        for (const double end = rt->nowMs() + 20000; rt->nowMs() < end; rt->stepFrame()) {
            const auto v = voices(sinceMs);
            if (!v.empty() && heard.size() + 1 == v.size() && rt->nowMs() - v.back().t >= 200) {
                heard.push_back({v.back().file, {}});
                for (const auto& id : pieces)
                    if (lifted(id)) heard.back().lifted.push_back(id);
                EXPECT_DOUBLE_EQ(musicVolume(), 0.3) << "under " << v.back().file;
            }
            if (!v.empty() && !reading() && heard.size() == v.size()) break;
        }
        return heard;
    }
};

TEST_F(ReadAloud, AQuestionIsReadAsItShowsItsTextThenItsWordsEachLiftingItsButton) {
    open(2);
    startMusic();
    untilPlay();
    const auto expected = questionAsRead();
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_FALSE(voices().empty());
    EXPECT_NEAR(voices()[0].t - shownAt, 4000, rt->frameMs()) << "read from the moment it shows";

    EXPECT_EQ(listen(shownAt, {"c1", "c2", "c3"}), expected);
    // One lowering for the whole reading, and the music back after it.
    rt->stepFrame();
    EXPECT_DOUBLE_EQ(musicVolume(), 1.0);
    std::vector<double> volumes;
    for (const auto& e : events("volume")) volumes.push_back(e["volume"]);
    EXPECT_EQ(volumes, (std::vector<double>{0.3, 1.0}));
    runFrames(*rt, 200);
    const float restY[] = {app->H - 100, app->H - 50, app->H - 100};
    for (int i = 0; i < 3; ++i) {
        const auto button = find("c" + std::to_string(i + 1));
        EXPECT_NEAR(button->yScale, 1, 1e-4);
        EXPECT_NEAR(button->y, restY[i], 1e-3) << "back at rest";
    }
}

// Level 1 reads on over the answer; in a level with answer texts the answer
// is read in place of the words left.
TEST_F(ReadAloud, AnAnswerDuringTheReadingIsJudgedAtOnceAndTheNextQuestionComesOnTime) {
    for (const int n : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(n));
        start();
        open(n);
        untilPlay();
        runFrames(*rt, 600);
        ASSERT_TRUE(reading());
        std::vector<std::string> question;
        for (const auto& line : questionAsRead()) question.push_back(line.file);
        const auto asked = picture();
        answer(true);
        const double answeredAt = rt->nowMs() - rt->frameMs();  // the touch ended a frame ago
        const auto answerRead = voiceFile(text("answer_text"));
        EXPECT_EQ(score(), 100);
        EXPECT_EQ(plays("sound/good.mp3"), 1);

        runFrames(*rt, 2000 - 2 * rt->frameMs());
        EXPECT_EQ(picture(), asked);
        const auto heard = files(voices(shownAt));
        const auto sinceAnswer = files(voices(answeredAt));
        runFrames(*rt, 2 * rt->frameMs());
        EXPECT_NE(picture(), asked) << "the next question 2000 ms after the answer";

        if (n == 1) {
            EXPECT_EQ(heard, question) << "the words read on to the last";
        } else {
            ASSERT_FALSE(sinceAnswer.empty());
            EXPECT_EQ(sinceAnswer.back(), answerRead) << "read as it shows, and read to its end";
            EXPECT_LE(sinceAnswer.size(), 2u) << "at most a word that began in the same moment";
        }
    }
}

TEST_F(ReadAloud, TheNextQuestionStopsTheReadingAtOnce) {
    open(2);
    untilPlay();
    answer(true);
    const auto asked = picture();
    runFrames(*rt, 1200);
    const double pressed = rt->nowMs();
    tap("btn_speaker");  // the question, its words and its answer: longer than the wait left
    while (picture() == asked && rt->nowMs() < pressed + 2000) rt->stepFrame();
    const double advanced = rt->nowMs() - rt->frameMs() / 2;
    ASSERT_NE(picture(), asked);

    const auto again = voices(pressed);
    const auto next = questionAsRead();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back().file, next[0].file) << "the new question's text, at once";
    EXPECT_GE(again.back().t, advanced);
    EXPECT_LT(again.size(), 6u) << "the old reading was cut short";
    EXPECT_TRUE(reading());
    runFrames(*rt, 200);
    for (const char* id : {"c1", "c2", "c3"}) EXPECT_FALSE(lifted(id)) << id << ": only words being read lift";
}

// Nothing is read once the game is over or the level is left, and the music
// comes back up.
TEST_F(ReadAloud, TheGamesEndAndLeavingStopTheReading) {
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "the time-out");
        start();
        open(1);
        startMusic();
        untilPlay();
        runFrames(*rt, home ? 1000 : 30400);
        tap("btn_speaker");
        ASSERT_TRUE(reading());
        EXPECT_DOUBLE_EQ(musicVolume(), 0.3);
        if (home)
            leave(false);
        else
            untilGameOver();
        EXPECT_FALSE(reading());
        const double over = rt->nowMs();
        runFrames(*rt, 3000);
        EXPECT_TRUE(voices(over).empty());
        EXPECT_DOUBLE_EQ(musicVolume(), 1.0);
        if (!home) {
            tap("btn_speaker");
            EXPECT_TRUE(voices(over).empty()) << "nothing to read after the game";
        }
    }
}

TEST_F(ReadAloud, WithReadAloudOffOnlyTheSpeakerButtonReads) {
    start({320, 480}, "", {{"read_aloud", "false"}});
    open(2);
    untilPlay();
    runFrames(*rt, 2000);
    EXPECT_TRUE(voices().empty());
    const double pressed = rt->nowMs();
    tap("btn_speaker");
    EXPECT_EQ(listen(pressed, {"c1", "c2", "c3"}), questionAsRead());
    const double answered = rt->nowMs();
    answer(true);
    runFrames(*rt, 1500);
    EXPECT_TRUE(voices(answered).empty()) << "the answer text is not read on its own";

    start({320, 480}, "", {{"read_aloud", "false"}});
    open(3);
    untilPlay();
    dragLabel(1, framePoint(1));
    EXPECT_TRUE(voices().empty()) << "a label picked up is not read on its own";
}

// Wherever a touch lands on a button at rest, it still lands on it lifted;
// just beside it, it still misses.
TEST_F(ReadAloud, ALiftedButtonTakesEveryTouchItWouldTakeAtRest) {
    struct Touch {
        const char* where;
        engine::Point fromCentre;
        bool judged;
    };
    const Touch touches[] = {{"its top edge", {0, -19}, true},
                             {"its bottom edge", {0, 19}, true},
                             {"its left end", {-59, 0}, true},
                             {"just below it", {0, 21}, false}};
    for (const auto& t : touches) {
        SCOPED_TRACE(t.where);
        start();
        open(1);
        untilPlay();
        runFrames(*rt, 200);
        ASSERT_TRUE(lifted("c1")) << "its word is heard";
        tapAt({app->W / 2 - 75 + t.fromCentre.x, app->H - 100 + t.fromCentre.y});
        EXPECT_EQ(plays("sound/good.mp3") + plays("sound/bad.mp3"), t.judged ? 1 : 0);
    }
}

TEST_F(ReadAloud, Level3SaysALabelsWordWhenPickedUpAndTheSpeakerTheWordsLeftToPlace) {
    const auto words =
        nlohmann::json::parse(rt->folders().read(engine::Folder::Resource, "level_3_labels.json").value_or("0"));
    ASSERT_EQ(words.size(), 14u);
    open(3);
    untilPlay();
    const double picked = rt->nowMs();
    dragLabel(2, framePoint(2));
    ASSERT_EQ(files(voices(picked)), std::vector<std::string>{voiceFile(words[1].get<std::string>())});
    EXPECT_LE(voices(picked)[0].t, picked + rt->frameMs()) << "as the finger takes it";
    runFrames(*rt, 1600);

    const double pressed = rt->nowMs();
    tap("btn_speaker");
    std::vector<std::string> labels;
    std::vector<Heard> expected;
    for (int n = 1; n <= 14; ++n) {
        labels.push_back("label_" + std::to_string(n));
        if (n != 2) expected.push_back({voiceFile(words[n - 1].get<std::string>()), {labels.back()}});
    }
    EXPECT_EQ(listen(pressed, labels), expected);
    EXPECT_FLOAT_EQ(find("label_2")->xScale, 0.8f) << "the placed label stays as it settled";
}

}  // namespace
