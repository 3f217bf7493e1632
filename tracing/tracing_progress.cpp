/*
 * Holds the traced ids as one JSON object, read once by load() and written back whole after each
 * new id. Since load() accepts only an object of integer lists, the other methods use each value
 * as an array without checking it.
 */
#include "tracing/tracing_progress.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using nlohmann::json;

bool isProgress(const json& sets) {
    return sets.is_object() && std::all_of(sets.begin(), sets.end(), [](const json& ids) {
               return ids.is_array() &&
                      std::all_of(ids.begin(), ids.end(), [](const json& id) { return id.is_number_integer(); });
           });
}

}  // namespace

TracingProgress TracingProgress::load(engine::Runtime& rt) {
    TracingProgress progress(rt);
    auto& folders = rt.folders();
    if (!folders.exists(engine::Folder::Documents, kTracingProgressFile)) return progress;
    const auto text = jsonFile(folders, kTracingProgressFile, engine::Folder::Documents);
    // Bad text parses to a discarded value and unreadable text becomes null; neither is an object,
    // so both end in the damaged branch below.
    auto sets = text ? json::parse(*text, nullptr, /*allow_exceptions=*/false) : json();
    if (isProgress(sets)) {
        progress.sets_ = std::move(sets);
        return progress;
    }
    if (folders.rename(engine::Folder::Documents, kTracingProgressFile, kDamagedTracingProgressFile))
        rt.trace().log(std::string(kTracingProgressFile) + " could not be read or decoded: kept as " +
                       kDamagedTracingProgressFile + ", the tracing progress starts empty");
    return progress;
}

bool TracingProgress::traced(const TracingSet& set, int id) const {
    const auto ids = sets_.find(set.name);
    return ids != sets_.end() && std::find(ids->begin(), ids->end(), json(id)) != ids->end();
}

int TracingProgress::count(const TracingSet& set) const {
    int traced = 0;
    // Walks the set's own range, so unknown or repeated ids in the file don't raise the count.
    for (int id = set.first; id <= set.last; ++id)
        if (this->traced(set, id)) ++traced;
    return traced;
}

void TracingProgress::markTraced(const TracingSet& set, int id) {
    if (traced(set, id)) return;
    // A set without an entry gets a null here, which push_back() turns into an array. Sorting
    // keeps the list ascending: adding 2 to [1, 5] gives [1, 2, 5].
    auto& ids = sets_[set.name];
    ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    save_jsonFile(rt_->folders(), sets_, kTracingProgressFile, engine::Folder::Documents);
}

}  // namespace pebbleward
