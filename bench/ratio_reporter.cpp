/*
 * Sets engine timings beside bare-loop timings once all benchmarks have run. ReportRuns lets the
 * console print as usual and stores the usable runs; Finalize joins them by function name and
 * arguments and prints one ratio line for each match.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <ostream>

namespace {

double msPerFrame(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is per iteration in the run's own unit; the multiplier is units per
    // second. So 2500 microseconds / 1e6 * 1e3 gives 2.5 ms.
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
}

std::string counters(const benchmark::BenchmarkReporter::Run& run) {
    std::string text;
    for (const auto& [name, counter] : run.counters)
        text += (text.empty() ? "" : ", ") + std::to_string(static_cast<long>(counter.value)) + " " + name;
    return text;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // Aggregates such as means, and runs that ended in an error, are left out so that they can't
    // replace a real timing.
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            runs_.insert_or_assign({run.run_name.function_name, run.run_name.args}, run);
}

void RatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    bool headed = false;
    for (const auto& pair : pairs_)
        for (const auto& [key, engine] : runs_) {
            if (key.first != pair.engine) continue;
            // Equal arguments mean the same renderer on both sides; an engine run without a bare
            // partner gets no line.
            const auto bare = runs_.find({pair.bare, key.second});
            if (bare == runs_.end()) continue;
            if (!headed) out << "\nEngine against the bare SDL loop, ms per frame (wall clock):\n";
            headed = true;
            char line[256];
            std::snprintf(line, sizeof line, "  %-12s %-9s engine %7.3f  bare %7.3f  ratio %.2f  (%s)\n",
                          pair.scene.c_str(), bare->second.report_label.c_str(), msPerFrame(engine),
                          msPerFrame(bare->second), msPerFrame(engine) / msPerFrame(bare->second),
                          counters(engine).c_str());
            out << line;
        }
    ConsoleReporter::Finalize();
}
