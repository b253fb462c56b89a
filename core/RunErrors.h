#pragma once

#include "core/Exception.h"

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
// reported one, or ReadBeyondEndOfFile for a read that found fewer bytes than the file's length.
class EInOutError : public Exception {
public:
    static constexpr int ReadBeyondEndOfFile = 100;

    static EInOutError FromErrno(int SystemErrorCode);
    static EInOutError ShortRead();

    int ErrorCode() const noexcept { return Code; }

private:
    EInOutError(int ErrorCode, std::string Message);

    int Code;
};
