#include "engine/runtime/launch.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "engine/platform/regular_file.h"
#include "engine/platform/stop_signals.h"
#include "engine/runtime/headless_driver.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {

// The engine's settings that the environment may give, beside the app's own.
const std::vector<std::string> kEngineSettingKeys = {"model",     "platform",    "screen",      "locale",
                                                     "language",  "environment", "device_name", "resources",
                                                     "documents", "temporary",   "fps"};

// NAME_ for an app called "name".
std::string environmentPrefix(const std::string& appName) {
    std::string prefix;
    for (char c : appName) prefix += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return prefix + "_";
}

constexpr int kUsageError = 2;
constexpr int kNoDisplay = 1;
// A run ended by a signal exits as shells report one: 128 + the signal.
constexpr int kSignalExitBase = 128;
constexpr double kDefaultHeadlessRunMs = 5000;

const char* kUsage =
    "usage: %s [--headless [--script FILE]] [--trace FILE] [--documents DIR] [--settings FILE] "
    "[--set KEY=VALUE ...]\n";

// Starts SDL's video for a window; false when there is no display to show
// one on. SDL quietly falls back to its invisible drivers when the display
// can't be reached, which would leave the app running unseen.
bool startVideo() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool asked = set("SDL_VIDEODRIVER");
    if (!asked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (asked || (driver != "offscreen" && driver != "dummy")) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

// The installed resources folder beside the running binary, when there is one.
std::optional<std::filesystem::path> installedResources(const std::string& fromBinary) {
    if (fromBinary.empty()) return std::nullopt;
    char* binaryFolder = SDL_GetBasePath();
    if (!binaryFolder) return std::nullopt;
    const auto folder = (std::filesystem::path(binaryFolder) / fromBinary).lexically_normal();
    SDL_free(binaryFolder);
    std::error_code unreadable;
    if (!std::filesystem::is_directory(folder, unreadable)) return std::nullopt;
    return folder;
}

// What the settings must hold before the app starts; an empty string when they do.
std::string checkSettings(const Settings& settings) {
    if (auto fps = settings.get("fps"); fps && !frameRateSetting(settings))
        return "fps must be a whole number from 1 to 240, not \"" + *fps + "\"";
    if (auto budget = settings.get("texture_budget_mb"); budget && !pictureBudgetSetting(settings))
        return "texture_budget_mb must be a number of MiB from 0 up, not \"" + *budget + "\"";
    // A relative folder would move with the working folder, and an empty one is
    // the working folder itself: the app's files would land wherever it started.
    for (const char* key : {"resources", "documents", "temporary"})
        if (auto dir = settings.get(key); dir && !std::filesystem::path(*dir).is_absolute())
            return std::string(key) + " must be an absolute folder path, not \"" + *dir + "\"";
    return {};
}

}  // namespace

bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--trace") {
            if (!value(out.trace)) return false;
        } else if (a == "--documents") {
            if (!value(out.documents)) return false;
        } else if (a == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (a == "--set") {
            std::string kv;
            if (!value(kv)) return false;
            const auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set takes KEY=VALUE, not \"" + kv + "\"";
                return false;
            }
            out.sets.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (!out.script.empty() && !out.headless) {
        error = "--script needs --headless";
        return false;
    }
    return true;
}

int launch(int argc, char** argv, const AppDefinition& app) {
    LaunchOptions options;
    std::string error;
    if (!parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << app.name << ": " << error << '\n';
        std::fprintf(stderr, kUsage, app.name.c_str());
        return kUsageError;
    }

    RuntimeConfig config{options.headless, app.name, app.title, app.defaults, app.contentArea};
    if (const auto installed = installedResources(app.installedResources))
        config.settings.set("resources", installed->string());
    if (!options.settingsFile.empty() && !config.settings.loadFile(options.settingsFile, error)) {
        std::cerr << app.name << ": " << error << '\n';
        return kUsageError;
    }
    config.settings.loadEnvironment(environmentPrefix(app.name), kEngineSettingKeys);
    config.settings.loadEnvironment(environmentPrefix(app.name), app.settingKeys);
    for (const auto& [k, v] : options.sets) config.settings.set(k, v);
    // A folder named on the command line is taken from where the command runs
    // (without a working folder it stays relative, and is refused below).
    if (!options.documents.empty()) {
        std::error_code noWorkingFolder;
        const auto documents = std::filesystem::absolute(options.documents, noWorkingFolder);
        config.settings.set("documents", noWorkingFolder ? options.documents : documents.string());
    }
    if (error = checkSettings(config.settings); !error.empty()) {
        std::cerr << app.name << ": " << error << '\n';
        return kUsageError;
    }

    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        const auto text = readGivenFile(options.script, error);
        if (!text) {
            std::cerr << app.name << ": cannot read script " << options.script << ": " << error << '\n';
            return kUsageError;
        }
        auto parsed = parseScript(*text);
        if (auto* bad = std::get_if<ScriptError>(&parsed)) {
            std::cerr << options.script << ":" << bad->line << ": " << bad->message << '\n';
            return HeadlessDriver::kBadScript;
        }
        script = std::get<std::vector<ScriptCommand>>(parsed);
    }

    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // One way to stop for both modes: SDL's handlers would only post SDL_QUIT,
    // which a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << app.name << ": " << SDL_GetError() << '\n';
        return kNoDisplay;
    }
    // The window's default size depends on the desktop, so video starts first.
    if (!options.headless && !startVideo()) {
        std::cerr << app.name << ": no display to open a window on; to run without one: " << app.name
                  << " --headless [--script FILE] [--trace FILE]\n";
        SDL_Quit();
        return kNoDisplay;
    }
    int code = 0;
    try {
        Runtime rt(std::move(config));
        if (!options.trace.empty() && !rt.trace().openFile(options.trace)) {
            std::cerr << app.name << ": cannot write trace " << options.trace << '\n';
            code = kUsageError;
        } else {
            // Looked at once a frame, so the frame ends and the run leaves by its usual way.
            rt.onFrame([&rt](const FrameEvent&) {
                if (const int signal = stopSignal(); signal && !rt.exiting()) {
                    rt.trace().log(std::string("ending: ") + strsignal(signal) + " (signal " + std::to_string(signal) +
                                   ")");
                    rt.exit();
                }
            });
            app.start(rt);
            if (!options.headless) {
                rt.run();
            } else {
                HeadlessDriver driver(rt);
                code = options.script.empty() ? driver.runFor(kDefaultHeadlessRunMs) : driver.run(script, std::cerr);
                rt.exit();
            }
        }
    } catch (const std::exception& e) {
        std::cerr << app.name << ": " << e.what() << '\n';
        code = kNoDisplay;
    }
    SDL_Quit();
    if (const int signal = stopSignal()) return kSignalExitBase + signal;
    return code;
}

}  // namespace engine
