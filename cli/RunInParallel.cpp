/*
 * Shares out indices through one atomic counter: each worker claims the next until they run out or
 * a call fails. The first exception is kept under a mutex and raised again after the joins.
 */
#include "cli/RunInParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// hardware_concurrency may return 0 when the number is not known.
unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunInParallel(size_t Count, unsigned Jobs, const std::function<void(size_t Index)>& Work, TCallingThread Calling) {
    std::atomic<size_t> Next{0};
    std::atomic<bool> Stopped{false};
    std::exception_ptr FirstFailure;
    std::mutex Failing;
    const auto Worker = [&] {
        for (size_t Index = Next++; Index < Count && !Stopped; Index = Next++) {
            try {
                Work(Index);
            } catch (...) {
                const std::lock_guard Lock(Failing);
                if (!FirstFailure)
                    FirstFailure = std::current_exception();
                Stopped = true;
            }
        }
    };
    // Jobs of 0 counts as 1, and a Count of 0 gives no threads. For 10 indices, 4 jobs and Works,
    // three threads are started and the caller is the fourth.
    const size_t Threads = std::min<size_t>(std::max(1u, Jobs), Count);
    const size_t Started = Calling == TCallingThread::Works && Threads > 0 ? Threads - 1 : Threads;
    std::vector<std::thread> Workers;
    for (size_t Thread = 0; Thread < Started; ++Thread)
        Workers.emplace_back(Worker);
    if (Started < Threads)
        Worker();
    // The workers use this function's locals by reference, so all must end before it returns or
    // throws.
    for (std::thread& Running : Workers)
        Running.join();
    if (FirstFailure)
        std::rethrow_exception(FirstFailure);
}
