#pragma once
// Runs the app binary headless on a script in a fresh folder and reads back
// what it wrote.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
};

inline HeadlessRun runHeadless(const std::string& script, const std::string& extraArgs = "") {
    HeadlessRun run;
    run.dir = std::filesystem::temp_directory_path() /
              ("pw-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(run.dir);
    std::filesystem::create_directories(run.dir);
    std::ofstream(run.dir / "script.txt") << script;
    const std::string command = "cd '" + run.dir.string() +
                                "' && '" PEBBLEWARD_BINARY "' --headless --script script.txt" +
                                " --trace trace.jsonl --documents docs " + extraArgs + " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(run.dir / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    run.stderrText = text.str();
    return run;
}

// The first object of a display-tree dump with this id.
inline const nlohmann::json* findId(const nlohmann::json& node, const std::string& id) {
    if (node.value("id", "") == id) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (auto* hit = findId(child, id)) return hit;
    return nullptr;
}
