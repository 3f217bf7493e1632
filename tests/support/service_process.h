#pragma once
// The real server binary, started on a free loopback port with a fresh
// SQLite file, and the plain-socket HTTP client the tests speak to it with.
// Every wait is bounded; all traffic stays on 127.0.0.1.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace httptest {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A folder of its own, named after the test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int made = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("pw-http-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(++made);
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A run of the binary to its end: exit code (or -1), stdout and stderr.
struct Finished {
    int exitCode = -1;
    std::string out, err;
};

// Spawns the binary with `args`, stdout into a pipe, stderr into `errFile`;
// `env` adds NAME=VALUE entries to this process's environment.
inline pid_t spawnServer(const std::vector<std::string>& args, const std::filesystem::path& errFile, int& outFd,
                         const std::vector<std::string>& env = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words{PEBBLEWARD_SERVER_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> envWords = env;
    for (char** e = environ; *e; ++e) envWords.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envWords) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, PEBBLEWARD_SERVER_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    outFd = pipeFds[0];
    return pid;
}

// The wait status, or nullopt when the process still runs after `limit`.
inline std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    for (const auto end = Clock::now() + limit; Clock::now() < end; std::this_thread::sleep_for(5ms)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
    }
    return std::nullopt;
}

inline int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads what the fd has until `done` says so, it closes, or `limit` passes.
template <typename Done>
inline std::string readUntil(int fd, std::chrono::milliseconds limit, Done done) {
    std::string text;
    for (const auto end = Clock::now() + limit; Clock::now() < end && !done(text);) {
        pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (poll(&p, 1, static_cast<int>(std::max<long>(left, 1))) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

// Runs the binary to its end (a bad command line, a subcommand).
inline Finished runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                         std::chrono::milliseconds limit = 30s) {
    TempFolder dir;
    int outFd = -1;
    const pid_t pid = spawnServer(args, dir.path() / "stderr.txt", outFd, env);
    Finished f;
    if (pid < 0) return f;
    f.out = readUntil(outFd, limit, [](const std::string&) { return false; });
    close(outFd);
    if (const auto status = waitForExit(pid, limit)) {
        f.exitCode = exitCodeOf(*status);
    } else {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    f.err = readFile(dir.path() / "stderr.txt");
    return f;
}

// A running server. The destructor stops it with SIGTERM (SIGKILL if it
// hangs) and checks nothing; tests that care call stop().
class ServerProcess {
public:
    // On 127.0.0.1:0 with `db` (a fresh SQLite file when empty) and `extra`
    // options; the test fails unless it says "listening on" within 30 s.
    explicit ServerProcess(std::vector<std::string> extra = {"--moderation", "off"}, std::string db = "") {
        if (db.empty()) db = "sqlite:" + (dir_.path() / "ranking.db").string();
        db_ = db;
        std::vector<std::string> args{"--listen", "127.0.0.1:0", "--db", db};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = spawnServer(args, dir_.path() / "stderr.txt", outFd_);
        if (pid_ < 0) {
            ADD_FAILURE() << "cannot start " << PEBBLEWARD_SERVER_BINARY;
            return;
        }
        const std::string out =
            readUntil(outFd_, 30s, [](const std::string& t) { return t.find('\n') != std::string::npos; });
        const std::string prefix = "listening on http://127.0.0.1:";
        if (out.rfind(prefix, 0) != 0 || out.size() < prefix.size() + 3 || out.substr(out.size() - 2) != "/\n") {
            ADD_FAILURE() << "no ready line: \"" << out << "\"; stderr: " << log();
            return;
        }
        readyLine_ = out;
        port_ = static_cast<uint16_t>(std::stoi(out.substr(prefix.size())));
    }
    ~ServerProcess() {
        if (pid_ > 0) stop();
        if (outFd_ >= 0) close(outFd_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t port() const { return port_; }
    const std::string& readyLine() const { return readyLine_; }
    const std::string& db() const { return db_; }
    const std::filesystem::path& folder() const { return dir_.path(); }
    pid_t pid() const { return pid_; }
    // Everything the server wrote to stderr so far.
    std::string log() const { return readFile(dir_.path() / "stderr.txt"); }

    // Sends the signal and waits for the end; the exit code, or -1 when it
    // had to be killed or died of a signal.
    int stop(int signal = SIGTERM, std::chrono::milliseconds limit = 20s) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        auto status = waitForExit(pid_, limit);
        if (!status) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return status ? exitCodeOf(*status) : -1;
    }

private:
    TempFolder dir_;
    std::string db_;
    pid_t pid_ = -1;
    int outFd_ = -1;
    uint16_t port_ = 0;
    std::string readyLine_;
};

// ---- the client

struct Answer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? "" : it->second;
    }
    bool has(const std::string& lowerName) const { return headers.count(lowerName) > 0; }
};

// One TCP connection to the server on loopback.
class Connection {
public:
    explicit Connection(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const { return fd_ >= 0; }

    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // One answer, or nullopt when the connection ends or `limit` passes first.
    std::optional<Answer> read(std::chrono::milliseconds limit = 20s) {
        const auto end = Clock::now() + limit;
        std::size_t headerEnd;
        while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!fill(end)) return std::nullopt;
        Answer a;
        std::istringstream head(pending_.substr(0, headerEnd));
        std::string line;
        std::getline(head, line);
        if (line.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
        a.status = std::stoi(line.substr(9, 3));
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            a.headers[name] = value;
        }
        pending_.erase(0, headerEnd + 4);
        // 1xx answers carry no body.
        const std::size_t length =
            a.status < 200 ? 0 : std::stoul(a.header("content-length").empty() ? "0" : a.header("content-length"));
        while (pending_.size() < length)
            if (!fill(end)) return std::nullopt;
        a.body = pending_.substr(0, length);
        pending_.erase(0, length);
        return a;
    }

    // Whether the server closes the connection within `limit` (reading and
    // dropping whatever comes first).
    bool closedWithin(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            pollfd p{.fd = fd_, .events = POLLIN, .revents = 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (poll(&p, 1, static_cast<int>(std::max<long>(left, 1))) <= 0) continue;
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return true;
        }
        return false;
    }

private:
    bool fill(Clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{.fd = fd_, .events = POLLIN, .revents = 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buf[16384];
        const ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string pending_;
};

// One request on a connection of its own; status 0 when nothing came back.
inline Answer request(uint16_t port, const std::string& method, const std::string& target, const std::string& body = "",
                      const std::string& extraHeaders = "") {
    Connection c(port);
    std::string raw = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders;
    if (method == "POST") raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    raw += "\r\n" + body;
    if (!c.send(raw)) return {};
    return c.read().value_or(Answer{});
}

inline Answer get(uint16_t port, const std::string& target) {
    return request(port, "GET", target);
}
inline Answer post(uint16_t port, const std::string& target, const std::string& body) {
    return request(port, "POST", target, body);
}

// A loopback port on which nothing listens: bound, then let go.
inline uint16_t closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t size = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    close(fd);
    return ntohs(addr.sin_port);
}

// Whether every thread of the process has stopped: kill() returns before a
// thread busy on another core has taken SIGSTOP, and until then it may still answer.
inline bool allThreadsStopped(pid_t pid) {
    std::error_code gone;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", gone)) {
        std::ifstream in(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto state = stat.rfind(')');  // the state follows the command's name, which may hold anything
        if (state == std::string::npos || state + 2 >= stat.size()) continue;  // the thread just ended
        if (const char c = stat[state + 2]; c != 'T' && c != 't') return false;
    }
    return !gone;
}

// The service frozen (it holds its connections and answers none) until the
// guard ends, so a request can be kept in flight as long as a test needs.
class Frozen {
public:
    explicit Frozen(pid_t pid) : pid_(pid) {
        kill(pid_, SIGSTOP);
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             !allThreadsStopped(pid_) && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Frozen() { thaw(); }
    void thaw() {
        if (pid_ > 0) kill(pid_, SIGCONT);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

}  // namespace httptest
