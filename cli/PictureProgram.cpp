/*
 * Turns the running process into the picture program through execv, so on success nothing after
 * that call runs and the caller never gets control back. The path is worked out from the running
 * program's own file, first beside it and then under libexec. A path that cannot be found and a
 * program that cannot be run both end in a console message and Failed.
 */
#include "cli/PictureProgram.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Found from this program's own folder; never from the current one, where any file of that name
// could lie.
std::filesystem::path PictureProgramPath(const std::filesystem::path& Folder) {
    std::error_code Failed;
    const std::filesystem::path Beside = Folder / PictureProgramName;
    // The error_code form does not throw: a place that cannot be looked at counts as holding no
    // such file.
    if (std::filesystem::exists(Beside, Failed))
        return Beside;
    // From /usr/bin this gives /usr/libexec/gralith. It is not checked here, so a missing file
    // shows as execv's error.
    return Folder.parent_path() / "libexec" / "gralith" / PictureProgramName;
}

} // namespace

TExitCode RunPictureProgram(char** Arguments, const TConsole& Console) {
    std::error_code Failed;
    const std::filesystem::path Self = std::filesystem::read_symlink("/proc/self/exe", Failed);
    if (Failed) {
        Console.Fail(
            std::string("cannot find ") + PictureProgramName +
            ", which extract, replace, render and sheet need: /proc/self/exe does not say where gralith-cli lies (" +
            Failed.message() + ")");
        return TExitCode::Failed;
    }
    const std::string Path = PictureProgramPath(Self.parent_path()).string();
    // Returns only on failure, with errno set. Arguments must end with a null pointer, as main's
    // do.
    execv(Path.c_str(), Arguments);
    Console.Fail("cannot run " + Path + ", which extract, replace, render and sheet need: " + std::strerror(errno));
    return TExitCode::Failed;
}
