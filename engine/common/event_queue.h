#pragma once
// Hands work from foreign threads (the audio callback, network workers) to
// the event thread, which runs it between frames. Nothing else is thread-safe.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class EventQueue {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }

    // Runs on the event thread: everything posted so far, in order.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& work : batch) work();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
