#include "tracing/stroke_points.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

// An array of objects with numeric x and y, or nothing: a half-usable trace
// would leave the child a character that can't be finished. Points that all
// carry a whole-number `stroke` are cut into strokes by it, others by their gaps.
std::optional<TracePath> decodeEntry(const nlohmann::json& entry) {
    if (!entry.is_array()) return std::nullopt;
    std::vector<engine::Point> points;
    bool numbered = true;
    for (const auto& p : entry) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
            return std::nullopt;
        points.push_back({p["x"].get<float>(), p["y"].get<float>()});
        numbered = numbered && p.contains("stroke") && p["stroke"].is_number_integer();
    }
    if (!numbered || points.empty()) return TracePath::byGaps(std::move(points));
    TracePath path{std::move(points), {}};
    for (size_t i = 0; i < entry.size(); ++i)
        if (i == 0 || entry[i]["stroke"] != entry[i - 1]["stroke"]) path.strokeStarts.push_back(i);
    return path;
}

}  // namespace

StrokePoints StrokePoints::load(engine::Runtime& rt, const std::string& file) {
    StrokePoints set(rt.trace(), file);
    const auto text = jsonFile(rt.folders(), file);
    if (!text) {
        rt.trace().log("stroke points not found: \"" + file + "\"");
        return set;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        rt.trace().log("stroke points can't be decoded: \"" + file + "\"");
        return set;
    }
    set.decoded_ = true;
    for (const auto& [id, entry] : json.items())
        if (auto points = decodeEntry(entry)) set.entries_[id] = std::move(*points);
    return set;
}

TracePath StrokePoints::of(int id) const {
    if (!decoded_) return {};
    const auto entry = entries_.find(std::to_string(id));
    if (entry == entries_.end()) {
        trace_->log("no stroke points for id " + std::to_string(id) + " in \"" + file_ + "\"");
        return {};
    }
    if (entry->second.points.empty())
        trace_->log("the stroke points for id " + std::to_string(id) + " in \"" + file_ + "\" are empty");
    return entry->second;
}

}  // namespace pebbleward
