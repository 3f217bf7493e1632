#pragma once
// Answers kept in the process while the store does not change: each is
// built once at a version of the ChangeWatch and served until the watch
// shows another. A stale answer is rebuilt by one caller while the others
// asking for it wait and take that one, so a change costs one build per
// key, not one per request.
//
// At most `capacity` keys are kept; a new key beyond them first forgets
// every other (the lists are a few hundred keys and never reach it; the
// positions of a million players may).

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "server/api/change_watch.h"

namespace ranking {

template <typename Key, typename Value>
class AnswerCache {
public:
    AnswerCache(ChangeWatch& watch, std::size_t capacity) : watch_(watch), capacity_(capacity) {}

    // The answer for `key`: the kept one while nothing changed, else
    // build()'s, kept. An exception of build() keeps nothing.
    template <typename Build>
    Value get(const Key& key, Build&& build) {
        ChangeWatch::Version version = watch_.current();
        std::shared_ptr<Slot> slot;
        {
            std::lock_guard lock(mutex_);
            slot = slotFor(key);
            if (slot->value && slot->version == version) return *slot->value;
        }
        std::lock_guard building(slot->building);
        // Whoever built it meanwhile built it for this version, or a later one.
        version = watch_.current();
        if (auto kept = keptAt(*slot, version)) return *kept;
        Value built = build();
        std::lock_guard lock(mutex_);
        slot->version = version;
        slot->value = built;
        return built;
    }

private:
    struct Slot {
        std::mutex building;  // held by the one caller that builds the value
        ChangeWatch::Version version;
        std::optional<Value> value;
    };

    // With mutex_ held.
    std::shared_ptr<Slot> slotFor(const Key& key) {
        auto found = slots_.find(key);
        if (found != slots_.end()) return found->second;
        // A builder still holds its slot; what it keeps there is then forgotten.
        if (slots_.size() >= capacity_) slots_.clear();
        return slots_.emplace(key, std::make_shared<Slot>()).first->second;
    }

    std::optional<Value> keptAt(const Slot& slot, const ChangeWatch::Version& version) {
        std::lock_guard lock(mutex_);
        if (slot.value && slot.version == version) return slot.value;
        return std::nullopt;
    }

    ChangeWatch& watch_;
    const std::size_t capacity_;
    // Guards slots_ and every slot's version and value.
    std::mutex mutex_;
    std::map<Key, std::shared_ptr<Slot>> slots_;
};

}  // namespace ranking
