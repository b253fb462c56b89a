#pragma once

#include "core/MemoryBlock.h"

#include <cstddef>
#include <functional>
#include <string>

// The number of threads a command uses unless told: one per core.
unsigned DefaultJobs();

// Runs Work(Index) once for every Index below Count, on at most Jobs threads of its own that take
// the next index as they become free, while the calling thread waits. Work must write only what belongs to its index,
// so that the results do not depend on the number of threads. The first exception a call raises is raised again once
// every thread has ended; the calls not yet started are then not made.
void RunInParallel(size_t Count, unsigned Jobs, const std::function<void(size_t Index)>& Work);

// The whole file in a new block of its own, read through a mapping by Jobs threads side by side:
// a large map's pages are faulted in and copied by all of them, not by one. Raises what
// TMappedFile raises.
TMemoryBlock ReadWholeInParallel(const std::string& FileName, unsigned Jobs);
