#pragma once

#include <cstddef>
#include <functional>

// The number of threads a command uses unless told: one per core.
unsigned DefaultJobs();

// What the calling thread of RunInParallel does.
enum class TCallingThread {
    // Works as one of the threads; with one thread to work on, it does all of the work and no
    // thread is started, as a small map's survey wants.
    Works,
    // Only waits for threads of their own: what the work makes thread by thread (Qt's data for a
    // thread that Qt did not start, the picture code's caches kept per thread) is let go as each
    // of them ends, not kept by the calling thread to the end of the program. For work on pictures.
    OnlyWaits,
};

// Runs Work(Index) once for every Index below Count, on at most Jobs threads that take the next
// index as they become free. Work must write only what belongs to its index, so that the results
// do not depend on the number of threads. The first exception a call raises is raised again once
// every thread has ended; the calls not yet started are then not made.
void RunInParallel(size_t Count, unsigned Jobs, const std::function<void(size_t Index)>& Work, TCallingThread Calling);
