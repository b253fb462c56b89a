#include "core/RunErrors.h"

#include <cerrno>
#include <string>
#include <utility>

ERangeError::ERangeError() : Exception("Range check error") {}

EIntOverflow::EIntOverflow() : Exception("Integer overflow") {}

EListError::EListError() : Exception("List index out of bounds") {}

EOutOfMemory::EOutOfMemory() : Exception("Out of memory") {}

EInOutError::EInOutError(int ErrorCode, std::string Message) : Exception(std::move(Message)), Code(ErrorCode) {}

namespace {

std::string TextForErrno(int SystemErrorCode) {
    switch (SystemErrorCode) {
    case ENOENT:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // a folder cannot be opened as a file
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file outgrew what the system lets this process write
        return "Disk full";
    default:
        return "I/O error " + std::to_string(SystemErrorCode);
    }
}

} // namespace

EInOutError EInOutError::FromErrno(int SystemErrorCode) {
    return EInOutError(SystemErrorCode, TextForErrno(SystemErrorCode));
}

EInOutError EInOutError::ShortRead() { return EInOutError(ReadBeyondEndOfFile, "Read beyond end of file"); }
