#pragma once
// The app binary's entry: reads the command line and settings, opens the
// window (or runs headless), starts the app and runs it.
//
//   APP [--headless [--script FILE]] [--trace FILE] [--documents DIR]
//       [--settings FILE] [--set KEY=VALUE ...]

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/content_area.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"

namespace engine {

class Runtime;

struct AppDefinition {
    std::string name;  // the binary's and the documents folder's name
    std::string title;
    std::function<Size(const DeviceInfo&)> contentArea;
    // Settings the app has before any file or flag (folders, service address, ...).
    Settings defaults;
    // Where an installed binary's resources are, from the binary's own folder
    // (e.g. "../share/NAME"). When that folder exists it is the "resources"
    // default in place of the one in `defaults`, which a build's binary keeps.
    std::string installedResources;
    // The app's own settings that NAME_<KEY> environment variables may give,
    // beside the engine's (device facts, folders, fps).
    std::vector<std::string> settingKeys;
    // Called once the runtime exists: registers scenes and starts the app.
    std::function<void(Runtime&)> start;
};

struct LaunchOptions {
    bool headless = false;
    std::string script, trace, settingsFile;
    std::vector<std::pair<std::string, std::string>> sets;
    std::string documents;
};

// The options, or an error message for a command line that doesn't parse.
bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);

// The process's exit code.
int launch(int argc, char** argv, const AppDefinition& app);

}  // namespace engine
