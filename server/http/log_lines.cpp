#include "server/http/log_lines.h"

#include <unistd.h>

#include <cerrno>

namespace ranking {
namespace {

// All of `text` to stderr; what it can't take (a closed stderr) is lost.
void writeAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

LogLines::LogLines() : thread_([this] { run(); }) {}

LogLines::~LogLines() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogLines::add(std::string_view line) {
    bool wasIdle = false;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() + line.size() >= kMaxWaiting) {
            ++dropped_;
            return;
        }
        wasIdle = waiting_.empty();
        waiting_.append(line);
        waiting_ += '\n';
    }
    // The writer sleeps only when nothing waits: one wake a round of writes.
    if (wasIdle) wake_.notify_one();
}

void LogLines::run() {
    std::string writing;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
        if (waiting_.empty()) return;
        writing.swap(waiting_);
        if (dropped_ > 0) {
            writing += "log: " + std::to_string(dropped_) + " lines dropped, stderr did not keep up\n";
            dropped_ = 0;
        }
        lock.unlock();
        writeAll(writing);
        writing.clear();
        lock.lock();
    }
}

}  // namespace ranking
