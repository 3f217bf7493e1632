#include "server/http/server.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/http/log_lines.h"

namespace ranking {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Beast's own default, said aloud: a query with a long name fits many times.
constexpr std::uint32_t kHeaderLimit = 8 * 1024;
// After a failed accept (out of file descriptors, say), a pause before the
// next, so the loop doesn't spin.
constexpr std::chrono::milliseconds kAcceptRetry{100};
// How long a closing connection reads and drops what the peer still sends.
constexpr std::chrono::milliseconds kLinger{1000};

// What a log line may show of a path a stranger wrote: printable ASCII, cut.
std::string printable(std::string_view text) {
    constexpr std::size_t kMax = 120;
    std::string out;
    for (char c : text.substr(0, kMax)) out += c > 0x20 && c < 0x7F ? c : '?';
    if (text.size() > kMax) out += "...";
    return out;
}

// Beast 1.74 speaks boost::string_view.
std::string_view view(beast::string_view s) {
    return {s.data(), s.size()};
}

class Session;

// What every session shares: the service, the options and the open sessions.
//
// One io_context a thread, each run by its thread alone, and each new
// connection given to the next of them: a session's handlers then run on
// one thread without a strand, and the threads share no queue of handlers,
// no timer queue and no wake-ups, which with one io_context for all of them
// were a lock that every request took several times. The first context also
// runs the acceptor and the signals.
class Server {
public:
    Server(const ListenOptions& options, const HttpService& service, int threads)
        : options(options),
          service(service),
          waiting(options.waitingThreads),
          contexts_(makeContexts(threads)),
          acceptor_(first()),
          retry_(first()) {
        for (auto& context : contexts_) keepRunning_.push_back(net::make_work_guard(*context));
    }

    net::io_context& first() { return *contexts_.front(); }
    // Runs every context, the first on the calling thread, until each is out of work.
    void run();

    bool listen(const tcp::endpoint& endpoint, std::string& error);
    uint16_t port() const { return acceptor_.local_endpoint().port(); }
    void accept();
    // Stops accepting and asks every session to end once its request is done.
    void shutdown();

    // False when the server is stopping: the new session is not to start.
    bool add(Session* session, std::weak_ptr<Session> handle);
    void remove(Session* session);

    LogLines log;  // first in, last out: whatever ends last may still log
    const ListenOptions& options;
    const HttpService& service;
    // Where the requests that wait are answered (HttpService::waits).
    net::thread_pool waiting;

private:
    static std::vector<std::unique_ptr<net::io_context>> makeContexts(int threads) {
        std::vector<std::unique_ptr<net::io_context>> contexts;
        for (int i = 0; i < threads; ++i) contexts.push_back(std::make_unique<net::io_context>(1));
        return contexts;
    }
    void onAccept(beast::error_code ec, tcp::socket socket);

    std::vector<std::unique_ptr<net::io_context>> contexts_;
    // Until shutdown, a context without a connection still waits for one.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning_;
    std::size_t nextContext_ = 0;  // the acceptor's thread alone
    tcp::acceptor acceptor_;
    net::steady_timer retry_;

    std::mutex mutex_;  // guards sessions_ and stopping_
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions_;
    bool stopping_ = false;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket&& socket, Server& server) : stream_(std::move(socket)), server_(server) {}
    ~Session() { server_.remove(this); }

    void start() {
        net::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::readHeader, shared_from_this()));
    }

    // From any thread: a session waiting for a request ends now, one with a
    // request under way after answering it.
    void stop() {
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            self->stopping_ = true;
            if (self->phase_ == Phase::Header) self->stream_.cancel();
        });
    }

private:
    enum class Phase { Header, Body, Answer };

    void readHeader() {
        if (stopping_) return close();
        phase_ = Phase::Header;
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        // The largest limit there is, until the header says which applies;
        // a Content-Length above it fails the header at once.
        parser_->body_limit(server_.service.bodyLimit("POST", "/write/playerimage.php"));
        stream_.expires_after(server_.options.headerTimeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&Session::onHeader, shared_from_this()));
    }

    void onHeader(beast::error_code ec, std::size_t) {
        if (ec == beast::error::timeout) {
            server_.log.add("dropped: no whole request header within " +
                            std::to_string(server_.options.headerTimeout.count()) + " ms");
            return close();
        }
        // The peer's close between requests or within a header, or our own stop().
        if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
            ec == net::error::operation_aborted || ec == net::error::eof || ec == net::error::connection_reset)
            return close();
        started_ = Clock::now();
        if (ec == http::error::header_limit) return answerAndClose(431, "header too large\n");
        if (ec == http::error::body_limit) return answerAndClose(413, "body too large\n");
        if (ec) return answerAndClose(400, "not an HTTP request\n");

        phase_ = Phase::Body;
        const auto& header = parser_->get();
        const std::size_t limit = server_.service.bodyLimit(view(header.method_string()), view(header.target()));
        if (const auto length = parser_->content_length(); length && *length > limit)
            return answerAndClose(413, "body too large\n");
        parser_->body_limit(limit);
        if (parser_->is_done()) return answer();
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            // Clients that ask wait for this before they send the body.
            continue_.emplace(http::status::continue_, header.version());
            stream_.expires_after(server_.options.writeTimeout);
            return http::async_write(stream_, *continue_,
                                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                         if (ec) return self->close();
                                         self->readBody();
                                     });
        }
        readBody();
    }

    void readBody() {
        stream_.expires_after(server_.options.bodyTimeout);
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::onBody, shared_from_this()));
    }

    void onBody(beast::error_code ec, std::size_t) {
        if (ec == http::error::body_limit) return answerAndClose(413, "body too large\n");
        if (ec == beast::error::timeout) {
            server_.log.add("dropped: no whole request body within " +
                            std::to_string(server_.options.bodyTimeout.count()) + " ms");
            return close();
        }
        if (ec == net::error::eof || ec == net::error::connection_reset || ec == net::error::operation_aborted ||
            ec == http::error::partial_message)
            return close();
        if (ec) return answerAndClose(400, "not an HTTP request\n");
        answer();
    }

    void answer() {
        phase_ = Phase::Answer;
        auto request = parser_->release();
        Request r{.method = std::string(request.method_string()),
                  .target = std::string(request.target()),
                  .body = std::move(request.body())};
        const unsigned version = request.version();
        const bool keepAlive = request.keep_alive();
        if (!server_.service.waits(r.method, r.target)) {
            Response response = respond(r);
            return write(r.method, r.target, std::move(response), version, keepAlive);
        }
        // On a waiting thread; the answer comes back to this session's thread,
        // which keeps running until it has.
        auto executor = stream_.get_executor();
        net::post(server_.waiting, [self = shared_from_this(), r = std::move(r), version, keepAlive, executor,
                                    running = net::make_work_guard(executor)]() mutable {
            Response response = self->respond(r);
            net::post(executor, [self, r = std::move(r), response = std::move(response), version, keepAlive]() mutable {
                self->write(r.method, r.target, std::move(response), version, keepAlive);
            });
        });
    }

    // The service's answer; a failure of its own is answered 500 and logged.
    Response respond(const Request& r) {
        try {
            return server_.service.handle(r);
        } catch (const std::exception& e) {
            server_.log.add("error: " + std::string(e.what()));
            return Response{.status = 500, .body = "internal error\n"};
        }
    }

    // A request the parser refused: its rest can't be told from the next.
    void answerAndClose(int status, std::string body) {
        phase_ = Phase::Answer;
        std::string method = "-", target = "-";
        if (parser_ && parser_->is_header_done()) {
            method = std::string(parser_->get().method_string());
            target = std::string(parser_->get().target());
        }
        write(method, target, Response{.status = status, .body = std::move(body)}, 11, false);
    }

    void write(const std::string& method, const std::string& target, Response r, unsigned version, bool keepAlive) {
        response_.emplace(static_cast<http::status>(r.status), version);
        response_->set(http::field::content_type, r.contentType);
        for (const auto& [name, value] : r.headers) response_->set(name, value);
        response_->body() = std::move(r.body);
        response_->keep_alive(keepAlive && !stopping_);
        response_->prepare_payload();
        logHead_ =
            printable(method) + " " + printable(target.substr(0, target.find('?'))) + " " + std::to_string(r.status);
        stream_.expires_after(server_.options.writeTimeout);
        http::async_write(stream_, *response_, beast::bind_front_handler(&Session::onWrite, shared_from_this()));
    }

    void onWrite(beast::error_code ec, std::size_t) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_).count();
        char ms[32];
        std::snprintf(ms, sizeof ms, " %.1f ms", static_cast<double>(us) / 1000.0);
        server_.log.add(logHead_ + ms + (ec ? " (not delivered)" : ""));
        if (ec) return close();
        if (!response_->keep_alive()) return linger();
        response_.reset();
        readHeader();
    }

    // After an answer that ends the connection: our side stops sending, and
    // what the peer still sends (the rest of a refused body) is read and
    // dropped for a moment, so that closing doesn't reset the connection
    // before the peer has read the answer.
    void linger() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLinger);
        drain();
    }

    void drain() {
        buffer_.consume(buffer_.size());
        stream_.async_read_some(buffer_.prepare(16 * 1024),
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (ec) return self->close();
                                    self->drain();
                                });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;  // alive through its write
    Server& server_;
    Phase phase_ = Phase::Header;
    bool stopping_ = false;
    Clock::time_point started_;
    std::string logHead_;
};

bool Server::listen(const tcp::endpoint& endpoint, std::string& error) {
    beast::error_code ec;
    const auto fail = [&](const char* step) {
        error = std::string("cannot ") + step + " " + endpoint.address().to_string() + ":" +
                std::to_string(endpoint.port()) + ": " + ec.message();
        return false;
    };
    if (acceptor_.open(endpoint.protocol(), ec); ec) return fail("open a socket for");
    if (acceptor_.set_option(net::socket_base::reuse_address(true), ec); ec) return fail("set options on");
    if (acceptor_.bind(endpoint, ec); ec) return fail("bind");
    if (acceptor_.listen(net::socket_base::max_listen_connections, ec); ec) return fail("listen on");
    return true;
}

void Server::accept() {
    net::io_context& next = *contexts_[nextContext_++ % contexts_.size()];
    acceptor_.async_accept(next, beast::bind_front_handler(&Server::onAccept, this));
}

void Server::run() {
    std::vector<std::thread> others;
    for (std::size_t i = 1; i < contexts_.size(); ++i)
        others.emplace_back([&context = *contexts_[i]] { context.run(); });
    first().run();
    for (auto& t : others) t.join();
    waiting.join();
}

void Server::onAccept(beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
        log.add("accept: " + ec.message());
        retry_.expires_after(kAcceptRetry);
        retry_.async_wait([this](beast::error_code waited) {
            if (!waited) accept();
        });
        return;
    }
    auto session = std::make_shared<Session>(std::move(socket), *this);
    if (add(session.get(), session)) session->start();
    accept();
}

void Server::shutdown() {
    net::post(acceptor_.get_executor(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
    });
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const auto& [raw, handle] : sessions_)
            if (auto s = handle.lock()) open.push_back(std::move(s));
    }
    for (const auto& s : open) s->stop();
    // Each context ends once its sessions have.
    for (auto& guard : keepRunning_) guard.reset();
}

bool Server::add(Session* session, std::weak_ptr<Session> handle) {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    sessions_.emplace(session, std::move(handle));
    return true;
}

void Server::remove(Session* session) {
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
}

}  // namespace

bool serveHttp(const ListenOptions& options, const HttpService& service, const std::function<void(uint16_t)>& ready,
               std::string& error) {
    const int threads =
        options.threads > 0 ? options.threads : std::max(static_cast<int>(std::thread::hardware_concurrency()), 2);
    Server server(options, service, threads);

    beast::error_code ec;
    tcp::resolver resolver(server.first());
    const auto endpoints = resolver.resolve(options.host, std::to_string(options.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || endpoints.empty()) {
        error = "cannot resolve " + options.host + ": " + (ec ? ec.message() : "no address");
        return false;
    }
    if (!server.listen(endpoints.begin()->endpoint(), error)) return false;

    net::signal_set signals(server.first(), SIGINT, SIGTERM);
    signals.async_wait([&server](beast::error_code ec, int) {
        if (!ec) server.shutdown();
    });

    ready(server.port());
    server.accept();
    server.run();
    return true;
}

}  // namespace ranking
