/*
 * Gives each texture a file stem that is unique without regard to case, in the order of the names.
 * A stem is accepted only if its own name and its three sub-mip names are all free, and then
 * reserves all four.
 */
#include "cli/TextureFileNames.h"

#include "bsp/TextureNames.h"

#include <algorithm>
#include <set>

namespace {

// Replaces path separators and control characters, so that a name can't lead into another folder;
// other bytes stay.
char SafeCharacter(char Letter) {
    const auto Code = static_cast<unsigned char>(Letter);
    if (Letter == '*')
        return '#';
    if (Letter == '/' || Letter == '\\' || Code < 0x20 || Code == 0x7F)
        return '_';
    return Letter;
}

// A stem stands for its own file and its three sub-mip files.
std::vector<std::string> FilesOf(const std::string& Stem) {
    std::vector<std::string> Files = {LowerCase(Stem)};
    for (int SubMip = 2; SubMip <= 4; ++SubMip)
        Files.push_back(LowerCase(TTextureFileNames::SubMipStem(Stem, SubMip)));
    return Files;
}

bool IsFree(const std::set<std::string>& Taken, const std::string& Stem) {
    const std::vector<std::string> Files = FilesOf(Stem);
    return std::none_of(Files.begin(), Files.end(), [&](const std::string& File) { return Taken.count(File) != 0; });
}

} // namespace

std::string TTextureFileNames::SafeStem(std::string_view Name) {
    // Without a NUL, find gives npos and the whole name is taken.
    std::string Stem(Name.substr(0, Name.find('\0')));
    std::transform(Stem.begin(), Stem.end(), Stem.begin(), SafeCharacter);
    if (Stem.empty())
        return "_";
    // Keeps a stem from being "." or ".." or a hidden file.
    if (Stem[0] == '.')
        Stem[0] = '_';
    return Stem;
}

std::string TTextureFileNames::SubMipStem(const std::string& Stem, int SubMip) {
    return Stem + "_mip" + std::to_string(SubMip);
}

TTextureFileNames::TTextureFileNames(const std::vector<std::string>& Names) {
    std::set<std::string> Taken;
    for (const std::string& Name : Names) {
        const std::string Safe = SafeStem(Name);
        std::string Stem = Safe;
        // After wall, WALL becomes WALL~2. A texture named wall_mip2 becomes wall_mip2~2, since
        // that file belongs to wall's sub-mip.
        for (int Suffix = 2; !IsFree(Taken, Stem); ++Suffix)
            Stem = Safe + "~" + std::to_string(Suffix);
        if (Stem != Safe)
            Renamed.push_back("texture \"" + Safe + "\" is written as \"" + Stem + "\", since \"" + Safe +
                              "\" is taken");
        for (const std::string& File : FilesOf(Stem))
            Taken.insert(File);
        // Added for every name, so stems keep the indices of Names.
        Stems.push_back(Stem);
    }
}
