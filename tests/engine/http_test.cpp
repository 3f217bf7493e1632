// The engine's HTTP client against the ranking service, started for real on a
// free loopback port: answers, errors, downloads, and what becomes of
// requests whose owner goes, whose client is destroyed, or whose service
// stops answering midway. Every wait is bounded.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/net/http.h"
#include "engine/platform/folders.h"
#include "service_process.h"

namespace {

using namespace std::chrono_literals;
using engine::Folder;
using engine::HttpAnswer;

// `calls` tells a callback that came once from one that came twice or not at all; `answer` keeps
// the latest.
struct Heard {
    int calls = 0;
    HttpAnswer answer;
};

// Starts a service for the test and gives the client folders of its own. Members are destroyed in
// reverse order: `owner` goes first, then `http` while the folders and the trace it was given
// still exist, and the service after them.
class HttpTest : public ::testing::Test {
protected:
    HttpTest() { trace.keepEvents(true); }

    // `target` comes without its leading slash, which is added here; httptest::get takes its path
    // with the slash.
    std::string url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(service.port()) + "/" + target;
    }
    // The callback keeps a reference, so `heard` must live until the request has been answered or
    // dropped.
    engine::HttpDone into(Heard& heard) {
        return [&heard](const HttpAnswer& a) {
            ++heard.calls;
            heard.answer = a;
        };
    }
    // Polls until nothing is in flight; false when `limit` passes first.
    bool settle(std::chrono::milliseconds limit = 10s) {
        // A request that a callback sends counts as in flight too, so true means such follow-ups
        // have also ended. The time is checked before the wait, so the loop can overrun `limit` by
        // one round.
        for (const auto end = std::chrono::steady_clock::now() + limit; http.inFlight() > 0;) {
            if (std::chrono::steady_clock::now() > end) return false;
            http.wait(50);
            http.poll();
        }
        return true;
    }
    // Polls for a while, so that a request is surely on the wire.
    void pollFor(std::chrono::milliseconds span) {
        // Runs for the full span even with nothing in flight, so it can also show that no further
        // call comes.
        for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
            http.wait(10);
            http.poll();
        }
    }
    // Returns copies, which stay valid while later requests add to the trace.
    std::vector<nlohmann::json> traced(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : trace.events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }
    // A registration straight on the wire: the new player's id and token.
    std::pair<std::string, std::string> registerPlayer() {
        // Goes around engine::Http, so the registration leaves no event in the trace and tests
        // that count or index events see just their own requests.
        const auto a = httptest::get(
            service.port(), "/write/player_insert.php?flag=1&playername=TWlh&country=VFc=&age=6&gender=F&os=IOS");
        // EXPECT and not ASSERT, because ASSERT works only in functions that return void.
        EXPECT_EQ(a.status, 200) << a.body;
        return {a.body, a.header("player-token")};
    }

    httptest::ServerProcess service;
    httptest::TempFolder dir;
    engine::ManualClock clock;
    engine::Trace trace{clock};
    engine::Folders folders{dir.path() / "resources", dir.path() / "documents", dir.path() / "temporary", trace};
    engine::Http http{folders, trace};
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(HttpTest, AGetHearsStatusBodyAndHeadersOnceDuringAPollAndTracesItsUrlWithTheTokenMasked) {
    Heard registered;
    http.get(url("write/player_insert.php?flag=1&playername=TWlh&country=VFc=&age=6&gender=F&os=IOS"), owner,
             into(registered));
    EXPECT_EQ(registered.calls, 0) << "never from inside get";
    ASSERT_TRUE(settle());
    ASSERT_EQ(registered.calls, 1);
    EXPECT_FALSE(registered.answer.isError) << registered.answer.failure;
    EXPECT_EQ(registered.answer.status, 200);
    EXPECT_TRUE(registered.answer.failure.empty());
    // The header is asked for in capitals here and in lower case below; both must find the same
    // value.
    const std::string id = registered.answer.body, token = registered.answer.header("PLAYER-TOKEN");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(registered.answer.header("player-token"), token);
    EXPECT_EQ(registered.answer.header("content-length"), std::to_string(id.size()));

    Heard reported;
    const std::string totals = "write/player_insert.php?flag=3&total_score=700&level_reached=2&id=" + id;
    http.get(url(totals + "&token=" + token), owner, into(reported));
    ASSERT_TRUE(settle());
    EXPECT_EQ(reported.answer.status, 200) << reported.answer.body;
    // Polling on after the answer gives a wrongly repeated callback time to show itself.
    pollFor(50ms);
    EXPECT_EQ(reported.calls, 1);

    // Index 0 is the registration and index 1 the report, whose URL carries the token.
    const auto sent = traced("http"), ended = traced("http_answer");
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(sent[1]["method"], "GET");
    EXPECT_EQ(sent[1]["url"], url(totals + "&token=***"));
    EXPECT_EQ(ended[1]["url"], url(totals + "&token=***"));
    EXPECT_EQ(ended[1]["status"], 200);
    EXPECT_EQ(ended[1]["error"], false);
    // Searches whole events and not just their URLs: the token also came in an answer's header,
    // and it must not reach the trace that way either.
    for (const auto& e : trace.events()) EXPECT_EQ(e.dump().find(token), std::string::npos) << e.dump();
}

TEST_F(HttpTest, AStatusOutside200To299IsAnErrorThatKeepsItsBody) {
    const auto [id, token] = registerPlayer();
    struct Case {
        const char* what;
        std::string target;
        int status;
    };
    // The id in the foreign token case is a registered one, so that request is refused for its
    // token and not for an unknown player.
    const Case cases[] = {
        {"no such photo", "write/424242.jpg", 404},
        {"an unknown flag", "write/player_insert.php?flag=9", 400},
        {"a foreign token",
         "write/player_insert.php?flag=3&total_score=1&level_reached=1&id=" + id + "&token=" + std::string(64, '0'),
         403},
        {"no such path", "write/nothing.php", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Heard heard;
        http.get(url(c.target), owner, into(heard));
        ASSERT_TRUE(settle());
        ASSERT_EQ(heard.calls, 1);
        EXPECT_TRUE(heard.answer.isError);
        EXPECT_EQ(heard.answer.status, c.status);
        EXPECT_FALSE(heard.answer.body.empty()) << "the service's reason stays readable";
        EXPECT_EQ(heard.answer.failure, "status " + std::to_string(c.status));
        // Requests go out one at a time here, so the last event belongs to this case.
        EXPECT_EQ(traced("http_answer").back()["error"], true);
    }
}

// Stands outside the fixture, as none of these requests needs a running service.
TEST(Http, NoAnswerIsAnErrorWithStatus0DeliveredAtAPollNeverAtOnce) {
    engine::ManualClock clock;
    engine::Trace trace{clock};
    trace.keepEvents(true);
    httptest::TempFolder dir;
    engine::Folders folders{dir.path(), dir.path() / "d", dir.path() / "t", trace};
    engine::Http http{folders, trace};
    auto owner = std::make_shared<int>(0);
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(httptest::closedPort()) + "/write/ranking_all.php?",  // nothing listens
        "http://[::1/",                                                                            // not a url
        "ftp://127.0.0.1/file",                                                                    // not http
    };
    for (const auto& u : urls) {
        SCOPED_TRACE(u);
        Heard heard;
        http.get(u, owner, [&heard](const HttpAnswer& a) {
            ++heard.calls;
            heard.answer = a;
        });
        EXPECT_EQ(heard.calls, 0);
        // Even a URL that cannot be sent counts as in flight until a poll delivers its failure, so
        // a caller handles it like any other failed request.
        EXPECT_EQ(http.inFlight(), 1u);
        // At most 200 rounds of 50 ms, about ten seconds, if every wait lasts its full time.
        for (int i = 0; i < 200 && http.inFlight() > 0; ++i) {
            http.wait(50);
            http.poll();
        }
        ASSERT_EQ(heard.calls, 1);
        EXPECT_TRUE(heard.answer.isError);
        EXPECT_EQ(heard.answer.status, 0);
        EXPECT_FALSE(heard.answer.failure.empty());
        EXPECT_EQ(trace.events().back()["ev"], "http_answer");
        EXPECT_EQ(trace.events().back()["status"], 0);
        EXPECT_EQ(trace.events().back()["failure"], heard.answer.failure);
    }
}

TEST_F(HttpTest, APostSendsItsBodyAsGiven) {
    const auto [id, token] = registerPlayer();
    // "QUJD" is "ABC": Base64 the service decodes, though no JPEG.
    const std::string body = "image_file=QUJD&image_filename=" + id + ".jpg";
    // Both posts are out together and differ in the token alone, so the two statuses show how far
    // each one got.
    Heard refused, read;
    http.post(url("write/playerimage.php"), body, owner, into(refused));
    http.post(url("write/playerimage.php"), body + "&token=" + token, owner, into(read));
    ASSERT_TRUE(settle());
    EXPECT_EQ(refused.answer.status, 403) << "without its token: " << refused.answer.body;
    EXPECT_EQ(read.answer.status, 400) << "past the token, to the picture itself: " << read.answer.body;
    EXPECT_TRUE(read.answer.body.starts_with("image_file:")) << read.answer.body;
    EXPECT_EQ(traced("http")[0]["method"], "POST");
    EXPECT_EQ(traced("http")[0]["url"], url("write/playerimage.php"));
}

TEST_F(HttpTest, ADownloadReplacesItsFileOnlyWhenItSucceeds) {
    // Puts a player in the ranking, so that the downloaded list has a row to look for.
    registerPlayer();
    Heard listed, fetched;
    // The same list is fetched into memory and into a file, which gives the file's content
    // something to be compared with.
    http.get(url("write/ranking_all.php?"), owner, into(listed));
    http.download(url("write/ranking_all.php?"), Folder::Documents, "ranking_data.json", owner, into(fetched));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(fetched.answer.isError) << fetched.answer.failure;
    EXPECT_TRUE(fetched.answer.body.empty()) << "the bytes went to the file";
    const auto file = dir.path() / "documents" / "ranking_data.json";
    const std::string kept = httptest::readFile(file);
    EXPECT_EQ(kept, listed.answer.body);
    EXPECT_NE(kept.find("\"playername\":\"Mia\""), std::string::npos) << kept;
    // The successful download is written to its folder once, as a whole, and traced like any other
    // write.
    EXPECT_EQ(traced("write").size(), 1u);

    // Failed downloads over the kept file and to a new name: nothing changes, nothing is left half-written.
    Heard missingOver, missingNew;
    http.download(url("write/424242.jpg"), Folder::Documents, "ranking_data.json", owner, into(missingOver));
    http.download(url("write/424242.jpg"), Folder::Documents, "424242.jpg", owner, into(missingNew));
    ASSERT_TRUE(settle());
    EXPECT_EQ(missingOver.answer.status, 404);
    EXPECT_EQ(missingNew.answer.status, 404);
    EXPECT_TRUE(missingOver.answer.body.empty());
    EXPECT_EQ(httptest::readFile(file), kept);
    std::vector<std::string> names;
    // The listing would also show a temporary file left beside the document, which a check for
    // "424242.jpg" alone would miss.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "documents"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ranking_data.json"});
}

TEST_F(HttpTest, ARequestWhoseOwnerHasGoneOrThatWasCancelledIsDroppedUnheardWithAllItCaptured) {
    // While the service is frozen no answer can come, so the three requests are still in flight
    // when one loses its owner and another is cancelled.
    httptest::Frozen frozen(service.pid());
    auto screen = std::make_shared<int>(0);
    auto captured = std::make_shared<int>(0);
    int calls = 0;
    const auto listener = [&calls, captured](const HttpAnswer&) { ++calls; };
    http.get(url("write/ranking_all.php?"), screen, listener);
    const auto cancelled = http.get(url("write/ranking0.php?"), owner, listener);
    http.get(url("write/ranking6.php?"), owner, listener);
    pollFor(100ms);
    ASSERT_EQ(http.inFlight(), 3u);

    // This works only if the client does not keep the owner alive itself: with a shared_ptr of its
    // own, the request would carry on and be heard.
    screen.reset();  // the screen that sent the first one has gone
    http.cancel(cancelled);
    http.poll();
    EXPECT_EQ(http.inFlight(), 1u);
    const auto dropped = traced("http_answer");
    ASSERT_EQ(dropped.size(), 2u);
    for (const auto& e : dropped) {
        EXPECT_EQ(e["dropped"], true);
        EXPECT_EQ(e["status"], 0);
    }

    frozen.thaw();
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 1) << "only the request whose owner lives is heard";
    // One count is the local variable and one the copy inside `listener`. A request that kept its
    // copy of the callback would make it 3 or more.
    EXPECT_EQ(captured.use_count(), 2) << "the dropped callbacks are freed; only `listener` holds it";
    http.cancel(cancelled);  // long finished: nothing happens
}

TEST_F(HttpTest, DestroyedWithRequestsOutItCallsNobodyAndFreesThem) {
    httptest::Frozen frozen(service.pid());
    auto captured = std::make_shared<int>(0);
    int calls = 0;
    {
        // The inner scope destroys this client while its requests are unanswered; the folders and
        // the trace it shares with the fixture's client live on.
        engine::Http doomed{folders, trace};
        for (const char* target : {"write/ranking_all.php?", "write/ranking12.php?"})
            doomed.get(url(target), owner, [&calls, captured](const HttpAnswer&) { ++calls; });
        doomed.download(url("write/1.jpg"), Folder::Temporary, "1.jpg", owner,
                        [&calls, captured](const HttpAnswer&) { ++calls; });
        // Ten rounds give the requests time to leave before the destructor runs, so it is tested
        // on requests under way and not on ones merely queued.
        for (int i = 0; i < 10; ++i) {
            doomed.wait(10);
            doomed.poll();
        }
        EXPECT_EQ(doomed.inFlight(), 3u);
    }
    EXPECT_EQ(calls, 0);
    // Only the local variable is left, so all three callbacks have been freed.
    EXPECT_EQ(captured.use_count(), 1);
    // Though nobody is called, each request still gets its closing event, so every "http" event in
    // the trace has its counterpart.
    EXPECT_EQ(traced("http_answer").size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "temporary" / "1.jpg"));
}

TEST_F(HttpTest, TheServiceClosingTheConnectionMidwayIsAnError) {
    // A body over the service's 2 MB cap: it answers and closes while the body is still coming.
    Heard capped;
    http.post(url("write/playerimage.php"), "image_file=" + std::string(3 * 1024 * 1024, 'A') + "&image_filename=1.jpg",
              owner, into(capped));
    ASSERT_TRUE(settle());
    ASSERT_EQ(capped.calls, 1);
    EXPECT_TRUE(capped.answer.isError);
    // Both ends are right, depending on timing: 413 if the answer is read before the connection
    // breaks, 0 if the break is noticed first.
    EXPECT_TRUE(capped.answer.status == 0 || capped.answer.status == 413) << capped.answer.status;

    // The service dies with the request read and unanswered (SIGKILL ends a stopped process too).
    Heard cut;
    // A stopped process still has its connections and bytes accepted by the kernel, so the request
    // can leave although nobody will answer it.
    kill(service.pid(), SIGSTOP);
    http.get(url("write/ranking_all.php?"), owner, into(cut));
    pollFor(100ms);
    EXPECT_EQ(cut.calls, 0);
    service.stop(SIGKILL);
    ASSERT_TRUE(settle());
    ASSERT_EQ(cut.calls, 1);
    EXPECT_TRUE(cut.answer.isError);
    // The connection ended before any status line came, so there is no status to report.
    EXPECT_EQ(cut.answer.status, 0);
    EXPECT_FALSE(cut.answer.failure.empty());
}

TEST_F(HttpTest, ACallbackMaySendTheNextRequestWhichAnotherPollDelivers) {
    Heard second;
    // The second request is sent while poll() is running this callback, so the client must allow
    // its requests to grow at that moment. settle() keeps polling, as the new one is in flight.
    http.get(url("write/ranking_all.php?"), owner, [&](const HttpAnswer& first) {
        EXPECT_EQ(first.status, 200);
        EXPECT_EQ(first.header("content-type"), "application/json");
        http.get(url("write/ranking_country.php?country=TW"), owner, into(second));
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.answer.status, 200);
    // No player is registered in this test, so the list for the country is empty.
    EXPECT_EQ(second.answer.body, "[]");
}

TEST(HttpMask, OnlyTheValuesOfSecretQueryKeysAreMasked) {
    struct Case {
        std::string url, traced;
    };
    // A key must match as a whole, so "mytoken", "token_id" and "tokens" stay readable. A masked
    // value runs to the next "&": in "token=a+b/c=&x=1" the whole of "a+b/c=" becomes "***", its
    // own "=" included. An empty value is masked too, while a "token" with no "=" is left as it
    // is.
    const Case cases[] = {
        {"http://h/p", "http://h/p"},
        {"http://h/p?", "http://h/p?"},
        {"http://h/p?token=abc", "http://h/p?token=***"},
        {"http://h/p?flag=3&id=4&token=abc", "http://h/p?flag=3&id=4&token=***"},
        {"http://h/p?token=abc&id=4", "http://h/p?token=***&id=4"},
        {"http://h/p?token=", "http://h/p?token=***"},
        {"http://h/p?id=1&token=a+b/c=&x=1#top", "http://h/p?id=1&token=***&x=1#top"},
        {"http://h/p?mytoken=abc&token_id=2&tokens=3", "http://h/p?mytoken=abc&token_id=2&tokens=3"},
        {"http://h/p?token&id=1", "http://h/p?token&id=1"},
        {"http://h/p?a=1&&token=s", "http://h/p?a=1&&token=***"},
        {"http://h/p?playername=dG9rZW49eA==", "http://h/p?playername=dG9rZW49eA=="},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::maskSecrets(c.url), c.traced) << c.url;
}

}  // namespace
