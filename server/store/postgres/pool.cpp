#include "server/store/postgres/pool.h"

#include <poll.h>

#include "server/store/postgres/statements.h"
#include "server/store/store.h"

namespace ranking::postgres {
namespace {

// An idle connection has nothing to read: something there is the server's
// farewell (a restart, a fail-over, an administrator) or its closing.
// Finding that before use saves a failed request, and a path where libpqxx
// 6.4 loses the failed result's memory.
bool looksAlive(pqxx::connection& connection) {
    pollfd socket{connection.sock(), POLLIN | POLLRDHUP, 0};
    if (socket.fd < 0) return false;
    return poll(&socket, 1, 0) == 0;
}

}  // namespace

std::string firstLine(const char* message) {
    std::string text = message;
    return text.substr(0, text.find('\n'));
}

std::unique_ptr<pqxx::connection> Pool::connect() const {
    auto connection = std::make_unique<pqxx::connection>(uri_);
    connection->set_client_encoding("UTF8");
    // Plan each statement once per connection: they are all keyed lookups,
    // and planning the position query costs more than running it.
    connection->set_variable("plan_cache_mode", "force_generic_plan");
    prepareStatements(*connection);
    return connection;
}

std::unique_ptr<pqxx::connection> Pool::take() {
    std::unique_lock lock(mutex_);
    for (;;) {
        freed_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
        if (idle_.empty()) break;
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        if (looksAlive(*connection)) return connection;
        --open_;  // and a new one below, or another idle one
    }
    ++open_;
    lock.unlock();
    try {
        return connect();
    } catch (const std::exception& e) {
        give(nullptr, true);
        throw StoreError("postgresql: can't connect: " + firstLine(e.what()));
    }
}

void Pool::give(std::unique_ptr<pqxx::connection> connection, bool broken) {
    bool lost = broken || !connection || !connection->is_open();
    {
        std::lock_guard lock(mutex_);
        if (lost) {
            --open_;
            // One lost connection most often means the server restarted or
            // failed over: the idle ones are gone too.
            open_ -= static_cast<int>(idle_.size());
            idle_.clear();
        } else {
            idle_.push_back(std::move(connection));
        }
    }
    // One connection back serves one waiter; room for several new ones, several.
    if (lost) {
        freed_.notify_all();
    } else {
        freed_.notify_one();
    }
}

}  // namespace ranking::postgres
