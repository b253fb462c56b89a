#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The file names textures go out as and come back by. A texture's name, up to its terminating
// zero, becomes the stem: "*" becomes "#", as engines that load replacement textures from folders
// name them; "/", "\", control bytes and a leading "." become "_"; an empty name becomes "_".
// Stems are compared without regard to case; a stem already taken, by another texture or by the
// sub-mip files of one ("NAME_mip2" ...), gets "~2", "~3" ... in the order of the textures.
class TTextureFileNames {
public:
    explicit TTextureFileNames(const std::vector<std::string>& Names);

    const std::string& Stem(size_t Index) const { return Stems[Index]; }
    const std::vector<std::string>& AllStems() const { return Stems; }
    // One text per stem that had to change to stay apart from another.
    const std::vector<std::string>& Collisions() const { return Renamed; }

    // The stem of a texture's sub-mip SubMip (2 to 4) as a picture of its own: "NAME_mip2".
    static std::string SubMipStem(const std::string& Stem, int SubMip);
    // The stem before collisions are resolved.
    static std::string SafeStem(std::string_view Name);

private:
    std::vector<std::string> Stems;
    std::vector<std::string> Renamed;
};
