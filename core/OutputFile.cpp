/*
 * Wraps Linux descriptor calls so that each write, flush, cut or close that fails raises
 * EInOutError with the system's error number. The sequential and the positioned write share one
 * loop and differ only in the call they hand it. The descriptor is the only state: Close gives it
 * up, after which the destructor finds -1 and does nothing.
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
    // The error comes back as the result, not in errno. Growing from 100 to 250 bytes claims 150
    // bytes from offset 100.
    const int Error = posix_fallocate(Handle, OldLength, NewLength - OldLength);
    if (Error == 0 || Error == EOPNOTSUPP || Error == EINVAL)
        return;
    (void)ftruncate(Handle, OldLength); // whatever part was claimed goes again
    throw EInOutError::FromErrno(Error);
}

namespace {

// Calls Write(Data, Count, Done) until every byte is written, checking each call.
template <typename TWrite> void WriteWhole(std::span<const uint8_t> Bytes, TWrite&& Write) {
    size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Written = Write(Bytes.data() + Done, Bytes.size() - Done, Done);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written < 0)
            throw EInOutError::FromErrno(errno);
        // No progress with bytes left would repeat this loop forever, so it counts as a full disk.
        if (Written == 0)
            throw EInOutError::FromErrno(ENOSPC);
        Done += static_cast<size_t>(Written); // a short write is followed by the real error
    }
}

} // namespace

void TOutputFile::Write(std::span<const uint8_t> Bytes) {
    WriteWhole(Bytes, [&](const uint8_t* Data, size_t Count, size_t) { return write(Handle, Data, Count); });
}

void TOutputFile::WriteAt(off_t Offset, std::span<const uint8_t> Bytes) {
    // With 300 of 1000 bytes done at Offset 4096, the next call writes 700 at 4396.
    WriteWhole(Bytes, [&](const uint8_t* Data, size_t Count, size_t Done) {
        return pwrite(Handle, Data, Count, Offset + static_cast<off_t>(Done));
    });
}

void TOutputFile::StartFlushing(off_t Offset, off_t Count) {
    (void)sync_file_range(Handle, Offset, Count, SYNC_FILE_RANGE_WRITE);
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
    // Cleared before the check, so that the destructor does not close the same number again when
    // this throws.
    Handle = -1;
    if (Closed != 0)
        throw EInOutError::FromErrno(errno);
}
