// The leaderboards on a headless runtime against the ranking service started
// for real on a free loopback port: players registered through the
// service's own requests (or seeded as made-up players) and listed back,
// pages, the lists of the buttons, photos, the cache when the service is
// down or answers something that is no list, and answers that come after the
// screen was left. The service is frozen (SIGSTOP) where an answer must stay
// on its way. Every wait is bounded.

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "find_by_id.h"
#include "headless_runtime.h"
#include "player/player_scenes.h"
#include "player/ranking_cache.h"
#include "player/ranking_record.h"
#include "player/ranking_requests.h"
#include "player/ranking_rows.h"
#include "player/scr_ranklist.h"
#include "quiz/quiz_scenes.h"
#include "service_process.h"
#include "shell/app.h"

using namespace pebbleward;
using engine::TouchPhase;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// The default content size. Expected positions such as kH / 2 - 60 = 180 hold for this size; the
// taller-screen test writes its own numbers.
constexpr float kW = 320, kH = 480;
// Where swipes start. With the 100 points that swipeUp and swipeDown travel, the finger ends at y
// 130 or 330, still on the screen.
constexpr engine::Point kOnTheBoard{160, 230};

// Six characters of three UTF-8 bytes each, 18 bytes in all. A cut after ten bytes would split the
// fourth character, so the name expected on the board is the whole first three characters, nine
// bytes.
const std::string kLongChineseName =
    "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe8\x8f\xaf\xe9\xba\x97\xe5\x81\x89";  // 王小明華麗偉
const std::string kItsFirstThree = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e";       // 王小明

// A player as the service's own requests registered it.
struct Registered {
    // Taken from the body of the registration answer, while the token comes from its player-token
    // header. Reporting totals and uploading a photo for the player need both.
    int64_t id = 0;
    std::string token;
};

// Fixture for the leaderboard tests. A test calls start() for a real service plus the app, or
// startApp() alone for an app that talks to a closed port or an odd address. It then sets the
// app's fields, writes a cache if it needs one, calls open(), and lets settle() bring the answers
// in before checking the stage, the cache file and the runtime's trace.
class Leaderboards : public ::testing::Test {
protected:
    // The service on a fresh database with `seeded` made-up players in it,
    // and the app on a phone that talks to it.
    void start(int seeded = 0) {
        const std::string db = "sqlite:" + (folder_.path() / "ranking.db").string();
        if (seeded > 0) {
            // Seeding runs to its end before the service is started on the same database, so the
            // made-up players are there from the first request on.
            const auto run = httptest::runToEnd({"seed", "--players", std::to_string(seeded), "--db", db});
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        service_ = std::make_unique<httptest::ServerProcess>(std::vector<std::string>{"--moderation", "off"}, db);
        // The address ends in a slash because request targets carry none in front; the helpers
        // that ask the service directly put in the "/" themselves.
        startApp("http://127.0.0.1:" + std::to_string(service_->port()) + "/");
    }
    // The app alone, its service at `server` (nothing listening, or a path under the service).
    void startApp(const std::string& server, engine::Size content = {320, 480}) {
        // The old App was built on the old runtime, so it has to go before rt_ is replaced. This
        // matters for tests that call startApp more than once, or after start().
        app_.reset();
        rt_ = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, content, "640x960",
                                  {{"server", server}, {"temporary", (folder_.path() / "tmp").string()}});
        app_ = std::make_unique<App>(*rt_);
        app().W = static_cast<float>(content.width);
        app().H = static_cast<float>(content.height);
        app().sounds.load(rt_->audio());
        // A default for all tests. One that needs another country must set it after this call and
        // before open().
        app().country = "TW";
        registerQuizScenes(app());
        registerPlayerScenes(app());
    }
    App& app() { return *app_; }
    engine::Runtime& rt() { return *rt_; }
    uint16_t port() const { return service_->port(); }

    Registered addPlayer(const std::string& name, const std::string& country, int age, const std::string& gender,
                         int score) {
        // Registers straight with the service, past the app, so the app knows nothing of this
        // player until a test copies the id into mysql_player_id. The checks are EXPECT because
        // ASSERT cannot be used in a function that returns a value; a body that is no number makes
        // stoll throw, which fails the test.
        const auto answer = httptest::get(port(), "/" + registerRequest(name, country, age, gender, "IOS").target);
        EXPECT_EQ(answer.status, 200) << answer.body;
        const Registered player{std::stoll(answer.body), answer.header("player-token")};
        const auto totals = httptest::get(port(), "/" + reportTotalsRequest(score, 1, player.id, player.token).target);
        EXPECT_EQ(totals.status, 200) << totals.body;
        return player;
    }
    void addPhoto(const Registered& player) {
        // A picture from the app's own assets serves as the photo, so the app has a real JPEG to
        // decode after the download.
        const std::string jpeg =
            httptest::readFile(std::filesystem::path(PEBBLEWARD_ASSETS_DIR) / "images/bg_star.jpg");
        const auto answer =
            httptest::post(port(), "/write/playerimage.php", uploadPhotoRequest(jpeg, player.id, player.token).body);
        EXPECT_EQ(answer.status, 200) << answer.body;
    }
    json listed(const ServiceRequest& request) const {
        // Asks the service directly, without the app, and so gives an independent expected value
        // for what the app cached or drew. An answer that is not JSON throws and fails the test.
        return json::parse(httptest::get(port(), "/" + request.target).body);
    }

    // Looked up through the current runtime at each call, so rt_ must exist: the cache can be
    // written or read only after start() or startApp().
    std::filesystem::path documents() { return rt().folders().root(engine::Folder::Documents); }
    void writeCache(const json& list) {
        std::filesystem::create_directories(documents());
        // The stream is a temporary that closes at the end of the statement, so the whole list is
        // in the file before the screen can read it.
        std::ofstream(documents() / kRankingFile) << list.dump();
    }
    json cache() { return json::parse(httptest::readFile(documents() / kRankingFile)); }

    void open() {
        rt().scenes().gotoScene("scr_ranklist");
        // One frame shows the screen and lets its first requests go out; answers are left to
        // settle() or framesFor().
        rt().stepFrame();
    }
    // Frames on real time until no request is out; false when 10 s pass first.
    bool settle() {
        // The count is read again after each frame, so requests that an answer sets off, such as
        // the photos of a list just drawn, are waited for too. With nothing in flight it returns
        // true without stepping a frame.
        for (const auto end = std::chrono::steady_clock::now() + 10s; rt().http().inFlight() > 0;) {
            if (std::chrono::steady_clock::now() > end) return false;
            rt().http().wait(rt().frameMs());
            rt().stepFrame();
        }
        return true;
    }
    // Frames for a while of real time, so that what was sent is surely on the wire.
    void framesFor(std::chrono::milliseconds span) {
        // Runs its full span whatever is in flight. With the service frozen settle() would use up
        // its 10 s and fail, so tests use this one there.
        for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
            rt().http().wait(10);
            rt().stepFrame();
        }
    }

    // Searches the stage anew at each call and gives null when the id is not on it. A pointer kept
    // by a test holds the object alive after the screen removed it, so "gone" has to be checked
    // with a new find.
    std::shared_ptr<engine::DisplayObject> find(const std::string& id) { return findById(rt().stage(), id); }
    std::string textOf(const std::string& id) {
        auto text = std::dynamic_pointer_cast<engine::Text>(find(id));
        // A missing text yields a marker with its id, which differs from a text that is there but
        // empty, as rankText is before a place is known.
        return text ? text->text() : "<no text " + id + ">";
    }
    std::string fileOf(const std::string& id) {
        auto image = std::dynamic_pointer_cast<engine::Image>(find(id));
        return image ? image->file() : "<no image " + id + ">";
    }
    // The places whose rows (or empty bars) are on the board, top to bottom.
    std::vector<int> places() {
        std::vector<int> shown;
        // Probes the ids place_1 to place_100. A row missing in the middle leaves a gap in the
        // result, so comparing with range() proves that exactly those places are shown.
        for (int place = 1; place <= 100; ++place)
            if (find("place_" + std::to_string(place))) shown.push_back(place);
        return shown;
    }
    std::vector<std::string> namesShown() {
        std::vector<std::string> names;
        // A row without a name adds the marker of textOf instead of being skipped, so empty bars
        // cannot pass for a shorter list.
        for (int place : places()) names.push_back(textOf("name_" + std::to_string(place)));
        return names;
    }

    void tap(const std::string& id) {
        auto obj = find(id);
        ASSERT_TRUE(obj) << "no " << id;
        // The centre is read before the touch, and press and release each get a frame, so the
        // release lands on the same point even if the press redraws the object. When the id is
        // missing the ASSERT leaves this helper only; the test goes on, already failed.
        const auto at = obj->contentCentre();
        rt().injectTouch(TouchPhase::Began, 1, at);
        rt().stepFrame();
        rt().injectTouch(TouchPhase::Ended, 1, at);
        rt().stepFrame();
    }
    // One finger over the board, a move each frame; dy < 0 moves up the screen.
    void swipe(float dy) {
        rt().injectTouch(TouchPhase::Began, 1, kOnTheBoard);
        // The way is split into fifths: for dy = -100 the finger is at y 210, 190, 170, 150 and
        // 130. The last move and the release at the same point are handled in one frame.
        for (int i = 1; i <= 5; ++i) {
            rt().stepFrame();
            rt().injectTouch(TouchPhase::Moved, 1, {kOnTheBoard.x, kOnTheBoard.y + dy * i / 5});
        }
        rt().injectTouch(TouchPhase::Ended, 1, {kOnTheBoard.x, kOnTheBoard.y + dy});
        rt().stepFrame();
    }
    // Up leads to the next ten places, down to the ten before; on the first page down draws that
    // page again, which tests use to draw from the cache.
    void swipeUp() { swipe(-100); }
    void swipeDown() { swipe(100); }

    std::vector<json> traced(const std::string& ev) {
        // The trace runs from the start of the current runtime, so counts add up over a test and
        // begin again at zero after startApp().
        std::vector<json> found;
        for (const auto& e : rt().trace().events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }
    std::vector<std::string> printed() {
        std::vector<std::string> lines;
        for (const auto& e : traced("print")) lines.push_back(e["text"]);
        return lines;
    }
    size_t timesPrinted(const std::string& line) {
        const auto lines = printed();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> urlsSent() {
        std::vector<std::string> urls;
        // The "http" events stand for requests sent; the answers are traced apart as
        // "http_answer".
        for (const auto& e : traced("http")) urls.push_back(e["url"]);
        return urls;
    }

    // Members are destroyed from the last to the first: the app before its runtime, then the
    // service, and the folder with the database after the process that uses it.
    httptest::TempFolder folder_;
    std::unique_ptr<httptest::ServerProcess> service_;
    std::unique_ptr<engine::Runtime> rt_;
    std::unique_ptr<App> app_;
};

// Both ends are included, so range(1, 4) is 1, 2, 3, 4.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int place = first; place <= last; ++place) out.push_back(place);
    return out;
}

TEST_F(Leaderboards, FourPlayersFillPlacesOneToFourWithMedalsOnTheFirstThreeAndThePlayersOwnPlace) {
    start();
    addPlayer("Abcdefghijkl", "GB", 9, "M", 4000);
    const auto own = addPlayer(kLongChineseName, "TW", 8, "F", 3000);
    addPlayer("Ann", "TW", 5, "F", 2000);
    addPlayer("Bo", "JP", 14, "M", 1000);
    // Registration went past the app, so it is told here who its player is. This must come before
    // open(), because the own place is asked for when the screen is shown.
    app().mysql_player_id = own.id;
    app().age = 8;
    // The level and score texts come from the app's own state: 1200 is shown although the service
    // has 3000 for this player.
    app().level_reached = 3;
    app().total_score = 1200;

    open();
    EXPECT_EQ(fileOf("loading"), "images/loading_en.png");
    EXPECT_EQ(places(), range(1, 10)) << "empty bars while the list is on its way";
    ASSERT_TRUE(settle());

    // The bars of places 5 to 10, empty while loading, are gone once a list of four is drawn.
    EXPECT_EQ(places(), range(1, 4));
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Abcdefghij", kItsFirstThree, "Ann", "Bo"}));
    for (int place : {1, 2, 3})
        EXPECT_EQ(fileOf("medal_" + std::to_string(place)), "images/rank_" + std::to_string(place) + ".png");
    EXPECT_FALSE(find("medal_4"));
    const json list = cache();
    ASSERT_EQ(list.size(), 4u);
    // The file has to hold the service's answer itself, not only the fields that the rows show.
    EXPECT_EQ(list, listed(leaderboardRequest(Leaderboard::All)));
    EXPECT_EQ(textOf("country_1"), "(" + list[0]["country_name"].get<std::string>() + ")");
    // An empty country name would make both sides of the check above "()", so that case is ruled
    // out here.
    EXPECT_NE(textOf("country_1"), "()");
    EXPECT_EQ(fileOf("flag_1"), "country/GB.png");
    EXPECT_EQ(fileOf("flag_4"), "country/JP.png");
    EXPECT_EQ(fileOf("gender_1"), "images/male.png");
    EXPECT_EQ(fileOf("gender_2"), "images/female.png");
    EXPECT_EQ(textOf("age_1"), "9");
    EXPECT_EQ(textOf("score_1"), "4000");
    const auto flag = find("flag_3");
    EXPECT_FLOAT_EQ(flag->x, 55);
    EXPECT_FLOAT_EQ(flag->y, rowY(3));
    EXPECT_FLOAT_EQ(find("name_2")->y, rowY(2) - 5);
    EXPECT_FALSE(find("loading"));
    EXPECT_FALSE(find("photo_1")) << "no one has a photo";

    EXPECT_EQ(timesPrinted("total player:4"), 1u);
    EXPECT_EQ(textOf("rankText"), "rank:2") << "second of the ages 7 to 12";
    EXPECT_EQ(textOf("levelText"), "level:3");
    EXPECT_EQ(textOf("total_scoreText"), "score:1200");
    EXPECT_EQ(fileOf("own_flag"), "country/TW.png");

    // The pointer is kept to follow the movement from y 180 towards 300: after 1000 the hint must
    // lie between the two, and after 2200 in all it must be off the stage.
    const auto hint = find("scrolling_hint");
    ASSERT_TRUE(hint);
    EXPECT_FLOAT_EQ(hint->x, kW / 2);
    EXPECT_GE(hint->y, kH / 2 - 60);
    runFrames(rt(), 1000);
    EXPECT_GT(hint->y, kH / 2 - 60) << "on its way down";
    EXPECT_LT(hint->y, kH / 2 + 60);
    runFrames(rt(), 1200);
    EXPECT_FALSE(find("scrolling_hint"));

    tap("btn_rankcountry");
    EXPECT_THAT(urlsSent(), testing::Contains("http://127.0.0.1:" + std::to_string(port()) +
                                              "/write/ranking_country.php?country=TW"));
    ASSERT_TRUE(settle());
    // Places count within the list shown: second and third of all players are first and second of
    // their country, and the medals follow these new places.
    EXPECT_EQ(namesShown(), (std::vector<std::string>{kItsFirstThree, "Ann"}));
    EXPECT_EQ(fileOf("flag_1"), "country/TW.png");
    EXPECT_EQ(fileOf("flag_2"), "country/TW.png");
    EXPECT_EQ(fileOf("medal_2"), "images/rank_2.png");
    EXPECT_EQ(cache(), listed(countryLeaderboardRequest("TW")));
    // Once from open(), once after the full list and once after the country list.
    EXPECT_EQ(timesPrinted("rank:2"), 3u) << "asked when shown and after each list";
}

TEST_F(Leaderboards, AnEmptyListClearsTheBoardAndShowsNoHint) {
    start();
    open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(places(), std::vector<int>{});
    EXPECT_FALSE(find("loading"));
    EXPECT_FALSE(find("scrolling_hint"));
    // An empty list is a valid answer and is stored as [], unlike a failed request, which leaves
    // the file alone.
    EXPECT_EQ(cache(), json::array());
    EXPECT_EQ(timesPrinted("total player:0"), 1u);
    EXPECT_EQ(textOf("rankText"), "") << "no id yet: no place asked for";
    for (const auto& url : urlsSent()) EXPECT_EQ(url.find("player_rank_position"), std::string::npos) << url;

    swipeUp();
    EXPECT_EQ(places(), std::vector<int>{});

    // The back key does what home does.
    rt().injectKey("back", true);
    rt().injectKey("back", false);
    runFrames(rt(), 100);
    EXPECT_EQ(rt().scenes().currentName(), "scene_wordpower");
    // The scene must be destroyed, not merely hidden.
    EXPECT_FALSE(rt().scenes().exists("scr_ranklist"));
    EXPECT_EQ(traced("sound").back()["file"], "sound/tapsound.mp3");
    EXPECT_FALSE(find("rank_bg"));
}

TEST_F(Leaderboards, TwentyFivePlayersPageTenPlacesAtATime) {
    start(25);
    open();
    ASSERT_TRUE(settle());
    ASSERT_EQ(places(), range(1, 10));
    const json list = cache();
    ASSERT_EQ(list.size(), 25u);

    // Comparing the object itself, not its text, tells a bar left alone from one drawn again with
    // the same content.
    const auto bar = find("bar_1");
    tap("rank_bg");
    EXPECT_EQ(find("bar_1"), bar) << "a touch that did not move draws nothing again";

    struct Step {
        bool up;
        std::vector<int> places;
    };
    // Each step starts from the page the one before left. The third swipes up on the last page,
    // where nothing follows place 25, so 21 to 25 stay.
    const Step steps[] = {
        {true, range(11, 20)},  {true, range(21, 25)}, {true, range(21, 25)},
        {false, range(11, 20)}, {false, range(1, 10)},
    };
    for (const auto& step : steps) {
        step.up ? swipeUp() : swipeDown();
        EXPECT_EQ(places(), step.places);
        const int first = step.places.front();
        // Places count from 1 and the list from 0: the page from place 11 starts with list[10].
        EXPECT_EQ(textOf("name_" + std::to_string(first)), shortName(list[first - 1]["playername"].get<std::string>()));
        EXPECT_FLOAT_EQ(find("bar_" + std::to_string(first))->y, rowY(1)) << "a page starts on the first row";
        EXPECT_EQ(static_cast<bool>(find("medal_" + std::to_string(first))), first == 1);
        EXPECT_TRUE(find("scrolling_hint"));
    }
    // The swipe that turned no page prints the line as well.
    EXPECT_EQ(timesPrinted("move up"), 3u);
}

TEST_F(Leaderboards, AListChosenOnPlacesElevenToTwentyOpensOnThePlacesItHasOfThem) {
    start(40);
    open();
    ASSERT_TRUE(settle());
    swipeUp();
    ASSERT_EQ(places(), range(11, 20));

    tap("btn_rank6");
    ASSERT_TRUE(settle());
    const json ages6 = listed(leaderboardRequest(Leaderboard::Ages6));
    // The test means something only if this list ends on the second page, with 11 to 19 players.
    // The two ASSERTs stop it if the made-up players no longer give that.
    const int count = static_cast<int>(ages6.size());
    ASSERT_GT(count, 10);
    ASSERT_LT(count, 20) << "made-up players chosen so that the list ends within the page";
    EXPECT_EQ(cache(), ages6);
    // The new list opens on the page that was shown before, not on its first place.
    EXPECT_EQ(places(), range(11, count));
    EXPECT_EQ(textOf("name_11"), shortName(ages6[10]["playername"].get<std::string>()));

    swipeUp();
    EXPECT_EQ(places(), range(11, count)) << "nothing after the last place: the page stays";
    swipeDown();
    EXPECT_EQ(places(), range(1, 10));
}

TEST_F(Leaderboards, PhotosComeIntoTheTemporaryFolderAndFadeInOnTheirRowOnly) {
    start();
    const auto withPhoto = addPlayer("Lily", "TW", 7, "F", 900);
    addPlayer("Max", "TW", 7, "M", 500);
    addPhoto(withPhoto);
    open();
    ASSERT_TRUE(settle());

    const std::string file = std::to_string(withPhoto.id) + ".jpg";
    auto photo = std::dynamic_pointer_cast<engine::Image>(find("photo_1"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->file(), file);
    EXPECT_EQ(photo->folder(), engine::Folder::Temporary);
    EXPECT_TRUE(photo->texture()) << "the downloaded file decodes";
    EXPECT_TRUE(std::filesystem::is_regular_file(rt().folders().root(engine::Folder::Temporary) / file));
    EXPECT_FLOAT_EQ(photo->x, 85);
    EXPECT_FLOAT_EQ(photo->y, rowY(1));
    EXPECT_FLOAT_EQ(photo->width(), 20);
    EXPECT_FLOAT_EQ(photo->height(), 18);
    // settle() returns as soon as the last answer is handled, so the photo is caught while its
    // fade has just begun.
    EXPECT_LT(photo->alpha, 1);
    runFrames(rt(), 600);
    EXPECT_FLOAT_EQ(photo->alpha, 1);
    EXPECT_FALSE(find("photo_2"));
    EXPECT_EQ(timesPrinted("display image"), 1u);

    // Two drawings while the photo is on its way: the first one's photo is dropped.
    {
        // The freeze lasts until the end of this block, so both swipes happen while their photo
        // requests have no answer. The service must run again before settle(), which would
        // otherwise time out.
        httptest::Frozen frozen(service_->pid());
        swipeDown();
        framesFor(150ms);
        swipeDown();
        framesFor(150ms);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(timesPrinted("display image"), 2u);
    size_t photos = 0, dropped = 0;
    for (const auto& e : traced("http_answer"))
        if (e["url"].get<std::string>().ends_with("write/" + file)) {
            ++photos;
            dropped += e.contains("dropped");
        }
    // One request from opening the screen and one from each of the two swipes. With one dropped,
    // "display image" was printed twice.
    EXPECT_EQ(photos, 3u);
    EXPECT_EQ(dropped, 1u);
    ASSERT_TRUE(find("photo_1"));
    EXPECT_EQ(find("photo_1")->y, rowY(1));
}

TEST_F(Leaderboards, WithTheServiceDownTheLoadingImageStaysAndASwipeDrawsTheCachedList) {
    startApp("http://127.0.0.1:" + std::to_string(httptest::closedPort()) + "/");
    // With an id set the own place is asked for too, which makes the second of the two failures
    // expected below.
    app().mysql_player_id = 5;
    json cached = json::array();
    // A withphoto of 1 has the photo fetched and 2 does not, so drawing the first page causes
    // exactly one failed download.
    for (int i = 1; i <= 12; ++i)
        cached.push_back({{"id", i},
                          {"playername", "Kid " + std::to_string(i)},
                          {"total_score", 1000 - i},
                          {"withphoto", i == 1 ? 1 : 2}});
    writeCache(cached);

    open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(timesPrinted("Network error!"), 2u) << "the list and the own place";
    EXPECT_EQ(fileOf("loading"), "images/loading_en.png");
    EXPECT_EQ(places(), range(1, 10));
    EXPECT_FALSE(find("name_1")) << "empty bars only";
    EXPECT_EQ(textOf("rankText"), "");

    // The first page drawn from the cache file alone; it replaces the loading image and the empty
    // bars.
    swipeDown();
    EXPECT_FALSE(find("loading"));
    EXPECT_EQ(places(), range(1, 10));
    EXPECT_EQ(textOf("name_1"), "Kid 1");
    ASSERT_TRUE(settle());
    EXPECT_EQ(timesPrinted("Network error - download failed"), 1u);
    swipeUp();
    EXPECT_EQ(places(), range(11, 12));
    EXPECT_EQ(textOf("name_12"), "Kid 12");
    EXPECT_EQ(cache(), cached);
}

TEST_F(Leaderboards, RecordsOfEveryShapeDrawWhatTheyCanAndNameNoFileOfTheirOwn) {
    startApp("http://127.0.0.1:" + std::to_string(httptest::closedPort()) + "/");
    // Eight entries for eight places: entries that are no objects, and the empty object, still
    // take up a place but get no name or gender. Numbers are accepted as text and text as numbers,
    // while arrays, objects and null draw nothing.
    writeCache(json::parse(R"([
        {"id": "../../x", "withphoto": 1, "playername": 12345678901234, "country": "../x", "country_name": 5,
         "gender": 7, "age": "7", "total_score": null},
        42, "text", null,
        {"id": -3, "withphoto": "1", "country": "tw", "gender": "M"},
        {"id": "12abc", "withphoto": 1, "country": ["TW"], "age": {"years": 7}},
        {"id": "31", "withphoto": "1", "country": "TW", "playername": ["x"], "total_score": 1.5},
        {}
    ])"));
    open();
    ASSERT_TRUE(settle());
    swipeDown();
    ASSERT_TRUE(settle());

    EXPECT_EQ(places(), range(1, 8));
    // The number is turned into text and then cut to ten characters like any other name.
    EXPECT_EQ(textOf("name_1"), "1234567890");
    EXPECT_EQ(textOf("country_1"), "(5)");
    EXPECT_FALSE(find("flag_1"));
    // A gender that is there but is not "M", here the number 7, draws the female picture.
    EXPECT_EQ(fileOf("gender_1"), "images/female.png");
    EXPECT_EQ(textOf("age_1"), "7");
    EXPECT_FALSE(find("score_1"));
    for (int place : {2, 3, 4, 8})
        EXPECT_FALSE(find("name_" + std::to_string(place)) || find("gender_" + std::to_string(place)));
    EXPECT_FALSE(find("flag_5")) << "\"tw\"";
    EXPECT_EQ(fileOf("gender_5"), "images/male.png");
    EXPECT_FALSE(find("country_6"));
    EXPECT_FALSE(find("age_6"));
    EXPECT_EQ(fileOf("flag_7"), "country/TW.png");
    EXPECT_FALSE(find("name_7"));
    EXPECT_EQ(textOf("score_7"), "1.5");

    std::vector<std::string> photos;
    for (const auto& url : urlsSent())
        if (url.ends_with(".jpg")) photos.push_back(url.substr(url.find("write/")));
    // "../../x", -3 and "12abc" ask for no photo although withphoto is 1 or "1"; "31" does, even
    // as text.
    EXPECT_THAT(photos, testing::ElementsAre("write/31.jpg")) << "only a whole id names a photo";
}

TEST_F(Leaderboards, OnATallerScreenTheBoardKeepsItsLayoutAroundTheMiddle) {
    startApp("http://127.0.0.1:" + std::to_string(httptest::closedPort()) + "/", {320, 570});
    writeCache(json::array({{{"playername", "Mia"}, {"country", "TW"}}}));
    open();
    ASSERT_TRUE(settle());
    swipeDown();
    // Half of the 90 extra points, 45, is added to each height from the 480 layout: the title
    // moves from 70 to 115, the background from 197 to 242.
    const float below = (570 - 480) / 2;
    EXPECT_FLOAT_EQ(find("rank_bg")->y, 570 / 2 - 43);
    EXPECT_FLOAT_EQ(find("rank_title")->y, 70 + below);
    for (const char* id : {"bar_1", "medal_1", "flag_1"}) EXPECT_FLOAT_EQ(find(id)->y, rowY(1) + below) << id;
    EXPECT_FLOAT_EQ(find("name_1")->y, rowY(1) + below - 5);
}

TEST_F(Leaderboards, TheFlagOverTheCountryButtonIsThePlayersOwnWhenThereIsOne) {
    // Without a flag in a case no image may be there at all. Besides unset and empty, that covers
    // lower case, a code without a picture and a path that leads out of the flag folder.
    struct Case {
        std::optional<std::string> country;
        std::optional<std::string> flag;
    };
    const Case cases[] = {
        {"TW", "country/TW.png"},
        {"JP", "country/JP.png"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"tw", std::nullopt},
        {"ZZ", std::nullopt},
        {"../../images/star", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country.value_or("<unset>"));
        startApp("http://127.0.0.1:" + std::to_string(httptest::closedPort()) + "/");
        // After startApp, which sets "TW" itself.
        app().country = c.country;
        open();
        if (c.flag) {
            EXPECT_EQ(fileOf("own_flag"), *c.flag);
            EXPECT_FLOAT_EQ(find("own_flag")->x, 150);
            EXPECT_FLOAT_EQ(find("own_flag")->y, kH - 60);
        } else {
            EXPECT_FALSE(find("own_flag"));
        }
        // Lets the failing requests end before the next round replaces the runtime.
        ASSERT_TRUE(settle());
    }
}

TEST_F(Leaderboards, AnAnswerThatIsNoListIsAFailedRequest) {
    start();
    const auto player = addPlayer("Lily", "TW", 8, "F", 900);
    addPhoto(player);
    const std::string service = "http://127.0.0.1:" + std::to_string(port()) + "/";
    const std::string id = std::to_string(player.id);
    const json cached = json::array({{{"playername", "Cached"}}});
    // Base addresses under a path of the service that answers the same to every list path appended.
    for (const std::string& base : {service + "write/" + id + ".jpg?",                                    // a JPEG
                                    service + "write/player_rank_position6.php?playerid=" + id + "&"}) {  // "1"
        SCOPED_TRACE(base);
        // A new app and runtime against the service from start(), which keeps running. The base
        // ends in "?" or "&", so the list path appended to it becomes part of the query and does
        // not change what is answered.
        startApp(base);
        writeCache(cached);
        open();
        ASSERT_TRUE(settle());
        // One failure, for the list: the new app has no player id and asks for no place. The
        // second base answers valid JSON, but a bare number, which must count as a failure as
        // well.
        EXPECT_EQ(timesPrinted("Network error!"), 1u);
        EXPECT_EQ(timesPrinted("total player:1"), 0u);
        EXPECT_EQ(cache(), cached);
        EXPECT_EQ(fileOf("loading"), "images/loading_en.png");
        EXPECT_FALSE(find("name_1"));
    }
}

TEST_F(Leaderboards, AnswersAfterTheScreenWasLeftDrawNothingAndTheListStillUpdatesTheCache) {
    start();
    const auto older = addPlayer("Lily", "TW", 14, "F", 900);
    const auto younger = addPlayer("Max", "TW", 5, "M", 500);
    addPhoto(older);
    app().mysql_player_id = younger.id;
    app().age = 5;
    // The extra "Gone" makes the cache differ from the service's list, so the equality at the end
    // can hold only if the late answer was written.
    json stale = listed(leaderboardRequest(Leaderboard::All));
    stale.push_back({{"playername", "Gone"}});
    writeCache(stale);

    {
        // Frozen before open(), so that no request of the screen can be answered before it is
        // left.
        httptest::Frozen frozen(service_->pid());
        open();
        framesFor(150ms);  // the list and the own place on their way
        swipeDown();       // the cached rows, and Lily's photo on its way
        framesFor(150ms);
        tap("btn_home");
        runFrames(rt(), 200);
        EXPECT_EQ(rt().scenes().currentName(), "scene_wordpower");
    }
    ASSERT_TRUE(settle());

    EXPECT_FALSE(rt().scenes().exists("scr_ranklist"));
    // Answers that arrive late must not even reach the code that prints the totals, the own place
    // or a photo.
    for (const auto& line : printed())
        EXPECT_THAT(line, testing::Not(testing::AnyOf(testing::StartsWith("total player:"),
                                                      testing::StartsWith("rank:"), testing::Eq("display image"))));
    for (const char* id : {"photo_1", "bar_1", "place_1", "loading", "rank_bg", "rankText"})
        EXPECT_FALSE(find(id)) << id;
    EXPECT_EQ(cache(), listed(leaderboardRequest(Leaderboard::All)));
}

TEST_F(Leaderboards, OfOverlappingListsTheOneAnsweredLastIsShownAndKept) {
    start();
    addPlayer("Lily", "TW", 14, "F", 900);
    addPlayer("Max", "TW", 5, "M", 500);
    open();
    ASSERT_TRUE(settle());
    {
        httptest::Frozen frozen(service_->pid());
        tap("btn_rank");
        tap("btn_rank12");
        framesFor(150ms);
    }
    ASSERT_TRUE(settle());
    std::string last;
    // Which of the two is answered last is not fixed, so it is read from the trace.
    // "write/ranking" leaves out the requests for the own place, and the list from open() was
    // answered before both.
    for (const auto& e : traced("http_answer"))
        if (e["url"].get<std::string>().find("write/ranking") != std::string::npos) last = e["url"];
    const auto target = last.substr(last.find("write/"));
    const json answered = target == "write/ranking0.php?" ? listed(leaderboardRequest(Leaderboard::Ages0))
                                                          : listed(leaderboardRequest(Leaderboard::Ages12));
    // Lily is 14 and Max is 5, so each of the two lists holds one player and a different one; the
    // name on the board tells which list is shown.
    ASSERT_EQ(answered.size(), 1u) << target;
    EXPECT_EQ(cache(), answered);
    EXPECT_EQ(namesShown(), std::vector<std::string>{answered[0]["playername"].get<std::string>()});
}

}  // namespace
