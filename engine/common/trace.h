#pragma once
// What happened, as JSON lines with the clock's time: console output, scene
// changes, sounds, alerts, requests and writes. Tests and the headless driver
// read it; console text also goes to stdout.

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Clock;

class Trace {
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}

    // Writes every later event to this file as JSON lines.
    bool openFile(const std::string& path);

    // Console output: stdout and a "print" event.
    void print(const std::string& text);
    // Any other event: `ev` plus its fields.
    void event(const std::string& ev, nlohmann::json fields = nlohmann::json::object());

    // A developer's diagnostic (a missing file, a refused request): stderr and a "log" event.
    void log(const std::string& text);

    // Tests keep every event in memory; the app does not, so a long run does not grow.
    void keepEvents(bool keep) { keepEvents_ = keep; }
    const std::vector<nlohmann::json>& events() const { return events_; }

private:
    const Clock& clock_;
    std::ofstream file_;
    bool keepEvents_ = false;
    std::vector<nlohmann::json> events_;
};

}  // namespace engine
