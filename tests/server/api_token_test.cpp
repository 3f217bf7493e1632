// Players' tokens: random, kept as SHA-256, compared whole; and the names of
// the countries the lists carry.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/api/country_names.h"
#include "server/api/token.h"

namespace {

// At 4 bits a digit, 64 hex digits hold the 256 bits.
TEST(Token, NewTokensAre256RandomBitsInHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string t = ranking::newToken();
        ASSERT_EQ(t.size(), 64u);
        ASSERT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos) << t;
        seen.insert(t);
    }
    // The set drops repeats, so 1000 entries mean that no two of the 1000 tokens were equal.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Token, KeptAsSha256AndMatchedOnlyWhole) {
    // FIPS 180-2's example.
    EXPECT_EQ(ranking::hashToken("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string token = ranking::newToken();
    const std::string hash = ranking::hashToken(token);
    EXPECT_NE(hash, token);
    EXPECT_TRUE(ranking::tokenMatches(token, hash));
    // One character short, one too many and none at all: a comparison that stopped at the shorter
    // text would let some of these through.
    EXPECT_FALSE(ranking::tokenMatches(token.substr(1), hash));
    EXPECT_FALSE(ranking::tokenMatches(token + "0", hash));
    EXPECT_FALSE(ranking::tokenMatches("", hash));
    EXPECT_FALSE(ranking::tokenMatches(hash, hash));  // the hash itself is no token
    EXPECT_FALSE(ranking::tokenMatches(token, ""));   // a player without a token
    // An empty token must not match an empty hash, or a player kept without a token could be
    // written to by anyone who sends none.
    EXPECT_FALSE(ranking::tokenMatches("", ""));
}

// Codes are matched by case: "US" has a name while "us" gives the same empty text as the unknown
// "XX".
TEST(CountryNames, EnglishShortNamesAndEmptyWhenUnknown) {
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {
        {"US", "United States"},  {"CN", "China"}, {"HK", "Hong Kong"}, {"TW", "Taiwan, Province of China"},
        {"GB", "United Kingdom"}, {"", ""},        {"XX", ""},          {"us", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ranking::countryName(c.code), c.name) << c.code;
}

}  // namespace
