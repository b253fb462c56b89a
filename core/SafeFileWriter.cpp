#include "core/SafeFileWriter.h"

#include "core/RunErrors.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void failWith(int SystemErrorCode) { throw EInOutError::FromErrno(SystemErrorCode); }

std::string folderOf(const std::string& Path) {
    const std::string Folder = std::filesystem::path(Path).parent_path().string();
    return Folder.empty() ? std::string(".") : Folder;
}

// The path of the file that Path finally names, following symbolic links (even a dangling one,
// so that saving through it creates the file it points at).
std::string resolveSymbolicLinks(std::string Path) {
    for (int Hops = 0; Hops < 40; ++Hops) {
        struct stat Status {};
        if (lstat(Path.c_str(), &Status) != 0 || !S_ISLNK(Status.st_mode))
            return Path;
        std::vector<char> Target(PATH_MAX + 1);
        const ssize_t Length = readlink(Path.c_str(), Target.data(), PATH_MAX);
        if (Length < 0)
            failWith(errno);
        std::string Named(Target.data(), static_cast<size_t>(Length));
        Path = !Named.empty() && Named.front() == '/' ? Named : folderOf(Path) + "/" + Named;
    }
    failWith(ELOOP);
}

struct TargetFacts {
    mode_t Mode;
    std::optional<std::pair<uid_t, gid_t>> Owner; // of an existing file
};

// What the replacement must keep of the target, refusing a target that could not be written in
// place either.
TargetFacts inspectTarget(const std::string& Path) {
    struct stat Status {};
    if (stat(Path.c_str(), &Status) != 0) {
        if (errno != ENOENT)
            failWith(errno);
        const mode_t Mask = umask(0);
        umask(Mask);
        return {static_cast<mode_t>(0666 & ~Mask), std::nullopt};
    }
    if (S_ISDIR(Status.st_mode))
        failWith(EISDIR);
    if (access(Path.c_str(), W_OK) != 0)
        failWith(errno);
    return {static_cast<mode_t>(Status.st_mode & 07777), std::make_pair(Status.st_uid, Status.st_gid)};
}

// The temporary file beside the target; removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& Target) {
        const std::filesystem::path TargetPath(Target);
        Path = folderOf(Target) + "/." + TargetPath.filename().string() + ".XXXXXX";
        Handle = mkostemp(Path.data(), O_CLOEXEC);
        if (Handle < 0)
            failWith(errno);
    }
    ~TemporaryFile() {
        if (Handle >= 0)
            close(Handle);
        if (!Renamed)
            unlink(Path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void takeOver(const TargetFacts& Facts) {
        if (fchmod(Handle, Facts.Mode) != 0)
            failWith(errno);
        // Only the owner's own files or root can change hands; a save by someone else who may
        // write the file still succeeds, as a write in place would.
        if (Facts.Owner && fchown(Handle, Facts.Owner->first, Facts.Owner->second) != 0)
            (void)fchown(Handle, static_cast<uid_t>(-1), Facts.Owner->second);
    }

    void write(const uint8_t* Bytes, size_t Count) {
        size_t Done = 0;
        while (Done < Count) {
            const ssize_t Written = ::write(Handle, Bytes + Done, Count - Done);
            if (Written < 0 && errno == EINTR)
                continue;
            if (Written < 0)
                failWith(errno);
            if (Written == 0)
                failWith(ENOSPC);
            Done += static_cast<size_t>(Written); // a short write is followed by the real error
        }
    }

    void flushAndClose() {
        if (fsync(Handle) != 0)
            failWith(errno);
        const int Closed = close(Handle);
        Handle = -1;
        if (Closed != 0)
            failWith(errno);
    }

    void renameOver(const std::string& Target) {
        if (rename(Path.c_str(), Target.c_str()) != 0)
            failWith(errno);
        Renamed = true;
    }

private:
    std::string Path;
    int Handle = -1;
    bool Renamed = false;
};

// Makes the rename itself durable. The new file is already in place and whole, so a folder that
// cannot be flushed is not reported as a failed save.
void flushFolder(const std::string& Folder) {
    const int Handle = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return;
    (void)fsync(Handle);
    close(Handle);
}

} // namespace

void WriteFileSafely(const std::string& FileName, std::span<const uint8_t> Bytes) {
    const std::string Target = resolveSymbolicLinks(FileName);
    const TargetFacts Facts = inspectTarget(Target);
    TemporaryFile Temporary(Target);
    Temporary.takeOver(Facts);
    if (!Bytes.empty())
        Temporary.write(Bytes.data(), Bytes.size());
    Temporary.flushAndClose();
    Temporary.renameOver(Target);
    flushFolder(folderOf(Target));
}
