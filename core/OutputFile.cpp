/*
 * Owns an open descriptor and reports failed writes, flushes and cuts as input/output errors.
 * Close gives up the handle, so the destructor closes only what Close did not.
 */
#include "core/OutputFile.h"

#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TOutputFile::~TOutputFile() {
    if (Handle >= 0)
        close(Handle);
}

void TOutputFile::Reserve(off_t OldLength, off_t NewLength) {
    if (NewLength <= OldLength)
        return;
    // posix_fallocate returns the error number and does not set errno. Growing from 100 to 250
    // claims 150 bytes from offset 100.
    const int Error = posix_fallocate(Handle, OldLength, NewLength - OldLength);
    if (Error == 0 || Error == EOPNOTSUPP || Error == EINVAL)
        return;
    (void)ftruncate(Handle, OldLength); // whatever part was claimed goes again
    throw EInOutError::FromErrno(Error);
}

void TOutputFile::Write(std::span<const uint8_t> Bytes) {
    size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Written = write(Handle, Bytes.data() + Done, Bytes.size() - Done);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written < 0)
            throw EInOutError::FromErrno(errno);
        // Another round after a zero return might never end, so it is reported as a full disk.
        if (Written == 0)
            throw EInOutError::FromErrno(ENOSPC);
        Done += static_cast<size_t>(Written); // a short write is followed by the real error
    }
}

void TOutputFile::Flush() {
    if (fsync(Handle) != 0)
        throw EInOutError::FromErrno(errno);
}

void TOutputFile::CutTo(off_t Length) {
    if (ftruncate(Handle, Length) != 0)
        throw EInOutError::FromErrno(errno);
}

void TOutputFile::Close() {
    const int Closed = close(Handle);
    // Cleared before the result is looked at, so that the destructor cannot close a number that
    // may by then belong to another file.
    Handle = -1;
    if (Closed != 0)
        throw EInOutError::FromErrno(errno);
}
