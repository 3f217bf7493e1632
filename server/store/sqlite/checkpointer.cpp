#include "server/store/sqlite/checkpointer.h"

namespace ranking::sqlite {

Checkpointer::Checkpointer(const std::string& path)
    : connection_(path, Connection::Role::Writer), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::due() {
    {
        std::lock_guard lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait(lock, [this] { return due_ || stop_; });
        if (stop_) break;
        due_ = false;
        lock.unlock();
        // Passive: it copies what no reader still needs and never blocks the
        // writer; what it leaves is taken next time. A failure here loses
        // nothing, the WAL just stays longer.
        sqlite3_wal_checkpoint_v2(connection_.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

}  // namespace ranking::sqlite
