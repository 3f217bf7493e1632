// The raw query and body parsing and the checks of every value: what the app
// sends (Base64 with "+" and "/" unescaped, Chinese names) and what a
// stranger might.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/api/fields.h"

namespace {

using ranking::FieldReader;
using ranking::Fields;

Fields parsed(std::string_view raw) {
    std::string error;
    auto fields = Fields::parse(raw, error);
    EXPECT_TRUE(fields) << raw << ": " << error;
    return fields.value_or(Fields{});
}

TEST(Fields, KeysAndValuesAsSentWithPercentEscapesDecoded) {
    struct Case {
        std::string raw, key;
        const char* value;  // null: absent
    } cases[] = {
        {"flag=1&age=6", "age", "6"},
        {"flag=1&age=6", "flag", "1"},
        // Base64 is sent unescaped: "+" and "/" are data, never a space.
        {"playername=5Lit+/w==&x=1", "playername", "5Lit+/w=="},
        {"playername=5Lit%2B%2Fw%3D%3D", "playername", "5Lit+/w=="},
        {"p%6Cayername=QQ==", "playername", "QQ=="},
        {"a=1&&b=2&", "b", "2"},
        {"country=", "country", ""},
        {"country", "country", ""},
        {"id=1&id=2", "id", "1"},
        {"image_file=QUJD&image_filename=5.jpg&token=ab", "token", "ab"},
        {"", "flag", nullptr},
        {"flagx=1", "flag", nullptr},
        {"name=a%20b", "name", "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const Fields f = parsed(c.raw);
        const std::string* v = f.find(c.key);
        if (!c.value) {
            EXPECT_EQ(v, nullptr);
        } else {
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(*v, c.value);
        }
    }
}

TEST(Fields, BrokenPercentEscapesAreRefused) {
    for (const char* raw : {"a=%", "a=%4", "a=%zz", "a=1&b=%G1", "%=1", "a=%%41"}) {
        SCOPED_TRACE(raw);
        std::string error;
        EXPECT_FALSE(Fields::parse(raw, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(Base64, StandardPaddedDecodes) {
    struct Case {
        std::string text, bytes;
    } cases[] = {
        {"", ""},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWFu", "Man"},
        {"+/8=", "\xfb\xff"},
        {"//+/", "\xff\xff\xbf"},
        {"5Lit5paH", "\xe4\xb8\xad\xe6\x96\x87"},  // 中文
        {"QUJDREVGR0g=", "ABCDEFGH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ranking::decodeBase64(c.text), c.bytes);
    }
}

TEST(Base64, AnythingElseIsRefused) {
    for (const char* text :
         {"TQ=", "TQ", "T===", "====", "=TQ=", "TQ=a", "TW=u", "T Q==", "TQ-_", "TQ==TQ==", "@@@@", "5Lit5pa"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ranking::decodeBase64(text));
    }
}

TEST(Names, ControlCharactersGoAndTheCutFallsAfter24Characters) {
    const std::string zhong = "\xe4\xb8\xad";  // 中, three bytes
    std::string thirty, twentyFour;
    for (int i = 0; i < 30; ++i) thirty += zhong;
    for (int i = 0; i < 24; ++i) twentyFour += zhong;
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Mia", "Mia"},
        {"", ""},
        {"Mi\ta\r\n\x7f", "Mia"},
        {"A\xc2\x85"
         "B",
         "AB"},                                                    // U+0085, a C1 control
        {"\xe5\xb0\x8f\xe6\x98\x8e", "\xe5\xb0\x8f\xe6\x98\x8e"},  // 小明
        {thirty, twentyFour},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
        // Four-byte characters count as one each.
        {std::string(23, 'a') + "\xf0\x9f\x98\x80\xf0\x9f\x98\x80", std::string(23, 'a') + "\xf0\x9f\x98\x80"},
        // Controls don't count towards the 24.
        {std::string(30, '\x01') + "Leo", "Leo"},
        {"Robert'); DROP TABLE players;--", "Robert'); DROP TABLE pla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string error;
        EXPECT_EQ(ranking::cleanName(c.in, error), c.out) << error;
    }
}

TEST(Names, BytesThatAreNotUtf8AreRefused) {
    for (const std::string& in : {
             std::string("\xc3"),                // cut short
             std::string("a\xc0\xaf"),           // overlong "/"
             std::string("\xe0\x80\xaf"),        // overlong, three bytes
             std::string("\xed\xa0\x80"),        // a surrogate
             std::string("\xf4\x90\x80\x80"),    // above U+10FFFF
             std::string("\xff"),                //
             std::string("\xe4\xb8"),            // half of 中
             std::string(30, 'a') + "\xe4\xb8",  // past the cut, still checked
         }) {
        SCOPED_TRACE(::testing::PrintToString(in));
        std::string error;
        EXPECT_FALSE(ranking::cleanName(in, error));
        EXPECT_EQ(error, "is not UTF-8");
    }
}

TEST(Values, WholeNumbersAndCountryCodes) {
    struct Number {
        const char* text;
        int64_t max;
        std::optional<int64_t> value;
    } numbers[] = {
        {"0", 120, 0},
        {"120", 120, 120},
        {"007", 120, 7},
        {"121", 120, std::nullopt},
        {"-1", 120, std::nullopt},
        {"+1", 120, std::nullopt},
        {"1.0", 120, std::nullopt},
        {" 1", 120, std::nullopt},
        {"1 ", 120, std::nullopt},
        {"", 120, std::nullopt},
        {"0x10", 120, std::nullopt},
        {"9223372036854775807", INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MAX, std::nullopt},
        {"99999999999999999999999", INT64_MAX, std::nullopt},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(ranking::wholeNumber(n.text, n.max), n.value);
    }
    for (const char* code : {"", "US", "TW", "CN"}) EXPECT_TRUE(ranking::isCountryCode(code)) << code;
    for (const char* code : {"us", "U", "USA", "U1", "Us", " U",
                             "\xc3\x9c"
                             "S"})
        EXPECT_FALSE(ranking::isCountryCode(code)) << code;
}

// Each request's keys through the reader: the first fault is the reason,
// naming the key and never repeating what was sent.
TEST(FieldReader, TheFirstFaultNamesItsKeyAndNotItsValue) {
    struct Case {
        std::string raw, error;
    } cases[] = {
        {"playername=TWlh&country=VVM=&age=6&gender=M&os=IOS", ""},
        {"playername=5Lit5paH&country=&age=0&gender=F&os=ANDROID", ""},
        {"country=VVM=&age=6&gender=M&os=IOS", "playername: missing"},
        {"playername=TWlh!&country=VVM=&age=6&gender=M&os=IOS", "playername: not Base64"},
        {"playername=wA==&country=VVM=&age=6&gender=M&os=IOS", "playername: is not UTF-8"},
        {"playername=TWlh&country=dXM=&age=6&gender=M&os=IOS", "country: not two capital letters or empty"},
        {"playername=TWlh&country=VVNB&age=6&gender=M&os=IOS", "country: not two capital letters or empty"},
        {"playername=TWlh&country=US&age=6&gender=M&os=IOS", "country: not Base64"},
        {"playername=TWlh&country=VVM=&age=121&gender=M&os=IOS", "age: not a whole number from 0 to 120"},
        {"playername=TWlh&country=VVM=&age=6'--&gender=M&os=IOS", "age: not a whole number from 0 to 120"},
        {"playername=TWlh&country=VVM=&age=6&gender=m&os=IOS", "gender: not M or F"},
        {"playername=TWlh&country=VVM=&age=6&gender=M&os=ios", "os: not ANDROID or IOS"},
        {"playername=TWlh&country=VVM=&age=x&gender=X&os=IOS", "age: not a whole number from 0 to 120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const Fields f = parsed(c.raw);
        FieldReader read(f);
        read.name("playername");
        read.base64Country("country");
        read.age("age");
        read.gender("gender");
        read.os("os");
        EXPECT_EQ(read.error(), c.error);
        EXPECT_EQ(read.ok(), c.error.empty());
    }
}

TEST(FieldReader, IdsTotalsAndPhotoFlags) {
    const Fields f =
        parsed("id=42&total_score=0&level_reached=9&withphoto=1&bad_id=4%202&neg=-3&wp=0&image_file=%2B%2F8%3D");
    FieldReader read(f);
    EXPECT_EQ(read.id("id"), 42);
    EXPECT_EQ(read.total("total_score"), 0);
    EXPECT_EQ(read.total("level_reached"), 9);
    EXPECT_EQ(read.withPhoto("withphoto"), 1);
    EXPECT_EQ(read.base64Bytes("image_file"), "\xfb\xff");
    EXPECT_TRUE(read.ok());

    struct Case {
        std::function<bool(FieldReader&)> read;
        const char* error;
    } faults[] = {
        {[](FieldReader& r) { return r.id("bad_id").has_value(); }, "bad_id: not a player id"},
        {[](FieldReader& r) { return r.total("neg").has_value(); }, "neg: not a whole number from 0 up"},
        {[](FieldReader& r) { return r.withPhoto("wp").has_value(); }, "wp: not 1 or 2"},
        {[](FieldReader& r) { return r.id("playerid").has_value(); }, "playerid: missing"},
    };
    for (const auto& c : faults) {
        FieldReader fresh(f);
        EXPECT_FALSE(c.read(fresh));
        EXPECT_EQ(fresh.error(), c.error);
    }
}

}  // namespace
