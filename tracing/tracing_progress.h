#pragma once
// Which characters the child has traced to their end, kept in the documents
// file "tracing_progress.json": an object with a list of ids for each set,
// {"cap_alphabet": [1, 5], "chn_words": [3]}. Keys and values it does not
// know are kept as they were.

#include <nlohmann/json.hpp>

#include "tracing/tracing_sets.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

inline constexpr const char* kTracingProgressFile = "tracing_progress.json";
// Where a file that can't be read or decoded is kept.
inline constexpr const char* kDamagedTracingProgressFile = "tracing_progress.json.damaged";

class TracingProgress {
public:
    // The progress as the file holds it; none yet without a file. One that
    // can't be read, or is not an object of lists of whole numbers, is moved
    // aside as "tracing_progress.json.damaged" (replacing an older one), with
    // one log line, and the progress starts empty.
    static TracingProgress load(engine::Runtime& rt);

    bool traced(const TracingSet& set, int id) const;
    // How many of the set's ids are traced.
    int count(const TracingSet& set) const;
    // Remembers a character traced to its end and writes the whole file
    // atomically. A write that fails keeps it until the screen is left, with
    // one log line.
    void markTraced(const TracingSet& set, int id);

private:
    explicit TracingProgress(engine::Runtime& rt) : rt_(&rt) {}

    engine::Runtime* rt_;
    nlohmann::json sets_ = nlohmann::json::object();
};

}  // namespace pebbleward
