/*
 * Runs SQLite's WAL checkpoints on a thread and connection of their own. walGrew sets a flag by
 * the size of the WAL: a passive checkpoint is asked for without waiting, while from kRestartPages
 * on the caller waits for a restart. The flags and the counter are shared under mutex_, and one
 * condition variable wakes both sides, hence notify_all.
 */
#include "server/store/sqlite/checkpointer.h"

namespace ranking::sqlite {

Checkpointer::Checkpointer(const std::string& path)
    : connection_(path, Connection::Role::Writer), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Checkpointer::walGrew(int pages) {
    if (pages < kCopyPages) return;
    std::unique_lock lock(mutex_);
    if (pages < kRestartPages) {
        copyDue_ = true;
        lock.unlock();
        wake_.notify_all();
        return;
    }
    restartDue_ = true;
    const uint64_t waitingFor = restartsDone_ + 1;
    wake_.notify_all();
    wake_.wait(lock, [&] { return restartsDone_ >= waitingFor || stop_; });
}

void Checkpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return copyDue_ || restartDue_ || stop_; });
        if (stop_) return;
        const bool restart = restartDue_;
        // Cleared before the checkpoint starts, so a request that comes during it is kept for the
        // next round.
        copyDue_ = restartDue_ = false;
        // Released during the checkpoint, so that commits can report meanwhile without waiting for
        // the disk.
        lock.unlock();
        // A failure here loses nothing: the WAL just stays longer, and a
        // later commit asks again.
        sqlite3_wal_checkpoint_v2(connection_.db(), nullptr,
                                  restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        if (restart) {
            // Counted even when the checkpoint failed, or the waiting caller would stay blocked.
            ++restartsDone_;
            wake_.notify_all();
        }
    }
}

}  // namespace ranking::sqlite
