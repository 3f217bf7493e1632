// The player's registration and the map's totals through the real binary,
// headless, against the ranking service started for real on a free loopback
// port with a fresh SQLite file; one tiny stand-in server only for an answer
// that is no number, which the service never gives. Every wait is bounded.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "headless_run.h"
#include "service_process.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The registration URLs show these values in base64: Mia becomes TWlh and the US of en_US becomes
// VVM=. Change one here and the expected URLs change too.
const std::string kDevice = "--set device_name=Mia --set locale=en_US --set platform=Android";
// The champion button of the main menu opens the level map.
const std::string kToTheMap = "wait 600\ntap 160 190\nwait 400\n";

std::string base(uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// One run of the binary in `dir`, whose documents folder stays from run to run.
HeadlessRun runIn(const std::filesystem::path& dir, const std::string& server, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    HeadlessRun run;
    // The folder is not emptied, and the result holds its path, not its contents. trace(), json()
    // and text() read the files when called, so check one run before the next one starts in the
    // same folder; exitCode and stderrText are kept.
    run.dir = dir;
    const int status = std::system(binaryCommand(dir,
                                                 "--headless --script script.txt --trace trace.jsonl --documents "
                                                 "docs --set server=" +
                                                     server + " " + kDevice)
                                       .c_str());
    // The command ends in exec, so the binary takes the shell's place and a death by signal shows
    // here as -1 instead of a shell's exit code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.stderrText = run.text("stderr.txt");
    return run;
}

// Reads and parses the trace file anew at each call and keeps the order of the file, which the
// comparisons with whole lists rely on.
std::vector<json> events(const HeadlessRun& run, const std::string& ev) {
    std::vector<json> found;
    for (const auto& e : run.trace())
        if (e["ev"] == ev) found.push_back(e);
    return found;
}
std::vector<std::string> texts(const HeadlessRun& run, const std::string& ev) {
    std::vector<std::string> found;
    for (const auto& e : events(run, ev)) found.push_back(e["text"]);
    return found;
}
std::vector<std::string> urls(const HeadlessRun& run) {
    std::vector<std::string> found;
    for (const auto& e : events(run, "http")) found.push_back(e["url"]);
    return found;
}

// Gives JSON null when the id is not in the list. Indexing that null yields null again, so a
// caller's comparison fails instead of throwing.
json listed(uint16_t port, int64_t id) {
    const auto a = httptest::get(port, "/write/ranking_all.php?");
    EXPECT_EQ(a.status, 200);
    for (const auto& p : json::parse(a.body))
        if (p["id"] == id) return p;
    return nullptr;
}

// Answers the first request on a loopback port with `answer`, and keeps its
// request line; gives up after 20 s.
class StandIn {
public:
    explicit StandIn(std::string answer) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still 0, so the system picks a free one; getsockname below reads
        // back which.
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Listening before the thread starts means that a client can connect as soon as the
        // constructor is done, even if serve has not reached accept.
        listen(listener_, 4);
        socklen_t size = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, answer = std::move(answer)] { serve(answer); });
    }
    ~StandIn() {
        // serve still uses listener_, so the thread ends before the socket is closed. If no client
        // came, this can wait out the 20 s of the poll; a std::thread destroyed unjoined would end
        // the whole test program.
        thread_.join();
        close(listener_);
    }
    uint16_t port() const { return port_; }
    // Valid once the run that sent it has ended.
    const std::string& requestLine() const { return requestLine_; }

private:
    void serve(const std::string& answer) {
        pollfd p{.fd = listener_, .events = POLLIN, .revents = 0};
        // Zero is a timeout and a negative value an error; in both cases requestLine_ stays empty,
        // and a test that compares it fails.
        if (poll(&p, 1, 20'000) <= 0) return;
        const int fd = accept(listener_, nullptr, nullptr);
        std::string request;
        char buf[4096];
        // One recv may bring just a part of the headers, so reading goes on until the blank line
        // that ends them. A GET has no body to wait for.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd r{.fd = fd, .events = POLLIN, .revents = 0};
            if (poll(&r, 1, 20'000) <= 0) break;
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        requestLine_ = request.substr(0, request.find("\r\n"));
        // MSG_NOSIGNAL turns a send to a client that has gone into an error; otherwise SIGPIPE
        // could kill the test program.
        send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(fd);
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::string requestLine_;
};

// Two runs share one folder and one service: the first leaves playerinfo.json behind, the second
// finds it and does not register again.
TEST(PlayerEndToEnd, TheFirstStartRegistersAndTheNextRestoresAndReportsTheMapsTotalsTwice) {
    httptest::ServerProcess service;
    const auto dir = freshRunFolder();
    const std::string server = base(service.port());

    const auto first = runIn(dir, server, "wait 300\nsettle\n");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_EQ(urls(first), std::vector<std::string>{server + "write/player_insert.php?flag=1&playername=TWlh"
                                                             "&country=VVM=&age=0&gender=M&os=ANDROID"});
    const auto answered = events(first, "http_answer");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0]["status"], 200);
    const json record = first.json("docs/playerinfo.json")[0];
    EXPECT_EQ(record["connected"], true);
    ASSERT_TRUE(record["mysql_player_id"].is_number_integer());
    const int64_t id = record["mysql_player_id"];
    EXPECT_GT(id, 0);
    EXPECT_EQ(record["playerid"], id);
    const std::string token = record["token"];
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(texts(first, "print"), std::vector<std::string>{"mysql_player_id:" + std::to_string(id)});
    EXPECT_NE(first.text("stdout.txt").find("mysql_player_id:" + std::to_string(id)), std::string::npos);
    EXPECT_EQ(listed(service.port(), id)["playername"], "Mia");

    // The same documents, with two levels won: nothing is registered, and the map sends its totals twice.
    json levels = json::array();
    // Levels 1 to 3 are complete but just 1 and 2 have a high score: 700 + 650 gives
    // total_score=1350, and level_reached is 3.
    for (int n = 1; n <= 9; ++n)
        levels.push_back({{"complete", n <= 3},
                          {"highscore", n == 1   ? 700
                                        : n == 2 ? 650
                                                 : 0},
                          {"score", 0},
                          {"star", 0}});
    std::ofstream(dir / "docs" / "levels.json") << levels.dump();
    const auto second = runIn(dir, server, kToTheMap + "settle\n");
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    // The trace writes the token as ***, so the real one does not appear in the expected text.
    const std::string report =
        server + "write/player_insert.php?flag=3&total_score=1350&level_reached=3&id=" + std::to_string(id) +
        "&token=***";
    EXPECT_EQ(urls(second), (std::vector<std::string>{report, report}));
    EXPECT_EQ(texts(second, "print"), (std::vector<std::string>{"saved!", "saved!"}));
    // The service stores the total it is sent: two reports of 1350 leave 1350, not 2700.
    EXPECT_EQ(listed(service.port(), id)["total_score"], 1350);
    // The docs folder is left out, since playerinfo.json has to hold the token.
    for (const auto& file : {"trace.jsonl", "stdout.txt", "stderr.txt"})
        EXPECT_EQ(second.text(file).find(token), std::string::npos) << "the token stays out of " << file;
}

TEST(PlayerEndToEnd, AStartWhereNothingListensPrintsNetworkErrorAndTheStartAfterItRegisters) {
    const auto dir = freshRunFolder();
    const auto offline = runIn(dir, base(httptest::closedPort()), "wait 300\nsettle\n");
    ASSERT_EQ(offline.exitCode, 0) << offline.stderrText;
    EXPECT_EQ(texts(offline, "print"), std::vector<std::string>{"Network error!"});
    EXPECT_EQ(events(offline, "http_answer").at(0)["status"], 0);
    EXPECT_EQ(offline.json("docs/playerinfo.json")[0]["connected"], false);
    EXPECT_EQ(offline.json("docs/playerinfo.json")[0]["mysql_player_id"], 0);

    // Started after the offline run. The same folder now holds a player with connected false, and
    // the next start registers it with one request.
    httptest::ServerProcess service;
    const auto online = runIn(dir, base(service.port()), "wait 300\nsettle\n");
    ASSERT_EQ(online.exitCode, 0) << online.stderrText;
    EXPECT_EQ(urls(online).size(), 1u);
    EXPECT_EQ(online.json("docs/playerinfo.json")[0]["connected"], true);
    EXPECT_GT(online.json("docs/playerinfo.json")[0]["mysql_player_id"].get<int64_t>(), 0);
}

TEST(PlayerEndToEnd, AnAnswerThatIsNoNumberLeavesThePlayerUnregistered) {
    const std::string page = "<html>down for maintenance</html>\nback soon\n";
    StandIn standIn("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(page.size()) +
                    "\r\nConnection: close\r\n\r\n" + page);
    const auto dir = freshRunFolder();
    const auto run = runIn(dir, base(standIn.port()), "wait 300\nsettle\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(standIn.requestLine(),
              "GET /write/player_insert.php?flag=1&playername=TWlh&country=VVM=&age=0&gender=M&os=ANDROID HTTP/1.1");
    EXPECT_EQ(texts(run, "print"), std::vector<std::string>{"Network error!"});
    // The log quotes the first line of the answer; "back soon" on the second is left out.
    EXPECT_EQ(
        texts(run, "log"),
        std::vector<std::string>{"the registration answer is not a player id: \"<html>down for maintenance</html>\""});
    EXPECT_EQ(run.json("docs/playerinfo.json")[0]["connected"], false);
}

TEST(PlayerEndToEnd, QuittingWithTheRegistrationOutEndsTheRunCleanlyAndHearsNothing) {
    httptest::ServerProcess service;
    // A stopped process still has its listening socket, and the system completes connections on
    // it, so the request goes out but no answer comes.
    kill(service.pid(), SIGSTOP);
    const auto dir = freshRunFolder();
    const auto run = runIn(dir, base(service.port()), "wait 300\nquit\n");
    // Woken before the first ASSERT, which on failure would leave the test with the service still
    // stopped.
    kill(service.pid(), SIGCONT);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto trace = run.trace();
    // size() is unsigned, so with fewer than two events size() - 2 would wrap around.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2]["ev"], "exit");
    // The request given up at the exit is still traced, marked as dropped, after the exit event.
    EXPECT_EQ(trace.back()["ev"], "http_answer");
    EXPECT_EQ(trace.back()["dropped"], true);
    EXPECT_TRUE(texts(run, "print").empty());
    EXPECT_EQ(run.json("docs/playerinfo.json")[0]["connected"], false);
}

TEST(PlayerEndToEnd, SettleWaitsForTheNetworkAtMostTenSecondsOfRealTime) {
    httptest::ServerProcess service;
    kill(service.pid(), SIGSTOP);
    const auto dir = freshRunFolder();
    const auto began = std::chrono::steady_clock::now();
    const auto run = runIn(dir, base(service.port()), "wait 300\nsettle\ndump menu.json\n");
    const auto took = std::chrono::steady_clock::now() - began;
    kill(service.pid(), SIGCONT);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_GE(took, 10s);
    EXPECT_LT(took, 25s);
    EXPECT_EQ(texts(run, "log"), std::vector<std::string>{"settle: 1 request(s) still in flight after 10 s"});
    EXPECT_NE(findId(run.json("menu.json"), "btn_play"), nullptr) << "the run went on";
    // The app's clock followed real time meanwhile.
    EXPECT_GE(events(run, "exit").at(0)["t"].get<double>(), 10'000);
}

TEST(PlayerEndToEnd, SettleTakesNoArgumentAndWithNothingInFlightReturnsAtOnce) {
    const auto dir = freshRunFolder();
    const auto refused = runIn(dir, base(httptest::closedPort()), "settle 3\n");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.stderrText.find("script.txt:1: \"settle\" takes 0 argument(s)"), std::string::npos)
        << refused.stderrText;

    // settle comes first, before a request has gone out, and the run ends after 100 ms without
    // one. The exact 100 shows that settle took no time on the app's clock.
    const auto idle = runIn(dir, base(httptest::closedPort()), "settle\nwait 100\n");
    ASSERT_EQ(idle.exitCode, 0) << idle.stderrText;
    EXPECT_TRUE(urls(idle).empty());
    EXPECT_EQ(events(idle, "exit").at(0)["t"], 100);
}

}  // namespace
