#include "cli/PictureProgram.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path PictureProgramPath() {
    std::error_code Failed;
    const std::filesystem::path Folder = std::filesystem::read_symlink("/proc/self/exe", Failed).parent_path();
    const std::filesystem::path Beside = Folder / PictureProgramName;
    if (std::filesystem::exists(Beside, Failed))
        return Beside;
    return Folder.parent_path() / "libexec" / "gralith" / PictureProgramName;
}

} // namespace

TExitCode RunPictureProgram(char** Arguments, const TConsole& Console) {
    const std::string Path = PictureProgramPath().string();
    execv(Path.c_str(), Arguments);
    Console.Fail("cannot run " + Path + ", which extract and replace need: " + std::strerror(errno));
    return TExitCode::Failed;
}
