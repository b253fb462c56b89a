#pragma once

#include "core/Exception.h"

#include <sys/types.h>

// The run-time errors with their fixed texts. Checked arithmetic and range checks raise the first
// two, list lookups the third, failed allocations the fourth, file operations the fifth.

class ERangeError : public Exception {
public:
    ERangeError();
};

class EIntOverflow : public Exception {
public:
    EIntOverflow();
};

class EListError : public Exception {
public:
    EListError();
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory();
};

// An input/output failure. ErrorCode is the system's error number (errno) where the system
// reported one, ReadBeyondEndOfFile for a read that found fewer bytes than the file's length, or
// WrongFileType for a file that is not a regular file (a named pipe, a device, a socket).
class EInOutError : public Exception {
public:
    static constexpr int ReadBeyondEndOfFile = 100;
    static constexpr int WrongFileType = 101;

    static EInOutError FromErrno(int SystemErrorCode);
    static EInOutError ShortRead();
    // FileMode is the st_mode of the file; its type is named in the text.
    static EInOutError NotARegularFile(mode_t FileMode);

    int ErrorCode() const noexcept { return Code; }

private:
    EInOutError(int ErrorCode, std::string Message);

    int Code;
};
