/*
 * Checks the player and ranking assets: pictures and flags at their shown sizes, and the two JSON
 * seeds in the shape their readers expect. Images go through image_size::expect_variants, which
 * reports a bad file and carries on with the next. The seeds are read with read_json, which throws
 * on a missing or malformed file and so fails the test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "asset_files.h"
#include "image_size.h"

namespace {

using nlohmann::json;

const std::vector<image_size::Expected> player_images = {
    {"images/bg_rank.png", 320, 340},
    {"images/camera.png", 36, 36},
    {"images/male.png", 15, 30},
    {"images/female.png", 15, 30},
    {"images/finger_scrolling.png", 128, 128},
    {"images/rank_1.png", 300, 23},
    {"images/rank_2.png", 300, 23},
    {"images/rank_3.png", 300, 23},
    {"images/rank_4.png", 300, 23},
    {"images/rank_title.png", 300, 28},
    {"images/statusbar.png", 320, 32},
    {"images/btn_leaderboard.png", 48, 48},
    {"images/btn_leaderboard_0.png", 48, 48},
    {"images/btn_leaderboard_6.png", 48, 48},
    {"images/btn_leaderboard_12.png", 48, 48},
    {"images/btn_leaderboard_all.png", 48, 48},
};

// ISO 3166-1 alpha-2: every code a device locale can report.
const char* const iso_3166_codes =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ "
    "BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM "
    "DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS "
    "GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN "
    "KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO MP MQ "
    "MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM "
    "PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV "
    "SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI "
    "VN VU WF WS YE YT ZA ZM ZW";

}  // namespace

TEST(PlayerImages, ShownSizes) {
    for (const auto& expected : player_images) image_size::expect_variants(expected);
    // Its own size; it must fit the narrowest content area.
    SDL_Surface* loading = IMG_Load((asset_files::root() / "images/loading_en.png").c_str());
    // Stops here on a failed load, because the next line reads through the pointer.
    ASSERT_NE(loading, nullptr);
    EXPECT_LE(loading->w, 320);
    SDL_FreeSurface(loading);
}

TEST(PlayerImages, EveryCountryHasAFlag) {
    std::istringstream codes(iso_3166_codes);
    int count = 0;
    for (std::string code; codes >> code; ++count) image_size::expect_variants({"country/" + code + ".png", 30, 20});
    // Guards the list above. A dropped code changes the count, and so does a lost space at the end
    // of a row, which would join two codes into one.
    EXPECT_EQ(count, 249);
}

// The shipped record is unregistered, so the first start registers the
// player; its fields have the types the bootstrap copies out of it.
TEST(PlayerSeeds, PlayerInfoIsOneUnregisteredRecord) {
    const json info = asset_files::read_json("playerinfo.json");
    ASSERT_TRUE(info.is_array());
    // Must come before info[0]: indexing past the end of a const JSON array is undefined.
    ASSERT_FALSE(info.empty());
    const json& player = info[0];
    ASSERT_TRUE(player.is_object());
    // A record without the field also counts as unregistered. The fields below are read with at,
    // which throws when one is missing.
    EXPECT_FALSE(player.value("connected", false));
    EXPECT_TRUE(player.at("playername").is_string());
    EXPECT_TRUE(player.at("country").is_string());
    EXPECT_TRUE(player.at("age").is_number());
    EXPECT_TRUE(player.at("gender") == "M" || player.at("gender") == "F");
    EXPECT_TRUE(player.at("mysql_player_id").is_number_integer());
    EXPECT_TRUE(player.at("playerid").is_number_integer());
}

// The ranking screen reads the cache as an array of records before the
// service first answers.
TEST(PlayerSeeds, RankingCacheIsAnArrayOfRecords) {
    const json list = asset_files::read_json("ranking_data.json");
    ASSERT_TRUE(list.is_array());
    // An empty array passes too, as the loop then has nothing to check.
    for (const json& record : list) EXPECT_TRUE(record.is_object());
}
