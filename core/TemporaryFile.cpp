#include "core/TemporaryFile.h"

#include "core/RunErrors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <unistd.h>

namespace {

std::string randomName() {
    static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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
        const int Error = Attempt(Path);
        if (Error == 0)
            return Path;
        if (Error != EEXIST)
            throw EInOutError::FromErrno(Error);
    }
    throw EInOutError::FromErrno(EEXIST);
}

} // namespace

TTemporaryFile::TTemporaryFile(const std::string& InFolder) : Folder(InFolder), File(Create()) {}

TTemporaryFile::~TTemporaryFile() {
    if (!Placed && !Path.empty())
        unlink(Path.c_str());
}

int TTemporaryFile::Create() {
    int Handle = -1;
    Path = withFreshName(Folder, [&](const std::string& Candidate) {
        Handle = open(Candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return Handle >= 0 ? 0 : errno;
    });
    return Handle;
}

void TTemporaryFile::RenameOver(const std::string& Target) {
    File.Flush();
    File.Close();
    if (rename(Path.c_str(), Target.c_str()) != 0)
        throw EInOutError::FromErrno(errno);
    Placed = true;
}
