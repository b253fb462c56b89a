#include "core/RegularFile.h"

#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Why Name could not be opened: its kind when it is no regular file (a socket cannot be opened at
// all, a link that Flags do not follow is one), else the system's error.
[[noreturn]] void refuseUnopened(int Folder, const std::string& Name, int Flags, int SystemErrorCode) {
    struct stat Status {};
    const int Follow = (Flags & O_NOFOLLOW) != 0 ? AT_SYMLINK_NOFOLLOW : 0;
    if (fstatat(Folder, Name.c_str(), &Status, Follow) == 0)
        RequireRegularFile(Status);
    throw EInOutError::FromErrno(SystemErrorCode);
}

void checkOpened(int Handle, struct stat& Status) {
    if (fstat(Handle, &Status) != 0)
        throw EInOutError::FromErrno(errno);
    RequireRegularFile(Status);
    // F_SETFL sets the flags as a whole, so the current ones are read and only O_NONBLOCK is
    // removed.
    const int Flags = fcntl(Handle, F_GETFL);
    if (Flags < 0 || fcntl(Handle, F_SETFL, Flags & ~O_NONBLOCK) != 0)
        throw EInOutError::FromErrno(errno);
}

} // namespace

void RequireRegularFile(const struct stat& Status) {
    if (!S_ISREG(Status.st_mode))
        throw EInOutError::NotARegularFile(Status.st_mode);
}

int OpenRegularFile(const std::string& Path, int Access, struct stat& Status) {
    return OpenRegularFileAt(AT_FDCWD, Path, Access, Status);
}

int OpenRegularFileAt(int Folder, const std::string& Name, int Flags, struct stat& Status) {
    const int Handle = openat(Folder, Name.c_str(), Flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (Handle < 0)
        refuseUnopened(Folder, Name, Flags, errno);
    try {
        checkOpened(Handle, Status);
    } catch (const EInOutError&) {
        close(Handle);
        throw;
    }
    return Handle;
}
