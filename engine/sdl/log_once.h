#pragma once
// A diagnostic that would repeat every time a screen asks for the same broken
// file is logged only the first time.

#include <set>
#include <string>

#include "engine/common/trace.h"

namespace engine::sdl {

class LogOnce {
public:
    explicit LogOnce(Trace& trace) : trace_(trace) {}

    void operator()(const std::string& key, const std::string& text) {
        if (seen_.insert(key).second) trace_.log(text);
    }

private:
    Trace& trace_;
    std::set<std::string> seen_;
};

}  // namespace engine::sdl
