#pragma once

#include "core/MemoryBlock.h"

#include <cstdint>
#include <string>

// A file opened for reading raw bytes, closed when this object goes.
class TInputFile {
public:
    // "File not found", "File access denied" or another input/output error when it cannot be
    // opened. Anything that is not a regular file (a folder, a named pipe, a device) is refused at
    // once with a text that names its kind.
    explicit TInputFile(const std::string& FileName);
    ~TInputFile();

    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    // The whole file in one newly allocated block, read in one request. "Range check error" for a
    // file of 2 GiB or more, "Read beyond end of file" when fewer bytes arrive than it holds.
    TMemoryBlock ReadWhole() const;

    // A new block as long as the file was when it was opened, not yet read; "Range check error"
    // for a file of 2 GiB or more.
    TMemoryBlock BlockForWhole() const;
    // Reads Count bytes from Offset into Bytes; several threads may read at once. "Read beyond end
    // of file" when fewer arrive.
    void ReadAt(int64_t Offset, uint8_t* Bytes, size_t Count) const;

private:
    int Handle = -1;
    int64_t Length = 0; // as found when the file was opened
};
