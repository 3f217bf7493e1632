#pragma once
// The keys and values of a raw query or form body, and the checks every
// request's values pass before anything is stored.
//
// The app sends Base64 unescaped, so "+" and "/" are data and never a space:
// no form decoding happens here. Percent escapes ("%2B") are decoded too, for
// clients that escape. Each check returns the value, or nullopt with a
// one-line reason in `error` that names the key but never echoes its value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ranking {

class Fields {
public:
    // The pairs of "k=v&k=v" in order; empty parts are skipped and a part
    // without "=" is a key with an empty value. Nullopt with a reason when a
    // percent escape is broken.
    static std::optional<Fields> parse(std::string_view raw, std::string& error);

    // The first value given for the key, or null.
    const std::string* find(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// Standard Base64 with its padding; nullopt for any other character, a
// length that isn't a multiple of 4 or padding anywhere but the end.
std::optional<std::string> decodeBase64(std::string_view text);

// ---- the checks, one per kind of value
// Valid UTF-8 with control characters removed, cut at 24 characters (code
// points, never a part of one).
std::optional<std::string> cleanName(std::string_view utf8, std::string& error);
// "" or two capital letters.
bool isCountryCode(std::string_view text);
// Decimal digits only, no sign, at most `max`.
std::optional<int64_t> wholeNumber(std::string_view text, int64_t max);

// Reads the keys of one request, stopping at the first fault: each getter
// returns nullopt once there is a fault, and `error()` names it.
class FieldReader {
public:
    explicit FieldReader(const Fields& fields) : fields_(fields) {}

    std::optional<std::string> text(std::string_view key);  // any value, as sent
    std::optional<std::string> name(std::string_view key);  // Base64 of a name
    std::optional<std::string> base64Country(std::string_view key);
    std::optional<std::string> country(std::string_view key);  // the plain code
    std::optional<int> age(std::string_view key);
    std::optional<std::string> gender(std::string_view key);
    std::optional<std::string> os(std::string_view key);
    std::optional<int64_t> id(std::string_view key);
    std::optional<int64_t> total(std::string_view key);
    std::optional<int> withPhoto(std::string_view key);
    std::optional<std::string> base64Bytes(std::string_view key);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const std::string* value(std::string_view key);
    std::nullopt_t fail(std::string_view key, std::string_view why);

    const Fields& fields_;
    std::string error_;
};

}  // namespace ranking
