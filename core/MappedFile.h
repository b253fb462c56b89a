#pragma once

#include <cstdint>
#include <string>

// A file mapped into memory for reading, unmapped when this object goes. Pages come in as they are
// touched, so a caller that reads only parts of a large file pays only for those, and threads can
// fault them in side by side. The pages are read-only: the address is not const only because the
// map model's views take plain pointers, and a stray write stops the program instead of changing
// anything.
class TMappedFile {
public:
    // "File not found", "File access denied" or another input/output error when it cannot be
    // opened or mapped; anything but a regular file is refused as OpenRegularFile refuses it.
    // "Range check error" for a file of 2 GiB or more.
    explicit TMappedFile(const std::string& FileName);
    ~TMappedFile();

    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    // Null for an empty file.
    uint8_t* Address() const { return Bytes; }
    int32_t Size() const { return Length; }

private:
    uint8_t* Bytes = nullptr;
    int32_t Length = 0;
};
