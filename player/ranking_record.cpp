/*
 * Takes single values out of a leaderboard record whose shape can't be relied on. The readers look
 * a key up through `field`, then check the JSON kind before taking the value, so odd data ends as
 * nothing or false and not as an exception. isCountryCode and shortName work on text already taken
 * out.
 */
#include "player/ranking_record.h"

#include <algorithm>
#include <charconv>

#include "engine/common/utf8.h"

namespace pebbleward {

namespace {

// The pointer leads into `record` and must not outlive it.
const nlohmann::json* field(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found == record.end() ? nullptr : &*found;
}

std::optional<int64_t> positiveWhole(std::string_view digits) {
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // 9223372036854775808 is one too many for int64_t and comes back as an error; "0" fails the
    // last test, while "007" gives 7.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> shownField(const nlohmann::json& record, const char* key) {
    const auto* value = field(record, key);
    if (!value) return std::nullopt;
    if (value->is_string()) {
        auto text = value->get<std::string>();
        return text.empty() ? std::nullopt : std::optional(std::move(text));
    }
    if (value->is_number()) return value->dump();
    return std::nullopt;
}

std::optional<int64_t> photoId(const nlohmann::json& record) {
    const auto* id = field(record, "id");
    if (!id) return std::nullopt;
    // Going through dump() puts a number to the same digit test as text: -3 becomes "-3" and fails
    // on its sign. A float such as 7.0 gives nothing.
    if (id->is_number_unsigned() || id->is_number_integer()) return positiveWhole(id->dump());
    if (id->is_string()) return positiveWhole(id->get_ref<const std::string&>());
    return std::nullopt;
}

bool hasPhoto(const nlohmann::json& record) {
    const auto* withphoto = field(record, "withphoto");
    if (!withphoto) return false;
    // Numbers compare by value, so 1.0 counts as well.
    if (withphoto->is_number()) return *withphoto == 1;
    return withphoto->is_string() && withphoto->get_ref<const std::string&>() == "1";
}

bool isCountryCode(std::string_view code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string shortName(std::string_view name) {
    return std::string(engine::utf8Prefix(name, kShownNameBytes));
}

}  // namespace pebbleward
