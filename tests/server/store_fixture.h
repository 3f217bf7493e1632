#pragma once
// The storage contract runs on both backends: SQLite in a temporary file, and
// a real PostgreSQL server that this binary starts for itself (initdb in a
// temporary folder, the server as our own child on a free loopback port, as
// the "postgres" user when we run as root). One server serves the whole
// binary, each test gets a fresh database on it, and the server stops when
// the binary ends, or dies with it if it crashes. When PostgreSQL can't start,
// its cases skip, except under CI=true, where they fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/store/store.h"

namespace ranking::testing {

enum class Backend { Sqlite, Postgres };

// A temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The URL of a new empty database on the binary's PostgreSQL server (started
// on first use), or nullopt with the reason it can't be had in `why`.
std::optional<std::string> freshPostgresDatabase(std::string& why);
// CI=true: what can't be had fails the test instead of skipping it.
bool inCi();

// A fixture per backend: store() is open on an empty database; reopen() opens
// a second store on the same one (as a second process would).
class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    Store& store() { return *store_; }
    std::unique_ptr<Store> reopen();
    // The URL of another empty database of the same backend.
    std::string freshUrl();
    // Straight to the database, beside the store: a statement, and one whole number read.
    void rawExec(const char* sql, const std::string& url = "");
    int64_t rawScalar(const char* sql, const std::string& url = "");
    const std::string& url() const { return url_; }

    // ---- shorthands
    PlayerId add(const std::string& name, int age, const std::string& country = "US");
    std::vector<PlayerId> ids(const ListQuery& query);
    std::vector<PlayerId> groupIds(AgeGroup group);
    // Every player's position in every group agrees with that group's full list.
    void expectPositionsMatchLists();

    std::unique_ptr<Store> store_;

private:
    std::unique_ptr<TempDir> dir_;
    std::string url_;
    int fresh_ = 0;
};

// A fixture for what PostgreSQL alone does: store() is open on an empty
// database at url(). Without a server it fails in CI and is skipped elsewhere.
class PostgresOnlyTest : public ::testing::Test {
protected:
    void SetUp() override;

    Store& store() { return *store_; }
    const std::string& url() const { return url_; }

private:
    std::unique_ptr<Store> store_;
    std::string url_;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

}  // namespace ranking::testing
