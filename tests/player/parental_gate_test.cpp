// The parents' delete button of the profile screen against the ranking
// service started for real: a hold of three seconds and the right sum delete
// the player on the service and here; anything less deletes nothing, and
// neither does a delete the service refuses.

#include "profile_fixture.h"

#include "player/profile_photo.h"
#include "player/ranking_cache.h"
#include "shell/utility.h"

namespace profile_test {
namespace {

using testing::Contains;

class ParentalGate : public ProfileScreen {
protected:
    // A registered player with a photo, on the profile screen.
    void SetUp() override {
        // The order matters: the photo is stored under the player's id, so registration comes
        // before the camera. The final check proves that the photo reached the service, so a 404
        // later can only mean that it was deleted.
        id = registerPlayer();
        open();
        tap("btn_camera");
        runFrames(*rt, 100);
        ASSERT_TRUE(settle());
        ASSERT_EQ(photoStatus(id), 200);
    }

    // Keeps the finger down for ms of simulated time. The tests use 2500 and 3100 to fall on
    // either side of the three seconds.
    void hold(double ms) {
        const engine::Point at = find("btn_delete_player")->contentCentre();
        rt->injectTouch(engine::TouchPhase::Began, 1, at);
        runFrames(*rt, ms);
        rt->injectTouch(engine::TouchPhase::Ended, 1, at);
        rt->stepFrame();
    }
    // The sum's answer: "7 + 5 =" gives 12.
    int rightAnswer() const {
        auto sum = std::dynamic_pointer_cast<engine::Text>(find("parental_sum"));
        int a = 0, b = 0;
        // Both numbers must be read. If the sum is missing the check fails but does not stop the
        // test, and the answer returned is 0.
        EXPECT_TRUE(sum && std::sscanf(sum->text().c_str(), "%d + %d =", &a, &b) == 2);
        return a + b;
    }
    // Needs the gate open with its field holding the keyboard, since typed text is injected
    // without naming a field.
    void answer(int n) {
        rt->injectText({engine::TextEdit::Kind::Typed, std::to_string(n)});
        tap("parental_confirm");
        runFrames(*rt, 100);
    }
    // Looks at every place a deletion would touch: the record on disk, the id in memory, the local
    // photo, and the service's list and photo.
    void expectAllKept() {
        EXPECT_FALSE(find("parental_gate"));
        EXPECT_EQ(record()[0]["connected"], true);
        EXPECT_EQ(app->mysql_player_id, id);
        EXPECT_TRUE(std::filesystem::exists(documents() / photoFile(id)));
        EXPECT_FALSE(listed(id).is_null());
        EXPECT_EQ(photoStatus(id), 200);
        EXPECT_EQ(rt->scenes().currentName(), "scr_playerinfo");
    }

    int64_t id = 0;
};

TEST_F(ParentalGate, AShortHoldAWrongSumOrCancelDeleteNothing) {
    hold(2500);
    EXPECT_FALSE(find("parental_gate")) << "let go before three seconds";

    hold(3100);
    ASSERT_TRUE(find("parental_gate"));
    EXPECT_TRUE(rt->textInput().active()) << "the answer's field has the keyboard";
    answer(rightAnswer() + 1);
    expectAllKept();

    hold(3100);
    tap("parental_cancel");
    expectAllKept();
    // Not even a request may have gone out, so a deletion that was tried and failed would be
    // caught too.
    EXPECT_THAT(urlsSent(), testing::Not(Contains(testing::HasSubstr("player_delete"))));
}

TEST_F(ParentalGate, TheRightSumDeletesThePlayerOnTheServiceAndThenHere) {
    // A second row with a different id shows that only the deleted player's row is taken out of
    // the stored leaderboard.
    const json otherRow = {{"id", id + 1}, {"playername", "Leo"}};
    save_jsonFile(rt->folders(), json::array({{{"id", id}, {"playername", "Mia"}}, otherRow}), kRankingFile,
                  engine::Folder::Documents);
    hold(3100);
    {
        // While the service is frozen it cannot answer, which holds the app between sending the
        // request and learning the result. The block must end before settle(), or the answer being
        // waited for could not come.
        httptest::Frozen frozen(service.pid());
        answer(rightAnswer());
        EXPECT_EQ(urlsSent().back(), base() + "write/player_delete.php?id=" + std::to_string(id) + "&token=***");
        EXPECT_TRUE(std::filesystem::exists(documents() / photoFile(id))) << "kept until the service has deleted it";
        EXPECT_EQ(record()[0]["connected"], true);
    }
    ASSERT_TRUE(settle());
    runFrames(*rt, 300);

    EXPECT_TRUE(listed(id).is_null());
    EXPECT_EQ(photoStatus(id), 404);
    EXPECT_FALSE(std::filesystem::exists(documents() / photoFile(id)));
    // The local record is expected to return to the shipped file's content, not to vanish or keep
    // some of the old fields.
    const json shipped = json::parse(httptest::readFile(std::filesystem::path(PEBBLEWARD_ASSETS_DIR) / kPlayerFile));
    EXPECT_EQ(record(), shipped);
    EXPECT_EQ(app->mysql_player_id, 0);
    EXPECT_EQ(app->playername, std::nullopt);
    EXPECT_EQ(json::parse(*jsonFile(rt->folders(), kRankingFile, engine::Folder::Documents)), json::array({otherRow}))
        << "the stored leaderboard shows the child no more";
    EXPECT_THAT(alerts(), testing::ElementsAre("Deleted."));
    EXPECT_EQ(rt->scenes().currentName(), "scr_main");

    // The next start registers afresh.
    start();
    check_playerinfo(*app);
    ASSERT_TRUE(settle());
    // start() built a new App on the same documents folder, so a higher id proves a new
    // registration and not a restored one.
    EXPECT_GT(app->mysql_player_id, id);
}

TEST_F(ParentalGate, ADeleteTheServiceRefusesSaysSoAndKeepsEverything) {
    // Changed in memory after registering, so the token sent with the deletion is no longer the
    // one the service issued. The record on disk is untouched.
    app->playerinfo[0]["token"] = std::string(64, '0');
    hold(3100);
    answer(rightAnswer());
    ASSERT_TRUE(settle());
    EXPECT_THAT(printed(), Contains("Network error!"));
    EXPECT_THAT(alerts(), testing::ElementsAre("Not deleted. Please try again later."));
    expectAllKept();
}

}  // namespace
}  // namespace profile_test
