#include "cli/RunInParallel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Which threads did the work, and whether each index was done once.
struct TRun {
    std::vector<int> Done;
    std::set<std::thread::id> Threads;
};

TRun run(size_t Count, unsigned Jobs, TCallingThread Calling) {
    TRun Result{std::vector<int>(Count, 0), {}};
    std::mutex Recording;
    RunInParallel(
        Count, Jobs,
        [&](size_t Index) {
            const std::lock_guard Lock(Recording);
            ++Result.Done[Index];
            Result.Threads.insert(std::this_thread::get_id());
        },
        Calling);
    return Result;
}

// A small map's survey starts no thread: the calling thread works when it may. Work on pictures
// never runs on it, so what each worker made goes with it.
TEST(RunInParallel, TheCallingThreadWorksOnlyWhenItMayAndEveryIndexIsDoneOnce) {
    const struct {
        size_t Count;
        unsigned Jobs;
        TCallingThread Calling;
        std::optional<bool> CallerWorks; // none where the threads started may leave it nothing
        size_t MostThreads;
    } Cases[] = {
        {1, 1, TCallingThread::Works, true, 1},       {50, 1, TCallingThread::Works, true, 1},
        {1, 8, TCallingThread::Works, true, 1},       {200, 4, TCallingThread::Works, std::nullopt, 4},
        {50, 1, TCallingThread::OnlyWaits, false, 1}, {200, 4, TCallingThread::OnlyWaits, false, 4},
        {0, 4, TCallingThread::Works, false, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Count << " on " << Case.Jobs << " jobs, caller "
                                        << (Case.Calling == TCallingThread::Works ? "works" : "waits"));
        const TRun Result = run(Case.Count, Case.Jobs, Case.Calling);
        EXPECT_EQ(Result.Done, std::vector<int>(Case.Count, 1));
        EXPECT_LE(Result.Threads.size(), Case.MostThreads);
        if (Case.CallerWorks) {
            EXPECT_EQ(Result.Threads.count(std::this_thread::get_id()), *Case.CallerWorks ? 1u : 0u);
        }
    }
}

TEST(RunInParallel, TheFirstFailureIsRaisedOnceEveryThreadHasEnded) {
    for (const TCallingThread Calling : {TCallingThread::Works, TCallingThread::OnlyWaits})
        for (const unsigned Jobs : {1u, 4u}) {
            std::vector<int> Done(100, 0);
            EXPECT_THROW(RunInParallel(
                             Done.size(), Jobs,
                             [&](size_t Index) {
                                 if (Index == 10)
                                     throw std::runtime_error("index 10");
                                 Done[Index] = 1;
                             },
                             Calling),
                         std::runtime_error);
            EXPECT_EQ(Done[10], 0);
        }
}

} // namespace
