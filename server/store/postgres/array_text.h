#pragma once
// The many rows of one batched statement go in as arrays, each bound like
// any other value: this spells one array in PostgreSQL's text form.

#include <cstdint>
#include <string>

namespace ranking::postgres {

class ArrayText {
public:
    void add(int64_t value) {
        separate();
        text_ += std::to_string(value);
    }
    void add(const std::string& value) {
        separate();
        text_ += '"';
        for (char c : value) {
            if (c == '"' || c == '\\') text_ += '\\';
            text_ += c;
        }
        text_ += '"';
    }
    std::string done() const { return "{" + text_ + "}"; }

private:
    void separate() {
        if (!text_.empty()) text_ += ',';
    }
    std::string text_;
};

}  // namespace ranking::postgres
