// The level map on a headless runtime: the cards as the progress file has
// them, dragging and snapping the row, taps that enter a level, the buttons
// and the totals each visit reports.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "headless_runtime.h"
#include "quiz/level_progress.h"
#include "quiz/quiz_scenes.h"
#include "shell/app.h"

using namespace pebbleward;
using engine::TouchPhase;
using nlohmann::json;

namespace {

constexpr float kRowY = 240;  // H/2 on 320 x 480

// Runs the map against a real progress file and the trace. The numbers in the tests follow from
// its layout: cards are 160 units apart, and the snap point is the middle of the screen at x =
// 160, where card 1 stands on opening.
class LevelMap : public ::testing::Test {
protected:
    void SetUp() override {
        // The same size as the runtime's content below; the expected card positions depend on it.
        app.W = 320;
        app.H = 480;
        app.sounds.load(rt->audio());
        registerQuizScenes(app);
        // Where the map leads, until those screens exist.
        std::vector<std::string> targets = {"scr_main", "scr_ranklist", "scr_playerinfo"};
        for (int n = 1; n <= kLevelCount; ++n) targets.push_back("level_" + std::to_string(n));
        for (const auto& name : targets) rt->scenes().add(name, [] { return std::make_unique<engine::Scene>(); });
    }

    // The map on a progress file in which these levels are unlocked.
    void open(const std::set<int>& unlocked = {1}, const std::vector<int>& highscores = {}) {
        json levels = json::array();
        for (int n = 1; n <= kLevelCount; ++n) {
            // Levels past the end of the list get a best score of 0, so {700, 650} gives scores to
            // levels 1 and 2 only.
            const int best = static_cast<size_t>(n) <= highscores.size() ? highscores[n - 1] : 0;
            levels.push_back({{"complete", unlocked.count(n) > 0}, {"highscore", best}, {"score", best}, {"star", 0}});
        }
        // The stream is a temporary and closes here, so the file is complete before reopen()
        // builds a map from it.
        std::ofstream(rt->folders().root(engine::Folder::Documents) / kLevelsFile) << levels.dump();
        reopen();
    }
    // A fresh map, as every visit makes one.
    void reopen() {
        // Removing the old scene first makes gotoScene build a new map, which reads the progress
        // again.
        rt->scenes().removeScene("scene_wordpower");
        rt->scenes().gotoScene("scene_wordpower");
        runFrames(*rt, 100);
    }

    // Looks only at the direct children of each layer, and each layer has to be a group. The
    // result is null once the map is gone, so card() and lockShown() may only be used while it is
    // open.
    std::shared_ptr<engine::DisplayObject> find(const std::string& id) const {
        for (const auto& layer : rt->appLayer().children())
            for (const auto& obj : std::dynamic_pointer_cast<engine::Group>(layer)->children())
                if (obj->id == id && !obj->removed()) return obj;
        return nullptr;
    }
    std::shared_ptr<engine::DisplayObject> card(int n) const { return find("card_" + std::to_string(n)); }
    std::vector<float> cardXs() const {
        std::vector<float> xs;
        for (int n = 1; n <= kLevelCount; ++n) xs.push_back(card(n)->x);
        return xs;
    }
    // Bright means an alpha of exactly 1; a card at any lower value counts as dimmed.
    std::set<int> brightCards() const {
        std::set<int> bright;
        for (int n = 1; n <= kLevelCount; ++n)
            if (card(n)->alpha == 1) bright.insert(n);
        return bright;
    }
    bool lockShown() const { return find("lock")->visible; }
    // After the map has been left this must be 0, which shows that it took its cards, buttons and
    // lock with it.
    size_t objectsOnTheLayers() const {
        size_t count = 0;
        for (const auto& layer : rt->appLayer().children())
            count += std::dynamic_pointer_cast<engine::Group>(layer)->numChildren();
        return count;
    }

    // One finger: down at `from`, a frame and a move for each step, up at the last point.
    void drag(engine::Point from, float dx, float dy = 0, int steps = 6) {
        rt->injectTouch(TouchPhase::Began, 1, from);
        // The last move lands on the end point, so the finger lifts where it already is. No frame
        // runs after the lift: callers see the row as it was released and must run frames for a
        // slide or a scene change.
        for (int i = 1; i <= steps; ++i) {
            rt->stepFrame();
            rt->injectTouch(TouchPhase::Moved, 1, {from.x + dx * i / steps, from.y + dy * i / steps});
        }
        rt->injectTouch(TouchPhase::Ended, 1, {from.x + dx, from.y + dy});
    }
    // A drag over no distance in one step, so even a tap sends a move between its beginning and
    // its end.
    void tapAt(engine::Point at) { drag(at, 0, 0, 1); }

    // Covers the whole trace since the runtime was made, as do tapSounds() and reports(); tests
    // that need only the new entries note the count first.
    std::vector<std::string> printed() const {
        std::vector<std::string> lines;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == "print") lines.push_back(e["text"]);
        return lines;
    }
    size_t tapSounds() const {
        size_t count = 0;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == "sound" && e["file"] == "sound/tapsound.mp3") ++count;
        return count;
    }
    // The urls of the totals the map sent to the ranking service.
    std::vector<std::string> reports() const {
        std::vector<std::string> urls;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == "http" && e["url"].get<std::string>().find("flag=3") != std::string::npos)
                urls.push_back(e["url"]);
        return urls;
    }

    // Nothing listens on the discard port: a report that goes out fails at once.
    std::unique_ptr<engine::Runtime> rt =
        makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "320x480", {{"server", "http://127.0.0.1:9/"}});
    // Built on the runtime, so it has to stay declared after rt.
    App app{*rt};
};

TEST_F(LevelMap, CardsStandInARowBrightOnlyWhenUnlockedAtTheSnapPoint) {
    struct Case {
        std::set<int> unlocked;
        std::set<int> bright;
    };
    // With levels 2 and 3 unlocked nothing is bright, because card 1 at the snap point is locked;
    // with all nine unlocked only card 1 is, because the others stand away from that point.
    for (const Case& c : {Case{{1}, {1}}, Case{{2, 3}, {}}, Case{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1}}}) {
        open(c.unlocked);
        EXPECT_EQ(brightCards(), c.bright);
        for (int n = 1; n <= kLevelCount; ++n) {
            EXPECT_FLOAT_EQ(card(n)->x, 160.0f * n);
            EXPECT_FLOAT_EQ(card(n)->y, kRowY);
        }
        EXPECT_FALSE(lockShown());
    }
}

TEST_F(LevelMap, TouchingALockedCardShowsTheLockAndItsTapDoesNothing) {
    open({1});
    const auto printsBefore = printed().size();
    tapAt({300, kRowY});  // card 2, at the right edge
    EXPECT_TRUE(lockShown());
    runFrames(*rt, 200);
    EXPECT_EQ(rt->scenes().currentName(), "scene_wordpower");
    EXPECT_EQ(tapSounds(), 0u);
    const auto lines = printed();
    // Exactly the three phases and no "select_level" line: the tap was seen but chose nothing.
    EXPECT_THAT(std::vector(lines.begin() + static_cast<long>(printsBefore), lines.end()),
                testing::ElementsAre("event.phase:began", "event.phase:moved", "event.phase:ended"));
    EXPECT_EQ(app.select_level, 1);

    rt->injectTouch(TouchPhase::Began, 1, {160, kRowY});  // card 1: unlocked
    EXPECT_FALSE(lockShown());
}

// Card 1 opens at 160, so its place at release is 160 + dx; its place at rest is where the slide
// leaves it.
struct DragCase {
    const char* name;
    float dx;
    std::set<int> brightOnRelease;
    float card1AtRelease;
    float card1AtRest;
};

// The window's left edge is at x = 60. A drag of -90 puts card 1 at 70 and card 2 at 230, both
// inside; card 2 snaps to 160 and card 1 ends at 0. A drag of -100 puts card 1 at 60, just
// outside. A drag of -1400 leaves card 9 at 40, outside too, yet the last card comes back to 160,
// which puts card 1 at 160 - 1280.
TEST_F(LevelMap, TheRowFollowsTheFingerSidewaysAndSnapsACardToTheMiddle) {
    const DragCase cases[] = {
        {"one card width left: nothing moves, card 2 is bright", -160, {2}, 0, 0},
        {"two cards in the window: the higher one snaps, both stay bright", -90, {1, 2}, 70, 0},
        {"a card on the window's edge is outside it", -100, {2}, 60, 0},
        {"a short drag right comes back", 50, {1}, 210, 160},
        {"past the first card: card 1 comes back", 200, {1}, 360, 160},
        {"past the last card: card 9 comes back", -1400, {9}, -1240, 160 - 1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open({1});
        // The 30 units downwards are more than a tap allows, and they let the check of card 5's y
        // below show that the row moves only sideways.
        drag({160, kRowY}, c.dx, 30);
        EXPECT_EQ(brightCards(), c.brightOnRelease);
        // Read before another frame runs, so the slide has not moved the row yet.
        EXPECT_FLOAT_EQ(card(1)->x, c.card1AtRelease);
        runFrames(*rt, 250);
        const auto xs = cardXs();
        EXPECT_FLOAT_EQ(xs[0], c.card1AtRest);
        // An even spacing shows that the cards slid as one row.
        for (int n = 2; n <= kLevelCount; ++n) EXPECT_FLOAT_EQ(xs[n - 1] - xs[n - 2], 160) << "card " << n;
        EXPECT_FLOAT_EQ(card(5)->y, kRowY);
        EXPECT_EQ(brightCards(), c.brightOnRelease);  // not recomputed after the slide
        EXPECT_EQ(rt->scenes().currentName(), "scene_wordpower");
    }
}

// Only level 1 is unlocked, yet card 2 turns bright as it enters the window: dragging goes by
// position alone, unlike the opening of the map. The finger stays down throughout, so no snap
// takes part.
TEST_F(LevelMap, ALockedCardInTheWindowIsBrightWhileDragged) {
    open({1});
    rt->injectTouch(TouchPhase::Began, 1, {160, kRowY});
    rt->stepFrame();
    rt->injectTouch(TouchPhase::Moved, 1, {30, kRowY});  // card 2 at 190
    EXPECT_EQ(brightCards(), std::set<int>{2});
    rt->injectTouch(TouchPhase::Moved, 1, {150, kRowY});  // card 1 at 150, card 2 at 310
    EXPECT_EQ(brightCards(), std::set<int>{1});
}

TEST_F(LevelMap, ATouchThatEndsWithinTenUnitsEntersTheLevel) {
    struct Case {
        float moved;
        bool enters;
    };
    // The touch that must not enter comes first. Prints and sounds add up over both rounds, so a
    // tap that entered in the first round would break the count of 0 expected for the other.
    for (const Case& c : {Case{11, false}, Case{10, true}}) {
        SCOPED_TRACE(c.moved);
        open({1});
        // Moves straight down, so the row stays in place and only the distance decides: 10 still
        // counts as a tap, 11 does not.
        drag({160, kRowY}, 0, c.moved);
        runFrames(*rt, 200);
        const auto lines = printed();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "select_level = 1"), c.enters ? 1 : 0);
        EXPECT_EQ(rt->scenes().currentName(), c.enters ? "level_1" : "scene_wordpower");
        if (c.enters) {
            EXPECT_EQ(tapSounds(), 1u);
            EXPECT_FALSE(rt->scenes().exists("scene_wordpower"));
            EXPECT_EQ(objectsOnTheLayers(), 0u);
        }
    }
}

TEST_F(LevelMap, ATouchThatBeganBeforeTheMapIsNoTapOnACard) {
    // The finger goes down before the map exists and lifts over card 1, which is unlocked and in
    // the middle. Without its own beginning on the card, that end must not enter the level.
    rt->injectTouch(TouchPhase::Began, 1, {160, kRowY});  // where the main menu's champion button was
    open({1});
    rt->injectTouch(TouchPhase::Ended, 1, {160, kRowY});
    runFrames(*rt, 200);
    EXPECT_EQ(rt->scenes().currentName(), "scene_wordpower");
    EXPECT_FLOAT_EQ(card(1)->x, 160);
}

TEST_F(LevelMap, TheTappedCardNamesTheLevel) {
    open({1, 2, 3});
    // Card 3 opens at 480, so moving the row by -320 brings it to 160, where the tap below lands.
    drag({160, kRowY}, -320);  // card 3 at the snap point
    runFrames(*rt, 250);
    tapAt({160, kRowY});
    runFrames(*rt, 200);
    EXPECT_EQ(app.select_level, 3);
    EXPECT_EQ(printed().back(), "select_level = 3");
    EXPECT_EQ(rt->scenes().currentName(), "level_3");
}

TEST_F(LevelMap, ButtonsAndTheBackKeyLeaveWithNoLockBehind) {
    struct Case {
        const char* button;  // none: the back key
        const char* opens;
    };
    for (const Case& c : {Case{"btn_ranklist", "scr_ranklist"}, Case{"btn_player", "scr_playerinfo"},
                          Case{"btn_home", "scr_main"}, Case{nullptr, "scr_main"}}) {
        SCOPED_TRACE(c.opens);
        open({1});
        // Touching locked card 2 brings up the lock first, so that each way out has one to clear
        // away.
        tapAt({300, kRowY});
        ASSERT_TRUE(lockShown());
        // Counted after the touch on the card, so the one extra sound expected at the end belongs
        // to leaving.
        const auto sounds = tapSounds();
        if (c.button) {
            tapAt(find(c.button)->contentCentre());
        } else {
            rt->injectKey("back", true);
            rt->injectKey("back", false);
        }
        runFrames(*rt, 200);
        EXPECT_EQ(rt->scenes().currentName(), c.opens);
        EXPECT_FALSE(rt->scenes().exists("scene_wordpower"));
        EXPECT_EQ(objectsOnTheLayers(), 0u);
        EXPECT_EQ(tapSounds(), sounds + 1);
    }
}

TEST_F(LevelMap, EachVisitReportsTheSameTotalsTwice) {
    app.mysql_player_id = 42;
    open({1, 2, 3}, {700, 650});
    // 700 + 650 is 1350. Level 3 is unlocked without a score, so it raises the level reached but
    // not the sum.
    EXPECT_EQ(app.total_score, 1350);
    EXPECT_EQ(app.level_reached, 3);
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(sent[0],
              "http://127.0.0.1:9/write/player_insert.php?flag=3&total_score=1350&level_reached=3&id=42&token=***");
}

TEST_F(LevelMap, ALevelWonInBetweenIsOpenOnTheNextVisit) {
    open({1});
    tapAt({160, kRowY});
    runFrames(*rt, 200);
    ASSERT_EQ(rt->scenes().currentName(), "level_1");
    // The tap on card 1 has set select_level to 1, so this saves a win of level 1 and opens level
    // 2.
    save_score_data(app, 800);

    // Not open(), which would write a new progress file over the win just saved.
    reopen();
    EXPECT_EQ(app.total_score, 800);
    EXPECT_EQ(app.level_reached, 2);
    rt->injectTouch(TouchPhase::Began, 1, {300, kRowY});
    // Checked while the finger is still down on card 2, since lifting it enters the level and
    // takes the lock away with the map.
    EXPECT_FALSE(lockShown());
    rt->stepFrame();
    rt->injectTouch(TouchPhase::Ended, 1, {300, kRowY});
    runFrames(*rt, 200);
    EXPECT_EQ(rt->scenes().currentName(), "level_2");
}

}  // namespace
