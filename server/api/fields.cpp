/*
 * Turns raw query or form text into checked values. Fields::parse splits the text into pairs and
 * undoes the percent escapes; a FieldReader then looks keys up and checks each value by its kind,
 * with Base64 decoded on top where the key calls for it. The reader remembers its first error and
 * refuses further reads after it, so a caller can read several keys in a row and test ok() once
 * before using the results.
 */
#include "server/api/fields.h"

#include <limits>

namespace ranking {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" stays "+": Base64 is sent unescaped.
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two more characters. In "a%4" the "%" is at 1 and the size is 3, so 1 +
        // 2 >= 3 refuses it rather than reading past the end.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter "A". The two digits are skipped here and the "%"
        // by the loop.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // "=" ends here too, so padding anywhere but at the end makes decodeBase64 fail.
    return -1;
}

// The next code point of valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF), advancing `i`; -1 when the bytes are not UTF-8.
long nextCodePoint(std::string_view s, std::size_t& i) {
    // char may be signed; without the cast, bytes from 0x80 up could turn negative and fail the
    // comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int length;
    long cp;
    long least;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        // `least` is the smallest code point that needs this many bytes; anything below it is an
        // overlong form. C0 80 would give 0 in two bytes, less than 0x80, and is refused.
        length = 2, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    if (i + length > s.size()) return -1;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return -1;
        // Each following byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    i += length;
    return cp;
}

}  // namespace

// Splits before it decodes, so an escaped "&" or "=" stays inside its key or value. Empty parts,
// as in "a=1&&b=2", are skipped, and a key without "=" gets an empty value. A key that comes twice
// is kept twice.
std::optional<Fields> Fields::parse(std::string_view raw, std::string& error) {
    Fields fields;
    while (!raw.empty()) {
        const auto amp = raw.find('&');
        const std::string_view part = raw.substr(0, amp);
        raw = amp == std::string_view::npos ? std::string_view{} : raw.substr(amp + 1);
        if (part.empty()) continue;
        // Only the first "=" separates, so Base64 padding survives: "country=VVM=" has the value
        // "VVM=".
        const auto eq = part.find('=');
        auto key = percentDecode(part.substr(0, eq));
        auto value = percentDecode(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1));
        if (!key) {
            error = "a key has a broken percent escape";
            return std::nullopt;
        }
        if (!value) {
            error = *key + ": broken percent escape";
            return std::nullopt;
        }
        fields.pairs_.emplace_back(std::move(*key), std::move(*value));
    }
    return fields;
}

// The first of several equal keys wins. The pointer leads into pairs_, so it is good only while
// this Fields lives.
const std::string* Fields::find(std::string_view key) const {
    for (const auto& [k, v] : pairs_)
        if (k == key) return &v;
    return nullptr;
}

// Accepts only padded Base64, in whole groups of four characters without line breaks. Empty text
// decodes to empty bytes, which is not an error.
std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned long group = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const int v = base64Value(text[i]);
        if (v < 0) return std::nullopt;
        group = (group << 6) | static_cast<unsigned long>(v);
        if (i % 4 == 3) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
        }
    }
    // Two digits left over hold 12 bits, of which the top 8 are one byte; three hold 18, the top
    // 16 being two bytes. "VVM=" leaves 21, 21 and 12, together 87372: shifted by 10 that gives
    // 85, "U", and by 2 the low byte 83, "S".
    if (padding == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (padding == 1) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

// Drops control characters and cuts the rest to 24 code points, counted as such and not as bytes.
// The result may be empty, for instance when the name held nothing but control characters.
std::optional<std::string> cleanName(std::string_view utf8, std::string& error) {
    constexpr int kMaxCharacters = 24;
    std::string out;
    int kept = 0;
    // The whole text must be UTF-8, also past the cut.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const long cp = nextCodePoint(utf8, i);
        if (cp < 0) {
            error = "is not UTF-8";
            return std::nullopt;
        }
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        // Skipped control characters don't use up the limit.
        if (control || kept == kMaxCharacters) continue;
        out.append(utf8.substr(start, i - start));
        ++kept;
    }
    return out;
}

bool isCountryCode(std::string_view text) {
    return text.empty() || (text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z');
}

std::optional<int64_t> wholeNumber(std::string_view text, int64_t max) {
    if (text.empty()) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, so n can't overflow even when max is the largest int64_t. With
        // max 120 and n 12, a next digit 0 passes, as 12 is not above 120 / 10 = 12, while a 1
        // fails, as 119 / 10 is 11.
        if (n > (max - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// ---- FieldReader

const std::string* FieldReader::value(std::string_view key) {
    // Once a read has failed, the later ones return nothing and don't touch the error. A key with
    // an empty value is present, not missing; whether empty is allowed is up to each kind.
    if (!ok()) return nullptr;
    const std::string* v = fields_.find(key);
    if (!v) fail(key, "missing");
    return v;
}

// Returns nullopt so that the readers can record the error and leave in one statement.
std::nullopt_t FieldReader::fail(std::string_view key, std::string_view why) {
    if (ok()) error_ = std::string(key) + ": " + std::string(why);
    return std::nullopt;
}

std::optional<std::string> FieldReader::text(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    return *v;
}

// Undoes two layers: the percent escapes are already gone, then Base64, and only the decoded bytes
// are checked as UTF-8.
std::optional<std::string> FieldReader::name(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    const auto decoded = decodeBase64(*v);
    if (!decoded) return fail(key, "not Base64");
    std::string why;
    auto cleaned = cleanName(*decoded, why);
    if (!cleaned) return fail(key, why);
    return cleaned;
}

std::optional<std::string> FieldReader::base64Country(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    auto decoded = decodeBase64(*v);
    if (!decoded) return fail(key, "not Base64");
    if (!isCountryCode(*decoded)) return fail(key, "not two capital letters or empty");
    return decoded;
}

// For a country sent as plain text; base64Country applies the same rule after decoding.
std::optional<std::string> FieldReader::country(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    if (!isCountryCode(*v)) return fail(key, "not two capital letters or empty");
    return *v;
}

std::optional<int> FieldReader::age(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    const auto n = wholeNumber(*v, 120);
    if (!n) return fail(key, "not a whole number from 0 to 120");
    return static_cast<int>(*n);
}

std::optional<std::string> FieldReader::gender(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    if (*v != "M" && *v != "F") return fail(key, "not M or F");
    return *v;
}

std::optional<std::string> FieldReader::os(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    if (*v != "ANDROID" && *v != "IOS") return fail(key, "not ANDROID or IOS");
    return *v;
}

// Checks only the form of the number, 0 included; whether such a player exists is for the store to
// say.
std::optional<int64_t> FieldReader::id(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    const auto n = wholeNumber(*v, std::numeric_limits<int64_t>::max());
    if (!n) return fail(key, "not a player id");
    return n;
}

std::optional<int64_t> FieldReader::total(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    const auto n = wholeNumber(*v, std::numeric_limits<int64_t>::max());
    if (!n) return fail(key, "not a whole number from 0 up");
    return n;
}

// Passes the app's own 1 or 2 on unchanged, not a yes or no; "2" must not be taken for true.
std::optional<int> FieldReader::withPhoto(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    if (*v != "1" && *v != "2") return fail(key, "not 1 or 2");
    return *v == "1" ? 1 : 2;
}

// The string holds raw bytes, possibly none; what they contain is left to the caller to check.
std::optional<std::string> FieldReader::base64Bytes(std::string_view key) {
    const std::string* v = value(key);
    if (!v) return std::nullopt;
    auto decoded = decodeBase64(*v);
    if (!decoded) return fail(key, "not Base64");
    return decoded;
}

}  // namespace ranking
