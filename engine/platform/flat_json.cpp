/*
 * Turns a flat JSON object into a map of texts by listening to the parser's events instead of
 * building a tree. Each value event goes through take, which files it under the last key seen or
 * sets an error and returns false, and that ends the parse at once. Results gather in the reader
 * and reach the caller's map only after the whole text has parsed.
 */
#include "engine/platform/flat_json.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Stops at the first event that is not a member of the top-level object, so
// nothing nested is ever descended into.
class FlatObjectReader : public nlohmann::json_sax<Json> {
public:
    std::map<std::string, std::string> members;
    std::string error;

    bool null() override { return take(std::nullopt); }
    bool boolean(bool value) override { return take(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return take(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return take(std::to_string(value)); }
    // Takes the source text rather than the double, so 1.50 stays "1.50".
    bool number_float(number_float_t, const string_t& written) override { return take(written); }
    bool string(string_t& value) override { return take(value); }
    bool binary(binary_t&) override { return take(std::nullopt); }
    bool start_object(std::size_t) override {
        // The first object is the top level; a second one is a member's value. In {"a":{"b":1}} it
        // is refused under the key "a", before "b" is read.
        if (inObject_) return take(std::nullopt);
        inObject_ = true;
        return true;
    }
    bool key(string_t& name) override {
        key_ = name;
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return take(std::nullopt); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        error = "not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    // A member's value; nullopt for one that is not a single value.
    bool take(std::optional<std::string> value) {
        // A value before any object means the top level is something else, such as a bare 5 or an
        // array.
        if (!inObject_) {
            error = "not a JSON object";
            return false;
        }
        if (!value) {
            error = "\"" + key_ + "\" must be a string, a number, true or false";
            return false;
        }
        // A key given twice keeps its last value.
        members[key_] = std::move(*value);
        return true;
    }

    bool inObject_ = false;
    std::string key_;
};

}  // namespace

bool parseFlatObject(const std::string& text, std::map<std::string, std::string>& out, std::string& error) {
    FlatObjectReader reader;
    if (!Json::sax_parse(text, &reader)) {
        error = reader.error;
        return false;
    }
    // Entries already in out are overwritten by members of the same key; others stay.
    for (auto& [key, value] : reader.members) out[key] = std::move(value);
    return true;
}

}  // namespace engine
