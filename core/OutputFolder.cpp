/*
 * Makes and opens a folder once, then creates files relative to the descriptor it holds, so a
 * later rename of the folder does not send them elsewhere. The stored path serves for messages.
 * Each write passes a name check, an open and a TOutputFile, whose errors are raised again with
 * the file's path in front.
 */
#include "core/OutputFolder.h"

#include "core/Exception.h"
#include "core/OutputFile.h"
#include "core/RegularFile.h"
#include "core/RunErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A zero byte is refused because c_str() would end the name there and another file would be
// opened.
bool IsSingleComponent(const std::string& Name) {
    return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos &&
           Name.find('\0') == std::string::npos;
}

[[noreturn]] void FailNamed(const std::string& Path, int SystemErrorCode) {
    throw Exception(Path + ": " + EInOutError::FromErrno(SystemErrorCode).Message());
}

// Every folder of Path from its top down, each made where it is missing, as mkdir -p makes them.
void MakeFolders(const std::string& Path) {
    std::string Parent;
    // Starting at 1 skips a leading slash: "/a/b" gives "/a", then "/a/b" when find returns npos.
    for (size_t End = Path.find('/', 1);; End = Path.find('/', End + 1)) {
        const std::string Folder = Path.substr(0, End);
        // A prefix ending in a slash comes from the root or a doubled or trailing slash and needs
        // no mkdir. EEXIST also covers a plain file, which shows as ENOTDIR at the next mkdir or
        // at OpenFolder's open.
        if (!Folder.empty() && Folder.back() != '/' && mkdir(Folder.c_str(), 0777) != 0 && errno != EEXIST) {
            if (errno == ENOTDIR && !Parent.empty())
                throw Exception(Parent + " is not a folder");
            FailNamed(Folder, errno);
        }
        if (End == std::string::npos)
            return;
        Parent = Folder;
    }
}

int OpenFolder(const std::string& Path) {
    MakeFolders(Path);
    const int Handle = open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle >= 0)
        return Handle;
    if (errno == ENOTDIR)
        throw Exception(Path + " is not a folder");
    FailNamed(Path, errno);
}

} // namespace

TOutputFolder::TOutputFolder(const std::string& Path) : Where(Path), Handle(OpenFolder(Path)) {}

TOutputFolder::~TOutputFolder() { close(Handle); }

std::string TOutputFolder::PathOf(const std::string& Name) const {
    return (std::filesystem::path(Where) / Name).string();
}

void TOutputFolder::Write(const std::string& Name, std::span<const uint8_t> Bytes) const {
    if (!IsSingleComponent(Name))
        throw Exception("Not a file name of its own: \"" + Name + "\"");
    struct stat Status {};
    int Opened = -1;
    try {
        Opened = OpenRegularFileAt(Handle, Name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, Status);
    } catch (const Exception& Error) {
        throw Exception(PathOf(Name) + ": " + Error.Message());
    }
    // The open has its own try block, so a name refused there is left alone; only a file that was
    // opened is removed below.
    TOutputFile File(Opened);
    try {
        File.Write(Bytes);
        // Closed here rather than by the destructor, which would drop an error reported only at
        // close.
        File.Close();
    } catch (const Exception& Error) {
        // Created or emptied above: what is left of it is no picture.
        (void)unlinkat(Handle, Name.c_str(), 0);
        throw Exception(PathOf(Name) + ": " + Error.Message());
    }
}
