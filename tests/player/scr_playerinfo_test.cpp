// The profile screen on a headless runtime against the ranking service
// started for real: the form as the record fills it, what typing changes,
// saves (also of a player not registered yet, and answers that come after
// the screen was left), the camera's picture (also taken offline), and the way home. The service
// is frozen (SIGSTOP) where an answer must stay on its way.

#include "profile_fixture.h"

#include "player/profile_photo.h"

namespace profile_test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A registered player whose name, gender and age differ from what the form shows by default
// ("Mia", "M" and 5), so a field tells which of the two filled it. The cases copy it and change
// single keys.
const json kLily = {{"connected", true}, {"playername", "Lily"},  {"country", "TW"}, {"city", "Tainan"}, {"age", 6},
                    {"gender", "F"},     {"mysql_player_id", 42}, {"playerid", 42},  {"token", "t"}};

TEST_F(ProfileScreen, TheFormShowsTheRecordOrTheDevicesDefaults) {
    struct Case {
        const char* what;
        json first;  // null: the shipped record
        std::string name, country, age, gender;
        int64_t id;
    };
    // Registered, but with empty texts: the form falls back to the device's name and country and
    // keeps the stored age 6.
    json emptyTexts = kLily;
    emptyTexts.update({{"playername", ""}, {"country", ""}, {"gender", "M"}});
    json savedNotRegistered = kLily;
    // "profile_saved" makes the difference here: not connected and without an id, the player still
    // gets the stored values, while the shipped record of the case before gives "Mia", "TW" and 5.
    savedNotRegistered.update({{"connected", false}, {"profile_saved", true}, {"mysql_player_id", 0}});
    const Case cases[] = {
        {"a registered girl", kLily, "Lily", "TW", "6", "F", 42},
        {"a registered player whose name and country are empty", emptyTexts, "Mia", "TW", "6", "M", 42},
        {"never registered", nullptr, "Mia", "TW", "5", "M", 0},
        {"saved here, not registered yet", savedNotRegistered, "Lily", "TW", "6", "F", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each start, so that the null case meets no record of an earlier case and
        // falls back to the shipped one.
        std::filesystem::remove_all(documents());
        if (!c.first.is_null()) writeRecord(json::array({c.first}));
        start("", "http://127.0.0.1:9/");
        check_playerinfo(*app);
        open();
        EXPECT_EQ(fieldText("playername"), c.name);
        EXPECT_EQ(fieldText("age"), c.age);
        EXPECT_TRUE(showsText("Country:" + c.country));
        EXPECT_TRUE(switchOn(c.gender));
        // Looks at the other switch as well, since both being on would pass the line above.
        EXPECT_FALSE(switchOn(c.gender == "M" ? "F" : "M"));
        EXPECT_EQ(app->mysql_player_id, c.id);
        for (const char* label : {"Name", "Gender", "Age"}) EXPECT_TRUE(showsText(label));
    }
}

TEST_F(ProfileScreen, AnAgeBelow100ChangesTheAgeAndAnythingElseLeavesIt) {
    struct Case {
        std::string typed, shown;
        int age;
    };
    // Three outcomes: 100 stays in the field but the age remains 6, letters leave the field empty
    // and the age at 6, and 7 is taken.
    const Case cases[] = {{"100", "100", 6}, {"abc", "", 6}, {"7", "7", 7}};
    writeRecord(json::array({kLily}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        start("", "http://127.0.0.1:9/");
        check_playerinfo(*app);
        open();
        retype("age", c.typed);
        EXPECT_EQ(fieldText("age"), c.shown);
        EXPECT_EQ(app->age, c.age);
    }
}

TEST_F(ProfileScreen, ASaveStoresTheProfileSendsItAndShowsSavedAndAfterARestartSendsWithphoto2) {
    const int64_t id = registerPlayer();
    open();
    const std::string wang = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e";  // 王小明
    retype("playername", wang);
    rt->injectKey("enter", true);
    EXPECT_FALSE(rt->textInput().active()) << "the keyboard goes on submit";
    retype("age", "8");
    tap("F");
    // The photo is taken and its upload settled before the save, so that the save is the last url
    // and goes out with withphoto=1.
    tap("btn_camera");
    runFrames(*rt, 100);
    ASSERT_TRUE(settle());
    tap("btn_save");

    // Read before the answer is settled: a save stores the profile at once and does not wait for
    // the service.
    json first = record()[0];
    EXPECT_EQ(first["playername"], wang);
    EXPECT_EQ(first["age"], 8);
    EXPECT_EQ(first["gender"], "F");
    EXPECT_EQ(first["connected"], true);
    EXPECT_EQ(first["mysql_player_id"], id);
    EXPECT_EQ(urlsSent().back(), base() +
                                     "write/player_insert.php?flag=2&playername=546L5bCP5piO&country=VFc=&age=8"
                                     "&gender=F&id=" +
                                     std::to_string(id) + "&withphoto=1&token=***");
    ASSERT_TRUE(settle());
    EXPECT_THAT(alerts(), testing::ElementsAre("Saved!"));
    EXPECT_EQ(traced("alert").back()["buttons"], json::array({"Okay"}));
    EXPECT_EQ(listed(id)["playername"], wang);
    EXPECT_EQ(listed(id)["age"], 8);

    // The next start restores the profile; a save without a new photo says so.
    start();
    check_playerinfo(*app);
    open();
    EXPECT_EQ(fieldText("playername"), wang);
    tap("btn_save");
    EXPECT_THAT(urlsSent().back(), HasSubstr("&withphoto=2&"));
    ASSERT_TRUE(settle());
    EXPECT_THAT(alerts(), testing::ElementsAre("Saved!"));
}

TEST_F(ProfileScreen, ThePictureIsScaledSavedAsTheIdsPhotoUploadedAndShownInTheFrame) {
    const int64_t id = registerPlayer();
    open();
    tap("btn_camera");
    EXPECT_THAT(printed(), Contains("Start Camera Capture"));
    runFrames(*rt, 100);
    EXPECT_EQ(app->withphoto, 1);
    // 0.9 x the larger of 320 / 400 and 480 / 300: 576 x 432 units, two pixels each on this screen.
    const auto photo = documents() / photoFile(id);
    std::shared_ptr<SDL_Surface> saved(IMG_Load(photo.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(saved);
    // The larger ratio, 480 / 300 = 1.6, times 0.9 gives 1.44: 400 x 1.44 = 576 and 300 x 1.44 =
    // 432 units, doubled to 1152 x 864 pixels.
    EXPECT_EQ(saved->w, 1152);
    EXPECT_EQ(saved->h, 864);
    const auto shown = std::dynamic_pointer_cast<engine::Image>(find("photo"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->contentCentre().x, 160);
    EXPECT_EQ(shown->contentCentre().y, 110);
    EXPECT_EQ(shown->width(), 70);
    EXPECT_EQ(shown->height(), 70);
    ASSERT_TRUE(shown->region) << "its middle square, not the whole picture squeezed";
    // The stored picture is wider than high, so a square region is what keeps it undistorted in
    // the 70 x 70 frame.
    EXPECT_EQ(shown->region->width, shown->region->height);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "tmp")) << "the camera's copy is gone";

    ASSERT_TRUE(settle());
    EXPECT_THAT(printed(), Contains("upload complete!"));
    EXPECT_EQ(traced("http").back()["method"], "POST");
    EXPECT_EQ(photoStatus(id), 200);
}

// Taken where no service answers, the photo waits in the record and goes up
// at the next start that reaches the service, once.
TEST_F(ProfileScreen, APhotoTakenOfflineGoesUpAtTheNextStartThatReachesTheService) {
    // The player registers with the running service first, so that an id exists; the next start
    // then uses a port where nothing listens. The service itself goes on running, so photoStatus
    // can show 404 for the photo that did not arrive.
    const int64_t id = registerPlayer();
    start("", "http://127.0.0.1:9/");
    check_playerinfo(*app);
    open();
    tap("btn_camera");
    runFrames(*rt, 100);
    ASSERT_TRUE(settle());
    EXPECT_THAT(printed(), Contains("upload failed!"));
    EXPECT_EQ(record()[0][kPhotoPendingKey], true);
    EXPECT_EQ(photoStatus(id), 404);

    start();
    check_playerinfo(*app);
    ASSERT_TRUE(settle());
    EXPECT_THAT(printed(), Contains("upload complete!"));
    EXPECT_EQ(photoStatus(id), 200);
    // The mark is removed, not set to false, once the upload has succeeded; the third start below
    // therefore sends no photo.
    EXPECT_FALSE(record()[0].contains(kPhotoPendingKey));

    start();
    check_playerinfo(*app);
    ASSERT_TRUE(settle());
    EXPECT_THAT(urlsSent(), testing::Not(Contains(HasSubstr("playerimage"))));
}

TEST_F(ProfileScreen, APhotoTakenBeforeAnyRegistrationGotThroughGoesUpUnderTheIdOfTheNextStart) {
    start("", "http://127.0.0.1:9/");
    check_playerinfo(*app);
    ASSERT_TRUE(settle());
    open();
    tap("btn_camera");
    runFrames(*rt, 100);
    ASSERT_TRUE(settle());
    // Without an id the picture is kept under id 0. The next start registers first and then
    // uploads it under the id it got.
    EXPECT_TRUE(std::filesystem::exists(documents() / photoFile(0)));
    EXPECT_EQ(record()[0][kPhotoPendingKey], true);

    start();
    check_playerinfo(*app);
    ASSERT_TRUE(settle());
    const int64_t id = app->mysql_player_id;
    ASSERT_GT(id, 0);
    EXPECT_THAT(printed(), Contains("upload complete!"));
    EXPECT_EQ(photoStatus(id), 200);
    EXPECT_FALSE(record()[0].contains(kPhotoPendingKey));
}

TEST_F(ProfileScreen, ACancelledCaptureChangesNothing) {
    start("cancel");
    registerPlayer();
    // Counted after registering, so that the registration's request is not taken for one of the
    // cancelled capture.
    const auto before = urlsSent().size();
    open();
    tap("btn_camera");
    runFrames(*rt, 100);
    EXPECT_THAT(printed(), Contains("No Image Selected"));
    EXPECT_EQ(app->withphoto, 2);
    EXPECT_FALSE(std::filesystem::exists(documents() / photoFile(app->mysql_player_id)));
    EXPECT_EQ(urlsSent().size(), before);
    EXPECT_FALSE(find("photo"));
}

TEST_F(ProfileScreen, AnswersAfterTheScreenWasLeftShowSavedAndTouchNothingOfTheScreen) {
    const int64_t id = registerPlayer();
    open();
    // Frozen before the photo, so the upload and the save are both unanswered when the screen is
    // left.
    httptest::Frozen frozen(service.pid());
    tap("btn_camera");
    runFrames(*rt, 100);
    tap("btn_save");
    tap("btn_home");
    runFrames(*rt, 300);
    ASSERT_EQ(rt->scenes().currentName(), "scr_main");
    ASSERT_FALSE(rt->scenes().exists("scr_playerinfo"));
    EXPECT_EQ(rt->http().inFlight(), 2u) << "the upload and the save";
    EXPECT_TRUE(alerts().empty()) << "not before the answer";

    frozen.thaw();
    ASSERT_TRUE(settle());
    runFrames(*rt, 3000);  // the photo's timer too
    // The save's alert does not depend on the screen and still appears; the photo belongs to the
    // screen and must not come back.
    EXPECT_THAT(alerts(), testing::ElementsAre("Saved!"));
    EXPECT_THAT(printed(), Contains("upload complete!"));
    EXPECT_FALSE(find("photo"));
    EXPECT_EQ(photoStatus(id), 200);
}

TEST_F(ProfileScreen, AnUnregisteredSaveRegistersFirstThenSavesAndUploadsUnderTheNewId) {
    // As after a start whose registration got no answer: nothing on its way.
    app->playerinfo = json::array({{{"connected", false}, {"playername", ""}, {"age", 0}, {"mysql_player_id", 0}}});
    open();
    retype("playername", "Lily");
    retype("age", "7");
    // Holds back the registration's answer, so the state between the save and the id can be
    // checked: profile and photo stored, one registration sent.
    httptest::Frozen frozen(service.pid());
    tap("btn_camera");
    runFrames(*rt, 100);
    EXPECT_TRUE(std::filesystem::exists(documents() / photoFile(0))) << "kept until the id comes";
    tap("btn_save");
    const json saved = record()[0];
    EXPECT_NE(saved["connected"], true);
    EXPECT_EQ(saved["profile_saved"], true);
    EXPECT_EQ(saved["playername"], "Lily");
    EXPECT_THAT(urlsSent(), testing::ElementsAre(base() + "write/player_insert.php?flag=1&playername=TGlseQ=="
                                                          "&country=VFc=&age=7&gender=M&os=ANDROID"))
        << "one registration, with the profile's values, and nothing else yet";

    frozen.thaw();
    ASSERT_TRUE(settle());
    const int64_t id = app->mysql_player_id;
    ASSERT_GT(id, 0);
    const json first = record()[0];
    EXPECT_EQ(first["connected"], true);
    EXPECT_EQ(first["mysql_player_id"], id);
    EXPECT_EQ(first["playername"], "Lily");
    EXPECT_EQ(first["age"], 7);
    // The photo moves from the name for id 0 to the one for the new id, so no copy stays behind
    // under 0.
    EXPECT_FALSE(std::filesystem::exists(documents() / photoFile(0)));
    EXPECT_TRUE(std::filesystem::exists(documents() / photoFile(id)));
    const auto sent = urlsSent();
    // Upload and save are looked for anywhere in the list, so this test does not fix their order.
    EXPECT_THAT(sent, Contains(base() + "write/playerimage.php"));
    EXPECT_THAT(sent, Contains(base() +
                               "write/player_insert.php?flag=2&playername=TGlseQ==&country=VFc=&age=7"
                               "&gender=M&id=" +
                               std::to_string(id) + "&withphoto=1&token=***"));
    EXPECT_THAT(alerts(), testing::ElementsAre("Saved!"));
    EXPECT_THAT(printed(), Contains("upload complete!"));
    EXPECT_EQ(listed(id)["playername"], "Lily");
    EXPECT_EQ(photoStatus(id), 200);
    EXPECT_TRUE(find("photo")) << "the upload's answer shows the photo under its new name";
}

TEST_F(ProfileScreen, HomeAndTheBackKeyPlayTheTapAndLeaveForTheMainMenu) {
    // The button and the back key must do the same: leave the screen, remove it and play one
    // sound. Each way gets its own start, so the count of sounds begins at 0.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        start("", "http://127.0.0.1:9/");
        open();
        if (backKey)
            rt->injectKey("back", true);
        else
            tap("btn_home");
        runFrames(*rt, 300);
        EXPECT_EQ(rt->scenes().currentName(), "scr_main");
        EXPECT_FALSE(rt->scenes().exists("scr_playerinfo"));
        EXPECT_EQ(traced("sound").size(), 1u);
    }
}

}  // namespace
}  // namespace profile_test
