/*
 * Opens or creates one folder, keeps its descriptor and writes each file relative to that. Files
 * therefore still land in the same folder if its path is renamed meanwhile.
 */
#include "core/OutputFolder.h"

#include "core/Exception.h"
#include "core/OutputFile.h"
#include "core/RegularFile.h"
#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A zero byte is refused because the system call would stop at it and open a shorter name.
bool IsSingleComponent(const std::string& Name) {
    return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos &&
           Name.find('\0') == std::string::npos;
}

int OpenFolder(const std::string& Path) {
    // EEXIST also covers a path that is not a folder; O_DIRECTORY then makes the open below fail
    // with ENOTDIR.
    if (mkdir(Path.c_str(), 0777) != 0 && errno != EEXIST)
        throw EInOutError::FromErrno(errno);
    const int Handle = open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle >= 0)
        return Handle;
    if (errno == ENOTDIR)
        throw Exception(Path + " is not a folder");
    throw EInOutError::FromErrno(errno);
}

} // namespace

TOutputFolder::TOutputFolder(const std::string& Path) : Where(Path), Handle(OpenFolder(Path)) {}

TOutputFolder::~TOutputFolder() { close(Handle); }

void TOutputFolder::Write(const std::string& Name, std::span<const uint8_t> Bytes) const {
    if (!IsSingleComponent(Name))
        throw Exception("Not a file name of its own: \"" + Name + "\"");
    struct stat Status {};
    TOutputFile File(OpenRegularFileAt(Handle, Name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, Status));
    File.Write(Bytes);
    // Closed explicitly, since the destructor would drop an error that only close reports.
    File.Close();
}
