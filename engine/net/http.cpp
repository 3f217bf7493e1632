/*
 * Runs GET and POST transfers on one libcurl multi handle and hands each result to its callback
 * from poll(). start() puts a request in `running`, or straight in `ready` when it can't begin;
 * while libcurl works, onHeader and onBody fill the transfer's answer. A poll drops transfers
 * whose owner has expired, moves the others on, completes ended ones with finish(), shifts them to
 * `ready` and delivers. The two containers own the transfers while libcurl holds raw pointers into
 * them, so a handle must leave the multi before its transfer is freed.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/common/trace.h"

namespace engine {

namespace {

// The connect limit counts within the total: a connection made after 9 s leaves 21 s for the rest.
constexpr long kConnectTimeoutMs = 10'000;
constexpr long kTotalTimeoutMs = 30'000;
// Query keys whose values are secrets by convention: never traced or logged.
constexpr std::array<std::string_view, 1> kSecretKeys = {"token"};

// Once for the process, before the first handle; never undone, since other
// code in the process may use libcurl too.
void initCurlOnce() {
    // C++ runs a function static's initializer once even when threads race to it; the comma makes
    // its value true.
    static const bool done = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
    (void)done;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's bytes and must not outlive them; blanks alone give an
// empty view.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string HttpAnswer::header(std::string_view name) const {
    // onHeader stores names through lower(), so "Content-Type" must be looked up as
    // "content-type".
    const auto found = headers.find(lower(name));
    return found == headers.end() ? "" : found->second;
}

std::string maskSecrets(const std::string& url) {
    const auto query = url.find('?');
    if (query == std::string::npos) return url;
    const auto fragment = url.find('#', query);
    const size_t end = fragment == std::string::npos ? url.size() : fragment;
    std::string out = url.substr(0, query + 1);
    // After the last pair `amp` is `end`, so `start` becomes end + 1 and the loop stops. With a
    // trailing '&', `start` equals `end` once and an empty pair adds nothing.
    for (size_t start = query + 1; start <= end;) {
        size_t amp = url.find('&', start);
        if (amp == std::string::npos || amp > end) amp = end;
        const std::string_view pair(url.data() + start, amp - start);
        const auto eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const bool secret =
            eq != std::string_view::npos && std::find(kSecretKeys.begin(), kSecretKeys.end(), key) != kSecretKeys.end();
        out += secret ? std::string(key) + "=***" : std::string(pair);
        if (amp < end) out += '&';
        start = amp + 1;
    }
    return out + url.substr(end);
}

struct Http::Impl {
    // Lives on the heap and never moves: libcurl keeps pointers to the struct, its error buffer
    // and its post body until the easy handle is gone. Moving the unique_ptr between containers
    // leaves the address alone.
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string method, tracedUrl, postBody;
        std::weak_ptr<const void> owner;
        HttpDone done;
        std::optional<std::pair<Folder, std::string>> saveTo;
        HttpAnswer answer;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};

        // The easy handle still refers to the header list, so the list is freed second.
        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };

    Impl(Folders& f, Trace& t) : folders(f), trace(t) {
        initCurlOnce();
        // May be null on failure; start() then turns each request into a failed answer.
        multi = curl_multi_init();
    }

    ~Impl() {
        // Nobody hears these any more; the trace still says they went.
        for (auto& [id, t] : running) {
            curl_multi_remove_handle(multi, t->easy);
            traceEnd(*t, true);
        }
        // Frees the easy handles, already detached above, before the multi handle is cleaned up.
        running.clear();
        for (auto& t : ready) traceEnd(*t, true);
        ready.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Checked before appending, so the body never grows past the limit; one of exactly
        // 16777216 bytes still passes.
        if (t->answer.body.size() + bytes > kMaxAnswerBytes) {
            t->tooLarge = true;
            return 0;  // makes libcurl fail the transfer
        }
        t->answer.body.append(data, bytes);
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line = trimmed(std::string_view(data, bytes));
        // Each status line (an interim 100, then the real one) starts a fresh set.
        if (line.starts_with("HTTP/")) {
            t->answer.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            t->answer.headers[lower(trimmed(line.substr(0, colon)))] = std::string(trimmed(line.substr(colon + 1)));
        }
        return bytes;
    }

    // Always returns a handle, even when the request can't begin, so the caller has one path for
    // failures: the callback. That callback must not run from in here, hence the detour through
    // `ready`.
    Handle start(std::string method, const std::string& url, std::string body, std::weak_ptr<const void> owner,
                 HttpDone done, std::optional<std::pair<Folder, std::string>> saveTo) {
        auto t = std::make_unique<Transfer>();
        t->id = nextId++;
        t->method = std::move(method);
        t->tracedUrl = maskSecrets(url);
        t->postBody = std::move(body);
        t->owner = std::move(owner);
        t->done = std::move(done);
        t->saveTo = std::move(saveTo);
        trace.event("http", {{"method", t->method}, {"url", t->tracedUrl}});

        t->easy = multi ? curl_easy_init() : nullptr;
        if (!t->easy || !configure(*t, url) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            // Delivered as a failure at the next poll, like any other.
            t->answer.failure = "cannot start the request";
            // Taken before the move, which leaves `t` null. finish() never sees this transfer: its
            // status stays 0 and isError keeps its default of true.
            const Handle h{t->id};
            ready.push_back(std::move(t));
            return h;
        }
        const Handle h{t->id};
        running.emplace(t->id, std::move(t));
        return h;
    }

    // False when libcurl refuses the url or the options.
    bool configure(Transfer& t, const std::string& url) {
        CURL* e = t.easy;
        // libcurl copies the url string, so the caller's may go once this returns.
        if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK) return false;
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        // Keeps libcurl from using signals for timeouts, which is unsafe in a process with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A proxy from the environment never stands between the app and its own machine.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        if (t.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // With the size given, a body may contain zero bytes; otherwise libcurl would measure
            // it with strlen. It doesn't copy the data on the next line, so postBody must stay
            // unchanged until the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
            // Without this, a large body waits up to a second for a "100 Continue" that servers need not send.
            t.headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        }
        return curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    }

    // The answer as the caller sees it, from what libcurl ended with.
    void finish(Transfer& t, CURLcode result) {
        // Stays 0 when no response came. A transfer that breaks off midway keeps the status it
        // received, so 200 can go together with isError.
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpAnswer& a = t.answer;
        a.status = static_cast<int>(status);
        if (result != CURLE_OK) {
            // The size limit comes first, because libcurl itself reports only a failed write; next
            // its detailed message, then the general text for the code.
            a.failure = t.tooLarge   ? "answer larger than " + std::to_string(kMaxAnswerBytes) + " bytes"
                        : t.error[0] ? std::string(t.error)
                                     : std::string(curl_easy_strerror(result));
        } else if (status < 200 || status > 299) {
            a.failure = "status " + std::to_string(status);
        }
        a.isError = !a.failure.empty();
        if (t.saveTo) {
            if (!a.isError) {
                const auto& [folder, name] = *t.saveTo;
                if (!folders.write(folder, name, a.body)) {
                    a.failure = "cannot write \"" + name + "\"";
                    a.isError = true;
                }
            }
            // Cleared on failure too, so a download's callback never sees the body of, say, a 404.
            a.body.clear();
        }
    }

    void traceEnd(const Transfer& t, bool dropped) {
        nlohmann::json fields = {
            {"url", t.tracedUrl}, {"status", t.answer.status}, {"error", dropped || t.answer.isError}};
        if (!t.answer.failure.empty()) fields["failure"] = t.answer.failure;
        if (dropped) fields["dropped"] = true;
        trace.event("http_answer", std::move(fields));
    }

    void poll() {
        // A callback that calls poll() comes back here and returns at once, so deliveries don't
        // nest.
        if (polling) return;
        polling = true;
        // Requests whose owner has gone: abort them now, unheard.
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->owner.expired()) {
                curl_multi_remove_handle(multi, it->second->easy);
                traceEnd(*it->second, true);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        int active = 0;
        // Does what can be done now without waiting; onHeader and onBody run inside this call.
        if (multi) curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* m = multi ? curl_multi_info_read(multi, &left) : nullptr) {
            if (m->msg != CURLMSG_DONE) continue;
            // The message is gone once its handle is removed: copy it first.
            CURL* easy = m->easy_handle;
            const CURLcode result = m->data.result;
            Transfer* t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            finish(*t, result);
            curl_multi_remove_handle(multi, easy);
            // Takes the transfer out of `running` without destroying it, so the address libcurl
            // knows stays good.
            auto node = running.extract(t->id);
            if (!node.empty()) ready.push_back(std::move(node.mapped()));
        }
        deliver();
        polling = false;
    }

    void deliver() {
        std::vector<std::unique_ptr<Transfer>> batch;
        // Callbacks may start or cancel requests and so change `ready`. Walking a separate batch
        // keeps the loop valid, and a request that fails to start in a callback waits for the next
        // poll.
        batch.swap(ready);
        delivering = &batch;
        for (auto& t : batch) {
            if (!t) continue;  // cancelled by an earlier callback of this batch
            // Asked anew for each transfer, since an earlier callback of the batch may have
            // released this one's owner.
            const bool heard = !t->owner.expired();
            traceEnd(*t, !heard);
            // Freed before the next one runs, whatever the callback captured.
            auto done = std::move(t->done);
            const HttpAnswer answer = std::move(t->answer);
            // Empties the slot before the callback runs, so one that cancels its own handle finds
            // nothing to cancel.
            t.reset();
            if (heard && done) done(answer);
        }
        delivering = nullptr;
    }

    void cancel(Handle h) {
        if (auto it = running.find(h.id); it != running.end()) {
            curl_multi_remove_handle(multi, it->second->easy);
            traceEnd(*it->second, true);
            running.erase(it);
            return;
        }
        // `delivering` is null outside deliver(). In the batch a slot is only emptied, not erased,
        // because deliver() is iterating over it and skips nulls.
        for (auto* list : {&ready, delivering})
            if (list)
                for (auto& t : *list)
                    if (t && t->id == h.id) {
                        traceEnd(*t, true);
                        t.reset();
                    }
        std::erase(ready, nullptr);
    }

    Folders& folders;
    Trace& trace;
    CURLM* multi = nullptr;
    // Counts up and is never reused, so an old handle can't cancel a newer request.
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> running;
    // Ended and waiting for delivery at the next poll.
    std::vector<std::unique_ptr<Transfer>> ready;
    // The batch being delivered, so a callback can cancel a later one of it.
    std::vector<std::unique_ptr<Transfer>>* delivering = nullptr;
    bool polling = false;
};

// Both are kept by reference and must outlive the Http, whose destructor still writes to the
// trace.
Http::Http(Folders& folders, Trace& trace) : impl_(std::make_unique<Impl>(folders, trace)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Http::~Http() = default;

Handle Http::get(const std::string& url, std::weak_ptr<const void> owner, HttpDone done) {
    return impl_->start("GET", url, {}, std::move(owner), std::move(done), std::nullopt);
}

Handle Http::post(const std::string& url, std::string body, std::weak_ptr<const void> owner, HttpDone done) {
    return impl_->start("POST", url, std::move(body), std::move(owner), std::move(done), std::nullopt);
}

// finish() writes the file before delivery, so a cancel from an earlier callback of the same batch
// silences this callback but leaves the file.
Handle Http::download(const std::string& url, Folder folder, const std::string& name, std::weak_ptr<const void> owner,
                      HttpDone done) {
    return impl_->start("GET", url, {}, std::move(owner), std::move(done), std::make_pair(folder, name));
}

void Http::cancel(Handle request) {
    impl_->cancel(request);
}

size_t Http::inFlight() const {
    return impl_->running.size() + impl_->ready.size();
}

void Http::poll() {
    impl_->poll();
}

void Http::wait(double maxMs) {
    // Answers in `ready` have no socket activity left to end the wait, so they must not be waited
    // on.
    if (!impl_->ready.empty() || !impl_->multi) return;
    const int ms = static_cast<int>(std::clamp(maxMs, 0.0, 60'000.0));
    // Unlike curl_multi_wait, this sleeps for the full time even when there are no transfers, so a
    // loop around it doesn't spin.
    curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
}

}  // namespace engine
