// tools/run-with-server.sh, as `make run` uses it: the app gets a service of
// its own unless its settings name one, and the service ends with the app.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "service_process.h"

namespace {

using namespace httptest;

const std::string kScript = PEBBLEWARD_SOURCE_DIR "/tools/run-with-server.sh";

// An app that notes its arguments, fetches the all-players list from the
// service its --set names (bash's own /dev/tcp, to 127.0.0.1 only) and ends
// with code 7.
void writeNotingApp(const std::filesystem::path& dir) {
    std::ofstream app(dir / "app.sh");
    app << R"(#!/usr/bin/env bash
printf '%s\n' "$@" > "$(dirname "$0")/args"
url=""
for a in "$@"; do case $a in server=http://127.0.0.1:*) url=${a#server=} ;; esac; done
if [ -n "$url" ]; then
  port=${url#http://127.0.0.1:}; port=${port%/}
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'GET /write/ranking_all.php? HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
  timeout 10 cat <&3 > "$(dirname "$0")/answer"
fi
exit 7
)";
    app.close();
    std::filesystem::permissions(dir / "app.sh", std::filesystem::perms::owner_all);
}

// Runs the script with the noting app; its exit code.
int runScript(const std::filesystem::path& dir, const std::vector<std::string>& args,
              const std::vector<std::string>& env = {}) {
    std::string command = "cd '" + dir.string() + "' && env";
    for (const auto& e : env) command += " '" + e + "'";
    command += " XDG_DATA_HOME='" + (dir / "data").string() + "' PEBBLEWARD_SERVER_LOG='" +
               (dir / "server.log").string() + "' '" + kScript + "' ./app.sh '" PEBBLEWARD_SERVER_BINARY "'";
    for (const auto& a : args) command += " '" + a + "'";
    command += " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunScript, StartsAServiceForTheAppAndStopsItWhenTheAppEnds) {
    TempFolder dir;
    writeNotingApp(dir.path());
    EXPECT_EQ(runScript(dir.path(), {"--set", "model=iPhone"}), 7) << readFile(dir.path() / "err.txt");

    const std::string args = readFile(dir.path() / "args");
    const std::string prefix = "--set\nmodel=iPhone\n--set\nserver=http://127.0.0.1:";
    ASSERT_EQ(args.rfind(prefix, 0), 0u) << args;
    const int port = std::stoi(args.substr(prefix.size()));
    EXPECT_EQ(args.substr(args.size() - 2), "/\n") << args;

    // The app reached it; it ran with its default store and moderation off.
    const std::string answer = readFile(dir.path() / "answer");
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
    EXPECT_NE(answer.find("\r\n\r\n[]"), std::string::npos) << answer;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "pebbleward-server" / "ranking.db"));
    EXPECT_NE(readFile(dir.path() / "server.log").find("GET /write/ranking_all.php 200"), std::string::npos);

    // Gone with the app.
    EXPECT_FALSE(Connection(static_cast<uint16_t>(port)).connected());
}

TEST(RunScript, LeavesTheAppToTheServiceItsSettingsName) {
    TempFolder dir;
    writeNotingApp(dir.path());
    std::ofstream(dir.path() / "with.json") << R"({"model": "Pixel", "server": "http://192.0.2.1/"})";
    std::ofstream(dir.path() / "without.json") << R"({"model": "Pixel"})";
    struct Case {
        std::vector<std::string> args, env;
        bool started;
    } cases[] = {
        {{"--set", "server=http://192.0.2.1/"}, {}, false},
        {{"--headless"}, {"PEBBLEWARD_SERVER=http://192.0.2.1/"}, false},
        {{"--settings", "with.json"}, {}, false},
        {{"--settings", "without.json"}, {}, true},
        {{"--set", "model=server=x"}, {}, true},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const auto& a : c.args) what += a + " ";
        SCOPED_TRACE(what);
        std::filesystem::remove(dir.path() / "args");
        EXPECT_EQ(runScript(dir.path(), c.args, c.env), 7);
        std::string expected;
        for (const auto& a : c.args) expected += a + "\n";
        const std::string args = readFile(dir.path() / "args");
        if (c.started) {
            EXPECT_EQ(args.rfind(expected + "--set\nserver=http://127.0.0.1:", 0), 0u) << args;
        } else {
            EXPECT_EQ(args, expected);
        }
    }
}

// The real app, headless, through the script as `make run ARGS=--headless` runs it.
TEST(RunScript, TheAppTakesTheServiceItIsGiven) {
    TempFolder dir;
    const std::string command = "cd '" + dir.path().string() + "' && env XDG_DATA_HOME='" +
                                (dir.path() / "data").string() + "' PEBBLEWARD_SERVER_LOG=server.log '" + kScript +
                                "' '" PEBBLEWARD_APP_BINARY "' '" PEBBLEWARD_SERVER_BINARY
                                "' --headless --documents docs > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(dir.path() / "err.txt");
    EXPECT_NE(readFile(dir.path() / "err.txt").find("ranking service: http://127.0.0.1:"), std::string::npos);
}

}  // namespace
