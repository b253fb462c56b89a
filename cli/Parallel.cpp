#include "cli/Parallel.h"

#include "core/MappedFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunInParallel(size_t Count, unsigned Jobs, const std::function<void(size_t Index)>& Work) {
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
    // The calling thread only waits: what the work makes thread by thread (Qt's data for a thread
    // that was not started by Qt, say) is then let go when each worker ends, not left to the end of
    // the program.
    const size_t Threads = std::min<size_t>(std::max(1u, Jobs), Count);
    std::vector<std::thread> Workers;
    for (size_t Thread = 0; Thread < Threads; ++Thread)
        Workers.emplace_back(Worker);
    for (std::thread& Started : Workers)
        Started.join();
    if (FirstFailure)
        std::rethrow_exception(FirstFailure);
}

TMemoryBlock ReadWholeInParallel(const std::string& FileName, unsigned Jobs) {
    constexpr size_t Piece = size_t{1} << 20;
    const TMappedFile File(FileName);
    TMemoryBlock Block = TMemoryBlock::Allocate(File.Size());
    const auto Size = static_cast<size_t>(File.Size());
    RunInParallel((Size + Piece - 1) / Piece, Jobs, [&](size_t Index) {
        const size_t First = Index * Piece;
        std::memcpy(Block.Address() + First, File.Address() + First, std::min(Piece, Size - First));
    });
    return Block;
}
