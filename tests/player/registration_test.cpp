// The player bootstrap, the registration answer and the map's totals on a
// headless runtime, against the ranking service started for real on a free
// loopback port. The service is frozen (SIGSTOP) where a test needs an answer
// to stay on its way. Every wait is bounded.

#include <gmock/gmock.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "find_by_id.h"
#include "headless_runtime.h"
#include "player/player_record.h"
#include "player/profile_form.h"
#include "player/ranking_client.h"
#include "player/registration.h"
#include "quiz/level_progress.h"
#include "quiz/quiz_scenes.h"
#include "quiz/report_totals.h"
#include "service_process.h"
#include "shell/app.h"
#include "shell/myapp.h"

using namespace pebbleward;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// The name is UTF-8 written as bytes, and the space after \x84 also ends that escape. It counts 12
// bytes, 4 for "Mia ", 3 for the Chinese character and 5 for " iPad", so its Base64 in the
// registration url is 16 letters with no padding.
const std::string kDeviceName = "Mia \xe7\x9a\x84 iPad";  // Mia 的 iPad

// The discard port, where nothing listens: a start without network.
const std::string kNoService = "http://127.0.0.1:9/";

// A runtime on `documents` (a fresh folder when empty), its device an Android
// phone named kDeviceName in Taiwan, its service at `server`.
std::unique_ptr<engine::Runtime> phone(const std::string& server, const std::filesystem::path& documents = {}) {
    std::map<std::string, std::string> settings{{"server", server},
                                                {"device_name", kDeviceName},
                                                {"locale", "zh_TW"},
                                                {"language", "zh"},
                                                {"platform", "Android"}};
    // The key is left out when no folder was asked for, which gives a fresh one. Passing the
    // folder of an earlier phone makes the new one start on its stored files, as after a restart.
    if (!documents.empty()) settings["documents"] = documents.string();
    return makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "640x960", settings);
}

// Each test gets its own service process, runtime and app, so ids, lists and records don't carry
// over. check_playerinfo is not called here: a test first prepares the record or freezes the
// service where it needs to, and then starts the player itself.
class Player : public ::testing::Test {
protected:
    // The tag goes out as the "os" value of a registration. An App made inside a test does not
    // pass through here, so a test that lets one register sets the tag itself.
    void SetUp() override {
        app.platformTag = platformTagFor(rt->device().platform);
        app.W = 320;
        app.H = 480;
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(service.port()) + "/"; }
    std::filesystem::path documents() const { return rt->folders().root(engine::Folder::Documents); }
    json record() const { return json::parse(httptest::readFile(documents() / kPlayerFile)); }
    void writeRecord(const json& content) const {
        std::filesystem::create_directories(documents());
        std::ofstream(documents() / kPlayerFile) << content.dump();
    }

    bool settle() { return settleNetwork(*rt); }
    void framesFor(std::chrono::milliseconds span) { framesForRealTime(*rt, span); }

    std::vector<json> traced(const std::string& ev) const {
        std::vector<json> found;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }
    std::vector<std::string> texts(const std::string& ev) const {
        std::vector<std::string> found;
        for (const auto& e : traced(ev)) found.push_back(e["text"]);
        return found;
    }
    std::vector<std::string> urlsSent() const {
        std::vector<std::string> urls;
        for (const auto& e : traced("http")) urls.push_back(e["url"]);
        return urls;
    }
    // The service's list of everyone, read on a connection of the test's own.
    json everyone() const {
        // Needs a running service: while a test holds it frozen no answer can come, so ask after
        // the thaw.
        const auto a = httptest::get(service.port(), "/write/ranking_all.php?");
        EXPECT_EQ(a.status, 200);
        return json::parse(a.body);
    }
    json listed(int64_t id) const {
        for (const auto& p : everyone())
            if (p["id"] == id) return p;
        // An unknown id gives a null json. Indexed directly, as in listed(id)["age"], it yields
        // null again, so the comparison fails and the test goes on.
        return nullptr;
    }

    // The order of these three matters: the runtime's settings need the port of the running
    // service, and the app is built on the runtime. Destruction runs the other way, so the app
    // goes first and the service last.
    httptest::ServerProcess service;
    std::unique_ptr<engine::Runtime> rt = phone(base());
    App app{*rt};
};

TEST_F(Player, AFirstStartRegistersTheDevicesNameAndCountryAndKeepsTheIdAndToken) {
    // Without a registered record the fields are filled from the device at once and the request
    // goes out. The id is still 0 here, since it comes with the answer that settle() waits for.
    check_playerinfo(app);
    EXPECT_EQ(app.playername, kDeviceName);
    EXPECT_EQ(app.country, "TW");
    EXPECT_EQ(app.gender, "M");
    EXPECT_EQ(app.age, 0);
    EXPECT_EQ(app.mysql_player_id, 0) << "until the answer comes";
    EXPECT_THAT(urlsSent(), testing::ElementsAre(base() + "write/player_insert.php?flag=1&playername=TWlhIOeahCBpUGFk"
                                                          "&country=VFc=&age=0&gender=M&os=ANDROID"));

    ASSERT_TRUE(settle());
    ASSERT_GT(app.mysql_player_id, 0);
    const int64_t id = app.mysql_player_id;
    EXPECT_THAT(texts("print"), testing::ElementsAre("mysql_player_id:" + std::to_string(id)));
    const json first = record()[0];
    EXPECT_EQ(first["connected"], true);
    // A json comparison treats 42 and 42.0 as equal, so the type needs a check of its own.
    EXPECT_TRUE(first["mysql_player_id"].is_number_integer());
    EXPECT_EQ(first["mysql_player_id"], id);
    EXPECT_EQ(first["playerid"], id);
    EXPECT_EQ(first["playername"], kDeviceName);
    EXPECT_EQ(first["country"], "TW");
    EXPECT_EQ(first["gender"], "M");
    EXPECT_EQ(first["age"], 0);
    EXPECT_EQ(first["city"], "") << "carried through from the shipped record";
    EXPECT_THAT(first["token"].get<std::string>(), testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_EQ(record(), app.playerinfo);

    const json kept = listed(id);
    // Stops here for a missing player, because indexing a constant null json by key is not
    // defined.
    ASSERT_FALSE(kept.is_null());
    EXPECT_EQ(kept["playername"], kDeviceName);
    EXPECT_EQ(kept["country"], "TW");
    EXPECT_EQ(kept["age"], 0);
}

TEST_F(Player, AReturningPlayerIsRestoredAndNothingIsSentOrWritten) {
    // The key "favourite" and the second entry show that a start leaves alone what it does not
    // use. With "connected" true and an id present there is nothing to register.
    const json stored = json::array({{{"connected", true},
                                      {"playername", "Lily"},
                                      {"country", ""},
                                      {"city", "Tainan"},
                                      {"age", 7},
                                      {"gender", "F"},
                                      {"mysql_player_id", 42},
                                      {"playerid", 42},
                                      {"token", "t"},
                                      {"favourite", "owl"}},
                                     {{"second", true}}});
    writeRecord(stored);
    check_playerinfo(app);
    framesFor(50ms);
    EXPECT_EQ(app.playername, "Lily");
    EXPECT_EQ(app.country, "") << "an empty country stays empty here";
    EXPECT_EQ(app.city, "Tainan");
    EXPECT_EQ(app.age, 7);
    EXPECT_EQ(app.gender, "F");
    EXPECT_EQ(app.mysql_player_id, 42);
    EXPECT_EQ(app.playerid, 42);
    EXPECT_EQ(app.playerinfo, stored);
    EXPECT_TRUE(traced("http").empty());
    EXPECT_TRUE(traced("write").empty());
    EXPECT_EQ(record(), stored);
}

TEST(PlayerAnswer, OnlyAWholeIdRegistersAndWhatTheRecordHeldBesideIsKept) {
    struct Case {
        const char* what;
        engine::HttpAnswer answer;
        std::optional<int64_t> id;
        std::vector<std::string> logged;
    };
    // An empty token leaves the header out altogether, which makes the case of an answer without
    // one; the other cases carry "secret".
    const auto answer = [](bool isError, int status, std::string body, std::string token = "secret") {
        engine::HttpAnswer a;
        a.isError = isError;
        a.status = status;
        a.body = std::move(body);
        if (!token.empty()) a.headers["player-token"] = token;
        return a;
    };
    // An answer counts when it is no error and its body is a whole number above 0; a line end
    // after the number is accepted. An error is turned down whatever its body, so "42" with status
    // 500 registers nobody and logs nothing. For text that is no id the log quotes the first line:
    // "hello\nworld" appears as "hello".
    const Case cases[] = {
        {"the id", answer(false, 200, "42"), 42, {}},
        {"the id on a line of its own", answer(false, 200, "42\n"), 42, {}},
        {"no token",
         answer(false, 200, "42", ""),
         42,
         {"the registration answer carries no Player-Token: the service will refuse this player's writes"}},
        {"no answer", answer(true, 0, ""), std::nullopt, {}},
        {"a refusal with a number in it", answer(true, 500, "42"), std::nullopt, {}},
        {"text",
         answer(false, 200, "hello\nworld"),
         std::nullopt,
         {"the registration answer is not a player id: \"hello\""}},
        {"nothing", answer(false, 200, ""), std::nullopt, {"the registration answer is not a player id: \"\""}},
        {"id 0", answer(false, 200, "0"), std::nullopt, {"the registration answer is not a player id: \"0\""}},
        {"a negative id",
         answer(false, 200, "-3"),
         std::nullopt,
         {"the registration answer is not a player id: \"-3\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto rt = phone(kNoService);
        App app{*rt};
        const json before = json::array({{{"connected", false},
                                          {"playername", ""},
                                          {"country", ""},
                                          {"city", ""},
                                          {"age", 0},
                                          {"gender", "M"},
                                          {"mysql_player_id", 0},
                                          {"playerid", 0},
                                          {"favourite", "owl"}},
                                         {{"second", true}}});
        app.playerinfo = before;
        app.playername = "Mia";
        app.country = "TW";
        app.age = 0;
        applyRegistrationAnswer(app, c.answer);

        std::vector<std::string> printed, logged;
        for (const auto& e : rt->trace().events()) {
            if (e["ev"] == "print") printed.push_back(e["text"]);
            if (e["ev"] == "log") logged.push_back(e["text"]);
        }
        EXPECT_EQ(logged, c.logged);
        const auto file = rt->folders().read(engine::Folder::Documents, kPlayerFile);
        // A turned-down answer leaves the id and the record as they were and writes no file, so
        // the next start still finds the player unregistered.
        if (!c.id) {
            EXPECT_THAT(printed, testing::ElementsAre("Network error!"));
            EXPECT_EQ(app.mysql_player_id, 0);
            EXPECT_EQ(app.playerinfo, before);
            EXPECT_FALSE(file) << "nothing is stored";
            continue;
        }
        EXPECT_THAT(printed, testing::ElementsAre("mysql_player_id:" + std::to_string(*c.id)));
        EXPECT_EQ(app.mysql_player_id, *c.id);
        ASSERT_TRUE(file);
        json expected = before;
        // update() replaces these keys and keeps the others, so "city", "favourite" and the second
        // entry must come through. A missing token does not stop the registration: the record then
        // holds what header() gives for an absent header.
        expected[0].update({{"connected", true},
                            {"mysql_player_id", *c.id},
                            {"playerid", *c.id},
                            {"playername", "Mia"},
                            {"country", "TW"},
                            {"token", c.answer.header("player-token")}});
        EXPECT_EQ(json::parse(*file), expected);
        EXPECT_EQ(app.playerinfo, expected);
    }
}

TEST_F(Player, AProfileSavedWhileTheRegistrationIsOnItsWayIsKeptAndSentUnderTheNewId) {
    // Frozen before the start, so the registration is sent but its answer can't come until thaw().
    // That holds open the gap in which the profile is saved.
    httptest::Frozen frozen(service.pid());
    check_playerinfo(app);
    framesFor(100ms);
    ASSERT_EQ(rt->http().inFlight(), 1u);

    // Meanwhile the child saves on the profile screen.
    app.playername = "Lily";
    app.age = 7;
    app.gender = "F";
    // Without an id the save is stored but not sent. It also finds a registration already out and
    // starts no second one, which could make two players of one child.
    saveProfile(app);
    EXPECT_EQ(rt->http().inFlight(), 1u) << "no second registration";
    EXPECT_NE(record()[0]["connected"], true) << "not registered before the id comes";
    EXPECT_EQ(record()[0]["playername"], "Lily");

    frozen.thaw();
    // Settling covers two requests in turn: the registration, which went out with the device's
    // name and age 0, and then the save of the newer profile, which needs the id from that answer.
    ASSERT_TRUE(settle());
    const int64_t id = app.mysql_player_id;
    ASSERT_GT(id, 0);
    const json first = record()[0];
    EXPECT_EQ(first["connected"], true);
    EXPECT_EQ(first["mysql_player_id"], id);
    EXPECT_EQ(first["playerid"], id);
    EXPECT_THAT(first["token"].get<std::string>(), testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_EQ(first["playername"], "Lily");
    EXPECT_EQ(first["age"], 7) << "the saved age is not reset to 0";
    EXPECT_EQ(first["gender"], "F");
    EXPECT_EQ(first["country"], "TW");
    // "Lily" is 4 bytes, a triple and one left over, hence "TGlseQ==". The token shows as "***"
    // because the trace masks it, so this url can't tell which token was sent.
    EXPECT_EQ(urlsSent().back(), base() +
                                     "write/player_insert.php?flag=2&playername=TGlseQ==&country=VFc=&age=7"
                                     "&gender=F&id=" +
                                     std::to_string(id) + "&withphoto=2&token=***");
    EXPECT_EQ(listed(id)["playername"], "Lily");
    EXPECT_EQ(listed(id)["age"], 7);
}

TEST_F(Player, AProfileSavedWhileNoRegistrationGotThroughIsWhatTheNextStartRegisters) {
    // Taken from the fixture's runtime so that the offline phone below works in the same folder,
    // and the fixture's app can then play the next start on it.
    const auto documents = this->documents();
    {
        auto offline = phone(kNoService, documents);
        App first{*offline};
        first.platformTag = "ANDROID";
        check_playerinfo(first);
        // Lets the registration fail before the save. Without this the save would meet one still
        // on its way, which is the case of the test before.
        ASSERT_TRUE(settleNetwork(*offline));
        first.playername = "Lily";
        first.age = 7;
        saveProfile(first);
        ASSERT_TRUE(settleNetwork(*offline));
        EXPECT_EQ(record()[0]["connected"], false);
        EXPECT_EQ(record()[0]["mysql_player_id"], 0);
        EXPECT_EQ(record()[0]["playername"], "Lily");
    }
    check_playerinfo(app);
    // The first request of the next start carries the stored name and age in place of the device's
    // name and 0, although "connected" is false. The gender was not changed and stays "M".
    EXPECT_EQ(urlsSent().at(0), base() +
                                    "write/player_insert.php?flag=1&playername=TGlseQ==&country=VFc=&age=7"
                                    "&gender=M&os=ANDROID");
    ASSERT_TRUE(settle());
    const json first = record()[0];
    EXPECT_EQ(first["connected"], true);
    EXPECT_EQ(first["playername"], "Lily");
    EXPECT_EQ(first["age"], 7);
    EXPECT_EQ(listed(app.mysql_player_id)["age"], 7);
}

TEST_F(Player, NoAnswerPrintsNetworkErrorAndTheNextStartRegistersAgain) {
    const auto documents = this->documents();
    {
        auto offline = phone(kNoService, documents);
        App first{*offline};
        first.platformTag = "ANDROID";
        check_playerinfo(first);
        // At most 300 rounds, so a request that hung would end in a failed check below, not in an
        // endless loop. Each round gives the network a frame's time and then steps a frame, in
        // which the answer can take effect.
        for (int i = 0; i < 300 && offline->http().inFlight() > 0; ++i) {
            offline->http().wait(offline->frameMs());
            offline->stepFrame();
        }
        std::vector<std::string> printed;
        for (const auto& e : offline->trace().events())
            if (e["ev"] == "print") printed.push_back(e["text"]);
        EXPECT_THAT(printed, testing::ElementsAre("Network error!"));
        EXPECT_EQ(first.mysql_player_id, 0);
        EXPECT_EQ(first.playername, kDeviceName);
        EXPECT_EQ(first.age, 0);
        EXPECT_EQ(record()[0]["connected"], false);
    }
    check_playerinfo(app);
    ASSERT_TRUE(settle());
    EXPECT_GT(app.mysql_player_id, 0);
    EXPECT_EQ(record()[0]["connected"], true);
}

TEST_F(Player, ADamagedWorkingCopyIsSetAsideAndTheShippedOneRegisters) {
    // Three of these are no JSON ("", "[" and "not json"). The others parse but are not a list
    // that begins with a record: an object, an empty list and a list holding a number.
    const std::string damaged[] = {"", "[", "{}", "[]", "[1]", "not json"};
    for (const auto& content : damaged) {
        SCOPED_TRACE('"' + content + '"');
        auto fresh = phone(base());
        App fresh_app{*fresh};
        fresh_app.platformTag = "ANDROID";
        const auto documents = fresh->folders().root(engine::Folder::Documents);
        std::filesystem::create_directories(documents);
        std::ofstream(documents / kPlayerFile) << content;

        check_playerinfo(fresh_app);
        std::vector<std::string> logged;
        for (const auto& e : fresh->trace().events())
            if (e["ev"] == "log") logged.push_back(e["text"]);
        EXPECT_THAT(logged, testing::ElementsAre("\"playerinfo.json\" is not a list of player records: set aside as "
                                                 "\"playerinfo.json.damaged\", starting from the shipped one"));
        EXPECT_EQ(httptest::readFile(documents / "playerinfo.json.damaged"), content);
        EXPECT_EQ(fresh_app.playerinfo[0]["connected"], false) << "the shipped record";
        for (int i = 0; i < 300 && fresh->http().inFlight() > 0; ++i) {
            fresh->http().wait(fresh->frameMs());
            fresh->stepFrame();
        }
        EXPECT_GT(fresh_app.mysql_player_id, 0);
        EXPECT_EQ(json::parse(httptest::readFile(documents / kPlayerFile))[0]["connected"], true);
    }
}

TEST_F(Player, TheTotalsGoOutOnlyForARegisteredPlayerWithItsTokenAndTheServiceKeepsThem) {
    app.total_score = 1350;
    app.level_reached = 3;
    reportTotals(app);
    EXPECT_TRUE(traced("http").empty());
    EXPECT_THAT(texts("log"),
                testing::ElementsAre("report totals not sent: the player has no id yet (not registered)"));

    check_playerinfo(app);
    ASSERT_TRUE(settle());
    const int64_t id = app.mysql_player_id;
    // Sent twice with the same totals: a repeat is not dropped, so two answers print "saved!".
    reportTotals(app);
    reportTotals(app);
    ASSERT_TRUE(settle());
    EXPECT_THAT(texts("print"), testing::ElementsAre("mysql_player_id:" + std::to_string(id), "saved!", "saved!"));
    EXPECT_EQ(listed(id)["total_score"], 1350);
    const auto sent = urlsSent();
    EXPECT_EQ(sent.back(), base() + "write/player_insert.php?flag=3&total_score=1350&level_reached=3&id=" +
                               std::to_string(id) + "&token=***");

    // Another token is refused, and the totals stay.
    app.playerinfo[0]["token"] = std::string(64, '0');
    app.total_score = 9000;
    // The token is read from app.playerinfo when the report is made, so changing it in memory is
    // enough to send the other one.
    reportTotals(app);
    ASSERT_TRUE(settle());
    EXPECT_EQ(texts("print").back(), "Network error!");
    EXPECT_EQ(listed(id)["total_score"], 1350);
}

TEST_F(Player, AReportStillOnItsWayWhenTheMapIsLeftPrintsAndTouchesNothingOfTheMap) {
    check_playerinfo(app);
    // Registered before the freeze below, because a report needs the id and the token, and these
    // need an answer.
    ASSERT_TRUE(settle());
    app.sounds.load(rt->audio());
    registerQuizScenes(app);
    rt->scenes().add("scr_main", [] { return std::make_unique<engine::Scene>(); });
    // One finished level with a score of 700 makes the total that the service lists at the end.
    // The folder exists by now because the registration has stored its record in it.
    std::ofstream(documents() / kLevelsFile) << R"([{"complete":true,"highscore":700,"score":700,"star":0}])";

    httptest::Frozen frozen(service.pid());
    rt->scenes().gotoScene("scene_wordpower");
    runFrames(*rt, 100);
    ASSERT_EQ(rt->http().inFlight(), 2u) << "the two reports of the visit";
    auto home = findById(rt->stage(), "btn_home");
    ASSERT_TRUE(home);
    rt->injectTouch(engine::TouchPhase::Began, 1, home->contentCentre());
    rt->stepFrame();
    rt->injectTouch(engine::TouchPhase::Ended, 1, home->contentCentre());
    runFrames(*rt, 300);
    ASSERT_EQ(rt->scenes().currentName(), "scr_main");
    // The scene is gone while both reports are still out, so an answer that reached for the map
    // would touch what no longer exists.
    ASSERT_FALSE(rt->scenes().exists("scene_wordpower"));

    frozen.thaw();
    ASSERT_TRUE(settle());
    const auto printed = texts("print");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "saved!"), 2);
    EXPECT_EQ(listed(app.mysql_player_id)["total_score"], 700);
}

TEST_F(Player, EveryOtherRequestOfTheWireIsAnsweredByTheService) {
    check_playerinfo(app);
    ASSERT_TRUE(settle());
    const int64_t id = app.mysql_player_id;
    const std::string token = playerToken(app);
    const std::string jpeg = httptest::readFile(std::filesystem::path(PEBBLEWARD_ASSETS_DIR) / "images/bg_star.jpg");

    struct Sent {
        const char* what;
        ServiceRequest request;
        // Stays 0 until the answer comes, so a request that got none fails the check for 200.
        int status = 0;
        std::string body;
    };
    std::vector<Sent> sent = {
        {"save profile", saveProfileRequest("Lily", "TW", 7, "F", id, 1, token)},
        {"upload photo", uploadPhotoRequest(jpeg, id, token)},
    };
    // The callbacks keep references into the vector, so it must not grow while requests are out;
    // settling before the function returns sees to that. A failing ASSERT leaves this lambda, not
    // the test.
    const auto sendAll = [&](std::vector<Sent>& all) {
        for (auto& s : all)
            ASSERT_TRUE(sendToService(app, s.request, app.lifetime, [&s](const engine::HttpAnswer& a) {
                s.status = a.status;
                s.body = a.body;
            })) << s.what;
        ASSERT_TRUE(settle());
        for (const auto& s : all) EXPECT_EQ(s.status, 200) << s.what << ": " << s.body;
    };
    sendAll(sent);
    const json kept = listed(id);
    EXPECT_EQ(kept["playername"], "Lily");
    EXPECT_EQ(kept["age"], 7);
    EXPECT_EQ(kept["withphoto"], 1);

    std::vector<Sent> reads = {
        {"photo", photoRequest(id)},
        {"everyone", leaderboardRequest(Leaderboard::All)},
        {"ranking6", leaderboardRequest(Leaderboard::Ages6)},
        {"ranking0", leaderboardRequest(Leaderboard::Ages0)},
        {"ranking12", leaderboardRequest(Leaderboard::Ages12)},
        {"country", countryLeaderboardRequest("TW")},
        {"own position", ownPositionRequest(7, id)},
    };
    sendAll(reads);
    EXPECT_EQ(reads[0].body.substr(0, 3), "\xFF\xD8\xFF");
    // The service knows this one player, aged 7 and from TW. The list of everyone, ranking6 and
    // the country list (places 1, 2 and 5) therefore begin with it, ranking0 and ranking12 (places
    // 3 and 4) are empty, and its own position is 1.
    for (size_t i : {1u, 2u, 5u}) EXPECT_EQ(json::parse(reads[i].body)[0]["id"], id) << reads[i].what;
    for (size_t i : {3u, 4u}) EXPECT_EQ(json::parse(reads[i].body), json::array()) << reads[i].what;
    EXPECT_EQ(reads[6].body, "1");

    // A write under id 0 never leaves.
    const auto before = traced("http").size();
    // Id 0 means not registered: sendToService returns false, and the unchanged count of "http"
    // events shows that no request was started.
    EXPECT_FALSE(sendToService(app, saveProfileRequest("Lily", "TW", 7, "F", 0, 2, ""), app.lifetime, {}));
    EXPECT_FALSE(sendToService(app, uploadPhotoRequest(jpeg, 0, ""), app.lifetime, {}));
    EXPECT_EQ(traced("http").size(), before);
}

}  // namespace
