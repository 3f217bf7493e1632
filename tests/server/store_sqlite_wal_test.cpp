// The SQLite file's WAL under writes that never pause: it is begun again
// from its start, so it stays about as long as the checkpoints' marks.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/store/sqlite/checkpointer.h"
#include "store_fixture.h"

namespace ranking::testing {
namespace {

TEST(SqliteWal, StaysBoundedUnderWritesThatNeverPauseBesideReads) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "ranking.db";
    std::string error;
    std::unique_ptr<Store> store = openStore("sqlite:" + file.string(), error);
    ASSERT_TRUE(store) << error;
    std::vector<PlayerId> players;
    for (int i = 0; i < 200; ++i) players.push_back(store->addPlayer({"p", "US", i % 15, "M"}, "IOS", "h"));

    // Enough writes for the WAL to pass its restart mark many times over.
    constexpr int kWriters = 8, kEach = 1000;
    std::atomic<bool> writing{true};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&, r] {
            for (int i = 0; writing; ++i) store->position(players[(r + i) % players.size()], AgeGroup::Under7);
        });
    }
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) store->reportTotals(players[(w * 31 + i) % players.size()], i * 50 + w, 1);
        });
    }
    for (std::thread& t : writers) t.join();
    writing = false;
    for (std::thread& t : readers) t.join();

    // The restart mark and a batch past it, with room to spare; a WAL that
    // is never begun again passes it within these writes.
    constexpr std::uintmax_t kPage = 4096;
    const std::uintmax_t bound = 2 * sqlite::Checkpointer::kRestartPages * kPage;
    EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), bound);
}

}  // namespace
}  // namespace ranking::testing
