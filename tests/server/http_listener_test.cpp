// The listener as a phone and a stranger meet it: kept-alive connections,
// body caps, slow and stalled clients, many clients at once, the log, the
// clean stop, and the command line.

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "http_app_requests.h"
#include "service_process.h"

namespace {

using namespace httptest;

// Each line in headers must bring its own line end, because the text added after it is the blank
// line that closes the header. HTTP/1.1 keeps the connection open unless told otherwise, which the
// tests below rely on.
std::string get11(const std::string& target, const std::string& headers = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

TEST(Listener, KeepsAConnectionAliveAcrossRequestsAndAnswersPipelinedOnesInOrder) {
    ServerProcess server;
    Connection c(server.port());
    ASSERT_TRUE(c.connected());
    ASSERT_TRUE(c.send(get11(registerQuery({}))));
    const auto registered = c.read();
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->status, 200);
    const std::string id = registered->body;

    // Two at once, in one write.
    ASSERT_TRUE(c.send(get11("/write/ranking_all.php?") + get11("/write/player_rank_position0.php?playerid=" + id)));
    // The two reads run from left to right, so first takes the earlier answer. One answer is a
    // JSON list and the other a bare number, so swapped answers would fail the checks below.
    const auto first = c.read(), second = c.read();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->header("content-type"), "application/json");
    // The store holds one player, and the default age of 6 still belongs to the youngest group, so
    // its place there is 1.
    EXPECT_EQ(second->body, "1");
    EXPECT_NE(first->header("connection"), "close");

    // Connection: close is honoured.
    ASSERT_TRUE(c.send(get11("/write/ranking_all.php?", "Connection: close\r\n")));
    // The answer has to be read before the close is looked for: the server owes it even though the
    // client asked to close.
    ASSERT_TRUE(c.read());
    EXPECT_TRUE(c.closedWithin(5s));
}

TEST(Listener, BodiesBeyondTheirCapAre413AndAnUploadMayAskToContinue) {
    ServerProcess server;
    const uint16_t port = server.port();
    // The first two cases send no body at all, so the refusal must come from the declared length
    // alone. The chunked one declares no total: its chunk size 4000 is hex for 16384 bytes, and
    // the cap has to be noticed while reading.
    struct Case {
        std::string what, raw;
        int status;
    } cases[] = {
        {"an upload declaring 3 MB",
         "POST /write/playerimage.php HTTP/1.1\r\nHost: x\r\nContent-Length: 3000000\r\n\r\n", 413},
        {"a list with a 100 kB body",
         "GET /write/ranking_all.php? HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n", 413},
        {"a chunked body past the cap of a list",
         "POST /write/ranking_all.php? HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n4000\r\n" +
             std::string(0x4000, 'a') + "\r\n0\r\n\r\n",
         413},
        {"a header of 20 kB",
         "GET /write/ranking_all.php? HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
        {"a broken Content-Length", "GET /write/ranking_all.php? HTTP/1.1\r\nHost: x\r\nContent-Length: x\r\n\r\n",
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own connection, since a refusal ends with the server closing it.
        // After a body that was not read, the next bytes could not be told from a new request.
        Connection conn(port);
        ASSERT_TRUE(conn.send(c.raw));
        const auto a = conn.read();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, c.status);
        EXPECT_EQ(a->header("connection"), "close");
        EXPECT_TRUE(conn.closedWithin(5s));
    }

    // An upload just under the cap is read whole (and refused as no JPEG).
    const Player p = registerPlayer(port);
    // The length is a multiple of four, so the filler is valid Base64: 2097148 digits decode to
    // 1572861 zero bytes. The refusal is therefore about the content, and a 413 here would mean
    // that the cap is too low.
    const std::string filler(2 * 1024 * 1024 - 4, 'A');
    const std::string body =
        "image_file=" + filler + "&image_filename=" + std::to_string(p.id) + ".jpg&token=" + p.token;
    EXPECT_EQ(post(port, "/write/playerimage.php", body).status, 400);

    // Expect: 100-continue gets its interim answer before the body is sent.
    const std::string upload = uploadBody(makeJpeg(30, 30), std::to_string(p.id) + ".jpg", p.token);
    Connection conn(port);
    ASSERT_TRUE(
        conn.send("POST /write/playerimage.php HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                  std::to_string(upload.size()) + "\r\n\r\n"));
    // The body is held back until this answer is in; a server that waited for the body first would
    // leave both sides waiting. The final answer then comes as a second one on the same
    // connection.
    const auto interim = conn.read(10s);
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->status, 100);
    ASSERT_TRUE(conn.send(upload));
    const auto done = conn.read();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 200) << done->body;
}

TEST(Listener, TwoHundredRegistrationsFromTwentyClientsAtOnceGetTwoHundredIds) {
    ServerProcess server;
    constexpr int kClients = 20, kEach = 10;
    // One list per client, made before the threads start: each thread appends to its own element,
    // so no lock is needed.
    std::vector<std::vector<Player>> got(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // c is copied because the loop goes on changing it; the rest is taken by reference and
        // outlives the threads, which are joined below.
        clients.emplace_back([&, c] {
            // Half on one kept-alive connection each, half a connection a request.
            Connection conn(server.port());
            for (int i = 0; i < kEach; ++i) {
                // The ages run from 0 to 9, which are valid, so a refused registration can't be
                // blamed on its values.
                const Profile profile{.name = "p" + std::to_string(c) + "-" + std::to_string(i), .age = i};
                std::optional<Answer> a;
                if (c % 2 == 0) {
                    if (conn.send(get11(registerQuery(profile)))) a = conn.read();
                } else {
                    a = get(server.port(), registerQuery(profile));
                }
                // A failed request is left out here without a word; the counts after the join then
                // fall short of 200.
                if (a && a->status == 200)
                    got[c].push_back({.id = std::stoll(a->body), .token = a->header("player-token")});
            }
        });
    }
    // The lists may be read only after every thread has ended.
    for (auto& t : clients) t.join();
    std::set<int64_t> ids;
    std::set<std::string> tokens;
    for (const auto& g : got)
        for (const Player& p : g) {
            ids.insert(p.id);
            tokens.insert(p.token);
        }
    // The sets drop repeats, so 20 clients times 10 requests reach 200 only if each one succeeded
    // and no id or token was given twice.
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_EQ(tokens.size(), 200u);
    // The lists hold at most 100.
    EXPECT_EQ(list(server.port(), "ranking_all.php?").size(), 100u);
}

TEST(Listener, AClientThatStallsInItsHeaderIsDroppedAfterTheTimeoutWhileOthersAreServed) {
    // Must stay equal to the option given to the server below and to the number in the log line
    // looked for.
    constexpr auto kTimeout = 1500ms;
    ServerProcess server({"--moderation", "off", "--header-timeout-ms", "1500"});
    const uint16_t port = server.port();

    Connection stalled(port);
    // The header stops in the middle of a line, without the blank line that would end it, so the
    // server can't take it as a request.
    ASSERT_TRUE(stalled.send("GET /write/ranking_all.php? HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
    const auto stalledAt = Clock::now();

    // Others are served meanwhile, each quickly.
    for (int i = 0; i < 5; ++i) {
        const Answer a = get(port, "/write/ranking_all.php?");
        EXPECT_EQ(a.status, 200);
    }
    // Five answers within the timeout show that none of them had to wait until the stalled
    // connection was dropped.
    EXPECT_LT(Clock::now() - stalledAt, kTimeout) << "the other clients waited for the stalled one";

    EXPECT_TRUE(stalled.closedWithin(kTimeout + 10s));
    const auto after = Clock::now() - stalledAt;
    // The clock here starts after the send, while the server may have begun counting a little
    // earlier; the 200 ms allow for that.
    EXPECT_GE(after, kTimeout - 200ms);
    // The line may follow the close by a moment.
    const auto logged = [&] { return server.log().find("dropped: no whole request header within 1500 ms"); };
    // Polls the log every 20 ms for at most 5 s; the check after the loop tells whether the line
    // was found or the time ran out.
    for (const auto end = Clock::now() + 5s; logged() == std::string::npos && Clock::now() < end;)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(logged(), std::string::npos) << server.log();

    // An idle kept-alive connection is dropped alike.
    Connection idle(port);
    // This connection has had a whole request answered, so the limit is seen to cover the wait for
    // a next header too.
    ASSERT_TRUE(idle.send(get11("/write/ranking_all.php?")));
    ASSERT_TRUE(idle.read());
    EXPECT_TRUE(idle.closedWithin(kTimeout + 10s));
}

TEST(Listener, LogsOneLinePerRequestWithoutQueryNamesOrTokens) {
    ServerProcess server;
    const uint16_t port = server.port();
    const Player p = registerPlayer(port, {.name = "Secretname"});
    ASSERT_EQ(get(port, totalsQuery(p, 70)).status, 200);
    get(port, "/write/ranking_all.php?");
    get(port, "/write/ranking_country.php?country=ZZZ");
    get(port, "/nowhere\xffx");
    // Stopped before the log is read, so that the lines of the last requests are in it.
    server.stop();

    std::istringstream log(server.log());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    const std::regex shape(R"((GET|POST) /\S* \d{3} \d+\.\d ms)");
    // Five requests were made: the registration, the totals and the three reads.
    ASSERT_EQ(lines.size(), 5u) << server.log();
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
    // A line is written once its answer is out, so two may swap places.
    std::multiset<std::string> heads;
    // Cuts off the time, which differs from run to run. size() - 4 is the last digit before " ms",
    // so the search backwards finds the space in front of the time: "GET /x 200 1.5 ms" becomes
    // "GET /x 200".
    for (const auto& line : lines) heads.insert(line.substr(0, line.rfind(' ', line.size() - 4)));
    // A multiset ignores the order but still counts, so both player_insert lines have to be there.
    EXPECT_EQ(heads, (std::multiset<std::string>{"GET /write/player_insert.php 200", "GET /write/player_insert.php 200",
                                                 "GET /write/ranking_all.php 200", "GET /write/ranking_country.php 400",
                                                 "GET /nowhere?x 404"}))  // the byte 0xff shown printable
        << server.log();
    const std::string text = server.log();
    // The name is looked for both plain and as Base64, the form in which it stood in the query.
    for (const std::string& secret : {p.token, std::string("Secretname"), base64("Secretname"), std::string("flag="),
                                      std::string("ZZZ"), std::string("?country")})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST(Listener, SigtermLetsTheRequestUnderWayFinishThenEndsCleanly) {
    TempFolder dir;
    const std::string db = "sqlite:" + (dir.path() / "kept.db").string();
    // Declared outside the block because the second server's answers are checked against it.
    int64_t id = 0;
    {
        ServerProcess server({"--moderation", "off"}, db);
        const uint16_t port = server.port();
        const Player p = registerPlayer(port);
        id = p.id;
        Connection idle(port);  // waits for a request that never comes
        ASSERT_TRUE(idle.send(get11("/write/ranking_all.php?")));
        ASSERT_TRUE(idle.read());

        // An upload half sent when the signal comes.
        const std::string upload = uploadBody(makeJpeg(40, 40), std::to_string(p.id) + ".jpg", p.token);
        Connection busy(port);
        // The whole length is declared but half the bytes are sent, so the request is still under
        // way when the signal arrives.
        ASSERT_TRUE(busy.send("POST /write/playerimage.php HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                              std::to_string(upload.size()) + "\r\n\r\n" + upload.substr(0, upload.size() / 2)));
        // Gives the server time to take in the first half, so that the signal meets a request
        // already begun.
        std::this_thread::sleep_for(200ms);
        kill(server.pid(), SIGTERM);
        // An idle connection has nothing to finish and must close at once, while the busy one is
        // still held open.
        EXPECT_TRUE(idle.closedWithin(5s));
        std::this_thread::sleep_for(300ms);
        // Sent well after the signal: the server must still read the rest, store the photo and
        // answer, and then close, as the header checked below announces.
        ASSERT_TRUE(busy.send(upload.substr(upload.size() / 2)));
        const auto answer = busy.read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << answer->body;
        EXPECT_EQ(answer->header("connection"), "close");
        EXPECT_EQ(server.stop(SIGTERM, 10s), 0) << server.log();
        // No new connection is taken once stopped.
        EXPECT_FALSE(Connection(port).connected());
    }
    // The store closed whole: what was written is there on the next start.
    ServerProcess again({"--moderation", "off"}, db);
    // The second server opens the same file. The player was stored before the signal and the photo
    // after it, so the two checks cover both writes.
    EXPECT_EQ(idsOf(list(again.port(), "ranking_all.php?")), std::vector<int64_t>{id});
    EXPECT_EQ(get(again.port(), "/write/" + std::to_string(id) + ".jpg").status, 200);
    EXPECT_EQ(again.stop(SIGINT), 0);
}

TEST(CommandLine, BadOptionsExit2WithOneLine) {
    // Covers unknown options, missing values, an address without host or port, ports beyond 65535,
    // below 0 or with letters after them, a timeout of 0 and an unknown command.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--listen"},
        {"--listen", "nope"},
        {"--listen", ":8765"},
        {"--listen", "127.0.0.1:"},
        {"--listen", "127.0.0.1:70000"},
        {"--listen", "127.0.0.1:-1"},
        {"--listen", "127.0.0.1:80x"},
        {"--moderation", "maybe"},
        {"--moderation"},
        {"--db"},
        {"--db", ""},
        {"--header-timeout-ms", "0"},
        {"--header-timeout-ms", "soon"},
        {"serve"},
    };
    for (const auto& args : cases) {
        std::string what;
        for (const auto& a : args) what += a + " ";
        SCOPED_TRACE(what);
        const Finished f = runToEnd(args);
        EXPECT_EQ(f.exitCode, 2);
        // rfind from position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(f.err.rfind("pebbleward-server: ", 0), 0u) << f.err;
        // The first line end must be the last character, which makes it one line. On empty text
        // both sides would be npos and agree, so the prefix check above is needed as well.
        EXPECT_EQ(f.err.find('\n'), f.err.size() - 1) << f.err;
        EXPECT_EQ(f.out, "");
    }
    const Finished help = runToEnd({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--listen HOST:PORT"), std::string::npos);
}

TEST(CommandLine, AStoreOrAnAddressThatCantBeHadExits1) {
    // Keeps running through the test, so its port is in use when the second server asks for it.
    ServerProcess taken;
    TempFolder dir;
    const std::string db = "sqlite:" + (dir.path() / "r.db").string();
    const Finished busyPort = runToEnd({"--listen", "127.0.0.1:" + std::to_string(taken.port()), "--db", db});
    EXPECT_EQ(busyPort.exitCode, 1) << busyPort.err;
    EXPECT_NE(busyPort.err.find("pebbleward-server: "), std::string::npos);
    // The stream is a temporary and closes at the end of this statement. With a plain file in the
    // place of a folder, no database can be created beneath it.
    std::ofstream(dir.path() / "plain") << "a file, not a folder";
    for (const std::string& url : {std::string("nosuch://x"), "sqlite:" + (dir.path() / "plain" / "r.db").string()}) {
        const Finished badDb = runToEnd({"--listen", "127.0.0.1:0", "--db", url}, {}, 10s);
        EXPECT_EQ(badDb.exitCode, 1) << url << ": " << badDb.err;
        EXPECT_EQ(badDb.err.rfind("pebbleward-server: ", 0), 0u) << badDb.err;
    }
}

// Without --db: ranking.db in $XDG_DATA_HOME/pebbleward-server/, else under
// ~/.local/share (a relative XDG_DATA_HOME counts as unset); the folder is made.
TEST(CommandLine, TheDefaultStoreLivesInTheUsersDataFolder) {
    TempFolder dir;
    // Neither folder is made here, so a database found in one of them shows that the server made
    // the folders on the way.
    const auto xdg = dir.path() / "xdg";
    const auto home = dir.path() / "home";
    struct Case {
        std::vector<std::string> env;
        std::filesystem::path file;
    } cases[] = {
        {{"XDG_DATA_HOME=" + xdg.string(), "HOME=" + home.string()}, xdg / "pebbleward-server" / "ranking.db"},
        {{"XDG_DATA_HOME=relative/dir", "HOME=" + home.string()},
         home / ".local" / "share" / "pebbleward-server" / "ranking.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        int outFd = -1;
        // Port 0 lets the system choose a free port; the line the server prints names the one it
        // got.
        const pid_t pid = spawnServer({"--listen", "127.0.0.1:0"}, dir.path() / "err.txt", outFd, c.env);
        ASSERT_GT(pid, 0);
        // Waits for a whole line. The signal is sent after it, so it meets a server that has
        // started and not one still setting up.
        const std::string ready =
            readUntil(outFd, 30s, [](const std::string& t) { return t.find('\n') != std::string::npos; });
        close(outFd);
        EXPECT_EQ(ready.rfind("listening on http://127.0.0.1:", 0), 0u) << ready << readFile(dir.path() / "err.txt");
        kill(pid, SIGTERM);
        const auto status = waitForExit(pid, 20s);
        // A server that ignored the signal is killed and then reaped, so that it doesn't outlive
        // the test; the empty status still fails the check below.
        if (!status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        EXPECT_TRUE(status && exitCodeOf(*status) == 0);
        EXPECT_TRUE(std::filesystem::exists(c.file));
    }
}

}  // namespace
