/*
 * Gives the run-time errors their texts. The input/output error has a private constructor, so its
 * factory functions pair each code with a text, chosen from a system error number or from a file's
 * type.
 */
#include "core/RunErrors.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <utility>

ERangeError::ERangeError() : Exception("Range check error") {}

EIntOverflow::EIntOverflow() : Exception("Integer overflow") {}

EListError::EListError() : Exception("List index out of bounds") {}

EOutOfMemory::EOutOfMemory() : Exception("Out of memory") {}

EInOutError::EInOutError(int ErrorCode, std::string Message) : Exception(std::move(Message)), Code(ErrorCode) {}

namespace {

std::string TextForFileType(mode_t FileMode) {
    // The mask drops the permission bits: a folder with mode 040755 leaves 040000, which is
    // S_IFDIR.
    switch (FileMode & S_IFMT) {
    case S_IFIFO:
        return "The file is a named pipe, not a regular file";
    case S_IFCHR:
        return "The file is a character device, not a regular file";
    case S_IFBLK:
        return "The file is a block device, not a regular file";
    case S_IFSOCK:
        return "The file is a socket, not a regular file";
    case S_IFDIR:
        return "The file is a folder, not a regular file";
    case S_IFLNK: // where links are not followed
        return "The file is a symbolic link; not followed";
    default:
        return "The file is not a regular file";
    }
}

// Several numbers share one text, so only ErrorCode still tells EACCES from EROFS.
std::string TextForErrno(int SystemErrorCode) {
    switch (SystemErrorCode) {
    case ENOENT:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "File access denied";
    case EISDIR: // a folder cannot be opened as a file
        // Borrows the wording for a folder, but the error made by FromErrno keeps EISDIR as its
        // code, not WrongFileType.
        return TextForFileType(S_IFDIR);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file outgrew what the system lets this process write
        return "Disk full";
    default:
        // An unlisted number stays visible in the text: EIO, 5 on Linux, gives "I/O error 5".
        return "I/O error " + std::to_string(SystemErrorCode);
    }
}

} // namespace

EInOutError EInOutError::FromErrno(int SystemErrorCode) {
    return EInOutError(SystemErrorCode, TextForErrno(SystemErrorCode));
}

EInOutError EInOutError::ShortRead() { return EInOutError(ReadBeyondEndOfFile, "Read beyond end of file"); }

EInOutError EInOutError::NotARegularFile(mode_t FileMode) {
    return EInOutError(WrongFileType, TextForFileType(FileMode));
}
