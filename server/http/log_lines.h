#pragma once
// The service's log on stderr, one line per request and a few of its own.
// Lines are handed to a thread of their own that writes them, many at a
// time, so that a thread answering requests never waits for stderr, nor for
// another thread's line; each line is whole, never mixed with another.
//
// What waits is held in memory up to kMaxWaiting bytes (stderr stuck on a
// pipe nobody reads); past that, lines are dropped and then counted in a
// line of their own. The lines left are written before the destructor
// returns.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace ranking {

class LogLines {
public:
    static constexpr std::size_t kMaxWaiting = 16 * 1024 * 1024;

    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Adds `line` (without its newline).
    void add(std::string_view line);

private:
    void run();

    // Guards waiting_, dropped_ and stopping_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string waiting_;
    std::size_t dropped_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace ranking
