#pragma once
// The console's table, and after it every engine benchmark's time per frame
// (wall clock) as a ratio to the bare loop's on the same renderer, with the
// counters both reported.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct BenchmarkPair {
    std::string scene;         // what both draw
    std::string engine, bare;  // the benchmarks' function names
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<BenchmarkPair> pairs, OutputOptions options)
        : ConsoleReporter(options), pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<BenchmarkPair> pairs_;
    // The last run of each benchmark, by function name and arguments.
    std::map<std::pair<std::string, std::string>, Run> runs_;
};
