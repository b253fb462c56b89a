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
    const size_t Threads = std::min<size_t>(std::max(1u, Jobs), Count);
    std::vector<std::thread> Workers;
    for (size_t Thread = 1; Thread < Threads; ++Thread)
        Workers.emplace_back(Worker);
    Worker();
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
