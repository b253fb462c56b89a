#pragma once

#include "cli/Console.h"
#include "core/MappedFile.h"
#include "imaging/PictureFile.h"
#include "wad/Wad2File.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One picture file found for a texture or one of its sub-mips.
struct TPictureSource {
    std::string Path;
    TPictureFormat Format = TPictureFormat::Png;
};

// Where a texture's new texels come from, if from anywhere.
struct TTextureSource {
    std::optional<TPictureSource> Picture;
    std::array<std::optional<TPictureSource>, 3> SubMips; // sub-mips 2 to 4 as pictures of their own
    std::string MipFile;
    const TWad2File::TLump* Lump = nullptr;
    // Why no one source can be told to be the texture's, when more than one could be.
    std::string Unclear;

    bool Given() const { return Picture || !MipFile.empty() || Lump != nullptr || !Unclear.empty(); }
};

// The sources of replace --from for textures of the names given: in a folder, the files named as
// extract names them, without regard to case (no two of its stems are alike without case, so the
// case of a file's name tells no texture from another); in a WAD2 file, the lump a texture's name
// finds by the rule of names (MatchTextureName: its exact name, else the one differing in case
// alone), where no other lump or texture could be meant.
class TReplaceSources {
public:
    // Tells Console of files no texture takes and of every lump that cannot be used.
    TReplaceSources(const std::string& From, const std::vector<std::string>& Names, const TConsole& Console);

    const TTextureSource& Of(size_t Texture) const { return PerTexture[Texture]; }
    bool FromWad() const { return Wad != nullptr; }
    // The WAD is a WAD3 file, whose miptexes carry palettes of their own.
    bool WadCarriesPalettes() const { return Wad != nullptr && Wad->CarriesPalettes(); }
    // The WAD's lumps that are no miptex replace can use.
    size_t UnusableLumps() const { return Unusable; }

private:
    void FindInFolder(const std::string& Path, const std::vector<std::string>& Names, const TConsole& Console);
    void FindInWad(const std::vector<std::string>& Names, const TConsole& Console);
    void MatchLeftOver(const std::vector<std::string>& Names, const std::vector<const TWad2File::TLump*>& Free,
                       const std::vector<std::string>& Left);

    std::unique_ptr<TMappedFile> WadBytes;
    std::unique_ptr<TWad2File> Wad;
    std::vector<TTextureSource> PerTexture;
    size_t Unusable = 0;
};
