#pragma once
// Copies the WAL back into the database file on a thread of its own, with
// its own connection, so that the fsyncs of a checkpoint never hold up a
// write (SQLite's automatic checkpoint runs inside the commit that crosses
// its mark). The writer says when one is due.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/sqlite/connection.h"

namespace ranking::sqlite {

class Checkpointer {
public:
    explicit Checkpointer(const std::string& path);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Called by the writer after a commit that left the WAL long.
    void due();

private:
    void run();

    Connection connection_;
    // Guards due_ and stop_.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace ranking::sqlite
