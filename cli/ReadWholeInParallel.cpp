/*
 * Reads a file into one block by cutting it into pieces of 1 MiB, which the threads, the calling
 * one among them, each copy to their own place.
 */
#include "cli/ReadWholeInParallel.h"

#include "cli/RunInParallel.h"
#include "core/InputFile.h"

#include <algorithm>
#include <cstddef>

TMemoryBlock ReadWholeInParallel(const std::string& FileName, unsigned Jobs) {
    constexpr size_t Piece = size_t{1} << 20;
    const TInputFile File(FileName);
    TMemoryBlock Block = File.BlockForWhole();
    const auto Size = static_cast<size_t>(Block.Size());
    // Rounded up: 2.5 MiB make 3 pieces, the last of half a MiB; an empty file makes none.
    RunInParallel((Size + Piece - 1) / Piece, Jobs,
                  [&](size_t Index) {
                      const size_t First = Index * Piece;
                      File.ReadAt(static_cast<int64_t>(First), Block.Address() + First, std::min(Piece, Size - First));
                  },
                  TCallingThread::Works);
    return Block;
}
