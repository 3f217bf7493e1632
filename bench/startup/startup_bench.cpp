// The start-up benchmark (make bench-startup): the app beside the bare SDL2
// program, run one after the other in interleaved rounds, each measured
// from outside through the present probe. Prints medians, ratios and aims;
// it never fails on a figure.
//
//   startup_bench APP BARE PROBE LOOP_SCRIPT
//
// Runs in a window (the caller gives DISPLAY, an Xvfb of its own). Rounds:
// STARTUP_ROUNDS timing rounds (10), STARTUP_MEMORY_ROUNDS memory rounds (3).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Starts the app and a bare SDL2 program as child processes, times them from outside and prints
// the medians side by side with pass marks. Bench::run does the measuring: it spawns one command
// with the probe preloaded, waits for it, then fills a Run from the kernel's usage figures, the
// probe's file and, for headless runs, the trace pipe. The small helpers after it turn Runs into
// durations, which main gathers per round and reduces to medians. A figure that could not be taken
// becomes NaN and ends up as an aim not met.
extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kScreen = "640x960";
// The report's row label spells out 20 s as text, so a change here needs one there too; the same
// goes for the 60 s of kHeadlessAppMs.
constexpr double kMemorySeconds = 20;
constexpr double kHeadlessAppMs = 60000;
constexpr double kMenuWaitMs = 600;  // the deferred start and the menu's zoom
constexpr double kFrameMs = 1000.0 / 30;
constexpr double kKillAfterSeconds = 60;  // a run that hangs is ended

// The monotonic clock is shared by all processes of the machine, and the probe stamps its lines
// with the same one, so its times can be subtracted from these directly.
double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Unset, non-numeric, zero and negative values all give the fallback, so a round count is never
// below 1.
int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

struct Run {
    double startMs = 0;  // just before the spawn
    double endMs = 0;    // once reaped
    long peakKiB = 0;
    int status = 0;
    // Absolute times on the monotonic clock, not yet relative to startMs; a moment the probe never
    // wrote has no entry.
    std::map<std::string, double> momentsMs;  // present, drawn
    std::vector<std::string> decodes;
    std::vector<std::pair<double, std::string>> traceLines;  // arrival time, text
};

// The first of args must be the program's path: run hands it to posix_spawn, which does not search
// PATH.
struct Spawn {
    std::vector<std::string> args;
    std::vector<std::string> env;  // added to this process's
    double stopAfterSeconds = 0;   // SIGTERM then; 0: it ends by itself
    bool traceToPipe = false;      // --trace /dev/fd/3, read line by line
};

// The result points into the given strings and ends with the null that posix_spawn requires. The
// strings must outlive it and stay unchanged, so run calls this only once args and env are
// complete.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

class Bench {
public:
    Bench(std::string app, std::string bare, std::string probe, std::string loop)
        : app_(std::move(app)), bare_(std::move(bare)), probe_(std::move(probe)) {
        // The process id keeps two benchmarks running at once out of each other's files.
        work_ = fs::temp_directory_path() / ("pebbleward-startup-" + std::to_string(getpid()));
        fs::create_directories(work_);
        headlessScript_ = work_ / "menu_to_board.txt";
        writeHeadlessScript(loop);
    }
    ~Bench() { fs::remove_all(work_); }

    Run run(Spawn spawn) {
        const fs::path probeOut = work_ / "probe.txt";
        // The probe appends to its file, so a leftover from the last run would mix that run's
        // moments and decodes into this one.
        fs::remove(probeOut);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("LD_PRELOAD=" + probe_);
        env.push_back("STARTUP_PROBE_OUT=" + probeOut.string());
        for (auto& e : spawn.env) env.push_back(e);

        int pipeFds[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (work_ / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (spawn.traceToPipe) {
            // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made on
            // descriptor 3 is the one it inherits.
            if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
            spawn.args.insert(spawn.args.end(), {"--trace", "/dev/fd/3"});
        }
        auto argv = pointers(spawn.args);
        auto envp = pointers(env);
        Run result;
        pid_t pid = 0;
        result.startMs = nowMs();
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            throw std::runtime_error("cannot start " + spawn.args[0]);
        posix_spawn_file_actions_destroy(&actions);

        if (spawn.traceToPipe) {
            // The parent must give up its write end before reading, or the read would never see
            // the end of the pipe.
            close(pipeFds[1]);
            readTrace(pipeFds[0], result);
            close(pipeFds[0]);
        }
        const double killAt = nowMs() + (spawn.stopAfterSeconds > 0 ? spawn.stopAfterSeconds : kKillAfterSeconds) * 1e3;
        bool signalled = false;
        rusage usage{};
        while (true) {
            // wait4 gives the usage of this one child; RUSAGE_CHILDREN would give the largest peak
            // of all children reaped so far. With WNOHANG it returns 0 while the child still runs.
            const pid_t done = wait4(pid, &result.status, WNOHANG, &usage);
            if (done == pid) break;
            if (!signalled && nowMs() >= killAt) {
                kill(pid, SIGTERM);
                signalled = true;
            }
            // Polling every 0.2 ms keeps the noted end close to the real one, which matters for an
            // exit time judged against 10 ms.
            usleep(200);
        }
        result.endMs = nowMs();
        // Linux reports ru_maxrss in KiB.
        result.peakKiB = usage.ru_maxrss;
        readProbe(probeOut, result);
        return result;
    }

    // Every app run is given the same documents folder, which is not emptied between runs, so
    // later runs find what earlier ones left there.
    Spawn appWindow() const {
        return {{app_, "--set", std::string("screen=") + kScreen, "--set", "model=iPhone", "--documents",
                 (work_ / "documents").string(), "--set", "server=http://127.0.0.1:9/"}};
    }
    Spawn bareWindow() const { return {{bare_, kScreen}}; }
    Spawn appHeadless(const fs::path& script) const {
        Spawn s = appWindow();
        // Inserted after the first element, since the program's path has to stay in front; run
        // adds the trace option itself.
        s.args.insert(s.args.begin() + 1, {"--headless", "--script", script.string()});
        s.traceToPipe = true;
        return s;
    }
    const fs::path& headlessScript() const { return headlessScript_; }
    fs::path oneLoopScript() const { return work_ / "one_loop.txt"; }
    fs::path twoLoopScript() const { return work_ / "two_loops.txt"; }

private:
    // The loop repeated for a minute of app time, and once and twice alone
    // for counting the decodes of a first and a second visit.
    void writeHeadlessScript(const std::string& loopFile) {
        std::ifstream in(loopFile);
        std::stringstream text;
        text << in.rdbuf();
        const std::string loop = text.str();
        if (loop.empty()) throw std::runtime_error("no loop script at " + loopFile);
        double loopMs = 0;
        std::istringstream lines(loop);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string command;
            double ms = 0;
            words >> command;
            // Only waits and taps count towards the loop's length, a tap as one frame; other
            // commands add nothing.
            if (command == "wait" && words >> ms) loopMs += ms;
            if (command == "tap") loopMs += kFrameMs;
        }
        // A loop of 1000 ms gives (60000 - 600) / 1000 = 59.4, so 59 loops, and the padding below
        // is 59400 - 59000 = 400 ms. A loop longer than the minute still runs once, and its
        // negative padding is not written.
        const int loops = std::max(1, static_cast<int>((kHeadlessAppMs - kMenuWaitMs) / loopMs));
        const auto write = [&](const fs::path& file, int count, double padMs) {
            std::ofstream out(file);
            out << "wait " << kMenuWaitMs << '\n';
            for (int i = 0; i < count; ++i) out << loop;
            if (padMs > 0) out << "wait " << static_cast<int>(padMs) << '\n';
        };
        write(headlessScript_, loops, kHeadlessAppMs - kMenuWaitMs - loops * loopMs);
        write(oneLoopScript(), 1, 0);
        write(twoLoopScript(), 2, 0);
    }

    static void readTrace(int fd, Run& result) {
        std::string pending;
        char buffer[65536];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            const double at = nowMs();
            pending.append(buffer, static_cast<size_t>(n));
            // A read may end in the middle of a line, so the rest waits in pending for the next
            // one. Lines that come in one read share its arrival time.
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1))
                result.traceLines.emplace_back(at, pending.substr(0, eol));
        }
    }

    static void readProbe(const fs::path& file, Run& result) {
        std::ifstream in(file);
        // The value is the whole rest of the line, so a decoded path may contain spaces. A missing
        // file simply yields no entries.
        for (std::string what, value; in >> what && std::getline(in >> std::ws, value);) {
            if (what == "decode")
                result.decodes.push_back(value);
            else
                result.momentsMs[what] = std::stod(value) / 1e6;
        }
    }

    std::string app_, bare_, probe_;
    fs::path work_, headlessScript_;
};

// Sorts its own copy. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double since(const Run& run, const char* moment) {
    const auto it = run.momentsMs.find(moment);
    return it == run.momentsMs.end() ? NAN : it->second - run.startMs;
}

// From the trace's exit line reaching us to the process reaped.
double exitMs(const Run& run) {
    // Uses the time the line arrived here rather than any stamp inside it, so both ends of the
    // difference are read by this process.
    for (const auto& [at, line] : run.traceLines)
        if (line.find("\"ev\":\"exit\"") != std::string::npos) return run.endMs - at;
    return NAN;
}

// Comparisons with NaN are false, so a missing figure reads as not met.
const char* verdict(bool met) {
    return met ? "met" : "not met";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s APP BARE PROBE LOOP_SCRIPT\n", argv[0]);
        return 2;
    }
    const int rounds = envNumber("STARTUP_ROUNDS", 10), memoryRounds = envNumber("STARTUP_MEMORY_ROUNDS", 3);
    Bench bench(argv[1], argv[2], argv[3], argv[4]);

    std::vector<double> barePresent, appPresent, appDrawn, barePeak, appPeak, headlessPeak, headlessExit;
    // Alternating the two programs spreads any drift in the machine's load over both.
    for (int round = 0; round < rounds; ++round) {
        Spawn bare = bench.bareWindow();
        bare.env.push_back("STARTUP_PROBE_EXIT=present");
        barePresent.push_back(since(bench.run(bare), "present"));
        Spawn app = bench.appWindow();
        // The app runs on to its first drawn frame, so one run yields both of its moments.
        app.env.push_back("STARTUP_PROBE_EXIT=drawn");
        const Run appRun = bench.run(app);
        appPresent.push_back(since(appRun, "present"));
        appDrawn.push_back(since(appRun, "drawn"));
    }
    for (int round = 0; round < memoryRounds; ++round) {
        Spawn bare = bench.bareWindow();
        // The bare program times itself and ends alone, while the app is stopped by a signal after
        // the same number of seconds.
        bare.args.push_back(std::to_string(kMemorySeconds));
        barePeak.push_back(bench.run(bare).peakKiB / 1024.0);
        Spawn app = bench.appWindow();
        app.stopAfterSeconds = kMemorySeconds;
        appPeak.push_back(bench.run(app).peakKiB / 1024.0);
        const Run headless = bench.run(bench.appHeadless(bench.headlessScript()));
        headlessPeak.push_back(headless.peakKiB / 1024.0);
        headlessExit.push_back(exitMs(headless));
    }
    const size_t firstVisit = bench.run(bench.appHeadless(bench.oneLoopScript())).decodes.size();
    const size_t twoVisits = bench.run(bench.appHeadless(bench.twoLoopScript())).decodes.size();
    // Start-up decodes are in both counts and cancel out: 40 for one loop and 43 for two leave 3
    // for the second. The guard stops the unsigned difference from wrapping.
    const size_t secondVisit = twoVisits >= firstVisit ? twoVisits - firstVisit : 0;

    const double bp = median(barePresent), ap = median(appPresent), ad = median(appDrawn);
    const double bm = median(barePeak), am = median(appPeak), hm = median(headlessPeak), he = median(headlessExit);
    // A bare first present of 100 ms allows 1.5 * 100 + 200 = 350 ms.
    const double drawnAim = 1.5 * bp + 200;
    std::printf(
        "Start-up benchmark: the app beside a bare SDL2 program (a window, one frame presented), %s pixels;\n"
        "%d interleaved timing rounds, %d memory rounds; medians\n\n",
        kScreen, rounds, memoryRounds);
    std::printf("%-60s %11s %11s %8s\n", "", "Pebbleward", "bare SDL2", "ratio");
    std::printf("%-60s %8.0f ms %8.0f ms %8.2f\n", "process start to the first present", ap, bp, ap / bp);
    std::printf("%-60s %8.0f ms %11s %8.2f  (of the bare first present)\n",
                "process start to the main menu's first drawn frame", ad, "-", ad / bp);
    // The last column here is a difference in MiB, not a ratio as in the rows above.
    std::printf("%-60s %7.1f MiB %7.1f MiB %+7.1f MiB\n", "peak memory, window, main menu, 20 s", am, bm, am - bm);
    std::printf("%-60s %7.1f MiB\n", "peak memory, headless, menu to a board, 60 s of app time", hm);
    std::printf("%-60s %8.1f ms\n", "headless exit (the exit event to the process reaped)", he);
    std::printf("%-60s %11zu\n", "image decodes, headless, the first menu-to-board loop", firstVisit);
    std::printf("%-60s %11zu\n", "image decodes, headless, the second loop", secondVisit);

    std::printf("\nAims\n");
    std::printf("  %-78s %s\n", "the first present within 1.5 times the bare program's", verdict(ap <= 1.5 * bp));
    char drawnLine[128];
    std::snprintf(drawnLine, sizeof drawnLine,
                  "the main menu drawn within 1.5 times the bare first present + 200 ms (%.0f ms)", drawnAim);
    std::printf("  %-78s %s\n", drawnLine, verdict(ad <= drawnAim));
    std::printf("  %-78s %s\n", "peak memory in the window within 25 MiB of the bare program's",
                verdict(am - bm <= 25));
    std::printf("  %-78s %s\n", "headless peak memory under 30 MiB", verdict(hm < 30));
    std::printf("  %-78s %s\n", "a second visit decodes no picture the first decoded", verdict(secondVisit == 0));
    std::printf("  %-78s %s\n", "the headless exit under 10 ms", verdict(he < 10));
    return 0;
}
