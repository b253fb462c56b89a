/*
 * Passes results on to the console while storing one time per benchmark for the closing table.
 */
#include "bench/TimingReporter.h"

#include <unistd.h>

// Colour only on a terminal, as Google Benchmark's own reporter does by default.
TTimingReporter::TTimingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

// The key function_name lacks suffixes such as /real_time, so lookups use the registered name.
void TTimingReporter::ReportRuns(const std::vector<Run>& Reports) {
    for (const Run& Report : Reports)
        if (isMedianOrOnlyRun(Report))
            Seconds[Report.run_name.function_name] =
                Report.real_accumulated_time / static_cast<double>(Report.iterations);
    ConsoleReporter::ReportRuns(Reports);
}

bool TTimingReporter::isMedianOrOnlyRun(const Run& Report) {
    if (Report.error_occurred)
        return false;
    if (Report.run_type == Run::RT_Aggregate)
        return Report.aggregate_name == "median";
    // With three repetitions, each single run carries 3 and is skipped.
    return Report.repetitions <= 1;
}

// A benchmark filtered out leaves no entry: PrintTable must ask Has first, as SecondsOf throws.
void RunAndPrintTable(const std::function<void(const TTimingReporter&)>& PrintTable) {
    TTimingReporter Timings;
    benchmark::RunSpecifiedBenchmarks(&Timings);
    PrintTable(Timings);
    benchmark::Shutdown();
}
