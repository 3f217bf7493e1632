#pragma once
// Runs the app binary headless on a script in a fresh folder and reads back
// what it wrote.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct HeadlessRun {
    std::filesystem::path dir;
    int exitCode = -1;
    std::string stderrText;

    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    nlohmann::json json(const std::string& file) const {
        std::ifstream in(dir / file);
        return nlohmann::json::parse(in);
    }
    std::string text(const std::string& file) const {
        std::ifstream in(dir / file);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
};

// A fresh folder named after the running test and this process, for one run
// of the binary; two checkouts testing at once never share one.
inline std::filesystem::path freshRunFolder() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pw-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                      std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The shell command that runs the binary in `dir` with these arguments (and
// environment assignments before it), its output in stdout.txt and stderr.txt.
inline std::string binaryCommand(const std::filesystem::path& dir, const std::string& args,
                                 const std::string& environment = "") {
    return "cd '" + dir.string() + "' && " + environment + " exec '" PEBBLEWARD_BINARY "' " + args +
           " > stdout.txt 2> stderr.txt";
}

// Runs the binary to its end in a fresh folder.
inline HeadlessRun runBinary(const std::string& args, const std::string& environment = "",
                             const std::function<void(const std::filesystem::path&)>& prepare = {}) {
    HeadlessRun run;
    run.dir = freshRunFolder();
    if (prepare) prepare(run.dir);
    const int status = std::system(binaryCommand(run.dir, args, environment).c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.stderrText = run.text("stderr.txt");
    return run;
}

inline HeadlessRun runHeadless(const std::string& script, const std::string& extraArgs = "") {
    return runBinary("--headless --script script.txt --trace trace.jsonl --documents docs " + extraArgs, "",
                     [&](const std::filesystem::path& dir) { std::ofstream(dir / "script.txt") << script; });
}

// The first object of a display-tree dump with this id.
inline const nlohmann::json* findId(const nlohmann::json& node, const std::string& id) {
    if (node.value("id", "") == id) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (auto* hit = findId(child, id)) return hit;
    return nullptr;
}
