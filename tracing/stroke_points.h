#pragma once
// A stroke-point file: for each chooser id, the points of its trace in order.

#include <map>
#include <string>
#include <vector>

#include "tracing/trace_path.h"

namespace engine {
class Runtime;
class Trace;
}  // namespace engine

namespace pebbleward {

class StrokePoints {
public:
    // Reads and decodes a shipped file. A file that is missing or does not
    // decode gives a set without points, and one log line.
    static StrokePoints load(engine::Runtime& rt, const std::string& file);

    // The points of the id, first to last, in their strokes. An id without
    // a usable entry gives none, with one log line (none more when the file
    // itself failed).
    TracePath of(int id) const;

private:
    StrokePoints(engine::Trace& trace, std::string file) : trace_(&trace), file_(std::move(file)) {}

    engine::Trace* trace_;
    std::string file_;
    bool decoded_ = false;
    std::map<std::string, TracePath> entries_;  // only the entries that decode
};

}  // namespace pebbleward
