/*
 * Opens a regular file, notes its length, and reads at explicit offsets with pread, which leaves
 * the descriptor's position alone, so reads do not disturb one another.
 */
#include "core/InputFile.h"

#include "core/CheckedMath.h"
#include "core/RegularFile.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TInputFile::TInputFile(const std::string& FileName) {
    struct stat Status {};
    Handle = OpenRegularFile(FileName, O_RDONLY, Status);
    Length = Status.st_size;
}

TInputFile::~TInputFile() { close(Handle); }

TMemoryBlock TInputFile::ReadWhole() const {
    TMemoryBlock Block = BlockForWhole();
    // Asks for the length noted at opening: a file that shrank since raises the short read, one
    // that grew is cut there.
    ReadAt(0, Block.Address(), static_cast<size_t>(Block.Size()));
    return Block;
}

TMemoryBlock TInputFile::BlockForWhole() const { return TMemoryBlock::Allocate(rangeCheck<int32_t>(Length)); }

void TInputFile::ReadAt(int64_t Offset, uint8_t* Bytes, size_t Count) const {
    size_t Done = 0;
    // One request; the loop only continues a read that the kernel cut short or a signal broke.
    while (Done < Count) {
        const ssize_t Got =
            pread(Handle, Bytes + Done, Count - Done, static_cast<off_t>(Offset) + static_cast<off_t>(Done));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            throw EInOutError::FromErrno(errno);
        // Zero means the end of the file; without this the loop would never finish.
        if (Got == 0)
            throw EInOutError::ShortRead();
        Done += static_cast<size_t>(Got);
    }
}
