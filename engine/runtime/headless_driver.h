#pragma once
// Runs the app without a window on the manual clock, driven by a script of
// timed input, one command a line:
//   wait MS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 MS
//   key back | key enter | type TEXT | alert N | shot FILE.png | dump FILE.json
//   settle | quit
// `type` takes the rest of the line, as typed into the field holding the keyboard.
// Coordinates are content units within ±100000; times are ms from 0 to a day;
// alert buttons are whole numbers from 1 to 99. '#' starts a comment.
// The clock is the manual one but the network is real: `settle` runs frames
// on real time until no request is in flight, for at most kSettleLimitMs.

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Runtime;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<double> numbers;
    std::string file;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The whole script, or the first line that is not a command.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text);

class HeadlessDriver {
public:
    // Exit codes of a run.
    static constexpr int kOk = 0;
    static constexpr int kBadScript = 2;
    // Real time that `settle` waits for the network at most.
    static constexpr double kSettleLimitMs = 10'000;

    explicit HeadlessDriver(Runtime& rt) : rt_(rt) {}

    // Runs the commands until the script ends, `quit`, or the app exits.
    // A command that can't be carried out stops the run with kBadScript and
    // names its line on `err`.
    int run(const std::vector<ScriptCommand>& script, std::ostream& err);
    // Without a script: the app's first `ms` of clock.
    int runFor(double ms);

private:
    void wait(double ms);
    void settle();
    bool execute(const ScriptCommand& c, std::string& error);

    Runtime& rt_;
};

}  // namespace engine
