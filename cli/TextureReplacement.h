#pragma once

#include "bsp/BspMipEntry.h"
#include "cli/ReplaceSources.h"
#include "imaging/ImportRules.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What replace did with one texture that has a source, and what it has to say of it.
struct TTextureReplacement {
    enum class TKind { Kept, Replaced, Skipped };
    TKind Kind = TKind::Kept;
    // Replaced: where the texels came from and which sub-mips were given or made again; otherwise
    // why not.
    std::string Text;
    std::vector<std::string> Warnings;
    // Replaced: what the texture's bytes (Extent, as ReplaceTexture was given them) are to become.
    std::vector<uint8_t> Bytes;
};

// The texels of Source for the texture of Entry, unless they are the ones it has; Extent holds
// its bytes as the map does, from the first of its header and sub-mips to the end of the last
// (TTextureLump::ExtentOf), and stays as it is: a replaced texture's new bytes come back instead.
// Pictures go through the import's rules (ImportRulesFor the texture's name and Entries) and are
// compared, as indices, with the texture's own: a texture whose sub-mip 1 stays as it is keeps its
// sub-mips 2 to 4 too, but for a sub-mip picture that changed; one whose sub-mip 1 changes gets
// those of its sub-mip pictures that changed, and the rest made again from the new sub-mip 1, also
// where a picture still holds the map's own sub-mip. A MIP file or lump gives all four sub-mips as
// they are. Raises what reading a file raises, led by its name.
TTextureReplacement ReplaceTexture(const TBspMipEntry& Entry, std::span<const uint8_t> Extent,
                                   const TTextureSource& Source, TPaletteEntries Entries);
