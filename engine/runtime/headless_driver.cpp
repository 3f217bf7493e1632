#include "engine/runtime/headless_driver.h"

#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/display/dump.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/alerts.h"

namespace engine {

namespace {

constexpr int kScriptTouchId = 1;

enum class Arg { Number, File, Word };

// Each command's arguments.
const std::map<std::string, std::vector<Arg>>& grammar() {
    static const std::map<std::string, std::vector<Arg>> g = {
        {"wait", {Arg::Number}},
        {"down", {Arg::Number, Arg::Number}},
        {"move", {Arg::Number, Arg::Number}},
        {"up", {Arg::Number, Arg::Number}},
        {"tap", {Arg::Number, Arg::Number}},
        {"drag", {Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}},
        {"key", {Arg::Word}},
        {"alert", {Arg::Number}},
        {"shot", {Arg::File}},
        {"dump", {Arg::File}},
        {"quit", {}},
    };
    return g;
}

bool parseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;

        const auto rule = grammar().find(parts[0]);
        if (rule == grammar().end()) return ScriptError{number, "unknown command \"" + parts[0] + "\""};
        if (parts.size() - 1 != rule->second.size())
            return ScriptError{number,
                               "\"" + parts[0] + "\" takes " + std::to_string(rule->second.size()) + " argument(s)"};
        ScriptCommand c{number, parts[0], {}, {}};
        for (size_t i = 0; i < rule->second.size(); ++i) {
            const std::string& word = parts[i + 1];
            double value = 0;
            switch (rule->second[i]) {
                case Arg::Number:
                    if (!parseNumber(word, value)) return ScriptError{number, "\"" + word + "\" is not a number"};
                    c.numbers.push_back(value);
                    break;
                case Arg::File: c.file = word; break;
                case Arg::Word:
                    if (word != "back") return ScriptError{number, "unknown key \"" + word + "\""};
                    c.file = word;
                    break;
            }
        }
        if ((c.name == "wait" || c.name == "drag") && c.numbers.back() < 0)
            return ScriptError{number, "a time can't be negative"};
        commands.push_back(std::move(c));
    }
    return commands;
}

void HeadlessDriver::wait(double ms) {
    // Whole frames; half a frame of rounding keeps 30 fps waits exact.
    const double target = rt_.nowMs() + ms;
    while (!rt_.exiting() && rt_.nowMs() + rt_.frameMs() / 2 < target) rt_.stepFrame();
}

int HeadlessDriver::runFor(double ms) {
    wait(ms);
    return kOk;
}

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
        rt_.stepFrame();
        rt_.injectTouch(TouchPhase::Ended, kScriptTouchId, at(0));
    } else if (c.name == "drag") {
        const Point from = at(0), to = at(2);
        const int frames = std::max(1, static_cast<int>(std::lround(n[4] / rt_.frameMs())));
        rt_.injectTouch(TouchPhase::Began, kScriptTouchId, from);
        for (int i = 1; i <= frames && !rt_.exiting(); ++i) {
            rt_.stepFrame();
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            rt_.injectTouch(TouchPhase::Moved, kScriptTouchId,
                            {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        rt_.injectTouch(TouchPhase::Ended, kScriptTouchId, to);
    } else if (c.name == "key") {
        rt_.injectKey(c.file, true);
        rt_.injectKey(c.file, false);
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
    } else if (c.name == "quit") {
        rt_.exit();
    }
    return true;
}

int HeadlessDriver::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
    for (const auto& c : script) {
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
