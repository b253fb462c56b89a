#include "core/RegularFile.h"

#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Why Path could not be opened: its kind when it is no regular file (a socket cannot be opened at
// all), else the system's error.
[[noreturn]] void refuseUnopened(const std::string& Path, int SystemErrorCode) {
    struct stat Status {};
    if (stat(Path.c_str(), &Status) == 0)
        RequireRegularFile(Status);
    throw EInOutError::FromErrno(SystemErrorCode);
}

void checkOpened(int Handle, struct stat& Status) {
    if (fstat(Handle, &Status) != 0)
        throw EInOutError::FromErrno(errno);
    RequireRegularFile(Status);
    const int Flags = fcntl(Handle, F_GETFL);
    if (Flags < 0 || fcntl(Handle, F_SETFL, Flags & ~O_NONBLOCK) != 0)
        throw EInOutError::FromErrno(errno);
}

} // namespace

void RequireRegularFile(const struct stat& Status) {
    if (S_ISDIR(Status.st_mode))
        throw EInOutError::FromErrno(EISDIR);
    if (!S_ISREG(Status.st_mode))
        throw EInOutError::NotARegularFile(Status.st_mode);
}

int OpenRegularFile(const std::string& Path, int Access, struct stat& Status) {
    const int Handle = open(Path.c_str(), Access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Handle < 0)
        refuseUnopened(Path, errno);
    try {
        checkOpened(Handle, Status);
    } catch (const EInOutError&) {
        close(Handle);
        throw;
    }
    return Handle;
}
