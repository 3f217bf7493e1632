// Every request of the wire format against the real binary on loopback: what
// the app sends, what it reads back, and what a stranger can't do.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "http_app_requests.h"
#include "server/api/change_watch.h"
#include "server/api/token.h"
#include "service_process.h"

namespace {

using namespace httptest;

// The service keeps lists and places until the store's change counter moves;
// past this it reads the counter again, so what comes next is what the
// store holds, whatever the service noted of its own writes.
void waitForTheRecheck() {
    // The extra 20 ms put the next read clearly past the interval and not on its edge.
    std::this_thread::sleep_for(ranking::ChangeWatch::kRecheckEvery + 20ms);
}

// What a bad request must not have changed: every list, and the players'
// places and photos, as the store holds them.
std::string snapshot(uint16_t port, const std::vector<Player>& players) {
    // Without the wait the lists could come from what the service remembers, and a change that
    // reached the store alone would go unseen.
    waitForTheRecheck();
    std::string s;
    // The three age groups and the list of all, then one country and the players without a
    // country.
    for (const char* path : {"ranking_all.php?", "ranking0.php?", "ranking6.php?", "ranking12.php?",
                             "ranking_country.php?country=US", "ranking_country.php?country="})
        s += get(port, std::string("/write/") + path).body + "\n";
    // The places are asked for in each of the three groups, so a changed age shows as a place that
    // moved from one group to another.
    for (const Player& p : players) {
        for (const char* g : {"0", "6", "12"})
            s += get(port, "/write/player_rank_position" + std::string(g) + ".php?playerid=" + std::to_string(p.id))
                     .body +
                 ",";
        const Answer photo = get(port, "/write/" + std::to_string(p.id) + ".jpg");
        // A photo is noted by its status and size, not by its bytes; a player without one gives
        // 404 and the length of the reason.
        s += std::to_string(photo.status) + ":" + std::to_string(photo.body.size()) + "\n";
    }
    return s;
}

void expectOneLineReason(const Answer& a, const std::string& what) {
    EXPECT_EQ(a.header("content-type"), "text/plain; charset=utf-8") << what;
    // Must stop here on an empty body: back() would be undefined, and the line check below would
    // compare npos with npos and pass. ASSERT leaves this helper alone, so the calling test goes
    // on.
    ASSERT_FALSE(a.body.empty()) << what;
    EXPECT_EQ(a.body.back(), '\n') << what;
    // The first line end is the last character, so the reason is exactly one line.
    EXPECT_EQ(a.body.find('\n'), a.body.size() - 1) << what << ": " << a.body;
}

TEST(Requests, RegisterAnswersTheIdAsTextAndAFreshTokenInAHeader) {
    ServerProcess server;
    std::set<int64_t> ids;
    std::set<std::string> tokens;
    for (const std::string os : {"ANDROID", "IOS"}) {
        const Answer a = get(server.port(), registerQuery({}, os));
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_FALSE(a.body.empty());
        // The app reads the body as the id, so there may be no line end or other text around the
        // digits.
        EXPECT_EQ(a.body.find_first_not_of("0123456789"), std::string::npos) << a.body;
        EXPECT_EQ(a.header("content-type"), "text/plain; charset=utf-8");
        EXPECT_EQ(a.header("content-length"), std::to_string(a.body.size()));
        // The answer carries a token, so no cache may keep it; the other writes are held to the
        // same header below.
        EXPECT_EQ(a.header("cache-control"), "no-store");
        const std::string token = a.header("player-token");
        EXPECT_EQ(token.size(), 64u);
        ids.insert(std::stoll(a.body));
        tokens.insert(token);
    }
    // Both sets must hold two entries: the same profile sent twice makes two players, each with a
    // token of its own.
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(tokens.size(), 2u);
}

TEST(Requests, TheAppsRoadFromRegistrationThroughProfileAndTotalsToTheLists) {
    ServerProcess server;
    const uint16_t port = server.port();
    // Registered with other values than those saved below, so the row can't match unless the save
    // took effect. Age 0 is also the lowest a player may have.
    const Player p = registerPlayer(port, {.name = "Leo", .country = "US", .age = 0, .gender = "M"});

    // A Chinese name whose Base64 carries "+" and "/", unescaped as the app sends it.
    const std::string name = "~\xe4\xbf\x8a\xe6\x9d\xb0\xef\xbc\x81";  // ~俊杰！
    // Guard the example itself: with another name the test would still pass but no longer show
    // that a raw "+" isn't read as a space.
    ASSERT_NE(base64(name).find('+'), std::string::npos);
    ASSERT_NE(base64(name).find('/'), std::string::npos);
    Answer a = get(port, saveQuery(p, {.name = name, .country = "TW", .age = 5, .gender = "M"}));
    EXPECT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.body, "ok\n");
    EXPECT_EQ(a.header("cache-control"), "no-store");

    a = get(port, totalsQuery(p, 1200, 3));
    EXPECT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.header("cache-control"), "no-store");

    const auto rows = list(port, "ranking_all.php?");
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 1u);
    // Compares the whole object, so a missing key fails and so does an extra one, such as a token
    // or the level reported above.
    EXPECT_EQ(rows[0], nlohmann::json({{"id", p.id},
                                       {"playername", name},
                                       {"country", "TW"},
                                       {"country_name", "Taiwan, Province of China"},
                                       {"gender", "M"},
                                       {"age", 5},
                                       {"total_score", 1200},
                                       {"withphoto", 2}}));
    // Lists are reads: caches may keep them.
    EXPECT_FALSE(get(port, "/write/ranking_all.php?").has("cache-control"));
    EXPECT_EQ(get(port, "/write/player_rank_position0.php?playerid=" + std::to_string(p.id)).body, "1");
}

TEST(Requests, NamesAreCutAt24CharactersAndTextLikeSqlIsKeptAsText) {
    ServerProcess server;
    std::string thirty;
    // Each character takes three bytes in UTF-8, so a cut by bytes would show: 90 bytes are sent
    // and 72 must be kept, which is 24 characters.
    for (int i = 0; i < 30; ++i) thirty += "\xe5\xad\x97";  // 字
    // Each pair is the name sent and the name kept. The cut counts plain letters too: "Robert');
    // DROP TABLE pla" is 24 characters. Tab and newline are taken out and not replaced, and an
    // empty name is allowed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {thirty, thirty.substr(0, 24 * 3)},
        {"Robert'); DROP TABLE players;--", "Robert'); DROP TABLE pla"},
        {"x' OR '1'='1", "x' OR '1'='1"},
        {"Tab\tand\nnewline", "Tabandnewline"},
        {"", ""},
    };
    for (const auto& [sent, kept] : cases) registerPlayer(server.port(), {.name = sent});
    const auto rows = list(server.port(), "ranking_all.php?");
    // Had the SQL in a name been run, rows would be missing or the list would fail; a count equal
    // to the cases rules that out first.
    ASSERT_EQ(rows.size(), cases.size());
    // Compared without order, since this test is about the text of the names and not about the
    // players' ranks.
    std::multiset<std::string> names, expected;
    for (const auto& row : rows) names.insert(row["playername"].get<std::string>());
    for (const auto& c : cases) expected.insert(c.second);
    EXPECT_EQ(names, expected);
}

TEST(Requests, ListsAreByAgeGroupOrCountryBestFirstWithTiesToWhoReachedItFirst) {
    ServerProcess server;
    const uint16_t port = server.port();
    // The ages sit on the edges of the groups: 6 still belongs to the first, 7 and 12 to the
    // second, 13 to the third. The names match the enum below.
    struct Row {
        Profile profile;
        int64_t total;
    } rows[] = {
        {{.name = "a", .country = "US", .age = 3}, 500},  {{.name = "b", .country = "CN", .age = 6}, 900},
        {{.name = "c", .country = "US", .age = 7}, 700},  {{.name = "d", .country = "GB", .age = 12}, 100},
        {{.name = "e", .country = "US", .age = 13}, 800}, {{.name = "f", .country = "", .age = 40}, 300},
        {{.name = "g", .country = "US", .age = 5}, 900},  // the same as b, later
    };
    std::vector<Player> p;
    for (const auto& r : rows) {
        p.push_back(registerPlayer(port, r.profile));
        // The total is reported right after each registration, so b has its 900 before g, which
        // settles the tie between them.
        ASSERT_EQ(get(port, totalsQuery(p.back(), r.total)).status, 200);
    }
    // Turns positions in rows into the ids the server gave, so the expected lists below can be
    // written with the letters.
    const auto ids = [&](std::initializer_list<int> which) {
        std::vector<int64_t> out;
        for (int i : which) out.push_back(p[i].id);
        return out;
    };
    // The values 0 to 6 follow the order of rows and index p; a row added in the middle needs its
    // letter at the same place here.
    enum { a, b, c, d, e, f, g };
    // By total this is 900, 900, 800, 700, 500, 300, 100, with b before g because it got there
    // first.
    EXPECT_EQ(idsOf(list(port, "ranking_all.php?")), ids({b, g, e, c, a, f, d}));
    EXPECT_EQ(idsOf(list(port, "ranking0.php?")), ids({b, g, a}));
    EXPECT_EQ(idsOf(list(port, "ranking6.php?")), ids({c, d}));
    EXPECT_EQ(idsOf(list(port, "ranking12.php?")), ids({e, f}));
    // The same order narrowed to one country: g leads, because b, its equal in points, is from CN.
    EXPECT_EQ(idsOf(list(port, "ranking_country.php?country=US")), ids({g, e, c, a}));
    // An empty country is a list of its own, of those who gave none, and no request for every
    // country.
    EXPECT_EQ(idsOf(list(port, "ranking_country.php?country=")), ids({f}));
    EXPECT_EQ(idsOf(list(port, "ranking_country.php?country=FR")), ids({}));
    EXPECT_EQ(list(port, "ranking_country.php?country=GB")[0]["country_name"], "United Kingdom");
    EXPECT_EQ(list(port, "ranking_country.php?country=")[0]["country_name"], "");

    // Places count within the age group: a has 500 points and is third in group 0, after b and g.
    // A player asked for in another group gets an empty body with status 200, not an error.
    struct Position {
        const char* group;
        int player;
        const char* place;
    } positions[] = {
        {"0", g, "2"}, {"0", a, "3"}, {"6", d, "2"}, {"12", e, "1"}, {"12", f, "2"}, {"0", e, ""},  // not in that group
        {"6", b, ""},
    };
    for (const auto& pos : positions) {
        const Answer answer = get(port, std::string("/write/player_rank_position") + pos.group +
                                            ".php?playerid=" + std::to_string(p[pos.player].id));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, pos.place) << pos.group << " " << pos.player;
        EXPECT_EQ(answer.header("content-type"), "text/plain; charset=utf-8");
    }
    // An id nobody has is answered like a player outside the group, with an empty place.
    EXPECT_EQ(get(port, "/write/player_rank_position0.php?playerid=999999").body, "");
}

TEST(Requests, PhotosAreServedShrunkAndWithoutTheCamerasMetadata) {
    ServerProcess server;
    const uint16_t port = server.port();
    const Player p = registerPlayer(port);
    // Gets no photo, so the list has one row of each kind and a flag set on the wrong row would
    // show.
    const Player other = registerPlayer(port, {.name = "Other"});
    const std::string file = std::to_string(p.id) + ".jpg";
    EXPECT_EQ(get(port, "/write/" + file).status, 404);

    // Larger than what is served, and with the Exif segment put in, so one upload tests both the
    // shrinking and the removal.
    const Answer up = post(port, "/write/playerimage.php", uploadBody(makeJpeg(800, 600, true), file, p.token));
    EXPECT_EQ(up.status, 200) << up.body;
    EXPECT_EQ(up.header("cache-control"), "no-store");

    const Answer photo = get(port, "/write/" + file);
    ASSERT_EQ(photo.status, 200);
    EXPECT_EQ(photo.header("content-type"), "image/jpeg");
    EXPECT_EQ(photo.header("content-length"), std::to_string(photo.body.size()));
    // The longer side comes down to 512 and the other follows: 600 * 512 / 800 is 384.
    EXPECT_EQ(jpegSize(photo.body), std::make_pair(512, 384));
    // The marker stands in the text of the segment and "Exif" at its head, so neither the data nor
    // an emptied segment may be left.
    EXPECT_EQ(photo.body.find("secret-marker"), std::string::npos);
    EXPECT_EQ(photo.body.find("Exif"), std::string::npos);

    // In these rows withphoto is 1 for a player whose photo is served and 2 for one without.
    for (const auto& row : list(port, "ranking_all.php?"))
        EXPECT_EQ(row["withphoto"], row["id"] == p.id ? 1 : 2) << row;
    EXPECT_EQ(get(port, "/write/" + std::to_string(other.id) + ".jpg").status, 404);

    // A second upload replaces the first; a small one keeps its size.
    ASSERT_EQ(post(port, "/write/playerimage.php", uploadBody(makeJpeg(64, 48), file, p.token)).status, 200);
    EXPECT_EQ(jpegSize(get(port, "/write/" + file).body), std::make_pair(64, 48));
}

TEST(Requests, WithModerationOnAPhotoWaitsForTheOperatorsApproval) {
    ServerProcess server({"--moderation", "on"});
    const uint16_t port = server.port();
    const Player p = registerPlayer(port);
    const std::string file = std::to_string(p.id) + ".jpg";
    // The upload is accepted with 200 although the photo isn't shown yet; the two checks below see
    // it held back, both as a file and in the list.
    ASSERT_EQ(post(port, "/write/playerimage.php", uploadBody(makeJpeg(100, 100), file, p.token)).status, 200);
    EXPECT_EQ(get(port, "/write/" + file).status, 404);
    EXPECT_EQ(list(port, "ranking_all.php?")[0]["withphoto"], 2);

    // The operator's tool is another process: the photo is served at once,
    // the lists show it once the service rechecks the store.
    const Finished approve = runToEnd({"moderate", "approve", std::to_string(p.id), "--db", server.db()});
    ASSERT_EQ(approve.exitCode, 0) << approve.err;
    EXPECT_EQ(get(port, "/write/" + file).status, 200);
    // The service had no part in this write, so the list it keeps may still say 2 until it has
    // read the change counter again.
    waitForTheRecheck();
    EXPECT_EQ(list(port, "ranking_all.php?")[0]["withphoto"], 1);
}

TEST(Requests, DeleteRemovesThePlayerItsPhotoAndItsToken) {
    ServerProcess server;
    const uint16_t port = server.port();
    const Player p = registerPlayer(port);
    // Has two parts in the test: its valid token is tried on the other player, and it must be left
    // alone by the delete.
    const Player stays = registerPlayer(port, {.name = "Stays"});
    ASSERT_EQ(get(port, totalsQuery(p, 300)).status, 200);
    const std::string file = std::to_string(p.id) + ".jpg";
    ASSERT_EQ(post(port, "/write/playerimage.php", uploadBody(makeJpeg(50, 50), file, p.token)).status, 200);

    // The right id with another player's token: a token is good for its own player and not for
    // just any id.
    Answer a = get(port, deleteQuery({.id = p.id, .token = stays.token}));
    EXPECT_EQ(a.status, 403);
    EXPECT_EQ(idsOf(list(port, "ranking_all.php?")).size(), 2u);

    a = get(port, deleteQuery(p));
    EXPECT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.header("cache-control"), "no-store");
    EXPECT_EQ(idsOf(list(port, "ranking_all.php?")), std::vector<int64_t>{stays.id});
    EXPECT_EQ(get(port, "/write/" + file).status, 404);
    // The place is gone together with the row, as for an id that never existed.
    EXPECT_EQ(get(port, "/write/player_rank_position0.php?playerid=" + std::to_string(p.id)).body, "");
    // The token went with the player, so a late report is refused with 403 and can't bring the
    // player back; a second delete gets the same answer.
    EXPECT_EQ(get(port, totalsQuery(p, 900)).status, 403);
    EXPECT_EQ(get(port, deleteQuery(p)).status, 403);
}

TEST(Requests, PercentEscapedValuesAreReadLikeUnescapedOnes) {
    ServerProcess server;
    const uint16_t port = server.port();
    const std::string name = "~\xe4\xbf\x8a\xe6\x9d\xb0\xef\xbc\x81";
    std::string escaped;
    // Escapes just the three Base64 characters that have a meaning in a URL, with both upper- and
    // lower-case hex digits: the name becomes "fuS%2fiuadsO%2B8gQ%3D%3D".
    for (char c : base64(name)) escaped += c == '+' ? "%2B" : c == '/' ? "%2f" : c == '=' ? "%3D" : std::string(1, c);
    // "VVM%3D" is "VVM=" once unescaped, the Base64 of US, and "%37" is the digit 7, so even a
    // character that needs no escape is read.
    const Answer a =
        get(port, "/write/player_insert.php?flag=1&playername=" + escaped + "&country=VVM%3D&age=%37&gender=F&os=IOS");
    ASSERT_EQ(a.status, 200) << a.body;
    const auto rows = list(port, "ranking_all.php?");
    EXPECT_EQ(rows[0]["playername"], name);
    EXPECT_EQ(rows[0]["country"], "US");
    EXPECT_EQ(rows[0]["age"], 7);
}

// Bad values, missing keys, broken Base64, unknown flags: 400 with a line
// that says why, and nothing changes.
TEST(Requests, BadInputIsRefusedWithAOneLineReasonAndChangesNothing) {
    ServerProcess server;
    const uint16_t port = server.port();
    const Player p = registerPlayer(port, {.name = "Kept", .country = "US", .age = 6, .gender = "F"});
    ASSERT_EQ(get(port, totalsQuery(p, 500)).status, 200);
    const std::string id = std::to_string(p.id), tok = "&token=" + p.token;
    const std::string reg = "/write/player_insert.php?flag=1";
    const std::string save = "/write/player_insert.php?flag=2";
    const std::string totals = "/write/player_insert.php?flag=3";
    // These repeat the stored profile, Base64 of "Kept" and "US" included, so each save case has a
    // single thing wrong with it.
    const std::string okName = "&playername=S2VwdA==", okCountry = "&country=VVM=", okAge = "&age=6",
                      okGender = "&gender=F";
    const std::string jpg = id + ".jpg";
    // A whole profile without os: used alone it is the case of the missing os, and with os added
    // just the flag is wrong.
    const std::string good = "&playername=TWlh&country=VVM=&age=6&gender=M";
    // Taken after the totals are in, so there are a rank and a score that a request wrongly let
    // through could disturb.
    const std::string before = snapshot(port, {p});

    // The body may be left out and is then empty, as in the GET cases. Some values are wrong in
    // ways that are hard to see: "TWl" has three digits where Base64 needs a multiple of four,
    // "wA==" is the lone byte 0xc0, which can't stand in UTF-8, "VQ==" is the one letter U, and a
    // total of twenty nines doesn't fit in 64 bits.
    struct Case {
        std::string method, target, body;
    } cases[] = {
        // register: each key missing, then each of the wrong kind
        {"GET", reg + "&country=VVM=&age=6&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&age=6&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=6&os=IOS"},
        {"GET", reg + good},
        {"GET", "/write/player_insert.php?playername=TWlh&country=VVM=&age=6&gender=M&os=IOS"},
        {"GET", "/write/player_insert.php?flag=4" + good + "&os=IOS"},
        {"GET", "/write/player_insert.php?flag=" + good + "&os=IOS"},
        {"GET", "/write/player_insert.php?flag=1x" + good + "&os=IOS"},
        {"GET", "/write/player_insert.php?flag=01" + good + "&os=IOS"},
        {"GET", reg + "&playername=@@@@&country=VVM=&age=6&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWl&country=VVM=&age=6&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh Z==&country=VVM=&age=6&gender=M&os=IOS"},
        {"GET", reg + "&playername=wA==&country=VVM=&age=6&gender=M&os=IOS"},  // not UTF-8
        {"GET", reg + "&playername=TWlh&country=dXM=&age=6&gender=M&os=IOS"},  // "us"
        {"GET", reg + "&playername=TWlh&country=VVNB&age=6&gender=M&os=IOS"},  // "USA"
        {"GET", reg + "&playername=TWlh&country=US&age=6&gender=M&os=IOS"},    // plain, not Base64
        {"GET", reg + "&playername=TWlh&country=VVM=&age=abc&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=121&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=-1&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=6.5&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=&gender=M&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=6&gender=X&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=6&gender=m&os=IOS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=6&gender=M&os=WINDOWS"},
        {"GET", reg + "&playername=TWlh&country=VVM=&age=6&gender=M&os=IOS%zz"},
        // save profile
        {"GET", save + okName + okCountry + okAge + okGender + "&id=" + id + tok},
        {"GET", save + okName + okCountry + okAge + okGender + "&id=" + id + "&withphoto=3" + tok},
        {"GET", save + okName + okCountry + okAge + okGender + "&withphoto=2" + tok},
        {"GET", save + okName + okCountry + okAge + okGender + "&id=x" + id + "&withphoto=2" + tok},
        {"GET", save + okName + okCountry + "&age=200" + okGender + "&id=" + id + "&withphoto=2" + tok},
        {"GET", save + "&playername=!!" + okCountry + okAge + okGender + "&id=" + id + "&withphoto=2" + tok},
        {"GET", save + okName + "&country=VQ==" + okAge + okGender + "&id=" + id + "&withphoto=2" + tok},
        {"GET", save + okName + okCountry + okAge + "&gender=" + "&id=" + id + "&withphoto=2" + tok},
        // report totals
        {"GET", totals + "&total_score=-5&level_reached=1&id=" + id + tok},
        {"GET", totals + "&total_score=1.5&level_reached=1&id=" + id + tok},
        {"GET", totals + "&total_score=abc&level_reached=1&id=" + id + tok},
        {"GET", totals + "&total_score=99999999999999999999&level_reached=1&id=" + id + tok},
        {"GET", totals + "&level_reached=1&id=" + id + tok},
        {"GET", totals + "&total_score=900&level_reached=x&id=" + id + tok},
        {"GET", totals + "&total_score=900&id=" + id + tok},
        {"GET", totals + "&total_score=900&level_reached=1&id=-1" + tok},
        {"GET", totals + "&total_score=900&level_reached=1" + tok},
        // upload
        {"POST", "/write/playerimage.php", uploadBody(makeJpeg(10, 10), "../x.jpg", p.token)},
        {"POST", "/write/playerimage.php", uploadBody(makeJpeg(10, 10), "x.jpg", p.token)},
        {"POST", "/write/playerimage.php", uploadBody(makeJpeg(10, 10), id + ".png", p.token)},
        {"POST", "/write/playerimage.php", uploadBody(makeJpeg(10, 10), id + ".jpg/../1.jpg", p.token)},
        {"POST", "/write/playerimage.php", uploadBody(makeJpeg(10, 10), id, p.token)},
        {"POST", "/write/playerimage.php", "image_file=" + base64(makeJpeg(10, 10)) + tok},
        {"POST", "/write/playerimage.php", "image_filename=" + jpg + tok},
        {"POST", "/write/playerimage.php", "image_file=!!!!&image_filename=" + jpg + tok},
        {"POST", "/write/playerimage.php", uploadBody("not a photo at all", jpg, p.token)},
        {"POST", "/write/playerimage.php", uploadBody(makeJpeg(40, 40).substr(0, 200), jpg, p.token)},
        {"POST", "/write/playerimage.php", "image_file=%G0&image_filename=" + jpg + tok},
        // photos, lists, positions, delete
        {"GET", "/write/abc.jpg"},
        {"GET", "/write/1a.jpg"},
        {"GET", "/write/-1.jpg"},
        {"GET", "/write/99999999999999999999999.jpg"},
        {"GET", "/write/ranking_country.php"},
        {"GET", "/write/ranking_country.php?country=us"},
        {"GET", "/write/ranking_country.php?country=USA"},
        {"GET", "/write/player_rank_position0.php"},
        {"GET", "/write/player_rank_position6.php?playerid="},
        {"GET", "/write/player_rank_position12.php?playerid=abc"},
        {"GET", "/write/player_delete.php?token=" + p.token},
        {"GET", "/write/player_delete.php?id=abc" + tok},
    };
    // One server takes the whole table, one case after another, so a request that broke it would
    // make the later ones fail too.
    for (const auto& c : cases) {
        const std::string what = c.method + " " + c.target + (c.body.empty() ? "" : " [body]");
        const Answer a = request(port, c.method, c.target, c.body);
        EXPECT_EQ(a.status, 400) << what << ": " << a.body;
        expectOneLineReason(a, what);
    }
    // Compared once after the whole table; the status of each case above tells which request was
    // at fault.
    EXPECT_EQ(snapshot(port, {p}), before);
}

TEST(Requests, WritesWithoutThatPlayersTokenAreRefused403AndChangeNothing) {
    ServerProcess server;
    const uint16_t port = server.port();
    const Player victim = registerPlayer(port, {.name = "Victim", .country = "US", .age = 6, .gender = "F"});
    // A real player, so its token is valid on the server but belongs to another id.
    const Player stranger = registerPlayer(port, {.name = "Stranger"});
    ASSERT_EQ(get(port, totalsQuery(victim, 500)).status, 200);
    const std::string before = snapshot(port, {victim});

    // The victim's id with every token but its own.
    for (const std::string& token : {stranger.token, std::string(), std::string("0"), ranking::hashToken(victim.token),
                                     victim.token.substr(0, 63), victim.token + "0"}) {
        SCOPED_TRACE("token \"" + token + "\"");
        // The victim's id is kept and the token alone is wrong, so the token must be the reason
        // for the refusal.
        const Player forged{.id = victim.id, .token = token};
        const std::string jpg = std::to_string(victim.id) + ".jpg";
        // The four writes that need a token. Their other values are valid and differ from the
        // stored ones, so a write let through would show in the snapshot.
        const Answer answers[] = {
            get(port, saveQuery(forged, {.name = "Hacked", .country = "CN", .age = 99, .gender = "M"})),
            get(port, totalsQuery(forged, 999999)),
            post(port, "/write/playerimage.php", uploadBody(makeJpeg(20, 20), jpg, token)),
            get(port, deleteQuery(forged)),
        };
        for (const Answer& a : answers) {
            EXPECT_EQ(a.status, 403) << a.body;
            expectOneLineReason(a, "403");
            EXPECT_EQ(a.header("cache-control"), "no-store");
        }
    }
    // No token at all.
    const std::string id = std::to_string(victim.id);
    // Here the key itself is missing, while the loop above sent it empty; both are a 403 and not
    // the 400 of other missing keys.
    EXPECT_EQ(get(port, "/write/player_insert.php?flag=3&total_score=9&level_reached=1&id=" + id).status, 403);
    EXPECT_EQ(get(port, "/write/player_delete.php?id=" + id).status, 403);
    EXPECT_EQ(post(port, "/write/playerimage.php",
                   "image_file=" + base64(makeJpeg(20, 20)) + "&image_filename=" + id + ".jpg")
                  .status,
              403);
    // A token for an id nobody has.
    EXPECT_EQ(get(port, totalsQuery({.id = 999999, .token = victim.token}, 5)).status, 403);
    EXPECT_EQ(snapshot(port, {victim}), before);
    // The victim's own token still works.
    EXPECT_EQ(get(port, totalsQuery(victim, 500)).status, 200);
}

// SQL text in every key of every request: refused or harmless, never an
// error of the database, never repeated back or logged, and nothing changes.
TEST(Requests, SqlTextInEveryKeyChangesNothingAndLeaksNothing) {
    ServerProcess server;
    const uint16_t port = server.port();
    const Player p = registerPlayer(port, {.name = "Kept", .country = "US", .age = 6, .gender = "F"});
    ASSERT_EQ(get(port, totalsQuery(p, 500)).status, 200);
    const std::string id = std::to_string(p.id);
    const std::string before = snapshot(port, {p});

    // A request that would be valid as it stands: its keys in the order they are sent, each with a
    // good value.
    struct Template {
        std::string method, path;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    // The values are good so that one key at a time can be spoiled; with two bad ones, the check
    // of the first would hide how the second is handled.
    const std::vector<Template> templates = {
        {"GET",
         "/write/player_insert.php",
         {{"flag", "1"}, {"playername", "TWlh"}, {"country", "VVM="}, {"age", "6"}, {"gender", "M"}, {"os", "IOS"}}},
        {"GET",
         "/write/player_insert.php",
         {{"flag", "2"},
          {"playername", "TWlh"},
          {"country", "VVM="},
          {"age", "6"},
          {"gender", "M"},
          {"id", id},
          {"withphoto", "2"},
          {"token", p.token}}},
        {"GET",
         "/write/player_insert.php",
         {{"flag", "3"}, {"total_score", "900"}, {"level_reached", "2"}, {"id", id}, {"token", p.token}}},
        {"POST",
         "/write/playerimage.php",
         {{"image_file", base64(makeJpeg(16, 16))}, {"image_filename", id + ".jpg"}, {"token", p.token}}},
        {"GET", "/write/ranking_country.php", {{"country", "US"}}},
        {"GET", "/write/player_rank_position0.php", {{"playerid", id}}},
        {"GET", "/write/player_rank_position6.php", {{"playerid", id}}},
        {"GET", "/write/player_rank_position12.php", {{"playerid", id}}},
        {"GET", "/write/player_delete.php", {{"id", id}, {"token", p.token}}},
    };
    // Both raw and percent-escaped texts, since the escaped ones turn into SQL only after the
    // server has decoded them.
    const std::vector<std::string> payloads = {
        "' OR '1'='1",
        "1 OR 1=1",
        "1; DROP TABLE players; --",
        "1' UNION SELECT token_hash FROM players --",
        "%27%20OR%20%271%27%3D%271",  // the first, percent-escaped
        "1%3B%20DELETE%20FROM%20players",
    };
    int requests = 0;
    for (const auto& t : templates) {
        // k is the key that carries the SQL text in this round; the others keep their good values,
        // so none of these requests is valid as a whole.
        for (std::size_t k = 0; k < t.keys.size(); ++k) {
            for (const auto& payload : payloads) {
                std::string query;
                // Joins the keys in their order, with "&" before all but the first, and puts the
                // payload in place of the value at k.
                for (std::size_t i = 0; i < t.keys.size(); ++i)
                    query += (i ? "&" : "") + t.keys[i].first + "=" + (i == k ? payload : t.keys[i].second);
                const std::string what = t.method + " " + t.path + " " + t.keys[k].first + "=" + payload;
                // Spaces can't stand in a request line: the raw ones go escaped there.
                std::string target = t.path;
                if (t.method == "GET") {
                    std::string q;
                    // Just the spaces are escaped; quotes and semicolons go as they are, and a "%"
                    // already in a payload isn't escaped a second time.
                    for (char c : query) q += c == ' ' ? std::string("%20") : std::string(1, c);
                    target += "?" + q;
                }
                // A POST carries the unaltered query as its body, where raw spaces do no harm to
                // the request line.
                const Answer a = request(port, t.method, target, t.method == "POST" ? query : "");
                ++requests;
                // 400 is for a value that can't be read and 403 for a token that doesn't match. A
                // 200 would mean that the text was accepted, and a 500 that it got as far as an
                // error.
                EXPECT_TRUE(a.status == 400 || a.status == 403) << what << ": " << a.status << " " << a.body;
                // The search minds the case, so it would also find an upper-case "ERROR" in the
                // answer.
                EXPECT_EQ(a.body.find("OR"), std::string::npos) << what << ": " << a.body;
                EXPECT_EQ(a.body.find("SELECT"), std::string::npos) << what << ": " << a.body;
                EXPECT_EQ(a.body.find("DROP"), std::string::npos) << what << ": " << a.body;
            }
        }
    }
    // The 28 keys times 6 payloads make 168 requests; the bound fails the test if the tables or
    // loops ever shrink to almost nothing.
    EXPECT_GT(requests, 100);
    EXPECT_EQ(snapshot(port, {p}), before);
    // Read before the requests below, so it covers the ones that carried SQL text.
    const std::string log = server.log();
    for (const char* leak : {"OR", "SELECT", "DROP", "DELETE", "%27", "'"})
        EXPECT_EQ(log.find(leak), std::string::npos) << leak;
    // The token and its hash are never shown.
    for (const char* path : {"ranking_all.php?", "ranking0.php?", "ranking_country.php?country=US"}) {
        // The player is in each of these lists, US and aged 6, so its row is there to give the
        // token away if the server were to write it out.
        const std::string body = get(port, std::string("/write/") + path).body;
        EXPECT_EQ(body.find(p.token), std::string::npos);
        EXPECT_EQ(body.find(ranking::hashToken(p.token)), std::string::npos);
    }
}

TEST(Requests, UnknownPathsAre404AndWrongMethods405) {
    ServerProcess server;
    const uint16_t port = server.port();
    // Paths count whole and by case, so a letter more or "/WRITE/" is a 404. "/write/.jpg" has no
    // name before the ending and is unknown too, while "abc.jpg" in the test of bad input is a
    // photo with a bad id and gets 400.
    struct Case {
        std::string method, target;
        int status;
        // The method a 405 must name as the one to use; empty for a 404, which has none to offer.
        std::string allow;
    } cases[] = {
        {"GET", "/", 404, ""},
        {"GET", "/write/", 404, ""},
        {"GET", "/write/.jpg", 404, ""},
        {"GET", "/ranking_all.php?", 404, ""},
        {"GET", "/write/ranking1.php?", 404, ""},
        {"GET", "/write/ranking_all.php/x", 404, ""},
        {"GET", "/write/player_insert.phpx?flag=1", 404, ""},
        {"GET", "/WRITE/ranking_all.php?", 404, ""},
        {"GET", "/write/playerimage.php", 405, "POST"},
        {"POST", "/write/ranking_all.php?", 405, "GET"},
        {"POST", "/write/player_insert.php?flag=1", 405, "GET"},
        {"PUT", "/write/1.jpg", 405, "GET"},
        {"DELETE", "/write/player_delete.php?id=1", 405, "GET"},
    };
    for (const auto& c : cases) {
        const std::string what = c.method + " " + c.target;
        // Some of these also lack keys or a token, yet expect 405: the method is judged before the
        // values, or the answer would be 400 or 403.
        const Answer a = request(port, c.method, c.target);
        EXPECT_EQ(a.status, c.status) << what;
        EXPECT_EQ(a.header("allow"), c.allow) << what;
        expectOneLineReason(a, what);
        EXPECT_EQ(a.header("content-length"), std::to_string(a.body.size())) << what;
    }
}

}  // namespace
