#pragma once

#include <cstddef>
#include <functional>

// The number of threads a command uses unless told: one per core.
unsigned DefaultJobs();

// Runs Work(Index) once for every Index below Count, on at most Jobs threads that take the next
// index as they become free. Work must write only what belongs to its index, so that the results
// do not depend on the number of threads. The first exception a call raises is raised again once
// every thread has ended; the calls not yet started are then not made.
void RunInParallel(size_t Count, unsigned Jobs, const std::function<void(size_t Index)>& Work);
