#include "core/OutputFolder.h"

#include "core/Exception.h"
#include "core/RegularFile.h"
#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSingleComponent(const std::string& Name) {
    return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos &&
           Name.find('\0') == std::string::npos;
}

int OpenFolder(const std::string& Path) {
    if (mkdir(Path.c_str(), 0777) != 0 && errno != EEXIST)
        throw EInOutError::FromErrno(errno);
    const int Handle = open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle >= 0)
        return Handle;
    if (errno == ENOTDIR)
        throw Exception(Path + " is not a folder");
    throw EInOutError::FromErrno(errno);
}

void WriteAll(int File, std::span<const uint8_t> Bytes) {
    size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Wrote = write(File, Bytes.data() + Done, Bytes.size() - Done);
        if (Wrote < 0 && errno == EINTR)
            continue;
        if (Wrote < 0)
            throw EInOutError::FromErrno(errno);
        Done += static_cast<size_t>(Wrote);
    }
}

} // namespace

TOutputFolder::TOutputFolder(const std::string& Path) : Where(Path), Handle(OpenFolder(Path)) {}

TOutputFolder::~TOutputFolder() { close(Handle); }

void TOutputFolder::Write(const std::string& Name, std::span<const uint8_t> Bytes) const {
    if (!IsSingleComponent(Name))
        throw Exception("Not a file name of its own: \"" + Name + "\"");
    struct stat Status {};
    const int File = OpenRegularFileAt(Handle, Name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, Status);
    try {
        WriteAll(File, Bytes);
    } catch (...) {
        close(File);
        throw;
    }
    if (close(File) != 0)
        throw EInOutError::FromErrno(errno);
}
