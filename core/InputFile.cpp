/*
 * Opens a regular file and reads it into one block sized by the length recorded at opening, so
 * bytes appended afterwards are not read.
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

TMemoryBlock TInputFile::ReadWhole() {
    // Checked before anything is allocated: a length above 2147483647 raises the range error.
    TMemoryBlock Block = TMemoryBlock::Allocate(rangeCheck<int32_t>(Length));
    const auto Wanted = static_cast<size_t>(Block.Size());
    size_t Done = 0;
    // One request; the loop only continues a read that the kernel cut short or a signal broke.
    while (Done < Wanted) {
        const ssize_t Got = read(Handle, Block.Address() + Done, Wanted - Done);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            throw EInOutError::FromErrno(errno);
        // Zero before Done reaches Wanted means that the file now ends earlier than its recorded
        // length.
        if (Got == 0)
            throw EInOutError::ShortRead();
        Done += static_cast<size_t>(Got);
    }
    return Block;
}
