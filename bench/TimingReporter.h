#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Google Benchmark's own output, keeping each benchmark's real time per iteration for the table a
// program prints at the end: the median when repetitions ran, otherwise the one run.
class TTimingReporter : public benchmark::ConsoleReporter {
public:
    TTimingReporter();

    void ReportRuns(const std::vector<Run>& Reports) override;

    bool Has(const std::string& Name) const { return Seconds.count(Name) != 0; }
    double SecondsOf(const std::string& Name) const { return Seconds.at(Name); }

private:
    static bool isMedianOrOnlyRun(const Run& Report);

    std::map<std::string, double> Seconds;
};

// Runs the registered benchmarks with their timings kept, hands those to PrintTable, and shuts
// the library down: the end of every benchmark program here.
void RunAndPrintTable(const std::function<void(const TTimingReporter&)>& PrintTable);
