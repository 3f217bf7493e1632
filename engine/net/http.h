#pragma once
// HTTP requests on libcurl's multi interface, polled once a frame on the
// event thread: nothing here blocks, no other thread ever runs app code, and
// an answer is delivered between frames like any other event.
//
// Rules:
// - Every request answers to an owner. Once the owner has expired, the request
//   is aborted at the next poll and its callback is dropped unrun, with all it
//   captured: a request whose screen has gone delivers to nobody.
// - `done` runs once, from poll(), never from inside get/post/download, and
//   never after the Http is destroyed (that aborts everything unheard).
// - A status outside 200..299 is an error, as is no answer or a broken one.
// - Timeouts: 10 s to connect, 30 s in all. http and https only (https with
//   the system's certificates); redirects are not followed.
// - Trace: {"ev":"http","method","url"} when sent, {"ev":"http_answer","url",
//   "status","error"} when it ends: status 0 without an answer, "failure"
//   saying why one failed, "dropped" for one cancelled or whose owner went.
//   Failures are the caller's to report; nothing else is logged. Secrets in
//   queries are masked in the trace.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/common/handle.h"
#include "engine/platform/folders.h"

namespace engine {

class Trace;

struct HttpAnswer {
    bool isError = true;
    int status = 0;    // the HTTP status, 0 when none came
    std::string body;  // the answer's bytes; empty for a download
    // Names in lower case; of a repeated name, the last.
    std::map<std::string, std::string> headers;
    std::string failure;  // what went wrong, for a log line; empty on success

    // The header's value, "" when absent; `name` in any case.
    std::string header(std::string_view name) const;
};

using HttpDone = std::function<void(const HttpAnswer&)>;

// The url with the value of every query key that carries a secret ("token")
// shown as "***", for the trace and logs.
std::string maskSecrets(const std::string& url);

class Http {
public:
    // Answers larger than this are refused (an error), so a broken service
    // can't fill the memory.
    static constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

    Http(Folders& folders, Trace& trace);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // ---- what the app uses
    // `url` whole, query included, sent as it is (no escaping added).
    Handle get(const std::string& url, std::weak_ptr<const void> owner, HttpDone done);
    // The body as given; no headers of the caller's.
    Handle post(const std::string& url, std::string body, std::weak_ptr<const void> owner, HttpDone done);
    // A GET whose answer replaces the file `name` in `folder` atomically, and
    // only when it succeeded: a broken download leaves no half file.
    Handle download(const std::string& url, Folder folder, const std::string& name, std::weak_ptr<const void> owner,
                    HttpDone done);
    // Aborts the request; its callback never runs. A finished or unknown handle cancels nothing.
    void cancel(Handle request);
    // Requests sent and not yet delivered.
    size_t inFlight() const;

    // ---- what the runtime and drivers use
    // Moves every transfer on and delivers those that ended.
    void poll();
    // Blocks until a transfer has something to do, for at most `maxMs`.
    void wait(double maxMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
