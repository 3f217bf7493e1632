/*
 * Gives each storage test a database of its own, a file in a temporary folder for SQLite or a new
 * database on a private PostgreSQL server. That server is started when the first test asks for it,
 * shared by the later ones and shut down after the last. SetUp picks the URL and opens the store,
 * and TearDown closes it before its folder goes. The remaining helpers open further stores, run
 * SQL past the store, and compare positions with the lists.
 */
#include "store_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <sstream>
#include <thread>

namespace ranking::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "pebbleward-store-XXXXXX").string();
    // mkdtemp writes the real name over the six X in place, so it needs a buffer it may change and
    // not a constant.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The form with an error code doesn't throw, which matters in a destructor; a folder that
    // can't be removed is left behind.
    fs::remove_all(path_, ignored);
}

bool inCi() {
    const char* ci = std::getenv("CI");
    // Only the exact text "true" counts. The null check comes first because a std::string can't be
    // made from a null pointer.
    return ci && std::string(ci) == "true";
}

namespace {

// The bin folder of the newest PostgreSQL that Debian installed.
std::optional<fs::path> postgresBinaries() {
    std::optional<fs::path> best;
    int bestVersion = -1;
    std::error_code error;
    // With the error code a missing folder gives an empty loop instead of an exception, and so no
    // result.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        fs::path bin = entry.path() / "bin";
        if (!fs::exists(bin / "initdb") || !fs::exists(bin / "postgres")) continue;
        int version = std::atoi(entry.path().filename().c_str());
        // Versions are compared as numbers: as text, 9 would come after 16.
        if (version > bestVersion) {
            bestVersion = version;
            best = bin;
        }
    }
    return best;
}

// Binds to port 0, which lets the system choose, and reads back what it chose. The port is free
// again once the socket closes, so somebody else may take it before the server does; start allows
// for that. Returns 0 on failure.
int freeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

std::string tail(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // The last 600 bytes, where the reason for a failure usually stands; a shorter log comes back
    // whole.
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

// Who the server runs as: root may not run it, so root hands it to "postgres".
struct RunAs {
    bool switchUser = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Starts `argv` as our child with its output in `log`; it dies with us.
pid_t spawn(const std::vector<std::string>& argv, const RunAs& as, const fs::path& log) {
    // Built before the fork, because a child forked from a program with threads should not
    // allocate memory. The pointers lead into argv, which outlives the call, and execv needs the
    // null at the end.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Appending keeps the output of initdb and of each attempt at a server in one log. Both files
    // close on exec, while the copies that dup2 makes stay open as the child's standard streams.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        // Groups first, the user last: once the user is switched, the process may no longer change
        // its groups. _exit leaves without running the test program's own exit handlers.
        if (as.switchUser && (setgroups(0, nullptr) != 0 || setgid(as.gid) != 0 || setuid(as.uid) != 0)) _exit(126);
        // After the switch of user, which clears it: a crashed test leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
        // Had the parent died before the prctl call, its signal would never come. A changed parent
        // id shows that case.
        if (getppid() != parent) _exit(126);
        execv(args[0], args.data());
        // Reached only when execv fails; the parent sees 127 as the exit status.
        _exit(127);
    }
    close(out);
    close(in);
    return pid;
}

class PostgresServer : public ::testing::Environment {
public:
    std::optional<std::string> freshDatabase(std::string& why) {
        // The server is tried once. A failure is remembered and handed to each later test at once,
        // instead of making each wait through the attempts again.
        if (!tried_) {
            tried_ = true;
            started_ = start(failure_);
        }
        if (!started_) {
            why = "PostgreSQL did not start: " + failure_;
            return std::nullopt;
        }
        std::string name = "contract_" + std::to_string(++databases_);
        try {
            pqxx::connection admin(urlOf("postgres"));
            // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the
            // nontransaction.
            pqxx::nontransaction tx(admin);
            tx.exec("CREATE DATABASE " + tx.quote_name(name));
        } catch (const std::exception& e) {
            why = std::string("CREATE DATABASE failed: ") + e.what();
            return std::nullopt;
        }
        return urlOf(name);
    }

    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGINT);  // a fast shutdown: clients are cut off, nothing is kept anyway
            // Waits until the server has really ended, since its files are removed just below.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        dir_.reset();
    }

private:
    std::string urlOf(const std::string& database) const {
        // No password is needed: initdb below creates this user and sets trust for connections.
        return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

    bool start(std::string& why) {
        std::optional<fs::path> bin = postgresBinaries();
        if (!bin) {
            why = "no /usr/lib/postgresql/*/bin with initdb and postgres";
            return false;
        }
        dir_ = std::make_unique<TempDir>();
        RunAs as;
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user) {
                why = "running as root and there is no postgres user";
                return false;
            }
            as = {true, user->pw_uid, user->pw_gid};
            // mkdtemp makes a folder that only its owner can enter, so without this the postgres
            // user couldn't create its data there.
            if (chown(dir_->path().c_str(), as.uid, as.gid) != 0) {
                why = "can't hand the temporary folder to postgres";
                return false;
            }
        }
        fs::path data = dir_->path() / "data";
        fs::path log = dir_->path() / "server.log";
        pid_t initdb = spawn({(*bin / "initdb").string(), "-D", data.string(), "-U", "postgres", "--auth=trust",
                              "--no-locale", "--encoding=UTF8", "--no-sync"},
                             as, log);
        int status = 0;
        // Covers a failed fork, a death by signal and any exit code but 0, which includes the 126
        // and 127 of spawn.
        if (initdb < 0 || waitpid(initdb, &status, 0) != initdb || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            why = "initdb failed: " + tail(log);
            return false;
        }
        // A port taken between our probe and the server's bind: try another.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = freeLoopbackPort();
            // The socket goes into our own folder, where the server's user may write. Syncing to
            // disk is turned off for speed, as the data is thrown away at the end.
            pid_ = spawn({(*bin / "postgres").string(), "-D", data.string(), "-p", std::to_string(port_), "-k",
                          dir_->path().string(), "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c",
                          "synchronous_commit=off", "-c", "full_page_writes=off", "-c", "max_connections=200"},
                         as, log);
            if (waitUntilReady()) return true;
            kill(pid_, SIGQUIT);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        why = "the server did not come up: " + tail(log);
        return false;
    }

    bool waitUntilReady() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            // With WNOHANG this returns 0 while the server runs and its pid once it has ended, for
            // example because the port was taken. Giving up then saves the rest of the 30 seconds.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
            try {
                // A connection that succeeds is the proof of readiness; it closes again on return.
                pqxx::connection probe(urlOf("postgres"));
                return true;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return false;
    }

    bool tried_ = false;
    bool started_ = false;
    std::string failure_;
    std::unique_ptr<TempDir> dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    int databases_ = 0;
};

// gtest owns it and calls TearDown after the last test.
PostgresServer* const server = static_cast<PostgresServer*>(::testing::AddGlobalTestEnvironment(new PostgresServer));

}  // namespace

std::optional<std::string> freshPostgresDatabase(std::string& why) {
    return server->freshDatabase(why);
}

namespace {

// A new PostgreSQL database's URL into `url`; when none can be had, left
// empty and the test failed in CI, skipped elsewhere.
void freshPostgresOrSkip(std::string& url) {
    std::string why;
    if (auto fresh = freshPostgresDatabase(why)) {
        url = *fresh;
        return;
    }
    // FAIL and GTEST_SKIP return from this function only, not from the SetUp that called it. The
    // empty url is what tells the caller to stop.
    if (inCi()) FAIL() << why;
    GTEST_SKIP() << why;
}

}  // namespace

void StoreTest::SetUp() {
    if (GetParam() == Backend::Sqlite) {
        dir_ = std::make_unique<TempDir>();
        url_ = "sqlite:" + (dir_->path() / "ranking.db").string();
    } else {
        freshPostgresOrSkip(url_);
        // The test is already marked as failed or skipped; going on would open a store without a
        // URL.
        if (url_.empty()) return;
    }
    std::string error;
    store_ = openStore(url_, error);
    ASSERT_TRUE(store_) << error;
}

void PostgresOnlyTest::SetUp() {
    freshPostgresOrSkip(url_);
    if (url_.empty()) return;
    std::string error;
    store_ = openStore(url_, error);
    ASSERT_TRUE(store_) << error;
}

void StoreTest::TearDown() {
    // The store goes first, so that the SQLite file is closed before its folder is removed.
    store_.reset();
    dir_.reset();
}

std::unique_ptr<Store> StoreTest::reopen() {
    std::string error;
    std::unique_ptr<Store> again = openStore(url_, error);
    // Records a failure but still returns, so a caller has to check for null before using the
    // store.
    EXPECT_TRUE(again) << error;
    return again;
}

std::string StoreTest::freshUrl() {
    if (GetParam() == Backend::Sqlite) {
        // The counter gives each call another file name, so one test can ask for several empty
        // databases.
        return "sqlite:" + (dir_->path() / ("fresh" + std::to_string(++fresh_) + ".db")).string();
    }
    std::string why;
    std::optional<std::string> url = freshPostgresDatabase(why);
    EXPECT_TRUE(url) << why;
    return url.value_or("");
}

void StoreTest::rawExec(const char* sql, const std::string& url) {
    const std::string& target = url.empty() ? url_ : url;
    if (GetParam() == Backend::Sqlite) {
        sqlite3* db = nullptr;
        // An empty url means the fixture's own database. The 7 skips the length of "sqlite:" and
        // leaves the file path.
        ASSERT_EQ(sqlite3_open(target.substr(7).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    } else {
        pqxx::connection db(target);
        pqxx::work tx(db);
        tx.exec(sql);
        // Without the commit, pqxx would roll the work back when tx is destroyed.
        tx.commit();
    }
}

int64_t StoreTest::rawScalar(const char* sql, const std::string& url) {
    const std::string& target = url.empty() ? url_ : url;
    if (GetParam() == Backend::Sqlite) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        // Stays -1 if opening, preparing or stepping fails or there is no row. The PostgreSQL
        // branch throws instead, as exec1 accepts exactly one row.
        int64_t value = -1;
        if (sqlite3_open(target.substr(7).c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }
    pqxx::connection db(target);
    pqxx::nontransaction tx(db);
    return tx.exec1(sql)[0].as<int64_t>();
}

PlayerId StoreTest::add(const std::string& name, int age, const std::string& country) {
    return store().addPlayer({name, country, age, "M"}, "ANDROID", "hash-of-" + name);
}

std::vector<PlayerId> StoreTest::ids(const ListQuery& query) {
    std::vector<PlayerId> result;
    for (const RankedPlayer& row : store().list(query)) result.push_back(row.id);
    return result;
}

std::vector<PlayerId> StoreTest::groupIds(AgeGroup group) {
    // The limit is far above what the tests add, so the whole group comes back and not just its
    // top.
    return ids({.kind = ListQuery::Kind::AgeGroup, .group = group, .limit = 1'000'000});
}

// Takes the lists as the truth: the player at index 0 of a group must have position 1, the next 2,
// and no position in the other two groups. Runs between writes, not beside them, since a write
// between the list and the positions would make them differ.
void StoreTest::expectPositionsMatchLists() {
    const AgeGroup groups[] = {AgeGroup::Under7, AgeGroup::From7To12, AgeGroup::From13};
    for (AgeGroup group : groups) {
        std::vector<PlayerId> inGroup = groupIds(group);
        for (std::size_t i = 0; i < inGroup.size(); ++i) {
            EXPECT_EQ(store().position(inGroup[i], group), static_cast<int64_t>(i + 1))
                << "player " << inGroup[i] << " of group " << static_cast<int>(group);
            for (AgeGroup other : groups) {
                if (other != group) {
                    EXPECT_EQ(store().position(inGroup[i], other), std::nullopt);
                }
            }
        }
    }
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace ranking::testing
