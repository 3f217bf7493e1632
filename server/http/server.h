#pragma once
// The listener: HTTP/1.1 on Boost.Beast over Asio, an io_context for each of
// a few threads (one a core), so many slow phones never each hold a thread.
// A session per connection owns its socket and buffer and lives through its
// handlers, all on the one thread its connection was given to; the listener
// only accepts.
//
// Each request: its header within `headerTimeout`, its body within
// `bodyTimeout` and no larger than the service's limit for it (413 beyond),
// the answer written within `writeTimeout`; connections are kept alive
// between requests. One line of log per request on stderr (log_lines.h):
// method, path without the query, status and milliseconds, never a name,
// token or photo.
//
// SIGINT and SIGTERM stop the service: it stops accepting, drops connections
// that wait for a request, lets the requests under way finish and their
// answers go out, and returns once every thread has ended.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/api/message.h"

namespace ranking {

struct HttpService {
    // The largest body the request may carry, known from its header.
    std::function<std::size_t(std::string_view method, std::string_view target)> bodyLimit;
    // Whether answering the request waits on something slow (a write, for its
    // transaction's commit). Such a request is answered on a waiting thread
    // (ListenOptions::waitingThreads), so that it never holds up the
    // connections of the thread that read it, and so that as many writes can
    // wait at once as there are waiting threads.
    std::function<bool(std::string_view method, std::string_view target)> waits;
    // The answer to a whole request; called from several threads at once. An
    // exception is answered 500 and logged.
    std::function<Response(const Request&)> handle;
};

struct ListenOptions {
    std::string host = "127.0.0.1";  // an address, or a name that resolves to one
    uint16_t port = 8765;            // 0 picks a free port
    std::chrono::milliseconds headerTimeout{10'000};
    std::chrono::milliseconds bodyTimeout{30'000};
    std::chrono::milliseconds writeTimeout{30'000};
    int threads = 0;  // 0: one per core, at least 2
    // Writes gathered into one transaction come from these, so about as many
    // go into one batch when many clients write at once.
    int waitingThreads = 64;
};

// Binds and listens, calls `ready` with the bound port (on the calling thread,
// before any request is read), then serves until SIGINT or SIGTERM. False with
// a one-line reason in `error` when the address can't be bound.
bool serveHttp(const ListenOptions& options, const HttpService& service, const std::function<void(uint16_t)>& ready,
               std::string& error);

}  // namespace ranking
