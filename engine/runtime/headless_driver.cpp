/*
 * Turns script text into checked commands and plays them against a Runtime. parseScript splits
 * each line and checks its words against one table of argument kinds, so execute can index and
 * cast the numbers without testing them again. The run then hands the commands to execute in
 * order, which injects input or steps frames. App time moves only inside commands that step
 * frames: wait, settle, tap and drag. The runtime's exiting flag is the shared stop signal, looked
 * at between commands and inside the stepping loops.
 */
#include "engine/runtime/headless_driver.h"

#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/display/dump.h"
#include "engine/input/text_input.h"
#include "engine/runtime/runtime.h"
#include "engine/time/real_clock.h"
#include "engine/widgets/alerts.h"

namespace engine {

namespace {

// All scripted touches share this id, so down, move and up in separate commands act as one finger.
constexpr int kScriptTouchId = 1;

enum class Arg { Time, Coordinate, Button, File, Key };

// What a number argument may be. Bounds keep every later conversion (to
// frames, to int, to float) exact and defined.
struct NumberRule {
    double min, max;
    // Set for values that execute casts to int, so the cast drops no fraction.
    bool whole;
    // Ends the sentence "X is not ..." in a parse error.
    const char* description;
};

// Null means the argument is a word, not a number; parseScript then stores it in the command's
// file.
const NumberRule* numberRule(Arg kind) {
    // A day of app time; coordinates far beyond any content area, still exact to a hundredth as floats.
    static const NumberRule time{0, 86'400'000, false, "a time from 0 to 86400000 ms"};
    static const NumberRule coordinate{-100'000, 100'000, false, "a coordinate from -100000 to 100000"};
    static const NumberRule button{1, 99, true, "a button number, a whole number from 1 to 99"};
    switch (kind) {
        case Arg::Time: return &time;
        case Arg::Coordinate: return &coordinate;
        case Arg::Button: return &button;
        default: return nullptr;
    }
}

// Each command's arguments.
const std::map<std::string, std::vector<Arg>>& grammar() {
    using enum Arg;
    // The order here is the order in ScriptCommand::numbers: for drag, 0 and 1 are the start, 2
    // and 3 the end, 4 the time. "type" is absent because its text isn't split into words.
    static const std::map<std::string, std::vector<Arg>> g = {
        {"wait", {Time}},
        {"down", {Coordinate, Coordinate}},
        {"move", {Coordinate, Coordinate}},
        {"up", {Coordinate, Coordinate}},
        {"tap", {Coordinate, Coordinate}},
        {"drag", {Coordinate, Coordinate, Coordinate, Coordinate, Time}},
        {"key", {Key}},
        {"alert", {Button}},
        {"shot", {File}},
        {"dump", {File}},
        {"settle", {}},
        {"quit", {}},
    };
    return g;
}

// `out` is written even when the word is refused, so use it only after true. "12x" fails because
// parsing stops at the x, not at the end of the word.
bool parseNumber(const std::string& word, const NumberRule& rule, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The comparisons are false for NaN, so it is refused with the infinities.
    return !word.empty() && *end == '\0' && out >= rule.min && out <= rule.max &&
           (!rule.whole || out == std::floor(out));
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    // Blank and comment lines are counted too, so an error names the line as an editor shows it.
    for (int number = 1; std::getline(lines, raw); ++number) {
        // The cut comes before any splitting, so "type a#b" types just "a", and a file name can't
        // hold a '#' either.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        if (parts[0] == "type") {
            // The text is the rest of the line, spaces inside it included.
            const size_t start = raw.find_first_not_of(" \t\r", raw.find("type") + 4);
            if (start == std::string::npos) return ScriptError{number, "\"type\" takes a text"};
            const size_t end = raw.find_last_not_of(" \t\r");
            commands.push_back({number, "type", {}, raw.substr(start, end - start + 1)});
            continue;
        }

        const auto rule = grammar().find(parts[0]);
        if (rule == grammar().end()) return ScriptError{number, "unknown command \"" + parts[0] + "\""};
        // parts includes the command's own name, hence the minus one.
        if (parts.size() - 1 != rule->second.size())
            return ScriptError{number,
                               "\"" + parts[0] + "\" takes " + std::to_string(rule->second.size()) + " argument(s)"};
        ScriptCommand c{number, parts[0], {}, {}};
        for (size_t i = 0; i < rule->second.size(); ++i) {
            const std::string& word = parts[i + 1];
            const Arg kind = rule->second[i];
            if (const NumberRule* numbers = numberRule(kind)) {
                double value = 0;
                if (!parseNumber(word, *numbers, value))
                    return ScriptError{number, "\"" + word + "\" is not " + numbers->description};
                c.numbers.push_back(value);
            } else if (kind == Arg::Key && word != "back" && word != "enter" && word != "backspace") {
                return ScriptError{number, "unknown key \"" + word + "\""};
            } else {
                c.file = word;
            }
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

// At 30 fps, a wait of 100 ms steps 3 frames, and one of 10 ms steps none, as half a frame already
// reaches past the target.
void HeadlessDriver::wait(double ms) {
    // Whole frames; half a frame of rounding keeps 30 fps waits exact.
    const double target = rt_.nowMs() + ms;
    while (!rt_.exiting() && rt_.nowMs() + rt_.frameMs() / 2 < target) rt_.stepFrame();
}

// Each round sleeps on the network, then steps a frame by the real time that passed. The frame
// polls Http, and requests the app starts in it keep the loop going.
void HeadlessDriver::settle() {
    const RealClock wall;
    double last = wall.nowMs();
    while (!rt_.exiting() && rt_.http().inFlight() > 0) {
        // Running out of time is logged but is not an error: the script goes on with its next
        // command.
        if (last >= kSettleLimitMs) {
            rt_.trace().log("settle: " + std::to_string(rt_.http().inFlight()) + " request(s) still in flight after " +
                            std::to_string(static_cast<int>(kSettleLimitMs / 1000)) + " s");
            return;
        }
        // Woken by the network, or a frame's time later at most.
        rt_.http().wait(std::min(rt_.frameMs(), kSettleLimitMs - last));
        const double now = wall.nowMs();
        rt_.stepFrameBy(now - last);
        last = now;
    }
}

int HeadlessDriver::runFor(double ms) {
    wait(ms);
    return kOk;
}

// Expects a command from parseScript, since numbers are indexed unchecked. On false, `error` holds
// the reason, and run adds the line number.
bool HeadlessDriver::execute(const ScriptCommand& c, std::string& error) {
    const auto& n = c.numbers;
    const auto at = [&](size_t i) { return Point{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
    if (c.name == "wait") {
        wait(n[0]);
    } else if (c.name == "down") {
        rt_.injectTouch(TouchPhase::Began, kScriptTouchId, at(0));
    } else if (c.name == "move") {
        rt_.injectTouch(TouchPhase::Moved, kScriptTouchId, at(0));
    } else if (c.name == "up") {
        rt_.injectTouch(TouchPhase::Ended, kScriptTouchId, at(0));
    } else if (c.name == "tap") {
        rt_.injectTouch(TouchPhase::Began, kScriptTouchId, at(0));
        // The frame between press and release lets timers and frame listeners run while the finger
        // is down.
        rt_.stepFrame();
        rt_.injectTouch(TouchPhase::Ended, kScriptTouchId, at(0));
    } else if (c.name == "drag") {
        const Point from = at(0), to = at(2);
        // At least one frame, or a drag of 0 ms would divide by zero below. At 30 fps, 100 ms
        // gives 3 frames, with t at 1/3, 2/3 and 1.
        const int frames = std::max(1, static_cast<int>(std::lround(n[4] / rt_.frameMs())));
        rt_.injectTouch(TouchPhase::Began, kScriptTouchId, from);
        for (int i = 1; i <= frames && !rt_.exiting(); ++i) {
            rt_.stepFrame();
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            rt_.injectTouch(TouchPhase::Moved, kScriptTouchId,
                            {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        // Sent even when the app exits midway, so the touch doesn't stay down.
        rt_.injectTouch(TouchPhase::Ended, kScriptTouchId, to);
    } else if (c.name == "key") {
        // "back" needs no text field: the runtime passes it to the current scene unless a listener
        // claims it.
        if (c.file != "back" && !rt_.textInput().active()) {
            error = "no text field has the keyboard";
            return false;
        }
        rt_.injectKey(c.file, true);
        rt_.injectKey(c.file, false);
    } else if (c.name == "type") {
        if (!rt_.injectText({TextEdit::Kind::Typed, c.file})) {
            error = "no text field has the keyboard";
            return false;
        }
    } else if (c.name == "alert") {
        if (!rt_.alerts().open()) {
            error = "no alert is open";
            return false;
        }
        if (!rt_.alerts().press(static_cast<int>(n[0]))) {
            error = "the open alert has no button " + std::to_string(static_cast<int>(n[0]));
            return false;
        }
    } else if (c.name == "shot") {
        // The runtime draws the stage for this call, as headless frames are otherwise not drawn.
        if (!rt_.screenshot(c.file)) {
            error = "cannot write " + c.file;
            return false;
        }
    } else if (c.name == "dump") {
        std::ofstream out(c.file);
        if (!(out << dumpTree(rt_.stage()).dump(1) << '\n')) {
            error = "cannot write " + c.file;
            return false;
        }
    } else if (c.name == "settle") {
        settle();
    } else if (c.name == "quit") {
        // This only sets the exiting flag; run sees it before the next command.
        rt_.exit();
    }
    return true;
}

int HeadlessDriver::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
    for (const auto& c : script) {
        // Leaving early this way still returns kOk, with the remaining commands skipped.
        if (rt_.exiting()) break;
        std::string error;
        if (!execute(c, error)) {
            err << "script line " << c.line << ": " << error << '\n';
            return kBadScript;
        }
    }
    return kOk;
}

}  // namespace engine
