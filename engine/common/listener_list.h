#pragma once
// Listeners that may be added or removed while they are being called: a
// removed one is not called again, an added one is first called at the next
// dispatch.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/common/handle.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    // A listener returns true to claim the event: later listeners don't see it.
    using Fn = std::function<bool(Args...)>;

    Handle add(Fn fn) {
        Handle h{nextId_++};
        entries_.push_back({h, std::move(fn), false});
        return h;
    }

    void remove(Handle h) {
        for (auto& e : entries_)
            if (e.handle == h) e.removed = true;
        if (depth_ == 0) compact();
    }

    bool contains(Handle h) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.handle == h && !e.removed; });
    }

    size_t size() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e.removed; }));
    }

    // Calls the listeners in the order they were added; true when one claimed.
    bool dispatch(Args... args) {
        ++depth_;
        const size_t count = entries_.size();
        bool claimed = false;
        for (size_t i = 0; i < count && !claimed; ++i) {
            if (entries_[i].removed) continue;
            auto fn = entries_[i].fn;  // the vector may grow while fn runs
            claimed = fn(args...);
        }
        if (--depth_ == 0) compact();
        return claimed;
    }

    void clear() {
        for (auto& e : entries_) e.removed = true;
        if (depth_ == 0) compact();
    }

private:
    struct Entry {
        Handle handle;
        Fn fn;
        bool removed;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
