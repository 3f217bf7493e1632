/*
 * Stamps events with the clock's time, then sends them to the open file and, when events are kept,
 * to memory.
 */
#include "engine/common/trace.h"

#include <cmath>
#include <iostream>

#include "engine/common/clock.h"

namespace engine {

bool Trace::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    return static_cast<bool>(file_);
}

void Trace::print(const std::string& text) {
    std::cout << text << '\n' << std::flush;
    event("print", {{"text", text}});
}

void Trace::log(const std::string& text) {
    std::cerr << text << '\n';
    event("log", {{"text", text}});
}

void Trace::event(const std::string& ev, nlohmann::json fields) {
    nlohmann::json line = {{"t", static_cast<int64_t>(std::floor(clock_.nowMs()))}, {"ev", ev}};
    // Runs after the stamp, so a field called t or ev replaces it.
    line.update(fields);
    // Invalid UTF-8 is replaced here, where dump would otherwise throw.
    if (file_) file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (keepEvents_) events_.push_back(std::move(line));
}

}  // namespace engine
