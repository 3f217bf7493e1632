#pragma once
// A pool of connections, each used by one call at a time. A connection is
// opened when a call finds none idle and fewer than the pool's size open,
// with every statement of the store prepared on it; one the server has
// closed (a restart, a fail-over) is dropped before use.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <string>
#include <vector>

namespace ranking::postgres {

// The first line of a libpq message: the rest (DETAIL) may quote values.
std::string firstLine(const char* message);

class Pool {
public:
    Pool(std::string uri, int size) : uri_(std::move(uri)), size_(size) {}

    // A connection for one call; returned on destruction unless marked broken.
    class Lease {
    public:
        explicit Lease(Pool& pool) : pool_(pool), connection_(pool.take()) {}
        ~Lease() { pool_.give(std::move(connection_), broken_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        pqxx::connection& connection() { return *connection_; }
        void markBroken() { broken_ = true; }

    private:
        Pool& pool_;
        std::unique_ptr<pqxx::connection> connection_;
        bool broken_ = false;
    };

    // A connection of the pool's kind outside the pool (for the schema).
    std::unique_ptr<pqxx::connection> connect() const;

private:
    // Throws StoreError when no connection can be opened.
    std::unique_ptr<pqxx::connection> take();
    void give(std::unique_ptr<pqxx::connection> connection, bool broken);

    const std::string uri_;
    const int size_;
    // Guards idle_ and open_ (the connections handed out or idle); a
    // connection handed out is used by its one lease alone.
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    int open_ = 0;
};

}  // namespace ranking::postgres
