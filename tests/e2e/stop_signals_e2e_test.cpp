// SIGTERM and SIGINT end a run the normal way, headless and in a window.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "headless_run.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Starts the binary without waiting for it; its process id.
pid_t startBinary(const std::filesystem::path& dir, const std::string& args, const std::string& environment) {
    const std::string command = binaryCommand(dir, args, environment);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    // exec in the command makes the shell's process the binary's.
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

// Once the first screen is opening, the loop is running.
bool waitForAScene(const HeadlessRun& run, std::chrono::seconds limit) {
    for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        std::ifstream in(run.dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            if (line.find("\"ev\":\"scene\"") != std::string::npos) return true;
    }
    return false;
}

// The wait status, or nullopt when the process is still running after `limit`.
std::optional<int> waitForExit(pid_t pid, std::chrono::seconds limit) {
    for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(10ms)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
    }
    return std::nullopt;
}

}  // namespace

TEST(StopSignals, EndTheRunWithTheExitEventAndCode128PlusTheSignal) {
    struct Case {
        const char* mode;
        std::string args, environment;
        int signal, code;
    } cases[] = {
        {"headless", "--headless --script script.txt", "", SIGTERM, 143},
        {"headless", "--headless --script script.txt", "", SIGINT, 130},
        {"window", "", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", SIGTERM, 143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + strsignal(c.signal));
        HeadlessRun run;
        run.dir = freshRunFolder();
        // A thousand days of app time: far longer than any test waits.
        std::ofstream script(run.dir / "script.txt");
        for (int day = 0; day < 1000; ++day) script << "wait 86400000\n";
        script.close();

        const pid_t pid = startBinary(run.dir, c.args + " --trace trace.jsonl --documents docs", c.environment);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(waitForAScene(run, 30s));
        const auto signalled = std::chrono::steady_clock::now();
        kill(pid, c.signal);
        const auto status = waitForExit(pid, 10s);
        if (!status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "still running after the signal";
        }
        EXPECT_LT(std::chrono::steady_clock::now() - signalled, 5s);
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), c.code);
        const auto trace = run.trace();
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back()["ev"], "exit");
        EXPECT_NE(run.text("stderr.txt").find("ending: "), std::string::npos) << run.text("stderr.txt");
    }
}
