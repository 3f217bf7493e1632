// The ranking service's requests as the app sends them, text for text.

#include <gtest/gtest.h>

#include <string>

#include "player/ranking_requests.h"

using namespace pebbleward;

namespace {

// The lengths run from 0 to 6 bytes, so both paddings and none occur. One byte left over gives two
// letters and "==": "f" is 0x66, split into 011001 and 10 with four zero bits added, which are 25
// and 32, so "Zg==". Two bytes left over give three letters and one "=".
TEST(Base64, StandardAlphabetWithPadding) {
    struct Case {
        // The input is a std::string because one case holds a zero byte: converted from a plain
        // literal, the text would end at that byte and come out empty.
        std::string bytes, encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"TW", "VFc="},
        {"\xfb\xff\xbf", "+/+/"},  // the two letters a url would mistake
        {">>>?", "Pj4+Pw=="},
        {std::string(1, '\0'), "AA=="},
        {"\xe5\xb0\x8f\xe6\x98\x8e", "5bCP5piO"},  // 小明
        {"Zo\xc3\xab", "Wm/Dqw=="},                // Zoë
    };
    for (const auto& c : cases) EXPECT_EQ(base64(c.bytes), c.encoded) << c.encoded;
}

// Method, target and body are compared as whole texts, so a swapped key, an escaped "=" or "+", or
// a token moved from the end fails a case. The position cases pin the edges of the age groups: 6
// still asks position0, 7 and 12 ask position6, and 13 asks position12.
TEST(RankingRequests, EachIsTheWiresTextKeysInOrderUnescapedWithTheTokenLast) {
    struct Case {
        const char* what;
        ServiceRequest request;
        std::string method, target, body;
        // Holds the player id for requests that write to an existing player, and nothing for reads
        // and for registering, which has no id yet. An id of 0 is a value here and differs from
        // nothing, so a sender can recognise such a write and refuse it.
        std::optional<int64_t> writesFor;
    };
    const std::string token(64, 'c');
    const Case cases[] = {
        {"register", registerRequest("Mia", "TW", 0, "M", "IOS"), "GET",
         "write/player_insert.php?flag=1&playername=TWlh&country=VFc=&age=0&gender=M&os=IOS", "", std::nullopt},
        {"register, a name with a space and Chinese, no country, on Android",
         registerRequest("Mia \xe7\x9a\x84 iPad", "", 0, "M", "ANDROID"), "GET",
         "write/player_insert.php?flag=1&playername=TWlhIOeahCBpUGFk&country=&age=0&gender=M&os=ANDROID", "",
         std::nullopt},
        {"register, a name whose Base64 holds + and /", registerRequest(">>>?", "US", 0, "F", "IOS"), "GET",
         "write/player_insert.php?flag=1&playername=Pj4+Pw==&country=VVM=&age=0&gender=F&os=IOS", "", std::nullopt},
        {"save profile", saveProfileRequest("Zo\xc3\xab", "TW", 7, "F", 42, 1, token), "GET",
         "write/player_insert.php?flag=2&playername=Wm/Dqw==&country=VFc=&age=7&gender=F&id=42&withphoto=1&token=" +
             token,
         "", 42},
        {"save profile without a photo, under id 0", saveProfileRequest("", "", 5, "M", 0, 2, ""), "GET",
         "write/player_insert.php?flag=2&playername=&country=&age=5&gender=M&id=0&withphoto=2&token=", "", 0},
        {"report totals", reportTotalsRequest(1350, 3, 42, token), "GET",
         "write/player_insert.php?flag=3&total_score=1350&level_reached=3&id=42&token=" + token, "", 42},
        {"upload photo", uploadPhotoRequest("\xff\xd8\xff", 42, token), "POST", "write/playerimage.php",
         "image_file=/9j/&image_filename=42.jpg&token=" + token, 42},
        {"photo", photoRequest(42), "GET", "write/42.jpg", "", std::nullopt},
        {"delete player", deletePlayerRequest(42, token), "GET", "write/player_delete.php?id=42&token=" + token, "",
         42},
        {"everyone", leaderboardRequest(Leaderboard::All), "GET", "write/ranking_all.php?", "", std::nullopt},
        {"ages of ranking0", leaderboardRequest(Leaderboard::Ages0), "GET", "write/ranking0.php?", "", std::nullopt},
        {"ages of ranking6", leaderboardRequest(Leaderboard::Ages6), "GET", "write/ranking6.php?", "", std::nullopt},
        {"ages of ranking12", leaderboardRequest(Leaderboard::Ages12), "GET", "write/ranking12.php?", "", std::nullopt},
        {"country", countryLeaderboardRequest("TW"), "GET", "write/ranking_country.php?country=TW", "", std::nullopt},
        {"own position at 0", ownPositionRequest(0, 42), "GET", "write/player_rank_position0.php?playerid=42", "",
         std::nullopt},
        {"own position at 6", ownPositionRequest(6, 42), "GET", "write/player_rank_position0.php?playerid=42", "",
         std::nullopt},
        {"own position at 7", ownPositionRequest(7, 42), "GET", "write/player_rank_position6.php?playerid=42", "",
         std::nullopt},
        {"own position at 12", ownPositionRequest(12, 42), "GET", "write/player_rank_position6.php?playerid=42", "",
         std::nullopt},
        {"own position at 13", ownPositionRequest(13, 42), "GET", "write/player_rank_position12.php?playerid=42", "",
         std::nullopt},
        {"own position at 99", ownPositionRequest(99, 7), "GET", "write/player_rank_position12.php?playerid=7", "",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.request.method, c.method);
        EXPECT_EQ(c.request.target, c.target);
        // The upload is the one case with a body: its picture and token travel there and its
        // target stays bare. The bytes ff d8 ff form the 6-bit groups 63, 61, 35 and 63, hence
        // "/9j/".
        EXPECT_EQ(c.request.body, c.body);
        EXPECT_EQ(c.request.writesFor, c.writesFor);
    }
}

// A base with or without its closing slash gives the same url with a single slash at the joint,
// and a path in the base, such as "ranking/", is kept.
TEST(RankingRequests, TheBaseAndTheTargetMakeOneUrl) {
    EXPECT_EQ(serviceUrl("http://127.0.0.1:8765/", "write/42.jpg"), "http://127.0.0.1:8765/write/42.jpg");
    EXPECT_EQ(serviceUrl("http://127.0.0.1:8765", "write/42.jpg"), "http://127.0.0.1:8765/write/42.jpg");
    EXPECT_EQ(serviceUrl("https://example.org/ranking/", "write/ranking_all.php?"),
              "https://example.org/ranking/write/ranking_all.php?");
}

}  // namespace
