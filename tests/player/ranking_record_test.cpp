// What the leaderboard board reads of a record the service sent, and how
// its pages move: ids and country codes that may name files, photos, fields
// of every kind, names cut on whole characters, and the window of places.

#include <gmock/gmock.h>

#include "player/ranking_pages.h"
#include "player/ranking_record.h"

using namespace pebbleward;
using nlohmann::json;

namespace {

// The id becomes part of a file name, so a text must consist of digits alone: path pieces, a query
// and even a leading space are refused. Zero, negatives, fractions and numbers too large for 64
// bits name nothing either.
TEST(RankingRecord, OnlyAPositiveWholeIdNamesAPhoto) {
    struct Case {
        json id;
        std::optional<int64_t> named;
    };
    // The long number is 2^53 + 1, which a double cannot hold. Reading it through one would give a
    // value ending in 992, and so another player's photo.
    const Case cases[] = {
        {7, 7},
        {"7", 7},
        {"007", 7},
        {json(9007199254740993u), 9007199254740993},
        {0, std::nullopt},
        {-3, std::nullopt},
        {"-3", std::nullopt},
        {1.5, std::nullopt},
        {"12abc", std::nullopt},
        {"../../etc/passwd", std::nullopt},
        {"1.jpg?x=", std::nullopt},
        {" 7", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {nullptr, std::nullopt},
        {true, std::nullopt},
        {json::array({7}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(photoId({{"id", c.id}}), c.named) << c.id.dump();
    EXPECT_EQ(photoId(json::object()), std::nullopt);
    // Records come from the service, so one of the wrong type must give no id instead of throwing.
    EXPECT_EQ(photoId(json(7)), std::nullopt) << "a record that is no object";
}

// The number may come as 1, 1.0 or the text "1". The boolean true is not accepted, nor is a text
// with a space before the digit.
TEST(RankingRecord, APhotoIsThereWhenWithphotoReadsAsTheNumberOne) {
    for (const json& yes : {json(1), json("1"), json(1.0)}) EXPECT_TRUE(hasPhoto({{"withphoto", yes}})) << yes.dump();
    for (const json& no : {json(2), json("2"), json(" 1"), json(true), json(nullptr), json::array({1})})
        EXPECT_FALSE(hasPhoto({{"withphoto", no}})) << no.dump();
    EXPECT_FALSE(hasPhoto(json::object()));
    EXPECT_FALSE(hasPhoto(json("withphoto")));
}

TEST(RankingRecord, OnlyTwoCapitalLettersNameAFlag) {
    EXPECT_TRUE(isCountryCode("TW"));
    // The last text is split in two because a hex escape takes in every hex digit that follows,
    // and the A would be read as part of it. It is three bytes long though it shows as two
    // letters.
    for (const char* bad : {"", "T", "tw", "Tw", "TWN", "T1", "..", "T/",
                            "\xc3\x9c"
                            "A"})
        EXPECT_FALSE(isCountryCode(bad)) << bad;
}

// An empty text is treated like a missing field, so callers have one case to handle for nothing to
// show. Booleans, lists and objects are not turned into text.
TEST(RankingRecord, FieldsShowAsTextOrNumbersAndNothingElse) {
    const json record = {{"text", "Mia"},   {"whole", 7},  {"fraction", 7.5}, {"empty", ""},
                         {"null", nullptr}, {"yes", true}, {"list", {1, 2}},  {"object", {{"a", 1}}}};
    EXPECT_EQ(shownField(record, "text"), "Mia");
    EXPECT_EQ(shownField(record, "whole"), "7");
    EXPECT_EQ(shownField(record, "fraction"), "7.5");
    for (const char* absent : {"empty", "null", "yes", "list", "object", "missing"})
        EXPECT_EQ(shownField(record, absent), std::nullopt) << absent;
    for (const json& notARecord : {json("Mia"), json(3), json(nullptr), json::array({"Mia"})})
        EXPECT_EQ(shownField(notARecord, "text"), std::nullopt) << notARecord.dump();
}

// The limit is in bytes, and a character that would cross it is dropped whole. "ab" with three
// characters of three bytes makes 11, so the cut falls back to 8. In the last case the second
// space is exactly the tenth byte and stays, as trailing spaces are not trimmed.
TEST(RankingRecord, NamesAreCutToTenBytesOnAWholeCharacter) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Abcdefghijkl", "Abcdefghij"},
        {"Abcdefghij", "Abcdefghij"},
        {"Mia", "Mia"},
        {"", ""},
        // Three bytes a character: three fit in ten.
        {"\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\xe8\x8f\xaf\xe9\xba\x97", "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e"},
        {"ab\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e", "ab\xe7\x8e\x8b\xe5\xb0\x8f"},
        {"abcdefg\xf0\x9f\x98\x80", "abcdefg"},                  // a four-byte emoji that would end at 11
        {"Zo\xc3\xab Zo\xc3\xab Zo", "Zo\xc3\xab Zo\xc3\xab "},  // ë is two bytes
    };
    for (const auto& c : cases) EXPECT_EQ(shortName(c.name), c.shown) << c.name;
}

// Places count from 1 and both ends are included. Going up from 11 to 20 in a list of 25 gives 21
// to 25, as the last place is capped by the count. If the next page would start beyond the count,
// the window is returned unchanged, even when the list has become shorter than the page shown.
TEST(RankingPages, SwipesPageTenPlacesAtATimeAndStopAtEitherEnd) {
    struct Case {
        const char* what;
        RankWindow from;
        int count;
        RankWindow up, down;
    };
    const Case cases[] = {
        {"the first page of 25", {1, 10}, 25, {11, 20}, {1, 10}},
        {"the second page of 25", {11, 20}, 25, {21, 25}, {1, 10}},
        {"the last, short page of 25", {21, 25}, 25, {21, 25}, {11, 20}},
        {"exactly ten", {1, 10}, 10, {1, 10}, {1, 10}},
        {"eleven", {1, 10}, 11, {11, 11}, {1, 10}},
        {"a list of 4 has no second page", {1, 10}, 4, {1, 10}, {1, 10}},
        {"an empty list", {1, 10}, 0, {1, 10}, {1, 10}},
        {"a shorter list came in on the second page", {11, 20}, 15, {11, 20}, {1, 10}},
        {"a list shorter than the page shown", {11, 20}, 5, {11, 20}, {1, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RankWindow up = nextPage(c.from, c.count);
        // Only the step up needs the count. The step down always gives a full page of ten, so 21
        // to 25 goes back to 11 to 20, and from the first page it stays at 1 to 10.
        const RankWindow down = previousPage(c.from);
        // Compared as pairs, so that a failure prints both ends of the window together.
        EXPECT_EQ(std::pair(up.first, up.last), std::pair(c.up.first, c.up.last));
        EXPECT_EQ(std::pair(down.first, down.last), std::pair(c.down.first, c.down.last));
    }
}

}  // namespace
