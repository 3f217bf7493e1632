#pragma once
// The read connections: one for each thread that reads, opened on its first
// read and kept until the store closes. WAL lets every one of them read
// beside the writer and beside each other, each statement on one consistent
// snapshot, so a read never waits for another read: there is no pool to take
// a connection from and no mutex that all reads share.
//
// A thread finds its connection by a number of its own. Past kSlots threads
// (a test program starts and ends many) two threads may share a slot; its
// mutex, otherwise never contended, makes them take turns.

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "server/store/sqlite/connection.h"

namespace ranking::sqlite {

class Readers {
public:
    explicit Readers(std::string path) : path_(std::move(path)) {}

    // Runs `read` with the calling thread's connection; its answer.
    template <typename Read>
    auto with(Read&& read) {
        Slot& slot = mine();
        std::lock_guard lock(slot.mutex);
        if (!slot.connection) slot.connection = std::make_unique<Connection>(path_, Connection::Role::Reader);
        return read(*slot.connection);
    }

private:
    static constexpr int kSlots = 64;
    // A cache line each, so that threads reading at once never share one.
    struct alignas(64) Slot {
        std::mutex mutex;  // guards connection
        std::unique_ptr<Connection> connection;
    };
    Slot& mine();

    const std::string path_;
    std::array<Slot, kSlots> slots_;
};

}  // namespace ranking::sqlite
