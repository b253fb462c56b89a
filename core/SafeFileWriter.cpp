#include "core/SafeFileWriter.h"

#include "core/CheckedMath.h"
#include "core/RegularFile.h"
#include "core/RunErrors.h"
#include "core/TemporaryFile.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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
    nlink_t Links = 0;

    bool Exists() const { return Owner.has_value(); }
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
    RequireRegularFile(Status);
    if (access(Path.c_str(), W_OK) != 0)
        failWith(errno);
    return {static_cast<mode_t>(Status.st_mode & 07777), std::make_pair(Status.st_uid, Status.st_gid), Status.st_nlink};
}

// False when an existing target's folder takes no temporary file; a new target's folder must.
bool makeTemporaryFileBeside(const std::string& Target, const TargetFacts& Facts,
                             std::optional<TTemporaryFile>& Temporary) {
    try {
        Temporary.emplace(folderOf(Target));
        return true;
    } catch (const EInOutError&) {
        if (!Facts.Exists())
            throw;
        return false;
    }
}

// The temporary file gets what the replacement must keep of the target.
void takeOver(TOutputFile& File, const TargetFacts& Facts) {
    if (fchmod(File.SystemHandle(), Facts.Mode) != 0)
        failWith(errno);
    // Only the owner's own files or root can change hands; a save by someone else who may write
    // the file still succeeds, as a write in place would.
    if (Facts.Owner && fchown(File.SystemHandle(), Facts.Owner->first, Facts.Owner->second) != 0)
        (void)fchown(File.SystemHandle(), static_cast<uid_t>(-1), Facts.Owner->second);
}

// Makes the rename itself durable. The new file is already in place and whole, so a folder that
// cannot be flushed is not reported as a failed save.
void flushFolder(const std::string& Folder) {
    const int Handle = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return;
    (void)fsync(Handle);
    close(Handle);
}

// A replace would refuse what a plain write does where the folder takes no new file, and would
// leave the other names of a file with several links on the old bytes; such a target is
// overwritten instead. It is cut to its new length only once every byte is on the disk, so that a
// save of the same length, the usual one, never leaves a map with its end missing.
void writeInPlace(const std::string& Target, std::span<const uint8_t> Bytes) {
    struct stat Status {};
    TOutputFile File(OpenRegularFile(Target, O_WRONLY, Status));
    const auto NewLength = rangeCheck<off_t>(Bytes.size());
    File.Reserve(Status.st_size, NewLength);
    File.Write(Bytes);
    File.Flush();
    if (NewLength < Status.st_size) {
        File.CutTo(NewLength);
        File.Flush();
    }
    File.Close();
}

} // namespace

TSafeFileWriter::TSafeFileWriter(const std::string& FileName) : Target(resolveSymbolicLinks(FileName)) {
    const TargetFacts Facts = inspectTarget(Target);
    if (Facts.Links > 1 || !makeTemporaryFileBeside(Target, Facts, Temporary))
        return;
    takeOver(Temporary->Output(), Facts);
}

void TSafeFileWriter::WriteAt(off_t Offset, std::span<const uint8_t> Bytes) {
    Temporary->Output().WriteAt(Offset, Bytes);
}

void TSafeFileWriter::StartFlushing(off_t Offset, off_t Count) { Temporary->Output().StartFlushing(Offset, Count); }

void TSafeFileWriter::Replace() {
    Temporary->RenameOver(Target);
    flushFolder(folderOf(Target));
}

void TSafeFileWriter::WriteInPlace(std::span<const uint8_t> Bytes) { writeInPlace(Target, Bytes); }

void WriteFileSafely(const std::string& FileName, std::span<const uint8_t> Bytes) {
    TSafeFileWriter Writer(FileName);
    if (Writer.WritesInPlace()) {
        Writer.WriteInPlace(Bytes);
        return;
    }
    Writer.WriteAt(0, Bytes);
    Writer.Replace();
}
