// The player record's rules one by one: which files decode, which records
// count as registered, what a returning player restores, which answers are
// player ids and which locales name a country.

#include <gtest/gtest.h>

#include "headless_runtime.h"
#include "player/player_record.h"
#include "player/registration.h"
#include "shell/app.h"

using namespace pebbleward;
using nlohmann::json;

namespace {

// Only the first element is looked at: an array with a stray 3 further on still decodes, while one
// that starts with a text fails even if an object follows. An absent file, broken JSON and a bare
// object all give no value.
TEST(PlayerRecord, DecodesOnlyAnArrayWhoseFirstElementIsAnObject) {
    struct Case {
        std::optional<std::string> text;
        bool decodes;
    };
    const Case cases[] = {
        {R"([{"connected": false}])", true},
        {R"([{}])", true},
        {R"([{"connected": true}, {"other": 1}, 3])", true},
        {std::nullopt, false},
        {"", false},
        {"[", false},
        {"not json", false},
        {R"({"connected": true})", false},
        {"[]", false},
        {"[1]", false},
        {R"(["a", {}])", false},
        {"null", false},
    };
    for (const auto& c : cases) EXPECT_EQ(decodePlayerinfo(c.text).has_value(), c.decodes) << c.text.value_or("(none)");
}

// Only a missing field, null and false mean unregistered. The number 0 and an empty text count as
// set, so a plain conversion to bool in the C++ manner would break these cases.
TEST(PlayerRecord, RegisteredWhenConnectedIsSetAndNotFalse) {
    struct Case {
        json record;
        bool registered;
    };
    const Case cases[] = {
        {{{"connected", true}}, true},     {{{"connected", false}}, false}, {json::object(), false},
        {{{"connected", nullptr}}, false}, {{{"connected", 1}}, true},      {{{"connected", 0}}, true},
        {{{"connected", ""}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(isRegistered(c.record), c.registered) << c.record.dump();
}

TEST(PlayerRecord, AReturningPlayerRestoresEveryValueAndTheIdTwice) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);
    // The expected values also fix the defaults: a missing or mistyped age becomes 6, gender "M"
    // and the id 0, while the three texts stay without a value.
    struct Case {
        const char* what;
        json record;
        std::optional<std::string> playername, country, city;
        int age;
        std::string gender;
        int64_t id;
    };
    // The first record holds two different ids, 42 and 9. Both app fields must end up as 42, so
    // the record's own playerid is ignored. An empty text is kept as empty and not turned into a
    // missing one. The id written as the text "42" is refused, and 1e300 becomes 0 because it does
    // not fit in 64 bits.
    const Case cases[] = {
        {"every field",
         {{"connected", true},
          {"playername", "Lily"},
          {"country", "TW"},
          {"city", "Taipei"},
          {"age", 7},
          {"gender", "F"},
          {"mysql_player_id", 42},
          {"playerid", 9}},
         "Lily",
         "TW",
         "Taipei",
         7,
         "F",
         42},
        {"empty texts stay empty",
         {{"connected", true}, {"playername", ""}, {"country", ""}, {"city", ""}, {"mysql_player_id", 3}},
         "",
         "",
         "",
         6,
         "M",
         3},
        {"missing and mistyped fields",
         {{"connected", true}, {"playername", 5}, {"age", "seven"}, {"gender", false}, {"mysql_player_id", "42"}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         6,
         "M",
         0},
        {"an id beyond any whole number the app holds",
         {{"connected", true}, {"mysql_player_id", 1e300}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         6,
         "M",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new App for each case, so a value restored by one cannot hide a field the next fails
        // to set.
        App app{*rt};
        restorePlayer(app, c.record);
        EXPECT_EQ(app.playername, c.playername);
        EXPECT_EQ(app.country, c.country);
        EXPECT_EQ(app.city, c.city);
        EXPECT_EQ(app.age, c.age);
        EXPECT_EQ(app.gender, c.gender);
        EXPECT_EQ(app.mysql_player_id, c.id);
        EXPECT_EQ(app.playerid, c.id);
    }
}

// White space around the number is dropped and leading zeros are accepted, but a sign, a fraction,
// inner spaces or trailing letters refuse the whole answer. This keeps an error page from being
// taken for an id. The last case is one above the largest 64-bit value and must be refused, not
// clamped or wrapped.
TEST(PlayerRecord, ARegistrationAnswerIsAPlayerIdOnlyAsAWholeNumberAboveZero) {
    struct Case {
        std::string answer;
        std::optional<int64_t> id;
    };
    const Case cases[] = {
        {"42", 42},
        {"1", 1},
        {" 42\r\n", 42},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"42abc", std::nullopt},
        {"4 2", std::nullopt},
        {"4.2", std::nullopt},
        {"abc", std::nullopt},
        {"<html>502 Bad Gateway</html>", std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readPlayerId(c.answer), c.id) << '"' << c.answer << '"';
}

// The region is a part of exactly two letters after the language, put in capitals, with any
// encoding or @ suffix ignored. In zh_Hant_TW the four-letter script is passed over and TW found,
// while zh-Hant has nothing left to offer. Digits do not count, so es_419 and _1X give an empty
// text.
TEST(PlayerRecord, TheCountryIsTheLocalesTwoLetterRegion) {
    struct Case {
        std::string locale, country;
    };
    const Case cases[] = {
        {"zh_TW", "TW"},      {"en_US", "US"}, {"en_US.UTF-8", "US"},
        {"de_DE@euro", "DE"}, {"zh-HK", "HK"}, {"zh_Hant_TW", "TW"},
        {"pt_br", "BR"},      {"fr", ""},      {"zh-Hant", ""},
        {"es_419", ""},       {"", ""},        {"C", ""},
        {"_1X", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(localeCountry(c.locale), c.country) << c.locale;
}

}  // namespace
