#pragma once
// Copies the WAL back into the database file on a thread of its own, with
// its own connection, so that the copying and the fsyncs of a checkpoint
// mostly stay off the writer's thread (SQLite's automatic checkpoint runs
// inside the commit that crosses its mark). The writer tells it how long
// each commit left the WAL.
//
// From kCopyPages on, a passive checkpoint copies back what no reader still
// needs and never waits. But a WAL begins again from its start only when a
// write finds all of it copied back, and under writes that never pause each
// passive copy ends behind the next commit, while a checkpoint that waits
// for its turn at the write lock never gets it between two batches: the file
// would grow without end, and every read with it. So from kRestartPages on,
// the writer waits while the checkpoint copies back the little that is left,
// waits for the readers to leave the WAL (they do within a statement) and
// has the next write begin the WAL again, over the same pages of the file.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/sqlite/connection.h"

namespace ranking::sqlite {

class Checkpointer {
public:
    static constexpr int kCopyPages = 1000;  // SQLite's own default mark
    static constexpr int kRestartPages = 4 * kCopyPages;

    explicit Checkpointer(const std::string& path);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Called by the writer between its transactions, with the WAL's length
    // in pages as the last commit left it. From kRestartPages on, it returns
    // once the WAL was begun again, or that failed (the next call tries again).
    void walGrew(int pages);

private:
    void run();

    Connection connection_;
    // Guards the fields below it.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool copyDue_ = false;
    bool restartDue_ = false;
    uint64_t restartsDone_ = 0;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace ranking::sqlite
