/*
 * Makes a temporary file in a folder and later renames it over a target. The file starts either
 * unnamed or under a random name, and Path stays empty as long as it has none. The contents must
 * be written before RenameOver, which flushes, supplies a missing name, closes and renames. Only
 * then is Placed set, which tells the destructor that there is nothing to remove.
 */
#include "core/TemporaryFile.h"

#include "core/RunErrors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <unistd.h>

namespace {

// The open files of this process by number, through which an unnamed file gets its name.
constexpr const char* ProcessFiles = "/proc/self/fd";

std::string randomName() {
    static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, so that no lock is needed.
    thread_local std::mt19937 Generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> Pick(0, Letters.size() - 1);
    std::string Name = ".gralith-";
    for (int Count = 0; Count < 6; ++Count)
        Name += Letters[Pick(Generator)];
    return Name;
}

// Tries Attempt (which returns 0 or the error number) on fresh paths in Folder until one is not
// taken, and returns that path.
template <typename AttemptOnPath> std::string withFreshName(const std::string& Folder, AttemptOnPath Attempt) {
    for (int Tries = 0; Tries < 100; ++Tries) {
        std::string Path = Folder + "/" + randomName();
        // Attempt must fail on an existing path, not replace it. Both open with O_EXCL and linkat
        // do so, which leaves no gap between testing a name and taking it.
        const int Error = Attempt(Path);
        if (Error == 0)
            return Path;
        if (Error != EEXIST)
            throw EInOutError::FromErrno(Error);
    }
    throw EInOutError::FromErrno(EEXIST);
}

} // namespace

// Create reads Folder and may set Path, so both members must be initialised before File.
TTemporaryFile::TTemporaryFile(const std::string& InFolder, TNaming Naming) : Folder(InFolder), File(Create(Naming)) {}

TTemporaryFile::~TTemporaryFile() {
    if (!Placed && !Path.empty())
        unlink(Path.c_str());
}

int TTemporaryFile::Create(TNaming Naming) {
    // Without this folder an unnamed file could not be given its name later, so a named one is
    // made from the start.
    if (Naming == TNaming::LateWherePossible && access(ProcessFiles, F_OK) == 0) {
        const int Handle = CreateUnnamed();
        if (Handle >= 0)
            return Handle;
    }
    return CreateNamed();
}

// -1 where the file system makes no unnamed files.
int TTemporaryFile::CreateUnnamed() {
    const int Handle = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // A kernel that does not know O_TMPFILE sees a folder opened for writing and answers EISDIR.
    if (Handle < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        throw EInOutError::FromErrno(errno);
    return Handle;
}

int TTemporaryFile::CreateNamed() {
    int Handle = -1;
    Path = withFreshName(Folder, [&](const std::string& Candidate) {
        Handle = open(Candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return Handle >= 0 ? 0 : errno;
    });
    return Handle;
}

void TTemporaryFile::GiveName() {
    const std::string Itself = std::string(ProcessFiles) + "/" + std::to_string(File.SystemHandle());
    Path = withFreshName(Folder, [&](const std::string& Candidate) {
        // The /proc entry is a symbolic link; AT_SYMLINK_FOLLOW links the open file behind it
        // instead of the entry.
        return linkat(AT_FDCWD, Itself.c_str(), AT_FDCWD, Candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
}

void TTemporaryFile::RenameOver(const std::string& Target) {
    // Flushed before the rename, so that the target's name does not pass to bytes that are not yet
    // on the disk.
    File.Flush();
    if (Path.empty())
        GiveName();
    // Must come after GiveName, which reaches the file through its open descriptor.
    File.Close();
    if (rename(Path.c_str(), Target.c_str()) != 0)
        throw EInOutError::FromErrno(errno);
    Placed = true;
}
