#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "imaging/TexturePalettes.h"

#include <cstddef>
#include <string>
#include <vector>

class TTextureLump;

// gralith-cli extract MAP [-o DIR] [--format png|bmp|tga|mip] [--all-mips] [--wad FILE.wad]: every
// texture the map embeds, in parallel, to a file named after it in DIR, each picture in the
// texture's own palette (or the map's), or all into one WAD file (WAD3 for a version-30 map, whose
// textures carry their palettes).
class TExtractCommand {
public:
    enum class TFormat { Png, Bmp, Tga, Mip };

    struct TOptions {
        std::string Map;
        std::string Folder; // empty: the map's name without its extension (with ".textures" when it has none)
        TFormat Format = TFormat::Png;
        bool AllMips = false;
        std::string Wad; // when set, the one file written
        unsigned Jobs = 1;
        // The palette of every texture without one of its own: the game's, or --palette's.
        TTexturePalette MapPalette = GameTexturePalette();
    };

    TExtractCommand(TOptions Given, const TConsole& Output);
    // Done, DoneWithProblems when a texture whose bytes lie outside the lump was skipped, Failed
    // when the map cannot be read or a file cannot be written.
    TExitCode Run() const;

private:
    void WriteWad(const TTextureLump& Lump, const std::vector<size_t>& Slots) const;
    void WriteFolder(const TTextureLump& Lump, const std::vector<size_t>& Slots) const;

    TOptions Options;
    const TConsole& Console;
};
